/*
 * Draws print-record pages on a printer or into a PDF document, from a page record in memory, a
 * page still being composed, or a whole file read line by line. All routes meet in dibujarPagina,
 * which takes small callbacks for the page image, code, orientation and fields, so both page forms
 * share one drawing order: image, notice marks, then field values. A null PDF pointer means the
 * printer. On the printer, a caller that passes control as false must select the printer
 * beforehand and end the document itself. Picture paths are used only when they lie in the
 * permitted folders, which include the record file's own folder.
 */
#include "printengine/B_IMPRESION_FICHERO.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsGestorImpresionPDF.h"

#include <QFileInfo>
#include <memory>

namespace printengine::B_IMPRESION_FICHERO {

using namespace B_FUN_IMAGEN;
using common::StepTrap;

namespace {

// Kept without a final full stop: the marks append one, while the last printer stamp in
// dibujarPagina uses the text as it is.
const QString kNoValido = QString::fromUtf8("Ejemplar no válido para su presentación");

// One list serves both the page image and the pictures named by BMP fields, so a folder added here
// is opened to both.
QStringList carpetasPermitidas(const ClsProcesadorImpresion& pi, const QString& imagenes, const QString& fichero)
{
    QStringList c = pi.carpetasMotor();
    c << pi.strCarpetaWMF() << imagenes << fichero;
    return c;
}

} // namespace

// Puts the notice on the current page, so a page must already be open. The picture is used only on
// the printer; a PDF gets text instead. Each position is its own step, so one that throws does not
// keep the others from being tried.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& pi, const QImage& imagen, clsDocPDF* pdf)
{
    StepTrap trap{QString()};
    const int pos[3][2] = {{0, 0}, {4000, 2000}, {4000, 7000}};
    for (const auto& p : pos) {
        trap.step([&] {
            if (pdf) {
                auto g = pi.objGestorImpresionPDF();
                if (!g) return;
                // Both texts are offset from the position: at {4000, 2000} the first lands at
                // 5000, 2700 and the notice at 4000, 2250.
                g->booImprimirValor(pdf, p[0] + 1000, p[1] + 700, QString::fromUtf8("Versión en Desarrollo"), false, 315);
                g->booImprimirValor(pdf, p[0], p[1] + 250, kNoValido + u'.', false, 315);
            } else {
                B_PRINTER::Impresora_ImprimirPictureConTransparencia(imagen, p[0], p[1]);
            }
        });
    }
    trap.step([&] {
        if (pdf) {
            if (auto g = pi.objGestorImpresionPDF()) g->booImprimirValor(pdf, 0, 0, kNoValido + u'.', false, 0);
        } else {
            B_PRINTER::Impresora_ImprimirValor(pi, 0, 0, QStringLiteral("TXT"), kNoValido + u'.', nullptr);
        }
    });
}

namespace {

// Draws one page, read back or just composed: its page image found by
// preimpreso(path), its code and orientation by codPagina() and
// orientacion(), each of campos read by leer(field, x, y, type, value).
template <typename Preimpreso, typename Codigo, typename Orientacion, typename Campos, typename Leer>
bool dibujarPagina(ClsProcesadorImpresion& pi, Preimpreso preimpresoDe, Codigo codPagina, Orientacion orientacionDe,
                   const Campos& campos, Leer leer, bool control, bool noValido, const QString& strImpresora,
                   const QString& imagenes, clsDocPDF* pdf, const QString& carpetaFichero,
                   const QString& avisoIlegible)
{
    StepTrap trap{QString()};
    // An empty name falls back to the engine's current printer; the PDF route does not use it.
    const QString impresora = strImpresora.isEmpty() ? pi.strImpresora() : strImpresora;
    QString preimpreso;
    const QStringList permitidas = carpetasPermitidas(pi, imagenes, carpetaFichero);
    // The path is checked only once it has been found, and before the printer or the PDF is
    // touched, so a page refused here leaves no output behind.
    if (!preimpresoDe(preimpreso) || !booRutaConfinada(preimpreso, permitidas)) {
        platform::msgBox(platform::textIn(QStringLiteral("No se pudo localizar el preimpreso de la página: %1'."),
                                          QStringLiteral("Ezin izan da orrialdearen inprimakia aurkitu: %1'."))
                             .arg(codPagina()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    const QString orientacion = orientacionDe();
    bool fallo = false;
    if (!pdf) {
        // With control, this call is a print job of its own: it selects the printer here and ends
        // the document at the bottom. Without it, only the preparation runs, once for each page,
        // because pages of one document may differ in orientation. "H" gives 2 and anything else,
        // an empty value included, gives 1.
        if (control && !B_PRINTER::booSeleccionarImpresora(impresora)) return false;
        if (!B_PRINTER::booPrepararImpresora(impresora, orientacion == QLatin1String("H") ? 2 : 1)) return false;
        // The notice takes the place of an image that cannot be drawn, and the fields are still
        // printed. Without a notice text the image is attempted regardless, and its failure ends
        // the page.
        if (!avisoIlegible.isEmpty() && !booImagenLegible(preimpreso))
            B_PRINTER::Impresora_ImprimirValor(pi, 10, 250, QStringLiteral("TXT"), avisoIlegible, nullptr);
        else
            B_PRINTER::Impresora_ImprimirPreimpreso(preimpreso, fallo);
    } else {
        auto g = pi.objGestorImpresionPDF();
        if (!g || !g->booNuevaPagina(pdf, BFG_FIC::strExtraerNombre(preimpreso), orientacion)) fallo = true;
    }
    if (fallo) return false;
    // At most one kind of mark is drawn: an invalid copy takes precedence over a development
    // engine. It goes down before the fields, so the values lie over it.
    if (noValido) ImprimirMarcarEjemplarNoValido(pi, pi.picEjemplarNoValido(), pdf);
    else if (pi.booDesarrollo()) ImprimirMarcarEjemplarNoValido(pi, pi.picEjemplarNoValidoDesarrollo(), pdf);
    for (const auto& e : campos) {
        // One step for each field, so a field that throws is dropped and the rest are still drawn;
        // the page then returns false although most of it may be printed. The return for a refused
        // picture leaves only this step and does not count as a failure.
        trap.step([&] {
            int32_t x = 0, y = 0;
            QString tipo, valor;
            leer(e, x, y, tipo, valor);
            // A stored picture path is used only from the folders the
            // engine wrote; anything else is left out of the page.
            if (codigo(tipo) == QLatin1String("BMP") && !valor.trimmed().isEmpty() && !booRutaConfinada(valor, permitidas))
                return;
            B_PRINTER::Impresora_ImprimirValor(pi, x, y, tipo, valor, pdf);
        });
    }
    // Repeated after the fields, on the printer only, because the notice drawn earlier at this
    // position may have been covered by them.
    if (!pdf && noValido) B_PRINTER::Impresora_ImprimirValor(pi, 0, 0, QStringLiteral("TXT"), kNoValido, nullptr);
    if (!pdf && control) B_PRINTER::Impresora_FinDocumento(pi);
    return !trap.failed();
}

} // namespace

bool ImprimirPaginaMemorizada(ClsProcesadorImpresion& pi, const ColeccionPtr& doc, const ColeccionPtr& pagina,
                              bool control, bool noValido, const QString& strImpresora, const QString& imagenes,
                              clsDocPDF* pdf, const QString& carpetaFichero, const QString& avisoIlegible)
{
    ColeccionPtr campos, props;
    // Both parts are fetched before any drawing, since the field collection is dereferenced below;
    // a record without them ends here with false.
    if (!StepTrap(QString()).step([&] {
            campos = colItem(pagina, QStringLiteral("CAMPOS"));
            props = colItem(pagina, QStringLiteral("PROPIEDADES"));
        }))
        return false;
    static const QString kTipo = QStringLiteral("TIPO"), kValor = QStringLiteral("VALOR"), kPX = QStringLiteral("PX"),
                         kPY = QStringLiteral("PY");
    return dibujarPagina(
        pi, [&](QString& p) { return booObtenerPreimpreso(doc, pagina, imagenes, p, false); },
        [&] { return strPropiedadObjeto(props, QStringLiteral("COD_PAGINA")); },
        [&] { return strPropiedadObjeto(props, QStringLiteral("ORIENTACION")); }, *campos,
        [&](const auto& e, int32_t& x, int32_t& y, QString& tipo, QString& valor) {
            // Runs inside the field's own step in dibujarPagina, so a bad entry costs that field
            // and not the page. Coordinates are stored as text and converted here.
            ColeccionPtr c = colDe(e.value);
            auto val = [&](const QString& k) { return strItem(colItem(c, k), kValor); };
            tipo = val(kTipo);
            valor = val(kValor);
            x = lngNumero(val(kPX));
            y = lngNumero(val(kPY));
        },
        control, noValido, strImpresora, imagenes, pdf, carpetaFichero, avisoIlegible);
}

// Prints without control or the invalid-copy mark, though the development mark can still appear.
// With a null PDF the caller must have selected the printer and must end the document.
bool ImprimirPaginaCompuesta(ClsProcesadorImpresion& pi, const PaginaCompuesta& pagina, clsDocPDF* pdf,
                             const QString& carpetaFichero)
{
    using P = PaginaCompuesta;
    return dibujarPagina(
        pi,
        // Without a page-image folder, the page image is the one it names.
        [&](QString& p) {
            p = pagina.propiedades[P::PREIMPRESO_WMF];
            return BFG_FIC::booExisteFichero(p);
        },
        [&] { return pagina.propiedades[P::COD_PAGINA]; }, [&] { return pagina.propiedades[P::ORIENTACION]; },
        pagina.campos,
        // The values as the page's record keeps them.
        [](const P::Campo& c, int32_t& x, int32_t& y, QString& tipo, QString& valor) {
            x = c.x;
            y = c.y;
            // Cleaned in the same way as when written, so a page printed directly matches one read
            // back from its file: L'Hotel prints as L Hotel in both.
            tipo = strValorEscrito(c.valores[P::TIPO]);
            valor = strValorEscrito(c.valores[P::VALOR]);
        },
        false, false, QString(), QString(), pdf, carpetaFichero, QString());
}

// Passes control as true, so each call is a complete print job of one page.
bool ImprimirPaginaMemorizadaImpresora(ClsProcesadorImpresion& pi, const ColeccionPtr& doc, const ColeccionPtr& pagina,
                                       const QString& strImpresora, bool noValido, const QString& imagenes,
                                       const QString& carpetaFichero)
{
    return ImprimirPaginaMemorizada(pi, doc, pagina, true, noValido, strImpresora, imagenes, nullptr, carpetaFichero);
}

// Prints whole sets in turn: pages 1 and 2 with two copies come out as 1, 2, 1, 2. The printer
// must already be selected. The page function is called again for every copy. An empty list or
// zero copies prints nothing and returns true.
bool booImprimirPaginasEnUnDocumento(ClsProcesadorImpresion& pi, const ColeccionPtr& doc,
                                     const std::function<ColeccionPtr(int32_t)>& pagina,
                                     const QList<int32_t>& paginas, int32_t copias, bool noValido,
                                     const QString& strImpresora, const QString& imagenes,
                                     const QString& carpetaFichero, const QString& avisoIlegible)
{
    bool primera = true, fallo = false, correcto = true;
    for (int32_t copia = 1; copia <= copias && !fallo; ++copia) {
        for (int32_t p : paginas) {
            const ColeccionPtr registro = pagina(p);
            if (!registro) {
                fallo = true;
                break;
            }
            // The page break comes before each page but the first, so no blank sheet follows the
            // last one.
            if (!primera) B_PRINTER::Impresora_NuevaPagina(fallo);
            primera = false;
            if (fallo || !ImprimirPaginaMemorizada(pi, doc, registro, false, noValido, strImpresora, imagenes, nullptr,
                                                   carpetaFichero, avisoIlegible)) {
                fallo = true;
                correcto = false;
                break;
            }
        }
    }
    // Also reached after a failure, so a document that was begun is closed; when no page was begun
    // there is nothing to end.
    if (!primera) B_PRINTER::Impresora_FinDocumento(pi);
    return correcto;
}

bool ImprimirPaginaMemorizadaEnDocumento(ClsProcesadorImpresion& pi, const ColeccionPtr& doc,
                                         const ColeccionPtr& pagina, clsDocPDF* pdf, const QString& carpetaFichero)
{
    return ImprimirPaginaMemorizada(pi, doc, pagina, false, false, QString(), QString(), pdf, carpetaFichero);
}

// An empty printer name selects the PDF route; otherwise docPdf is ignored. A document passed in
// must already be started and is left for the caller to write, while one made here is started,
// written to ficheroPdf and released here.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& pi, const QString& fichero, const QString& impresora,
                                 clsDocPDF* docPdf, const QString& biblioteca, const QString& ficheroPdf, bool abrir,
                                 bool endDoc, const QString& paginaAdic, const ColeccionPtr& datoAdic)
{
    StepTrap trap{QString()};
    const bool rutaPdf = impresora.isEmpty();
    std::unique_ptr<clsDocPDF> propio;
    clsDocPDF* pdf = docPdf;
    bool fallo = false;
    if (rutaPdf && !pdf) {
        propio = std::make_unique<clsDocPDF>();
        pdf = propio.get();
        if (!pi.booIniciarImpresionPDF(*pdf, biblioteca)) fallo = true;
    }
    if (!rutaPdf) {
        if (!B_PRINTER::booSeleccionarImpresora(impresora) || !B_PRINTER::booPrepararImpresora(impresora, pi.lngOrientacion()))
            fallo = true;
    }
    if (fallo) return false;
    LectorFichero f;
    if (!trap.step([&] {
            if (!f.abrir(fichero))
                throw common::RunTimeError(
                    common::rterr::FileNotFound,
                    platform::textIn(QStringLiteral("No se puede abrir '%1'."), QStringLiteral("Ezin da '%1' ireki."))
                        .arg(fichero));
        }))
        return false;
    const QString carpeta = QFileInfo(fichero).absolutePath();
    ColeccionPtr doc;
    while (!f.eof() && !fallo) {
        // Taken before the line is read, because colCargarPagina needs to start at the PAG line
        // itself and the reader has to be moved back to it.
        const qint64 pos = f.posicion();
        const QString linea = f.leerLinea();
        QString tipo, resto;
        if (!booDescomponerRegistroImpresion(linea, tipo, resto)) continue;
        if (tipo == QLatin1String("DOC")) {
            if (!doc) {
                // Pages are drawn with whatever document record has been read so far, so the DOC
                // line has to come before them. A second one stops the run, and a PDF made here is
                // then not written.
                doc = colObtenerValoresRegistro(resto);
            } else {
                fallo = true;
                platform::msgBox(platform::textIn(QStringLiteral("El archivo contiene 2 registros de tipo '%1 '."),
                                                  QStringLiteral("Fitxategiak '%1 ' motako 2 erregistro ditu."))
                                     .arg(tipo),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information);
            }
        } else if (tipo == QLatin1String("PAG")) {
            f.situar(pos);
            ColeccionPtr pagina = colCargarPagina(f, paginaAdic, datoAdic);
            if (pagina) {
                // The page has been loaded by now, so the reader is already past its fields;
                // skipping it leaves out both the drawing and the page break.
                if (strPropiedadPagina(pagina, QStringLiteral("ESPECIAL")).trimmed() != QLatin1String("NOIMPRIMIBLE")) {
                    ImprimirPaginaMemorizadaEnDocumento(pi, doc, pagina, rutaPdf ? pdf : nullptr, carpeta);
                    if (!rutaPdf) B_PRINTER::Impresora_NuevaPagina(fallo);
                }
            } else {
                platform::msgBox(platform::textIn(QStringLiteral("Error al cargar la página '%1'."),
                                                  QStringLiteral("Errorea '%1' orrialdea kargatzean."))
                                     .arg(linea),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information);
                // A page that cannot be read is past; go on after its line.
                if (f.posicion() <= pos) {
                    // Reached when the reader is still at or before the PAG line. Without stepping
                    // over that line, the loop would find the same record again and never end.
                    f.situar(pos);
                    f.leerLinea();
                }
            }
        }
    }
    // A document made here is written only when the whole file went into it,
    // so a failed run leaves no partial PDF under the final name.
    if (rutaPdf && propio && !fallo && !trap.failed()) {
        if (!propio->booGenerarDocumentoPDF_Como(ficheroPdf, abrir)) fallo = true;
    }
    // With endDoc false the print document stays open, so the caller can add further output and
    // end it later.
    if (!rutaPdf && endDoc) B_PRINTER::Impresora_FinDocumento(pi);
    return !fallo && !trap.failed();
}

} // namespace printengine::B_IMPRESION_FICHERO
