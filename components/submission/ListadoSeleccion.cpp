#include "submission/ListadoSeleccion.h"

#include "common/BFG_IMP.h"
#include "common/RunTimeError.h"
#include "printengine/B_PRINTER.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace submission {

namespace {

const QString kCinco = QStringLiteral("     ");

struct EstadoListado {
    QString impresora;
    bool elegida = false;
    int32_t copias = 1;
    QString titulo;
    QString ficheroPdf;
};

EstadoListado& estado() {
    static EstadoListado e;
    return e;
}

QString celda(const clsCampoConsulta& campo, const QString& valor) {
    const QString v = valor.trimmed();
    if (campo.lngLongitud > 0 && v.size() > campo.lngLongitud)
        return campo.strValorFormateado(v.left(campo.lngLongitud - 1) + QChar(kMarcaCorte));
    return campo.strValorFormateado(v);
}

} // namespace

QString strLineaTitulos(const ColeccionCampos& p_colCampos) {
    QString linea;
    for (const auto& entrada : p_colCampos)
        if (entrada.value->booVisible) linea += u' ' + celda(*entrada.value, entrada.value->strTitulo);
    return linea;
}

QString strLineaFila(const ColeccionCampos& p_colCampos, const common::Coleccion& p_colFila) {
    QString linea;
    for (const auto& entrada : p_colCampos)
        if (entrada.value->booVisible)
            linea += u' ' + celda(*entrada.value, p_colFila.item(entrada.value->strCampoTabla()).toString());
    return linea;
}

QStringList lstLineasListadoSeleccion(const ColeccionCampos& p_colCampos, const common::Coleccion& p_colDeclaraciones,
                                      const QString& p_strTitulo, const QString& p_strNumero) {
    QString titulos;
    common::StepTrap trapTitulos{QString()};
    trapTitulos.step([&] { titulos = strLineaTitulos(p_colCampos); });
    const QString cabecera = kCinco + titulos + kCinco;
    const QString regla(cabecera.size(), u'-');
    QStringList lineas{regla, kCinco + p_strTitulo, regla, cabecera, regla, QString()};
    for (const auto& entrada : p_colDeclaraciones) {
        QString fila;
        common::StepTrap trap{QString()};
        trap.step([&] {
            const common::ColeccionPtr registro = entrada.value.value<common::ColeccionPtr>();
            if (!registro) throw common::RunTimeError(91);
            fila = strLineaFila(p_colCampos, *registro);
        });
        lineas << kCinco + fila;
    }
    lineas << QString() << regla << kCinco + p_strNumero + QStringLiteral(": ") +
                                        QString::number(p_colDeclaraciones.count())
           << regla;
    return lineas;
}

QStringList lstAjustarAncho(const QStringList& p_colLineas, int32_t p_lngAncho) {
    if (p_lngAncho <= 5) return p_colLineas;
    QStringList salida;
    for (const QString& linea : p_colLineas) {
        if (linea.size() <= p_lngAncho) {
            salida << linea;
            continue;
        }
        salida << linea.left(p_lngAncho);
        QString resto = linea.mid(p_lngAncho);
        const int ancho = p_lngAncho - kCinco.size();
        while (!resto.isEmpty()) {
            salida << kCinco + resto.left(ancho);
            resto = resto.mid(ancho);
        }
    }
    return salida;
}

bool booImprimirListadoSeleccion(QPrinter& p_printer, const QStringList& p_colLineas) {
    p_printer.setPageOrientation(QPageLayout::Landscape);
    BFG_IMP::ImpresoraQt impresora(p_printer);
    // The characters a line holds on this page, in the listing's font.
    QFont fuente(QStringLiteral("Liberation Mono"));
    fuente.setPointSizeF(8);
    const QFontMetricsF medidas(fuente, &p_printer);
    const double paso = medidas.horizontalAdvance(QStringLiteral("0"));
    const double ancho = p_printer.pageLayout().paintRectPixels(p_printer.resolution()).width();
    const int32_t caben = paso > 0 ? int32_t(ancho / paso) : 0;
    for (const QString& linea : lstAjustarAncho(p_colLineas, caben)) {
        BFG_IMP::ImprimirCadena(impresora, false, linea, 8);
        if (p_printer.printerState() == QPrinter::Error) break;
    }
    impresora.terminar();
    return p_printer.printerState() != QPrinter::Error;
}

QString strImpresoraListado() {
    if (!estado().elegida) return printengine::B_PRINTER::strImpresoraPredeterminada();
    return estado().impresora;
}

void EstablecerImpresoraListado(const QString& p_strNombre, int32_t p_lngCopias) {
    estado().impresora = p_strNombre;
    estado().elegida = true;
    estado().copias = p_lngCopias > 0 ? p_lngCopias : 1;
}

int32_t lngCopiasListado() { return estado().copias; }

QString strTituloAplicacion() { return estado().titulo; }

void EstablecerTituloAplicacion(const QString& p_strTitulo) { estado().titulo = p_strTitulo; }

void EstablecerFicheroSalidaListado(const QString& p_strRutaPdf) { estado().ficheroPdf = p_strRutaPdf; }

std::unique_ptr<QPrinter> crearImpresoraListado() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!estado().ficheroPdf.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(estado().ficheroPdf);
    } else {
        const QString nombre = strImpresoraListado();
        if (!nombre.isEmpty()) printer->setPrinterName(nombre);
        printer->setCopyCount(estado().copias);
    }
    printer->setDocName(estado().titulo);
    return printer;
}

} // namespace submission
