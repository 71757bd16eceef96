#include "lists/clsListadoLista.h"

#include "lists/TextosLista.h"

#include "common/VbConv.h"
#include "data/MotorDatos.h"
#include "platform/BusyWait.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <optional>

namespace lists {

namespace {

QString strTexto(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? data::motor::strTextoValor(v) : QString();
}

std::optional<double> numero(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.metaType() == QMetaType::fromType<common::Currency>()) return v.value<common::Currency>().toDouble();
    if (common::isNumberType(v)) return v.toDouble();
    return common::parseNumeric(v.toString());
}

// A cell as an amount: an amount as it is, a number or a regional number
// text to the nearest ten-thousandth; nothing for anything else.
std::optional<common::Currency> importe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.metaType() == QMetaType::fromType<common::Currency>()) return v.value<common::Currency>();
    const std::optional<double> n = common::isNumberType(v) ? std::optional<double>(v.toDouble())
                                                            : common::parseNumeric(v.toString());
    if (!n) return std::nullopt;
    try {
        return common::Currency::fromDouble(*n);
    } catch (const std::exception&) {
        return std::nullopt;  // beyond an amount's range: not summed
    }
}

QVariant valorEn(const common::Coleccion& fila, int i)
{
    const QVariant* v = fila.findAt(i);
    return v ? *v : QVariant();
}

} // namespace

QString strAjustar(const QString& p_strTexto, int p_intAlineacion, int p_lngAncho)
{
    QString t = p_strTexto.trimmed();
    if (t.size() > p_lngAncho) t = t.left(p_lngAncho).trimmed();
    const int faltan = p_lngAncho - int(t.size());
    if (faltan <= 0) return t;
    if (p_intAlineacion == 0) return t + QString(faltan, QLatin1Char(' '));
    if (p_intAlineacion == 1) return QString(faltan, QLatin1Char(' ')) + t;
    return QString(faltan / 2, QLatin1Char(' ')) + t + QString(faltan - faltan / 2, QLatin1Char(' '));
}

QString strValorListado(const clsControlLista& p_col, const QVariant& p_valor)
{
    const TipoClase clase = p_col.intClase();
    if (clase == kImporte) {
        if (const auto i = importe(p_valor)) return strFormatoNumero(*i, p_col.intDecimales());
    } else if (clase == kPorcentaje) {
        if (const auto n = numero(p_valor)) return strFormatoNumero(*n, p_col.intDecimales());
    }
    return strTexto(p_valor);
}

std::vector<LineaListado> LineasImpresas(const std::vector<clsControlLista>& p_def,
                                         std::vector<common::Coleccion> p_filas, const OpcionesListado& p_op,
                                         const std::function<void(common::Coleccion&, QString&)>& p_BeforeShow)
{
    const size_t nc = p_def.size();
    std::vector<int> ancho(nc);
    // Totals are amounts: a sum of many cents stays exact.
    std::vector<common::Currency> total(nc);
    std::vector<bool> desbordado(nc, false);
    for (size_t i = 0; i < nc; ++i) ancho[i] = p_def[i].intMaxLong;
    std::vector<QString> marcas;
    for (auto& fila : p_filas) {
        // Each record starts without a mark, so a host that marks only
        // some rows does not mark the rows after them.
        platform::BusyWait::step();
        QString marca;
        if (p_BeforeShow) p_BeforeShow(fila, marca);
        marcas.push_back(marca);
        for (size_t i = 0; i < nc; ++i) {
            const QVariant v = valorEn(fila, int(i) + 1);
            // The width is measured on the text as it will be printed.
            ancho[i] = std::max(ancho[i], int(strValorListado(p_def[i], v).trimmed().size()));
            for (const QString& t : p_op.colTotales) {
                if (t.trimmed().toUpper() != p_def[i].strOrigenDato.trimmed().toUpper()) continue;
                if (const auto n = importe(v); n && !desbordado[i]) {
                    try {
                        total[i] += n->rounded(2);
                    } catch (const common::CurrencyOverflow&) {
                        desbordado[i] = true;  // no total rather than a wrong one
                    }
                }
            }
        }
    }
    // A column is as wide as its heading too, so no caption is cut on paper.
    for (size_t i = 0; i < nc; ++i) ancho[i] = std::max(ancho[i], int(p_def[i].strEtiqueta.trimmed().size()));
    // Record numbers keep all their digits.
    const int anchoNumero = std::max(4, int(QString::number(p_filas.size()).size()));

    QString cabecera;
    for (size_t i = 0; i < nc; ++i)
        if (p_def[i].lngAncho > 0)
            cabecera += QLatin1Char(' ') + strAjustar(p_def[i].strEtiqueta, intAlineacionLista(p_def[i].strAlineacion), ancho[i]);
    const QString guiones(cabecera.size() + 10, QLatin1Char('-'));
    const int W = int(guiones.size());

    std::vector<LineaListado> lineas;
    auto agregar = [&](const QString& t, bool negrita) { lineas.push_back({t, negrita}); };
    agregar(guiones, true);
    if (!p_op.strTitulo.isEmpty()) {
        const QString D = p_op.momento.date().toString(QStringLiteral("dd/MM/yyyy"));
        const QString T = p_op.momento.time().toString(QStringLiteral("HH:mm:ss"));
        const QString M = p_op.strModelo;
        const int n = std::max(int(D.size()), int(M.trimmed().size()));
        auto etiqueta = [&](int num, const QString& valor) {
            QString e = strTextoLista(num + p_op.intIdioma).leftJustified(6) + QStringLiteral(": ");
            return e + valor.rightJustified(n);
        };
        agregar(strAjustar(etiqueta(120, D), 1, W), true);
        const QString t = p_op.strTitulo.trimmed().toUpper();
        const QString H = strAjustar(etiqueta(121, T), 1, W);
        if (t.size() + 10 <= W) agregar(QString(10, QLatin1Char(' ')) + t + H.mid(t.size() + 10), true);
        else agregar(t + H.mid(t.size()), true);
        agregar(strAjustar(etiqueta(122, M), 1, W), true);
        if (!p_op.strSubTitulo.trimmed().isEmpty()) {
            const QString s = strAjustar(p_op.strSubTitulo.toUpper(), 0, W);
            agregar(s.trimmed().size() + 10 <= W ? QString(10, QLatin1Char(' ')) + s : s, true);
        }
        agregar(QString(), true);
        agregar(guiones, true);
    }
    agregar(QStringLiteral("     ") + cabecera, true);
    agregar(guiones, true);
    agregar(QString(), true);

    for (size_t r = 0; r < p_filas.size(); ++r) {
        platform::BusyWait::step();
        QString parte = strAjustar(marcas[r], 0, 1);
        for (size_t i = 0; i < nc; ++i)
            if (p_def[i].lngAncho > 0)
                parte += QLatin1Char(' ')
                    + strAjustar(strValorListado(p_def[i], valorEn(p_filas[r], int(i) + 1)),
                                 intAlineacionLista(p_def[i].strAlineacion), ancho[i]);
        agregar(strAjustar(QString::number(r + 1), 1, anchoNumero) + QLatin1Char('.') + parte, false);
    }

    if (!p_filas.empty() && !p_op.colTotales.isEmpty()) {
        QString totales;
        for (size_t i = 0; i < nc; ++i)
            if (p_def[i].lngAncho > 0) {
                const QString t =
                    !total[i].isZero() && !desbordado[i] ? strFormatoNumero(total[i], 2) : QString();
                totales += QLatin1Char(' ') + strAjustar(t, 1, std::max<int>(ancho[i], int(t.size())));
            }
        agregar(QString(), true);
        agregar(guiones, true);
        agregar(QString(anchoNumero + 1, QLatin1Char(' ')) + totales, true);
        agregar(guiones, true);
    }
    return lineas;
}

bool ImprimirLineas(const std::vector<LineaListado>& p_lineas, QPrinter& p_impresora, bool p_booApaisado,
                    int p_intTamano)
{
    p_impresora.setPageOrientation(p_booApaisado ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter pintor;
    if (!pintor.begin(&p_impresora)) {
        platform::msgBox(QStringLiteral("No se puede imprimir."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("Imprimir ListView"));
        return false;
    }
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setStyleHint(QFont::Monospace);
    fuente.setFixedPitch(true);
    if (p_intTamano > 0) fuente.setPointSize(p_intTamano);
    const QRect area = pintor.viewport();
    // A listing wider than the page is printed in a smaller size, so the
    // last columns and their headings are not cut at the page's edge.
    qreal ancho = 0;
    for (const bool negrita : {false, true}) {
        fuente.setBold(negrita);
        const QFontMetricsF fm(fuente, pintor.device());
        for (const auto& l : p_lineas) {
            platform::BusyWait::step();
            if (l.booNegrita == negrita) ancho = std::max(ancho, fm.horizontalAdvance(l.texto));
        }
    }
    if (ancho > area.width()) fuente.setPointSizeF(fuente.pointSizeF() * area.width() / ancho * 0.99);
    int y = 0;
    for (const auto& l : p_lineas) {
        platform::BusyWait::step();
        fuente.setBold(l.booNegrita);
        pintor.setFont(fuente);
        const QFontMetrics fm(fuente, pintor.device());
        if (y + fm.height() > area.height() && y > 0) {
            p_impresora.newPage();
            y = 0;
        }
        pintor.drawText(0, y + fm.ascent(), l.texto);
        y += fm.height();
    }
    return pintor.end();
}

QStringList LineasFichero(const QString& p_strTitulo, const QString& p_strSubTitulo,
                          const std::vector<common::Coleccion>* p_filas, const std::vector<clsControlLista>& p_def,
                          bool p_booAppend, const QDateTime& p_momento)
{
    QStringList lineas;
    if (!p_filas) {
        lineas << QString();
        return lineas;
    }
    const size_t nc = p_def.size();
    std::vector<int> ancho(nc);
    for (size_t i = 0; i < nc; ++i) ancho[i] = p_def[i].intMaxLong;
    for (const auto& fila : *p_filas)
        for (size_t i = 0; i < nc; ++i)
            ancho[i] = std::max(ancho[i], int(strValorListado(p_def[i], valorEn(fila, int(i) + 1)).trimmed().size()));

    auto texto = [&](const clsControlLista& c, const QVariant& v) {
        if (c.intClase() == kFecha) {
            const QString s = strTexto(v).trimmed();
            if (s.size() == 8 && common::parseNumeric(s))
                return s.mid(6, 2) + QLatin1Char('/') + s.mid(4, 2) + QLatin1Char('/') + s.left(4);
            return s;
        }
        return strValorListado(c, v);
    };
    QString cabecera;
    for (size_t i = 0; i < nc; ++i)
        if (p_def[i].lngAncho > 0) cabecera += QLatin1Char(' ') + strAjustar(p_def[i].strEtiqueta, 2, p_def[i].intMaxLong);
    const QString guiones(cabecera.size() + 10, QLatin1Char('-'));
    if (p_booAppend) lineas << QString() << QString() << QString() << QString();
    lineas << guiones << QString()
           << QStringLiteral("          Listatu/Listado             : ") + p_strTitulo
           << QStringLiteral("          Declarante/Aitortzailea     : ") + p_strSubTitulo
           << QStringLiteral("          Data eta Ordua/Fecha y Hora : ")
                  + p_momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
           << QString() << guiones << cabecera << guiones << QString();
    for (const auto& fila : *p_filas) {
        QString parte;
        for (size_t i = 0; i < nc; ++i)
            if (p_def[i].lngAncho > 0)
                parte += QLatin1Char(' ')
                    + strAjustar(texto(p_def[i], valorEn(fila, int(i) + 1)), intAlineacionLista(p_def[i].strAlineacion), ancho[i]);
        lineas << parte;
    }
    lineas << guiones;
    return lineas;
}

bool ImprimirAFichero(const QString& p_strTitulo, const QString& p_strSubTitulo,
                      const std::vector<common::Coleccion>* p_filas, const std::vector<clsControlLista>& p_def,
                      const QString& p_strFichero, bool p_booAppend, const QDateTime& p_momento)
{
    const QStringList lineas = LineasFichero(p_strTitulo, p_strSubTitulo, p_filas, p_def, p_booAppend, p_momento);
    if (!QFileInfo(p_strFichero).absoluteDir().exists()
        || !platform::writeTextLines(p_strFichero, lineas, platform::CodePage::Ansi1252, p_booAppend)) {
        platform::msgBox(QStringLiteral("No se puede escribir el fichero ") + p_strFichero, platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("Imprimir ListView"));
        return false;
    }
    return true;
}

QString strNombreFicheroImpresion(const QString& p_strFichero, const QDateTime& p_momento)
{
    const QFileInfo fi(p_strFichero);
    const QString base = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('_')
        + p_momento.toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString ext = QLatin1Char('.') + fi.suffix();
    QString ruta = base + ext;
    for (int n = 2; QFileInfo::exists(ruta); ++n) ruta = base + QLatin1Char('_') + QString::number(n) + ext;
    return ruta;
}

} // namespace lists
