#include "printengine/B_PRINTER.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/FileWriting.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "platform/Folders.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/FondoSvg.h"
#include "printengine/clsGestorImpresionPDF.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgRenderer>
#include <memory>

namespace printengine::B_PRINTER {

namespace {

struct Estado {
    std::optional<QStringList> instaladas;
    QString ficheroSalida;
    QString actual;
    bool actualElegida = false;
    int32_t orientacion = 1;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    // The PDF being printed: a new file beside the output name, put in
    // place when the document ends.
    std::unique_ptr<platform::ReplacingFile> pdf;
    bool paginaConContenido = false;
    int saltosPendientes = 0;
    QFont fuente;
    QColor color = Qt::black;
    int32_t documentos = 0;
};

Estado& e()
{
    static Estado s;
    return s;
}

// The printer's names for the layout's fonts: the fixed-pitch families the
// system has in place of the Windows ones.
QString familiaReal(const QString& nombre)
{
    const QString n = codigo(nombre);
    if (n == QLatin1String("COURIER NEW") || n == QLatin1String("COURIER")) return QStringLiteral("Liberation Mono");
    if (n == QLatin1String("ARIAL") || n == QLatin1String("MS SANS SERIF")) return QStringLiteral("Liberation Sans");
    return nombre;
}

QPrinter& impresora()
{
    Estado& s = e();
    if (!s.printer) {
        s.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        s.printer->setPageSize(QPageSize(QPageSize::A4));
    }
    return *s.printer;
}

double res() { return impresora().resolution(); }
double dev(double twips) { return twips * res() / 1440.0; }

void configurarSalida()
{
    Estado& s = e();
    QPrinter& p = impresora();
    if (!s.ficheroSalida.isEmpty()) {
        s.pdf = std::make_unique<platform::ReplacingFile>(s.ficheroSalida);
        const QString temporal = s.pdf->openForPath();
        if (temporal.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError, s.pdf->errorText());
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(temporal);
    } else {
        p.setOutputFormat(QPrinter::NativeFormat);
        if (!s.actual.isEmpty()) p.setPrinterName(s.actual);
    }
    p.setPageOrientation(s.orientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// The painter on the current sheet, the document started on first use and
// owed sheets started before anything is drawn.
QPainter& pintor()
{
    Estado& s = e();
    if (!s.painter) {
        configurarSalida();
        s.painter = std::make_unique<QPainter>();
        if (!s.painter->begin(&impresora())) {
            s.painter.reset();
            throw common::RunTimeError(482, platform::textIn(QStringLiteral("Error de impresora"),
                                                             QStringLiteral("Inprimagailuaren errorea")));
        }
        s.saltosPendientes = 0;
        s.paginaConContenido = false;
    }
    while (s.saltosPendientes > 0) {
        impresora().newPage();
        --s.saltosPendientes;
        s.paginaConContenido = false;
    }
    s.paginaConContenido = true;
    return *s.painter;
}

QImage imagenBlancoTransparente(const QImage& origen)
{
    QImage img = origen.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] & 0x00FFFFFF) == 0x00FFFFFF) row[x] = 0;
    }
    return img;
}

// Natural size of a picture in twips: its pixels at 96 per inch.
QSizeF tamanoNatural(const QSize& px) { return QSizeF(px.width() * 15.0, px.height() * 15.0); }

} // namespace

QStringList ImpresorasInstaladas()
{
    if (e().instaladas) return *e().instaladas;
    return QPrinterInfo::availablePrinterNames();
}

QString strImpresoraPredeterminada()
{
    if (e().instaladas) return e().instaladas->isEmpty() ? QString() : e().instaladas->first();
    return QPrinterInfo::defaultPrinterName();
}

void EstablecerImpresorasInstaladas(const std::optional<QStringList>& lista)
{
    e().instaladas = lista;
    e().actualElegida = false;
    e().actual.clear();
}

void EstablecerFicheroSalida(const QString& rutaPdf) { e().ficheroSalida = rutaPdf; }
QString strFicheroSalida() { return e().ficheroSalida; }

QString strEntradaPdf(const QString& idioma)
{
    const bool eus = idioma == QLatin1String("E") || idioma == QLatin1String("EUS");
    return eus ? QStringLiteral("Sortu PDF fitxategi bat") : QStringLiteral("Generar un fichero PDF");
}

bool booEsEntradaPdf(const QString& nombre)
{
    const QString n = nombre.trimmed();
    return n == strEntradaPdf(QStringLiteral("C")) || n == strEntradaPdf(QStringLiteral("E"));
}

QString strPedirFicheroPdf(const QString& idioma, const QString& titulo)
{
    platform::FileDialogCall c;
    c.kind = platform::FileDialogCall::Kind::Save;
    c.title = titulo.trimmed().isEmpty() ? strEntradaPdf(idioma) : titulo;
    c.initialPath = platform::defaultWorkFolder();
    c.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    QString ruta = platform::ui().chooseFile(c).trimmed();
    if (!ruta.isEmpty() && !ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) ruta += QStringLiteral(".pdf");
    return ruta;
}

SalidaPdf::SalidaPdf(const QString& ruta) : m_anterior(e().ficheroSalida)
{
    EstablecerFicheroSalida(ruta);
}

SalidaPdf::~SalidaPdf()
{
    EstablecerFicheroSalida(m_anterior);
}

std::unique_ptr<SalidaPdf> objSalidaPdfElegida(const QString& elegida, const QString& idioma, const QString& titulo,
                                               bool& cancelado)
{
    cancelado = false;
    if (!booEsEntradaPdf(elegida)) return nullptr;
    const QString ruta = strPedirFicheroPdf(idioma, titulo);
    cancelado = ruta.isEmpty();
    return cancelado ? nullptr : std::make_unique<SalidaPdf>(ruta);
}

DestinoImpresion::DestinoImpresion(QPrinter& impresora, const QString& elegida, const QString& idioma,
                                   const QString& titulo)
{
    const QString nombre = elegida.trimmed();
    if (!booEsEntradaPdf(nombre) && !(nombre.isEmpty() && ImpresorasInstaladas().isEmpty())) {
        if (!nombre.isEmpty()) impresora.setPrinterName(nombre);
        m_listo = true;
        return;
    }
    const QString ruta = strPedirFicheroPdf(idioma, titulo);
    if (ruta.isEmpty()) return;
    m_pdf = std::make_unique<platform::ReplacingFile>(ruta);
    const QString temporal = m_pdf->openForPath();
    if (temporal.isEmpty()) {
        // What was not written and why, in the run's language: the reason
        // alone read as a fragment.
        const bool eus = idioma == QLatin1String("E") || idioma == QLatin1String("EUS");
        const QString texto = eus ? QStringLiteral("Ezin izan da '%1' PDF agiria idatzi: %2.")
                                  : QStringLiteral("No se ha podido escribir el documento PDF '%1': %2.");
        platform::msgBox(texto.arg(ruta, m_pdf->errorText()), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         titulo);
        return;
    }
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(temporal);
    m_strPdf = ruta;
    m_listo = true;
}

DestinoImpresion::~DestinoImpresion() = default;

bool DestinoImpresion::terminar()
{
    if (!m_pdf) return m_listo;
    const bool ok = m_pdf->commitIfWritten();
    m_pdf.reset();
    return ok;
}

QString strImpresoraActual()
{
    Estado& s = e();
    if (!s.actualElegida) {
        s.actual = strImpresoraPredeterminada();
        if (s.actual.isEmpty() && !ImpresorasInstaladas().isEmpty()) s.actual = ImpresorasInstaladas().first();
        s.actualElegida = true;
    }
    return s.actual;
}

int32_t lngOrientacionActual() { return e().orientacion; }
int32_t lngDocumentosTerminados() { return e().documentos; }

void Impresora_ImprimirPreimpreso(const QString& ruta, bool& error)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (!BFG_FIC::booExisteFichero(ruta)) {
            platform::msgBox(platform::textIn(QStringLiteral("Imprimir Preimpreso: No se encuentra: '%1'."),
                                              QStringLiteral("Inprimakia inprimatzea: ez da aurkitu: '%1'."))
                                 .arg(ruta),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return;
        }
        QPainter& p = pintor();
        if (ruta.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
            QSvgRenderer svg(ruta);
            if (!svg.isValid())
                throw common::RunTimeError(
                    481, platform::textIn(QStringLiteral("Invalid picture"), QStringLiteral("Irudi baliogabea")));
            const QSizeF t = tamanoNatural(svg.defaultSize());
            const QRectF destino(0, 0, dev(t.width()), dev(t.height()));
            // Texts as text, as on the template PDFs; a background with
            // texts that routine cannot take is drawn by Qt Svg alone.
            if (!booDibujarFondoSvg(p, ruta, destino)) svg.render(&p, destino);
        } else {
            QImage img(ruta);
            if (img.isNull())
                throw common::RunTimeError(
                    481, platform::textIn(QStringLiteral("Invalid picture"), QStringLiteral("Irudi baliogabea")));
            const QSizeF t = tamanoNatural(img.size());
            p.drawImage(QRectF(0, 0, dev(t.width()), dev(t.height())), img);
        }
    });
    if (trap.failed()) error = true;
}

void Impresora_ImprimirImagen(const QString& ruta, int32_t x, int32_t y)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (!BFG_FIC::booExisteFichero(ruta)) {
            platform::msgBox(
                platform::textIn(QStringLiteral("Imprimir Imagen: '%1'."), QStringLiteral("Irudia inprimatzea: '%1'."))
                    .arg(ruta),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return;
        }
        QImage img(ruta);
        if (img.isNull())
            throw common::RunTimeError(
                481, platform::textIn(QStringLiteral("Invalid picture"), QStringLiteral("Irudi baliogabea")));
        int32_t w = 0, h = 0;
        QSizeF t = tamanoNatural(img.size());
        if (B_FUN_IMAGEN::booObtenerDimensionesImagen(ruta, w, h)) t = QSizeF(w, h);
        pintor().drawImage(QRectF(dev(x), dev(y), dev(t.width()), dev(t.height())), img);
    });
}

void Impresora_ImprimirPictureConTransparencia(const QImage& imagen, int32_t x, int32_t y)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        // Source AND destination on a white-backed picture: its white parts
        // leave the page as it is.
        const QImage img = imagenBlancoTransparente(imagen);
        const QSizeF t = tamanoNatural(img.size());
        pintor().drawImage(QRectF(dev(x), dev(y), dev(t.width()), dev(t.height())), img);
    });
}

void Impresora_ImprimirValor(ClsProcesadorImpresion& pi, int32_t x, int32_t y, const QString& tipo,
                             const QString& valor, clsDocPDF* pdf)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        const QString t = codigo(tipo);
        const bool imagen = t == QLatin1String("BMP");
        QString v = imagen ? valor.trimmed() : QString(valor).replace(u'#', u'\'');
        if (pdf) {
            if (auto g = pi.objGestorImpresionPDF()) g->booImprimirValor(pdf, x, y, v, imagen, 0);
            return;
        }
        Estado& s = e();
        QPainter& p = pintor();
        QFont f(familiaReal(pi.strTipoLetra()));
        f.setPointSizeF(pi.dblTamanoLetra() > 0 ? pi.dblTamanoLetra() : 8);
        f.setBold(false);
        p.setFont(f);
        if (!QFontInfo(p.font()).family().startsWith(familiaReal(pi.strTipoLetra()), Qt::CaseInsensitive)) {
            f = QFont(familiaReal(QStringLiteral("COURIER")));
            f.setPointSizeF(pi.dblTamanoLetra() > 0 ? pi.dblTamanoLetra() : 8);
            p.setFont(f);
        }
        const double alto = QFontMetricsF(p.font(), p.device()).height() * 1440.0 / res();
        const double ajuste = common::roundHalfEven(161 - alto);
        const double arriba = y + 10 + ajuste;
        if (t == QLatin1String("MBO")) {
            QFont m(QStringLiteral("Impact"));
            m.setPointSizeF(14);
            p.setFont(m);
            s.color = QColor(128, 128, 128);
        }
        if (imagen) {
            if (!v.isEmpty()) Impresora_ImprimirImagen(v, x, int32_t(arriba));
        } else {
            p.setPen(s.color);
            p.setBackgroundMode(Qt::TransparentMode);
            p.drawText(QPointF(dev(x), dev(arriba) + QFontMetricsF(p.font(), p.device()).ascent()), v);
        }
        if (t == QLatin1String("MBO")) s.color = Qt::black;
    });
}

void Impresora_FinDocumento(ClsProcesadorImpresion&)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        Estado& s = e();
        if (s.painter) {
            s.painter->end();
            s.painter.reset();
            ++s.documentos;
            if (s.pdf && !s.pdf->commit()) {
                s.pdf.reset();
                throw common::RunTimeError(common::rterr::PathFileAccessError,
                                           platform::textIn(QStringLiteral("No se pudo escribir '%1'."),
                                                            QStringLiteral("Ezin izan da '%1' idatzi."))
                                               .arg(s.ficheroSalida));
            }
            s.pdf.reset();
        }
        s.saltosPendientes = 0;
        s.paginaConContenido = false;
    });
}

void Impresora_NuevaPagina(bool& error)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        Estado& s = e();
        if (s.painter) ++s.saltosPendientes;
        Impresora_RestablecerFormato();
    });
    if (trap.failed()) error = true;
}

void Impresora_RestablecerFormato()
{
    try {
        if (e().painter) e().painter->setBackgroundMode(Qt::TransparentMode);
    } catch (...) {
    }
}

bool booPrepararImpresora(const QString& nombre, int32_t orientacion)
{
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Inicializar Impresora"), QStringLiteral("Inprimagailua hasieratu")));
    if (!booSeleccionarImpresora(nombre)) return false;
    trap.step([&] {
        Impresora_RestablecerFormato();
        EstablecerOrientacion(orientacion);
    });
    return true;
}

void EstablecerOrientacion(int32_t orientacion)
{
    try {
        if (orientacion != 1 && orientacion != 2) return;
        Estado& s = e();
        if (s.orientacion == orientacion) return;
        s.orientacion = orientacion;
        impresora().setPageOrientation(orientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    } catch (...) {
    }
}

bool booSeleccionarImpresora(const QString& nombre)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Error Impresora"), QStringLiteral("Inprimagailuaren errorea")));
    bool ok = false;
    trap.step([&] {
        // The PDF entry, with its file set, needs no printer installed.
        if (booEsEntradaPdf(nombre) && !e().ficheroSalida.isEmpty()) {
            ok = true;
            return;
        }
        const QStringList lista = ImpresorasInstaladas();
        if (lista.isEmpty()) {
            throw common::RunTimeError(484, platform::textIn(QStringLiteral("No hay ninguna impresora instalada."),
                                                             QStringLiteral("Ez dago inprimagailurik instalatuta.")));
        }
        ok = true;
        const QString n = nombre.trimmed();
        if (n.isEmpty()) return;
        if (strImpresoraActual().trimmed().compare(n, Qt::CaseInsensitive) == 0) return;
        for (const QString& i : lista)
            if (i.trimmed().compare(n, Qt::CaseInsensitive) == 0) {
                e().actual = i;
                e().actualElegida = true;
                if (!e().painter && e().ficheroSalida.isEmpty()) impresora().setPrinterName(i);
                return;
            }
    });
    return ok && !trap.failed();
}

} // namespace printengine::B_PRINTER
