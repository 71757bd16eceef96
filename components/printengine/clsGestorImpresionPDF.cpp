/*
 * Loads the catalogue of PDF form libraries from the database and uses it to turn form image names
 * into page numbers while a PDF document is written. booInicializar must run first: it fills
 * m_bibliotecas, which the other lookups read, and ends by checking that the forms in use are all
 * in it. booIniciarDocPDF then ties a document to one library, and booNuevaPagina searches that
 * library for each page. A null document makes booNuevaPagina and booImprimirValor do nothing and
 * succeed.
 */
#include "printengine/clsGestorImpresionPDF.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/TextLanguage.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsDocPDF.h"

#include <QImageReader>

namespace printengine {

using common::StepTrap;

bool clsGestorImpresionPDF::booInicializar(platform::sql::Database& dtb, const QString& carpeta)
{
    StepTrap trap{QString()};
    // Emptied before the first check, so a failed start does not leave an earlier catalogue in
    // use. A failure further down leaves what was loaded up to then.
    m_bibliotecas.clear();
    if (!BFG_FIC::booExisteCarpeta(carpeta)) {
        common::msgBoxUntitled(
            platform::textIn(QStringLiteral("No se encuentra la carpeta origen de Bibliotecas PDF: '%1'."),
                             QStringLiteral("Ez da PDF liburutegien jatorrizko karpeta aurkitu: '%1'."))
                .arg(carpeta),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    common::Coleccion filas;
    if (!BFG_BAS::booBAS_CargarColeccion(dtb, filas,
                                         QStringLiteral("SELECT CODIGO,DESCRIPCION,BIBLIOTECA_PDF,DESA_CARPETA_BIBLIOTECA_PDF "
                                                        "FROM MI_BIBLIOTECAS_PDF_MAESTRO"),
                                         0, QString(), false, false))
        return false;
    for (const auto& f : filas) {
        // A run-time failure inside the step makes it return false, which ends the load.
        if (!trap.step([&] {
                ColeccionPtr r = colDe(f.value);
                auto b = std::make_shared<clsBibliotecaPDF>();
                b->strCodigo = strItem(r, QStringLiteral("CODIGO"));
                b->strDescripcion = strItem(r, QStringLiteral("DESCRIPCION"));
                // The path has three parts: the base folder, the library's own folder and the
                // PDF's file name.
                b->strFicheroPDF = BFG_FIC::strComponerRuta(
                    BFG_FIC::strComponerRuta(carpeta, strItem(r, QStringLiteral("DESA_CARPETA_BIBLIOTECA_PDF"))),
                    strItem(r, QStringLiteral("BIBLIOTECA_PDF")));
                // A repeated library code is raised as a run-time error, so it ends the load
                // through the same trap as any other failure.
                if (!m_bibliotecas.add(b, b->strCodigo)) throw common::RunTimeError(common::rterr::DuplicateKey);
            }))
            return false;
    }
    common::Coleccion paginas;
    // The ORDER BY is essential: the page check below counts on each library's pages arriving in
    // ascending order.
    if (!BFG_BAS::booBAS_CargarColeccion(dtb, paginas,
                                         QStringLiteral("SELECT BIBLIOTECA,NUM_PAGINA,FICHERO_WMF FROM "
                                                        "MI_BIBLIOTECAS_PDF_METAFILES ORDER BY BIBLIOTECA,NUM_PAGINA"),
                                         0, QString(), false, false))
        return false;
    for (const auto& f : paginas) {
        ColeccionPtr r = colDe(f.value);
        const QString cod = r->item(QStringLiteral("BIBLIOTECA")).toString();
        std::shared_ptr<clsBibliotecaPDF> b;
        // Each page row must name a library loaded above; an unknown code fails in the step and
        // ends the load with a box.
        if (!trap.step([&] { b = m_bibliotecas.item(cod); })) {
            platform::msgBox(platform::textIn(QStringLiteral("No se pudo obtener la biblioteca '%1'."),
                                              QStringLiteral("Ezin izan da '%1' liburutegia lortu."))
                                 .arg(cod),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        const int32_t n = lngNumero(r->item(QStringLiteral("NUM_PAGINA")).toString());
        // Pages must run 1, 2, 3 without gaps or repeats. With two pages loaded the expected
        // number is 3, so a row numbered 4, or a second row numbered 2, stops the load.
        const int32_t esperado = b->colPaginas()->count() + 1;
        if (n != esperado) {
            common::msgBoxUntitled(
                platform::textIn(QStringLiteral("Error de control en la carga de la tabla '%1'.\r\nBiblioteca '%2' : "
                                                "Se va a cargar la página %3 antes de que se haya "
                                                "cargado la página %4"),
                                 QStringLiteral("Kontrol-errorea '%1' taula kargatzean.\r\n'%2' "
                                                "liburutegia: %3. orrialdea kargatuko da %4. "
                                                "orrialdea kargatu baino lehen"))
                    .arg(QStringLiteral("MI_BIBLIOTECAS_PDF_METAFILES"), cod)
                    .arg(n)
                    .arg(esperado),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        if (!trap.step([&] {
                // The key is the image's name without folder or extension: "forms/P1.WMF" is
                // stored under "P1". booObtenerReferenciaPDF builds its key in the same way, and
                // the two must stay alike or no page would be found.
                const QString clave = codigo(BFG_FIC::strExtraerNombreSinExtension(
                    platform::fromNativeSeparators(r->item(QStringLiteral("FICHERO_WMF")).toString())));
                // An image may appear once per library; the same name in two libraries is
                // accepted, as each has its own page collection.
                if (!b->colPaginas()->add(var(r), clave)) throw common::RunTimeError(common::rterr::DuplicateKey);
            }))
            return false;
    }
    return booComprobarMetafiles(dtb);
}

// Checks the Spanish and Basque image of each page definition against the catalogue. It goes on
// after a miss, so each missing form gets its box in one run, and the result is false if there was
// any. Empty names are skipped.
bool clsGestorImpresionPDF::booComprobarMetafiles(platform::sql::Database& dtb)
{
    common::Coleccion filas;
    if (!BFG_BAS::booBAS_CargarColeccion(dtb, filas, QStringLiteral("SELECT FIC_CAS,FIC_EUS FROM MI_DEFIMP_PAGINAS"), 0,
                                         QString(), false, false))
        return false;
    bool ok = true;
    for (const auto& f : filas) {
        ColeccionPtr r = colDe(f.value);
        for (const char* col : {"FIC_CAS", "FIC_EUS"}) {
            const QString n = codigo(r->item(QString::fromLatin1(col)).toString());
            if (n.isEmpty()) continue;
            int32_t p = 0;
            // With an empty library code the form may be in any library; the page number is not
            // used here.
            if (!booObtenerReferenciaPDF(n, QString(), p)) {
                common::msgBoxUntitled(
                    platform::textIn(QStringLiteral("No se encuentra el impreso '%1' en la biblioteca PDF."),
                                     QStringLiteral("Ez da '%1' inprimakia aurkitu PDF liburutegian."))
                        .arg(n),
                    platform::MsgButtons::Ok, platform::MsgIcon::Information);
                ok = false;
            }
        }
    }
    return ok;
}

// Finds the page that holds a form image. A named library is the only one searched, and an unknown
// name gives false; with no name, the first library in collection order that has the image wins.
// pagina is 0 whenever the result is false by a miss.
bool clsGestorImpresionPDF::booObtenerReferenciaPDF(const QString& fichero, const QString& biblioteca, int32_t& pagina)
{
    pagina = 0;
    try {
        const QString clave = codigo(BFG_FIC::strExtraerNombreSinExtension(platform::fromNativeSeparators(fichero)));
        // Sets pagina as a side effect when the image is found, so the caller needs only the true
        // or false.
        auto buscar = [&](const std::shared_ptr<clsBibliotecaPDF>& b) {
            const QVariant* v = b->colPaginas()->find(clave);
            if (!v) return false;
            pagina = lngNumero(colDe(*v)->item(QStringLiteral("NUM_PAGINA")).toString());
            return true;
        };
        if (!biblioteca.isEmpty()) {
            auto* b = m_bibliotecas.find(biblioteca);
            return b && buscar(*b);
        }
        for (const auto& b : m_bibliotecas)
            if (buscar(b.value)) return true;
    } catch (...) {
    }
    return false;
}

bool clsGestorImpresionPDF::booIniciarDocPDF(clsDocPDF& doc, const QString& p_strCodigo)
{
    StepTrap trap{QString()};
    QString cod = p_strCodigo;
    bool ok = false;
    trap.step([&] {
        // An empty code is resolved only when there is exactly one library, since with several the
        // choice would be arbitrary. Positions in the collection start at 1.
        if (cod.isEmpty() && m_bibliotecas.count() == 1) cod = m_bibliotecas.item(1)->strCodigo;
        std::shared_ptr<clsBibliotecaPDF> b = m_bibliotecas.item(cod);
        if (!doc.booIniciarDocumento(b->strFicheroPDF)) return;
        // Kept in the document so that booNuevaPagina looks for its pages in the PDF just opened
        // and not in another library.
        doc.strCodigoBiblioteca = b->strCodigo;
        ok = true;
    });
    // One message covers both an unknown code and a PDF that could not be opened, as ok becomes
    // true only after both steps.
    if (!ok)
        platform::msgBox(platform::textIn(QStringLiteral("No se encuentra la biblioteca de impresos '%1': "),
                                          QStringLiteral("Ez da '%1' inprimaki-liburutegia aurkitu: "))
                             .arg(cod),
                         platform::MsgButtons::Ok, platform::MsgIcon::None);
    return ok;
}

bool clsGestorImpresionPDF::booNuevaPagina(clsDocPDF* doc, const QString& p_strFicheroWMF, QString orientacion)
{
    // An unknown orientation is portrait, as on the printer road.
    if (orientacion != QLatin1String("H") && orientacion != QLatin1String("V")) orientacion = QStringLiteral("V");
    if (!doc) return true;
    StepTrap trap{QString()};
    int32_t pagina = 0;
    // The image name is resolved to a page number first; a page is added to the document only if
    // its form was found.
    if (!booObtenerReferenciaPDF(p_strFicheroWMF, doc->strCodigoBiblioteca, pagina)) {
        common::msgBoxUntitled(platform::textIn(QStringLiteral("No se pudo obtener la página '%1'"),
                                                QStringLiteral("Ezin izan da '%1' orrialdea lortu"))
                                   .arg(p_strFicheroWMF),
                               platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    // Starts as false so that a failure caught by the trap is also returned as one.
    bool ok = false;
    trap.step([&] { ok = doc->booNuevaPagina(orientacion, pagina); });
    return ok;
}

bool clsGestorImpresionPDF::booImprimirValor(clsDocPDF* doc, int32_t x, int32_t y, const QString& valor, bool imagen,
                                             double rotacion)
{
    if (!doc) return true;
    StepTrap trap{QString()};
    trap.step([&] {
        platform::PdfDocument* c = doc->objComponentePDF();
        // Coordinates are converted once, for pictures and text alike.
        const double xm = dblMilimetrosX(x), ym = dblMilimetrosY(y);
        bool ok;
        if (imagen) {
            double w = 0, h = 0;
            int32_t tw = 0, th = 0;
            // If the first reader cannot give the dimensions, Qt's reader is asked for the pixel
            // size. By these factors a 719 by 1039 image becomes 190 by 275. When neither knows
            // the size, width and height reach placePicture as 0.
            if (B_FUN_IMAGEN::booObtenerDimensionesImagen(valor, tw, th)) {
                w = tw / 57.0;
                h = th / 57.0;
            } else {
                const QSize s = QImageReader(valor).size();
                if (s.isValid()) {
                    w = s.width() / 719.0 * 190.0;
                    h = s.height() / 1039.0 * 275.0;
                }
            }
            // Pictures are placed at the vertical position less 2.8, whereas text takes it as
            // converted.
            ok = c->placePicture(valor, xm, ym - 2.8, w, h);
        } else if (rotacion == 0) {
            ok = c->writeText(xm, ym, valor);
        } else {
            ok = c->writeRotatedText(xm, ym, valor, rotacion);
        }
        // The component reports failure by its return value; raising it here carries its own error
        // text into the trap, whose state then decides the result.
        if (!ok) throw common::RunTimeError(common::rterr::InvalidArgument, c->lastError());
    });
    return !trap.failed();
}

} // namespace printengine
