#include "submission/ListadoErrores.h"

#include "common/BFG_IMP.h"
#include "common/BFG_STR.h"

#include <QPageLayout>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace submission {

int32_t lngCalcularPosicionCorte(const QString& p_strTexto, int32_t p_lngColumna) {
    const int limite = qMin<int>(p_lngColumna, int(p_strTexto.size()));
    for (int i = limite; i >= 1; --i)
        if (p_strTexto.at(i - 1) == QLatin1Char(' ')) return i;
    return p_lngColumna;
}

void SepararEnTrozos(const QString& p_strTexto, int32_t p_lngAncho, QStringList& p_colTrozos) {
    QString resto = p_strTexto;
    for (;;) {
        if (resto.size() < p_lngAncho || p_lngAncho < 1) {
            p_colTrozos.append(resto);
            return;
        }
        const int corte = lngCalcularPosicionCorte(resto, p_lngAncho);
        p_colTrozos.append(resto.left(corte));
        resto = resto.mid(corte);
    }
}

QString strTextoEntrada(const QString& p_strDescripcion, const QString& p_strCampo, const QString& p_strValor) {
    QString texto;
    if (!p_strCampo.isEmpty()) texto = p_strCampo + QLatin1Char(':');
    if (!p_strDescripcion.isEmpty()) texto = (texto + QLatin1Char(' ') + p_strDescripcion).trimmed();
    if (!p_strValor.isEmpty())
        texto = (texto + QStringLiteral(" '") + p_strValor + QLatin1Char('\'')).trimmed();
    return texto;
}

QStringList lstLineasListado(const QList<NodoListado>& p_colNodos) {
    QStringList lineas;
    int anterior = 0;
    int n = 0;
    for (const NodoListado& nodo : p_colNodos) {
        if (++n > kMaximoNodosListado) {
            lineas.append(
                QStringLiteral("---------- Listado truncado por excesivo número de líneas -------------"));
            break;
        }
        if (nodo.profundidad < anterior) lineas.append(QStringLiteral(" "));
        anterior = nodo.profundidad;
        const QString linea = QString(2 * nodo.profundidad, QLatin1Char(' ')) + nodo.texto;
        if (linea.size() <= kAnchoListado) {
            lineas.append(linea);
            continue;
        }
        int k = int(linea.indexOf(QLatin1Char(':'))) + 2;  // 1-based position of the colon, plus 1
        if (k < 2 || k > 104) k = 2 * nodo.profundidad;
        const int corte = lngCalcularPosicionCorte(linea, kAnchoListado);
        lineas.append(linea.left(corte));
        QStringList trozos;
        SepararEnTrozos(linea.mid(corte), kAnchoListado - k, trozos);
        for (const QString& t : trozos) lineas.append(QString(k, QLatin1Char(' ')) + t.trimmed());
    }
    return lineas;
}

int32_t lngNumeroPaginas(int32_t p_lngLineas) {
    return p_lngLineas / kLineasPorPagina + (p_lngLineas % kLineasPorPagina ? 1 : 0);
}

QStringList lstCabecera(const CabeceraListado& c, int32_t p_lngPagina, int32_t p_lngPaginas) {
    auto etiqueta = [](const QString& t) {
        return BFG_STR::strJustificar(t, BFG_STR::kTipoTexto, BFG_STR::kAlineacionDerecha, 6);
    };
    const QString b90(90, QLatin1Char(' '));
    const QString raya(125, QLatin1Char('_'));
    const QString blancos(125, QLatin1Char(' '));
    QString titulo = BFG_STR::strJustificar(c.strTitulo, BFG_STR::kTipoTexto, BFG_STR::kAlineacionIzquierda, 70);
    titulo = titulo.left(70);
    return {raya,
            blancos,
            b90 + etiqueta(c.booCastellano ? QStringLiteral("Fecha") : QStringLiteral("Data")) + QLatin1Char(' ') +
                c.strFecha,
            QString(5, QLatin1Char(' ')) + titulo + QString(15, QLatin1Char(' ')) +
                etiqueta(c.booCastellano ? QStringLiteral("Hora") : QStringLiteral("Ordua")) + QLatin1Char(' ') +
                c.strHora,
            b90 + etiqueta(c.booCastellano ? QStringLiteral("Página") : QStringLiteral("Orria")) +
                QLatin1Char(' ') + QString::number(p_lngPagina) + QLatin1Char('/') + QString::number(p_lngPaginas),
            b90 + etiqueta(c.booCastellano ? QStringLiteral("Modelo") : QStringLiteral("Eredua")) +
                QLatin1Char(' ') + c.strModelo.trimmed(),
            raya,
            blancos};
}

bool booImprimirListado(QPrinter& p_printer, const QStringList& p_colLineas, CabeceraListado p_cab,
                        int32_t p_lngTamaLetra) {
    p_printer.setPageOrientation(QPageLayout::Portrait);
    // Narrow margins so that a page holds its 86 lines of the fixed-pitch font.
    p_printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    if (p_printer.outputFormat() == QPrinter::PdfFormat &&
        !QFileInfo(QFileInfo(p_printer.outputFileName()).absolutePath()).isWritable())
        return false;
    BFG_IMP::ImpresoraQt impresora(p_printer);
    const int32_t paginas = lngNumeroPaginas(int32_t(p_colLineas.size()));
    int32_t pagina = 0;
    int enPagina = kLineasPorPagina;
    for (const QString& linea : p_colLineas) {
        if (enPagina >= kLineasPorPagina) {
            if (pagina > 0) impresora.nuevaPagina();
            ++pagina;
            for (const QString& c : lstCabecera(p_cab, pagina, paginas))
                BFG_IMP::ImprimirCadena(impresora, false, c, p_lngTamaLetra);
            enPagina = 0;
        }
        BFG_IMP::ImprimirCadena(impresora, false, linea, p_lngTamaLetra);
        ++enPagina;
    }
    impresora.terminar();
    if (p_colLineas.isEmpty()) return true;
    return pagina > 0 && p_printer.printerState() != QPrinter::Error;
}

} // namespace submission
