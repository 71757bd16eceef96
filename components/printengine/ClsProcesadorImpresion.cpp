/*
 * Drives the printing of database-defined forms: it loads documents and pages, then sends filled
 * pages to a file document or a printer, and finished files to a printer or a PDF. Work starts
 * with booIniciar, after which booIniciarDOC_ModoFichero sets output mode 1 or
 * booIniciarDOC_ModoImpresora sets mode 2; FinalizarDocumento, Preview and Cerrar_DOC act
 * according to that mode. Copies made from a started processor share its page definitions,
 * messages, PDF manager, temporary-folder records and record of files already drawn, but hold
 * their own mode and document. The paginator at the end splits long lists into sheets and annex
 * pages and prints each through booImprimirPagina.
 */
#include "printengine/ClsProcesadorImpresion.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Folders.h"
#include "platform/Regional.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextLanguage.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_IMPRESION_FICHERO.h"
#include "printengine/B_PRINTER.h"
#include "printengine/B_SALIDA.h"
#include "printengine/F_IMAGENES.h"
#include "printengine/F_PREVIEW.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsDocumentoImpresion.h"
#include "printengine/clsGestorImpresionPDF.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace printengine {

using common::StepTrap;

namespace {
void info(const QString& t) { platform::msgBox(t, platform::MsgButtons::Ok, platform::MsgIcon::Information); }
void infoSinTitulo(const QString& t) { common::msgBoxUntitled(t, platform::MsgButtons::Ok, platform::MsgIcon::Information); }

// The application's title names a print job; it is swapped for the length
// of a titled print and always put back.
class TituloTemporal {
public:
    // The old title is read in the initialiser list, before the body replaces it, so nested
    // instances unwind in order, each to the title it found.
    explicit TituloTemporal(const QString& titulo) : m_anterior(platform::defaultTitle()) { platform::setDefaultTitle(titulo); }
    ~TituloTemporal() { platform::setDefaultTitle(m_anterior); }

private:
    QString m_anterior;
};
} // namespace

// The folder list, the folder map and the drawn-file map are shared pointers because
// objCopiaProcesadorImpresion hands the same objects to its copies. m_colPaginas starts as an
// empty collection, so lookups before booIniciar find no page instead of failing.
ClsProcesadorImpresion::ClsProcesadorImpresion(FamiliaMotor p_familia)
    : m_colCarpetasTemporales(common::newColeccion()),
      m_carpetasCreadas(std::make_shared<QHash<QString, QString>>()),
      m_ficherosDibujados(std::make_shared<QHash<QString, clsDocPDF*>>()),
      m_colPaginas(std::make_shared<ColPaginas>()),
      m_familia(p_familia)
{
    // If the image holder cannot be built the processor still works: m_imagenes stays null, and
    // the destructor and the two image getters check for that.
    try {
        m_imagenes = std::make_unique<F_IMAGENES>();
    } catch (...) {
    }
}

// This body does not touch the temporary folders; DestruirCarpetasTemporales has to be called for
// that, because copies may share the same list.
ClsProcesadorImpresion::~ClsProcesadorImpresion()
{
    try {
        if (m_imagenes) m_imagenes->Cerrar();
    } catch (...) {
    }
}

bool ClsProcesadorImpresion::booModoGeneracionFicXML() const { return m_doc && m_doc->booModoGeneracionFicXML(); }

QString ClsProcesadorImpresion::strVersionAplicacion() const
{
    // Each number is padded with zeros to two digits, so major 3 and minor 7 give "V0307". A
    // number above 99 is not cut and makes the text longer. The revision does not take part.
    return QStringLiteral("V%1%2").arg(m_lngMayor, 2, 10, QLatin1Char('0')).arg(m_lngMenor, 2, 10, QLatin1Char('0'));
}

// Passing null for the pages, messages and PDF manager makes booIniciarObjeto load or build its
// own, which is the start of a processor that is not a copy.
bool ClsProcesadorImpresion::booIniciar(platform::sql::Database& dtb, const QString& idioma, const QString& documento,
                                        const QString& carpetaWMF, const QString& codigoAplicacion, int32_t mayor,
                                        int32_t menor, int32_t revision, const QString& tDoc, const QString& tPag,
                                        const QString& tCam, const QString& tLis, const QString& tMsg, const QString& tPar)
{
    strGrupo.clear();
    strIDContenido.clear();
    return booIniciarObjeto(idioma, documento, dtb, nullptr, nullptr, nullptr, nullptr, nullptr, carpetaWMF,
                            codigoAplicacion, mayor, menor, revision, tDoc, tPag, tCam, tLis, tMsg, tPar);
}

// Serves both a first start and a copy: null pages mean that the definitions are read from the
// database, while given pages are shared as they are. Each failure shows its own message and sets
// fallo, and the settings are stored only if nothing failed.
bool ClsProcesadorImpresion::booIniciarObjeto(const QString& idioma, const QString& documento,
                                              platform::sql::Database& dtb, const ColPaginasPtr& paginas,
                                              const ColPaginasPtr& normales, const ColPaginasPtr& anexo,
                                              const std::shared_ptr<common::clsGesMSG>& msg,
                                              const std::shared_ptr<clsGestorImpresionPDF>& pdf,
                                              const QString& carpetaWMF, const QString& codigoAplicacion,
                                              int32_t mayor, int32_t menor, int32_t revision, const QString& tDoc,
                                              const QString& tPag, const QString& tCam, const QString& tLis,
                                              const QString& tMsg, const QString& tPar)
{
    StepTrap trap{QString()};
    bool fallo = false;
    m_lngModoSalida = 0;
    strGrupo.clear();
    strIDContenido.clear();
    m_msg = nullptr;
    // A PDF manager that is already present is kept, so starting the same processor again neither
    // builds a second one nor takes the one passed in.
    if (!m_pdf) {
        if (!pdf) {
            auto g = std::make_shared<clsGestorImpresionPDF>();
            m_pdf = g;
            // cleanPath drops a trailing slash first, so "forms/wmf/" and "forms/wmf" lead to the
            // same extracted path.
            const QString padre = BFG_FIC::strExtraerRuta(QDir::cleanPath(carpetaWMF), false);
            if (!g->booInicializar(dtb, padre)) fallo = true;
        } else {
            m_pdf = pdf;
        }
    }
    if (!paginas) {
        if (!booCargarDefinicionImpresos(dtb, idioma, documento, tDoc, tPag, tCam, tLis, tPar)) {
            info(platform::textIn(QStringLiteral("Error en la carga de la definición de los impresos de '%1'."),
                                  QStringLiteral("Errorea '%1' datu-baseko inprimakien definizioa kargatzean."))
                     .arg(dtb.path()));
            fallo = true;
        }
    } else {
        // The collections are shared and not duplicated: a change to a page object made through
        // one processor is seen by the others that hold it.
        m_colPaginas = paginas;
        m_colPaginasNormales = normales;
        m_colPaginasAnexo = anexo;
        m_msg = msg;
    }
    // The message table is read only when the caller gave no message manager and the steps before
    // went well, so a copy normally skips this query.
    if (!fallo && !msg) {
        auto m = std::make_shared<common::clsGesMSG>();
        m->strTabla = tMsg;
        m->strIdioma = idioma;
        if (!m->booCargar(dtb)) {
            info(platform::textIn(QStringLiteral("No se pudo cargar el gestor de mensajes"),
                                  QStringLiteral("Ezin izan da mezuen kudeatzailea kargatu")));
            fallo = true;
        }
        m_msg = m;
    }
    if (!fallo) {
        if (BFG_FIC::booExisteCarpeta(carpetaWMF)) {
            m_strCarpetaWMF = carpetaWMF;
        } else {
            info(platform::textIn(QStringLiteral("No se encuentra la carpeta '%1'."),
                                  QStringLiteral("Ez da '%1' karpeta aurkitu."))
                     .arg(carpetaWMF));
            fallo = true;
        }
    }
    // These fields are what objCopiaProcesadorImpresion later feeds back into this method, so a
    // new start parameter has to be stored here too or copies will lack it.
    if (!fallo) {
        m_strCodigoAplicacion = codigo(codigoAplicacion);
        m_lngMayor = mayor;
        m_lngMenor = menor;
        m_lngRevision = revision;
        // Only the address is kept. The caller's database object must outlive this processor,
        // since making a copy uses it again.
        m_dtb = &dtb;
        m_strTablaDocumentos = tDoc;
        m_strTablaPaginas = tPag;
        m_strTablaCampos = tCam;
        m_strTablaListas = tLis;
        m_strTablaMensajes = tMsg;
        m_strTablaPartidas = tPar;
        m_strIdioma = idioma;
        m_strDocumento = documento;
    }
    return !fallo && !trap.failed();
}

// Runs in two passes: first the documents, then the pages of each one. The four collections are
// replaced at the start, so after a failure the earlier definitions are gone and the new ones may
// be partly filled.
bool ClsProcesadorImpresion::booCargarDefinicionImpresos(platform::sql::Database& dtb, const QString& idioma,
                                                         const QString& documento, const QString& tDoc,
                                                         const QString& tPag, const QString& tCam, const QString& tLis,
                                                         const QString& tPar)
{
    StepTrap trap{QString()};
    bool fallo = false;
    m_documentos = std::make_shared<common::KeyedCollection<std::shared_ptr<clsDocumentoImpresion>>>();
    m_colPaginas = std::make_shared<ColPaginas>();
    m_colPaginasNormales = std::make_shared<ColPaginas>();
    m_colPaginasAnexo = std::make_shared<ColPaginas>();
    const QString id = codigo(idioma);
    // "E" and "EUS" select the Basque description and file columns; any other language code falls
    // back to the Spanish ones.
    const bool eus = id == QLatin1String("E") || id == QLatin1String("EUS");
    const QString des = eus ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
    const QString fic = eus ? QStringLiteral("FIC_EUS") : QStringLiteral("FIC_CAS");
    const QString doc = codigo(documento);
    // SQL cannot bind a table name as a parameter, so it passes through identificadorSQL and is
    // put into the text, while the document code is bound to the "?".
    QString sql = QStringLiteral("SELECT ID_DOCUMENTO, %1 AS DESCRIPCION, MARCAS FROM %2").arg(des, identificadorSQL(tDoc));
    QVariantList params;
    // Without a document code there is no WHERE clause, and every document in the table is loaded.
    if (!doc.isEmpty()) {
        sql += QStringLiteral(" WHERE ID_DOCUMENTO = ?");
        params << doc;
    }
    ColeccionPtr docs = BFG_BAS::colConsultaDAO(dtb, sql, 0, QString(), false, false, false, params);
    if (!docs) return false;
    for (const auto& r : *docs) {
        auto d = std::make_shared<clsDocumentoImpresion>();
        if (d->booAsignarPopiedades(colDe(r.value))) {
            // The collection reports a repeated key by returning false. Turning that into an error
            // makes the trap remember it, and the check after the loop then ends the load.
            trap.step([&] {
                if (!m_documentos->add(d, d->strCodigo)) throw common::RunTimeError(common::rterr::DuplicateKey);
            });
        } else {
            infoSinTitulo(platform::textIn(QStringLiteral("Error al cargar los documentos."),
                                           QStringLiteral("Errorea dokumentuak kargatzean.")));
            fallo = true;
        }
    }
    // Pages are read only if every document loaded, because each page is built from its document
    // object.
    if (fallo || trap.failed()) return false;
    for (const auto& de : *m_documentos) {
        const clsDocumentoImpresion& d = *de.value;
        // ORDER BY ORDEN matters beyond looks: pages are added in this order, document after
        // document, and strCodigoPagina and strPaginaGrid find them by position.
        ColeccionPtr filas = BFG_BAS::colConsultaDAO(
            dtb,
            QStringLiteral("SELECT ID_DOCUMENTO, ID_PAGINA, MARCAS, NUM_HOJA, ID_PAG_FTO_COMUN, %1 AS DESCRIPCION, "
                           "%2 AS FICHERO, ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG, INICIO_DECLARACION FROM %3 "
                           "WHERE ID_DOCUMENTO = ? ORDER BY ORDEN")
                .arg(des, fic, identificadorSQL(tPag)),
            0, QString(), false, false, false, {d.strCodigo});
        if (!filas) {
            // After a failed query the loop goes on to the next document, but with fallo set the
            // rows of later documents are no longer turned into pages.
            fallo = true;
            continue;
        }
        // Rows are taken from the front and removed as they are used, so the collection shrinks
        // until it is empty or an error stops the loop.
        while (filas->count() > 0 && !fallo && !trap.failed()) {
            ColeccionPtr fila = colDe(filas->item(1));
            filas->remove(1);
            // A row without a page code cannot be keyed, so it is passed over without counting as
            // an error.
            if (booEsValorNulo(fila->item(QStringLiteral("ID_PAGINA")).toString())) continue;
            auto p = std::make_shared<clsPaginaImpresion>();
            if (!p->booAsignarPropiedades(dtb, d, fila, tLis, tCam, tPar)) {
                fallo = true;
                continue;
            }
            // Page codes must be unique across all loaded documents, since they share one
            // collection. The break leaves only this document's loop; the trap's failed state
            // keeps the rows of the next ones from being read. A page that is accepted is also
            // filed under either the annex or the normal pages.
            if (!trap.step([&] {
                    if (!m_colPaginas->add(p, p->strCodigo)) throw common::RunTimeError(common::rterr::DuplicateKey);
                }))
                break;
            (p->booEsAnexo() ? m_colPaginasAnexo : m_colPaginasNormales)->add(p, p->strCodigo);
        }
    }
    return !fallo && !trap.failed();
}

// Only 1 and 2 are accepted; any other value shows a message and leaves the previous orientation
// in force. Set it before booIniciarDOC_ModoImpresora, which passes it on when preparing the
// printer.
void ClsProcesadorImpresion::lngOrientacion(int32_t v)
{
    if (v == 1 || v == 2) m_lngOrientacion = v;
    else
        info(platform::textIn(QStringLiteral("Código de orientación de página incorrecto: %1"),
                              QStringLiteral("Orrialdearen orientazio-kode okerra: %1"))
                 .arg(v));
}

QString ClsProcesadorImpresion::strTipoLetra() const
{
    return m_strTipoLetra.isEmpty() ? QStringLiteral("COURIER") : m_strTipoLetra;
}

// Empty text resets the size to 0, while text that is not a number is ignored and the previous
// size stays.
void ClsProcesadorImpresion::TamanoLetra(const QString& v)
{
    if (v.isEmpty()) {
        m_dblTamanoLetra = 0;
        return;
    }
    if (auto d = common::parseNumeric(v)) m_dblTamanoLetra = *d;
}

// Empty text resets the count to 0. Text that is not numeric, or that makes CLng throw, leaves the
// previous count unchanged and shows no message.
void ClsProcesadorImpresion::Copias(const QString& v)
{
    if (v.isEmpty()) {
        m_lngCopias = 0;
        return;
    }
    try {
        if (common::IsNumeric(v)) m_lngCopias = common::CLng(QVariant(v));
    } catch (...) {
    }
}

// An unknown page and a page whose fields cannot be obtained both give 0, without a message. The
// code is looked up exactly as given, whereas objPagina passes it through codigo() first.
int32_t ClsProcesadorImpresion::lngNumCampos(const QString& p_strCodigo)
{
    auto* p = m_colPaginas ? m_colPaginas->find(p_strCodigo) : nullptr;
    if (!p) return 0;
    ColCamposPtr c = (*p)->colCampos(*this);
    return c ? c->count() : 0;
}

// A position that holds no page gives an empty string and no message, so a caller can use it to
// probe.
QString ClsProcesadorImpresion::strCodigoPagina(int16_t n) const
{
    auto* p = m_colPaginas ? m_colPaginas->findAt(n) : nullptr;
    return p ? (*p)->strCodigo : QString();
}

// Normalises the code with codigo() before the lookup and tells the user when the page is missing,
// so callers need only test for null and should not add a message of their own.
std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::objPagina(const QString& p_strCodigo)
{
    auto* p = m_colPaginas ? m_colPaginas->find(codigo(p_strCodigo)) : nullptr;
    if (!p) {
        platform::msgBox(platform::textIn(QStringLiteral("No se pudo recuperar la página '%1'."),
                                          QStringLiteral("Ezin izan da '%1' orrialdea berreskuratu."))
                             .arg(p_strCodigo));
        return nullptr;
    }
    return *p;
}

// Null can mean an unknown page, already reported by objPagina, or a page without a field list,
// which is reported here.
ColCamposPtr ClsProcesadorImpresion::colCamposPagina(const QString& p_strCodigo)
{
    auto p = objPagina(p_strCodigo);
    if (!p) return nullptr;
    ColCamposPtr c = p->colCampos(*this);
    if (!c)
        info(platform::textIn(QStringLiteral("No se pudo recuperar la lista de campos de la página '%1'."),
                              QStringLiteral("Ezin izan da '%1' orrialdeko eremuen zerrenda berreskuratu."))
                 .arg(p_strCodigo));
    return c;
}

// Acts only in file mode. The mode itself stays 1 afterwards, which is why the methods that use
// m_doc test the pointer as well as the mode.
void ClsProcesadorImpresion::Cerrar_DOC()
{
    try {
        if (m_lngModoSalida == 1 && m_doc) {
            m_doc->Cerrar();
            m_doc.reset();
        }
    } catch (...) {
    }
}

// The copy goes through booIniciarObjeto with this processor's own collections, so no definitions
// are read again. Printer, orientation, font, copy count, output mode and open document are not
// carried over and have to be set on the copy.
std::unique_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objCopiaProcesadorImpresion()
{
    auto c = std::make_unique<ClsProcesadorImpresion>(m_familia);
    bool ok = m_dtb && c->booIniciarObjeto(m_strIdioma, m_strDocumento, *m_dtb, m_colPaginas, m_colPaginasNormales,
                                           m_colPaginasAnexo, m_msg, m_pdf, m_strCarpetaWMF, m_strCodigoAplicacion,
                                           m_lngMayor, m_lngMenor, m_lngRevision, m_strTablaDocumentos,
                                           m_strTablaPaginas, m_strTablaCampos, m_strTablaListas, m_strTablaMensajes,
                                           m_strTablaPartidas);
    if (!m_dtb) {
        // A processor that was never started has nothing to copy.
        ok = false;
    }
    // Sharing these three lets the original finish what a copy began: it can remove a folder the
    // copy made, and it can tell that a file the copy wrote has already been drawn into a PDF.
    c->m_colCarpetasTemporales = m_colCarpetasTemporales;
    c->m_carpetasCreadas = m_carpetasCreadas;
    c->m_ficherosDibujados = m_ficherosDibujados;
    if (!ok) return nullptr;
    return c;
}

// Returns a copy that is already in file mode, leaving this processor's own mode and document
// untouched. Null means that either the copy or the start of the document failed.
std::unique_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoFichero(
    const QString& tipo, const QString& referencia, bool soloDatos, const QString& xml, const ColeccionPtr& valores)
{
    auto c = objCopiaProcesadorImpresion();
    if (!c || !c->booIniciarDOC_ModoFichero(tipo, referencia, soloDatos, xml, valores)) return nullptr;
    return c;
}

// The printer counterpart of objProcesadorImpresion_ModoFichero. The copy starts with its own
// default orientation, not with the one set on this processor.
std::unique_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoImpresion(const QString& impresora)
{
    auto c = objCopiaProcesadorImpresion();
    if (!c || !c->booIniciarDOC_ModoImpresora(impresora)) return nullptr;
    return c;
}

// Makes a private outer folder and a "P" folder inside it, records both, and then opens the
// document there. Mode 1 is set last, so a failed start does not leave the processor claiming to
// be in file mode.
bool ClsProcesadorImpresion::booIniciarDOC_ModoFichero(const QString& tipo, const QString& referencia, bool soloDatos,
                                                       const QString& xml, const ColeccionPtr& valores)
{
    StepTrap trap{QString()};
    strGrupo.clear();
    strIDContenido.clear();
    // The document's pages are written by name, so its folder lies in a
    // folder of this run's own, made new with a name drawn at random: no
    // other user of a shared temporary folder can have taken it or may
    // rename what it holds. The next run removes it if this one is killed.
    QString motivo;
    const QString raiz = platform::createTemporaryFolder(QStringLiteral("ZKQ"), &motivo);
    if (raiz.isEmpty()) {
        info(motivo);
        return false;
    }
    QString candidato;
    // The name joins a random number from 1 to 999 with the attempt number, each padded to three
    // digits: a draw of 42 on attempt 3 gives "P042003".
    auto generar = [&](int n) {
        const int r = int(QRandomGenerator::global()->bounded(1.0) * 999 + 1);
        return BFG_FIC::strComponerRuta(raiz, QStringLiteral("P%1%2").arg(r, 3, 10, QLatin1Char('0')).arg(n, 3, 10, QLatin1Char('0')));
    };
    int n = 0;
    candidato = generar(n);
    // Tries at most a thousand further names. The loop can also end because the attempts ran out,
    // so the existence of the last candidate is tested once more below.
    while (BFG_FIC::booExisteCarpeta(candidato) && n <= 999) {
        ++n;
        candidato = generar(n);
    }
    if (BFG_FIC::booExisteCarpeta(candidato)) {
        // The outer folder is not recorded yet at this point, so DestruirCarpetasTemporales would
        // not know about it; it has to be removed here.
        BFG_FIC::EliminarCarpeta(raiz);
        info(platform::textIn(
            QStringLiteral("Iniciar impresión a fichero: No se pudo crear la carpeta temporal."),
            QStringLiteral("Fitxategira inprimatzen hastea: ezin izan da aldi baterako karpeta sortu.")));
        return false;
    }
    if (!BFG_FIC::booCrearCarpetaExtendida(candidato, &motivo)) {
        BFG_FIC::EliminarCarpeta(raiz);
        info(platform::textIn(QStringLiteral("No se pudo crear '%1': %2."),
                              QStringLiteral("Ezin izan da '%1' sortu: %2."))
                 .arg(candidato, motivo));
        return false;
    }
    // Recorded before the document is opened, so that even if booIniciarDOC fails the folder can
    // still be found and removed later. The list holds the inner folder, and the map leads from
    // its cleaned path to the outer one.
    m_colCarpetasTemporales->add(candidato);
    m_carpetasCreadas->insert(QDir::cleanPath(candidato), raiz);
    m_doc = std::make_unique<F_PROCESADOR_DOC>();
    if (!m_doc->booIniciarDOC(candidato, tipo, referencia, soloDatos ? 1 : 2, this, xml, valores)) {
        m_doc.reset();
        return false;
    }
    m_lngModoSalida = 1;
    return !trap.failed();
}

// The printer is selected first and then prepared with the current orientation; mode 2 is set only
// when both succeed. On failure the previous mode stays, though the printer name has already been
// stored.
bool ClsProcesadorImpresion::booIniciarDOC_ModoImpresora(const QString& impresora)
{
    strGrupo.clear();
    strIDContenido.clear();
    m_strImpresora = impresora.trimmed();
    if (!B_PRINTER::booSeleccionarImpresora(impresora)) return false;
    if (!B_PRINTER::booPrepararImpresora(impresora, m_lngOrientacion)) return false;
    m_lngModoSalida = 2;
    return true;
}

// Has an effect only in printer mode. The value -1 stands for the orientation stored by
// lngOrientacion; anything else is passed on unchanged and is not stored.
void ClsProcesadorImpresion::EstablecerOrientacion(int32_t o)
{
    StepTrap trap(platform::textIn(QString::fromUtf8("Establecer Orientación"), QStringLiteral("Orientazioa ezarri")));
    trap.step([&] {
        if (m_lngModoSalida != 2) return;
        B_PRINTER::EstablecerOrientacion(o == -1 ? m_lngOrientacion : o);
    });
}

// Lookup for the printing methods below. The code must match exactly, as it is not normalised
// here, and a missing page shows two boxes, the first under the caller's title.
std::shared_ptr<clsPaginaImpresion> ClsProcesadorImpresion::buscarPagina(const QString& cod, const QString& titulo)
{
    auto* p = m_colPaginas ? m_colPaginas->find(cod) : nullptr;
    if (!p) {
        platform::msgBox(common::runTimeErrorText(common::rterr::InvalidArgument), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, titulo);
        infoSinTitulo(platform::textIn(QString::fromUtf8("No se encuentra la página cuyo código es '%1'"),
                                       QStringLiteral("Ez da '%1' kodea duen orrialdea aurkitu"))
                          .arg(cod));
        return nullptr;
    }
    return *p;
}

// If the page is unknown the method returns early and *impresa keeps whatever the caller put
// there, so it should be initialised before the call.
void ClsProcesadorImpresion::MAC_ImprimirPagina(const ColeccionPtr& datos, const QString& pagina, bool siempre,
                                                const ColeccionPtr& listas, bool* impresa)
{
    auto p = buscarPagina(
        pagina, platform::textIn(QStringLiteral("Imprimir Documento"), QStringLiteral("Dokumentua inprimatu")));
    if (!p) return;
    p->ImprimirPag(*this, datos, siempre, listas, impresa);
}

// Exceptions end here and are not reported to the caller. The title guard stands outside the try,
// so the old title returns on that path too.
void ClsProcesadorImpresion::ImprimirPagina(const ColeccionPtr& datos, const QString& pagina, const QString& titulo,
                                            bool siempre, const ColeccionPtr& listas, bool* impresa)
{
    TituloTemporal t(titulo);
    try {
        MAC_ImprimirPagina(datos, pagina, siempre, listas, impresa);
    } catch (...) {
    }
}

// The annex is followed by a new output page, so whatever is printed next does not land on the
// same sheet.
void ClsProcesadorImpresion::COL_ImprimirAnexo(const ColeccionPtr& datos, const QString& pagina)
{
    auto p = buscarPagina(
        pagina, platform::textIn(QStringLiteral("Imprimir Documento"), QStringLiteral("Dokumentua inprimatu")));
    if (!p) return;
    p->ImprimirAnexo(*this, datos);
    B_SALIDA::NuevaPaginaSalida(*this);
}

// Ends the document itself, so a test page is complete without a further call to
// FinalizarDocumento.
void ClsProcesadorImpresion::ImprimirDePrueba(const QString& pagina)
{
    auto p = buscarPagina(pagina,
                          platform::textIn(QStringLiteral("Impresion de prueba"), QStringLiteral("Proba-inprimaketa")));
    if (!p) return;
    p->ImprimirPaginaPrueba(*this);
    FinalizarDocumento();
}

// Prints a list in sheets of at most max lines, each followed by a new page. The title stays
// swapped until the method returns, including while the trap is reporting.
void ClsProcesadorImpresion::MAC_ImprimirListado(const ColeccionPtr& datos, const ColeccionPtr& lineas,
                                                 const QString& pagina, int32_t max, const QString& titulo,
                                                 int32_t salto)
{
    TituloTemporal t(titulo);
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Documento"), QStringLiteral("Dokumentua inprimatu")));
    auto p = buscarPagina(
        pagina, platform::textIn(QStringLiteral("Imprimir Documento"), QStringLiteral("Dokumentua inprimatu")));
    if (!p) return;
    trap.step([&] {
        // Checked before the division below. A limit under 1 is raised as an error that the trap
        // handles, and nothing is printed.
        if (max < 1) throw common::RunTimeError(common::rterr::DivisionByZero);
        const int32_t total = lineas ? lineas->count() : 0;
        // Rounds up: 25 lines at 10 per sheet give 2 + 1 = 3 sheets, and 20 lines give 2. No lines
        // give 0 sheets, so an empty list prints nothing. The number is fixed before the loop and
        // does not follow later changes to the collection.
        const int32_t n = total / max + (total % max ? 1 : 0);
        for (int32_t i = 1; i <= n; ++i) {
            p->ImprimirListado(*this, datos, lineas, max, salto);
            B_SALIDA::NuevaPaginaSalida(*this);
        }
    });
}

// Closes whichever output is active. In mode 0, or in file mode without a document, it does
// nothing, and errors are swallowed.
void ClsProcesadorImpresion::FinalizarDocumento()
{
    try {
        if (m_lngModoSalida == 1 && m_doc) m_doc->FinDocumento();
        else if (m_lngModoSalida == 2) B_PRINTER::Impresora_FinDocumento(*this);
    } catch (...) {
    }
}

// A failed lookup is caught by the trap, and the caller receives an empty string.
QString ClsProcesadorImpresion::strPaginaGrid(int16_t n)
{
    StepTrap trap(platform::textIn(QString::fromUtf8("Grid Página"), QStringLiteral("Orrialdearen sareta")));
    QString r;
    trap.step([&] { r = m_colPaginas->item(int(n))->strPropiedadesGrid(); });
    return r;
}

QString ClsProcesadorImpresion::strCamposGrid(ClsProcesadorImpresion& pi, const QString& pagina, int32_t n)
{
    StepTrap trap(platform::textIn(QStringLiteral("Grid Campos"), QStringLiteral("Eremuen sareta")));
    QString r;
    trap.step([&] { r = m_colPaginas->item(pagina)->strPropiedadesCampos(pi, n); });
    return r;
}

QString ClsProcesadorImpresion::strFicheroDOC() const
{
    try {
        return m_doc ? m_doc->strFicheroDOC() : QString();
    } catch (...) {
        return QString();
    }
}

// Shows the finished file and returns only when the window has been closed; solicitada then tells
// whether the user asked to print. It needs file mode and a file that already exists, and the
// printing itself is left to the caller.
void ClsProcesadorImpresion::Preview(bool marca, const QString& referencia, int32_t tipo, const QString& impresora,
                                     bool& solicitada)
{
    StepTrap trap{QString()};
    solicitada = false;
    if (m_lngModoSalida == 0) return;
    if (m_lngModoSalida == 2) {
        info(platform::textIn(QString::fromUtf8("La función de previsualización solo está disponible en modo FICHERO"),
                              QStringLiteral("Aurrebista FITXATEGI moduan bakarrik dago erabilgarri")));
        return;
    }
    QString fichero;
    trap.step([&] {
        if (!m_doc) throw common::RunTimeError(91);
        fichero = m_doc->strFicheroDOC();
    });
    if (!BFG_FIC::booExisteFichero(fichero)) {
        info(platform::textIn(QString::fromUtf8("Antes de previsualizar debe realizar la impresión a fichero."),
                              QStringLiteral("Aurrebista ikusi aurretik, fitxategira inprimatu behar duzu.")));
        return;
    }
    auto* w = new F_PREVIEW();
    w->strImpresora = impresora;
    w->strReferencia = codigo(referencia);
    w->booMostrarEjemplarNoValido = marca;
    w->objPI = this;
    w->strFichero = fichero;
    w->lngTipoPreview = tipo;
    w->Mostrar();
    // The window is not run by a nested call, so this loop holds the caller back. The sleep blocks
    // the thread, and without processEvents the window could neither draw nor react. Other events
    // of the application run here as well, so this processor, which the window points to, must not
    // be destroyed meanwhile.
    while (w->booActivo) {
        QThread::msleep(200);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The answer has to be read before the window is deleted.
    if (w->booImprimir) solicitada = true;
    delete w;
    QThread::msleep(100);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Type 1 with the mark on. A request to print made from this preview is dropped, since the caller
// has no parameter to receive it.
void ClsProcesadorImpresion::Preview_ModoBorrador(const QString& ref, const QString&, const QString& impresora)
{
    bool descartada = false;
    Preview(true, ref, 1, impresora, descartada);
}

// Type 2 with the mark on; unlike the draft preview it passes the request to print back to the
// caller.
void ClsProcesadorImpresion::Preview_ModoDeclaracion(const QString& ref, const QString&, const QString& impresora,
                                                     bool& solicitada)
{
    Preview(true, ref, 2, impresora, solicitada);
}

// Type 0, without the mark and without a reference.
void ClsProcesadorImpresion::Preview_ModoLibre(const QString&, const QString& impresora, bool& solicitada)
{
    Preview(false, QString(), 0, impresora, solicitada);
}

bool ClsProcesadorImpresion::booImprimir_DocFichero(const QString& fichero, const QString& impresora, bool endDoc,
                                                    const QString& paginaAdic, const ColeccionPtr& datoAdic,
                                                    const QString& titulo)
{
    // Held by pointer so that the title changes only when one was given, yet the guard lives until
    // the method returns and covers the whole print.
    std::unique_ptr<TituloTemporal> t;
    if (!titulo.isEmpty()) t = std::make_unique<TituloTemporal>(titulo);
    // The printer road: a blank name is the current printer. Handed on
    // blank it would mean the PDF road, which has no file name here and
    // failed with a misleading "bad file name" box; with no printer
    // installed the printer's own refusal says so instead.
    QString nombre = impresora.trimmed();
    if (nombre.isEmpty()) {
        // Selecting with a blank name has to come first: it makes sure there is a current printer
        // whose name can then be read.
        if (!B_PRINTER::booSeleccionarImpresora(QString())) return false;
        nombre = B_PRINTER::strImpresoraActual();
    }
    return B_IMPRESION_FICHERO::booImprimirDocumentoFichero(*this, fichero, nombre, nullptr, QString(), QString(),
                                                           false, endDoc, paginaAdic, datoAdic);
}

// Prints a finished file into a PDF, unless booDibujarPaginasEnPDF has already had its pages drawn
// into that same document.
bool ClsProcesadorImpresion::booImprimirPDF_DocFichero(const QString& fichero, clsDocPDF* pdf,
                                                       const QString& biblioteca, const QString& ficheroPdf,
                                                       bool abrir, const QString& paginaAdic,
                                                       const ColeccionPtr& datoAdic)
{
    // A file whose pages were drawn into this document as they were finished
    // is in it already, once.
    if (pdf && paginaAdic.isEmpty() && !datoAdic) {
        // The shortcut applies only when no additional page or data is asked for and the recorded
        // document is this very object; a file drawn into another PDF is printed normally. The
        // entry is erased on use, so a second call with the same file does print it again.
        const auto it = m_ficherosDibujados->find(F_PROCESADOR_DOC::strClaveDibujado(fichero));
        if (it != m_ficherosDibujados->end() && it.value() == pdf) {
            m_ficherosDibujados->erase(it);
            return true;
        }
    }
    return B_IMPRESION_FICHERO::booImprimirDocumentoFichero(*this, fichero, QString(), pdf, biblioteca, ficheroPdf,
                                                           abrir, false, paginaAdic, datoAdic);
}

// Must be called while the file document is open and after the PDF has been started. The map
// handed over is the one booImprimirPDF_DocFichero consults to avoid printing the same file twice.
bool ClsProcesadorImpresion::booDibujarPaginasEnPDF(clsDocPDF* pdf)
{
    if (m_lngModoSalida != 1 || !m_doc || !pdf || !pdf->booIniciado()) return false;
    m_doc->DibujarPaginasEn(pdf, m_ficherosDibujados);
    return true;
}

// Tests the PDF library first and tells the user if it cannot be used. A missing manager or an
// exception just gives false.
bool ClsProcesadorImpresion::booIniciarDocumentoPDF(clsDocPDF& doc, const QString& biblioteca)
{
    try {
        if (!booComprobarLibreriaPdfCom()) {
            common::msgBoxUntitled(
                platform::textIn(QString::fromUtf8("No se puede utilizar la impresión a PDF.\r\nExiste un error de "
                                                   "registro de la librería."),
                                 QStringLiteral("Ezin da PDFra inprimatzea erabili.\r\nLiburutegiaren "
                                                "erregistroan errore bat dago.")),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        return m_pdf && m_pdf->booIniciarDocPDF(doc, biblioteca);
    } catch (...) {
        return false;
    }
}

// Does the same start without the library test. Here a missing manager is raised as an error
// inside the trap, not returned quietly as in booIniciarDocumentoPDF.
bool ClsProcesadorImpresion::booIniciarImpresionPDF(clsDocPDF& doc, const QString& biblioteca)
{
    StepTrap trap{QString()};
    bool ok = false;
    trap.step([&] {
        if (!m_pdf) throw common::RunTimeError(91);
        ok = m_pdf->booIniciarDocPDF(doc, biblioteca);
    });
    return ok && !trap.failed();
}

// Ends the printer's document whatever the output mode is, whereas FinalizarDocumento would close
// the file document in mode 1.
void ClsProcesadorImpresion::FinImpresionDocFichero()
{
    try {
        B_PRINTER::Impresora_FinDocumento(*this);
    } catch (...) {
    }
}

bool ClsProcesadorImpresion::booAgregarFicheroImpresion(const QString& fichero)
{
    try {
        return B_FUN_IMAGEN::booAgregarFicImpresion(fichero, strFicheroDOC());
    } catch (...) {
        return false;
    }
}

// Because the list is shared, this also removes the folders of every copy, so call it only when
// none of their documents is still in use. The front entry is dropped in each round, whether or
// not its folder could be removed, so the loop always moves on.
void ClsProcesadorImpresion::DestruirCarpetasTemporales()
{
    try {
        if (!m_colCarpetasTemporales) return;
        while (m_colCarpetasTemporales->count() > 0) {
            const QString c = m_colCarpetasTemporales->item(1).toString();
            // Only folders this engine made are emptied and removed.
            if (m_carpetasCreadas->contains(QDir::cleanPath(c))) {
                // The folder is emptied first and then removed. The outer folder is looked up in
                // the map before the entry is erased, as afterwards its path would be lost.
                BFG_FIC::VaciarCarpeta(c);
                BFG_FIC::EliminarCarpeta(c);
                // The run's own folder around it goes once empty.
                if (!QFileInfo::exists(c)) BFG_FIC::EliminarCarpeta(m_carpetasCreadas->value(QDir::cleanPath(c)));
                m_carpetasCreadas->remove(QDir::cleanPath(c));
            }
            m_colCarpetasTemporales->remove(1);
        }
    } catch (...) {
    }
}

bool ClsProcesadorImpresion::booEsPaginaAnexo(const QString& cod) const
{
    return m_colPaginasAnexo && m_colPaginasAnexo->contains(codigo(cod));
}

// Decides between PDF and printer by whether a PDF name is given. With a name, the printer is
// cleared and the preview switched off; without one, printer and preview keep the values the
// caller passed in.
void ClsProcesadorImpresion::CalcularParametrosImpresion(QString& impresora, QString& docPdf, bool& normal, bool& pdf,
                                                         bool& previsualizar)
{
    // A name of blanks only names no file.
    if (!docPdf.trimmed().isEmpty()) {
        pdf = true;
        normal = false;
        previsualizar = false;
        impresora.clear();
    } else {
        pdf = false;
        normal = true;
    }
}

bool ClsProcesadorImpresion::booComprobarLibreriaPdfCom()
{
    try {
        return B_IMPRESION_PDF::booTestLibreriaPdfCom();
    } catch (...) {
        return false;
    }
}

// Expects exactly one normal page marked as the start of the declaration; annex pages are not
// looked at. With none, or with more than one, it shows a critical message and returns an empty
// string.
QString ClsProcesadorImpresion::strPaginaInicioDeclaracion() const
{
    QString cod;
    int n = 0;
    if (m_colPaginasNormales)
        for (const auto& p : *m_colPaginasNormales)
            if (p.value->booInicioDeclaracion) {
                ++n;
                cod = p.value->strCodigo;
            }
    if (n == 1) return cod;
    common::msgBoxUntitled(
        n == 0
            ? platform::textIn(QString::fromUtf8("Error Crítico: No se ha definido la pagina de inicio de declaración"),
                               QStringLiteral("Errore larria: ez da aitorpenaren hasierako orrialdea zehaztu"))
            : platform::textIn(
                QString::fromUtf8("Error Crítico: Ha definido más de una página de inicio de declaración, "
                                  "consulte el campo 'INICIO_DECLARACION' de la tabla de páginas de la "
                                  "base de datos de lectura."),
                QStringLiteral("Errore larria: aitorpenaren hasierako orrialde bat baino gehiago zehaztu "
                               "da; begiratu irakurketa-datu-baseko orrialdeen taulako "
                               "'INICIO_DECLARACION' eremua.")),
        platform::MsgButtons::Ok, platform::MsgIcon::Critical);
    return QString();
}

// Returns a null QImage when the image holder could not be built, so callers should test isNull
// before drawing.
QImage ClsProcesadorImpresion::picEjemplarNoValido() const
{
    return m_imagenes ? m_imagenes->picEjemplarNoValido() : QImage();
}

QImage ClsProcesadorImpresion::picEjemplarNoValidoDesarrollo() const
{
    return m_imagenes ? m_imagenes->picEjemplarNoValidoDesarrollo() : QImage();
}

// Gives the cleaned paths of folders made and not yet removed, those of copies included. They come
// from a QHash, so their order means nothing.
QStringList ClsProcesadorImpresion::carpetasMotor() const
{
    QStringList r;
    if (m_carpetasCreadas) r = m_carpetasCreadas->keys();
    return r;
}

// --- The paginator -------------------------------------------------------------

bool ClsProcesadorImpresion::booImprimirPagina(const QString& cod, const ColeccionPtr& mac, const ColeccionPtr& listas,
                                               bool siempre, bool* impresa)
{
    StepTrap trap{QString()};
    // Unlike buscarPagina, objPagina normalises the code, so the paginator finds pages however the
    // caller wrote the code. Errors while printing are kept by the trap and become the false
    // result.
    auto p = objPagina(codigo(cod));
    if (!p) return false;
    trap.step([&] { p->ImprimirPag(*this, mac, siempre, listas, impresa); });
    return !trap.failed();
}

namespace {

// Puts a detail element's totals into the master data for the length of one annex page. Each list
// field of type TOTAL is keyed by its counter; the old value is noted in restaurar and replaced.
// Each call must be paired with DeshacerCombinacion, since mac belongs to the caller.
void CombinarMaestros(clsListaImpresion& lista, const ColeccionPtr& totales, const ColeccionPtr& mac,
                      const ColeccionPtr& restaurar)
{
    StepTrap trap{QString()};
    ColCamposPtr campos = lista.colCampos();
    if (!campos) return;
    for (auto& c : *campos) {
        if (codigo(c.value->strLST_Tipo) != QLatin1String("TOTAL")) continue;
        trap.step([&] {
            const QString clave = strClaveContador(c.value->lngContador);
            QString anterior;
            bool rest = false;
            if (mac->contains(clave)) {
                anterior = mac->item(clave).toString();
                rest = true;
                mac->remove(clave);
            }
            auto r = common::newColeccion();
            r->add(clave, QStringLiteral("KEY"));
            r->add(anterior, QStringLiteral("VALOR"));
            r->add(rest, QStringLiteral("RESTAURAR"));
            // The note is stored before the new value goes in, so if fetching the total fails the
            // old value can still be put back.
            restaurar->add(var(r));
            mac->add(totales->item(clave), clave);
        });
    }
}

// Reverses CombinarMaestros from its notes: the temporary value is removed, and the old one
// returns only if there was one. A key that was absent before is absent again afterwards.
void DeshacerCombinacion(const ColeccionPtr& mac, const ColeccionPtr& restaurar)
{
    StepTrap trap{QString()};
    for (const auto& e : *restaurar) {
        trap.step([&] {
            ColeccionPtr r = colDe(e.value);
            const QString clave = r->item(QStringLiteral("KEY")).toString();
            mac->remove(clave);
            if (r->item(QStringLiteral("RESTAURAR")).toBool()) mac->add(r->item(QStringLiteral("VALOR")), clave);
        });
    }
}

} // namespace

bool ClsProcesadorImpresion::booImprimirPagina_y_Anexos(const QString& cod, const ColeccionPtr& mac,
                                                        const ColeccionPtr& listas, bool siempre, bool* impresa)
{
    // Works in three stages: cut each list into blocks, print the sheets of the page itself, then
    // print the annex pages of lists that are not of the detail type. Annexes of detail elements
    // are printed within the second stage, right after their sheet.
    StepTrap trap{QString()};
    // An unknown page prints nothing, and says so to the caller.
    auto p = objPagina(codigo(cod));
    if (!p) return false;
    bool fallo = false;
    bool conAnexo = false, sinAnexo = false;
    auto bloques = common::newColeccion();  // by list code: blocks or groups
    int32_t maxBloques = 0;
    std::shared_ptr<clsListaImpresion> detalle;
    // The detail elements are cut in working copies, so that the caller's
    // data stay as they were handed in.
    for (const auto& le : *p->colListasImpresion()) {
        clsListaImpresion& l = *le.value;
        l.lngNumBarra = p->lngNumBarra;
        int32_t limite;
        if (!l.strID_PaginaAnexo.isEmpty()) {
            // Size of the blocks after the first: a list with its own annex page uses that page's
            // line count, while a list without one repeats this page and so uses its capacity
            // again.
            limite = l.lngAdi_NumLineas;
            conAnexo = true;
        } else {
            limite = l.lngCapacidad();
            sinAnexo = true;
        }
        // The two ways of continuing cannot be mixed on one page, because they need different
        // numbers of main sheets. Tested after each list, so the work stops at the first list that
        // breaks the rule.
        if (conAnexo && sinAnexo) {
            platform::msgBox(
                platform::textIn(QString::fromUtf8("Los anexos de las listas de la página deben ser, TODOS IGUALES ó "
                                                   "TODOS DIFERENTES a la primera página."),
                                 QStringLiteral("Orrialdeko zerrenden eranskinak lehen orrialdearekiko "
                                                "GUZTIAK BERDINAK edo GUZTIAK DESBERDINAK izan behar dira.")),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            fallo = true;
            break;
        }
        if (l.strSublista_Tipo == QLatin1String("DETALLE")) {
            detalle = le.value;
            trap.step([&] {
                ColeccionPtr elementos = colDe(listas->item(l.strID_Lista));
                if (!elementos) throw common::RunTimeError(common::rterr::TypeMismatch);
                auto grupos = common::newColeccion();
                ColeccionPtr grupo;
                // Number of elements per sheet: with lngSublista_Numero at 2, each sheet carries 3
                // elements.
                const int32_t porGrupo = l.lngSublista_Numero + 1;
                for (const auto& ee : *elementos) {
                    ColeccionPtr original = colDe(ee.value);
                    if (!original) throw common::RunTimeError(common::rterr::TypeMismatch);
                    ColeccionPtr el = copiaColeccion(original);
                    // The lines get a copy of their own because the loop below removes lines from
                    // it; the working element then holds this shortened copy under DATOS.
                    ColeccionPtr lineas = copiaColeccion(colItem(original, QStringLiteral("DATOS")));
                    el->remove(QStringLiteral("DATOS"));
                    el->add(var(lineas), QStringLiteral("DATOS"));
                    colItem(original, QStringLiteral("TOTALES"));
                    auto chunks = common::newColeccion();
                    auto chunk = common::newColeccion();
                    // The first lngLineas lines stay with the element and the rest move into
                    // chunks for annex pages. The line just past the limit is taken each time,
                    // which keeps the order. With 12 lines, lngLineas 5 and lngAdi_NumLineas 4, 5
                    // stay and the chunks hold 4 and 3.
                    while (lineas->count() > l.lngLineas) {
                        chunk->add(lineas->item(l.lngLineas + 1));
                        lineas->remove(l.lngLineas + 1);
                        if (chunk->count() == l.lngAdi_NumLineas) {
                            chunks->add(var(chunk));
                            chunk = common::newColeccion();
                        }
                    }
                    // The last chunk is usually not full; it is added only if it holds something,
                    // so no empty annex page arises.
                    if (chunk->count() > 0) chunks->add(var(chunk));
                    if (!el->add(var(chunks), QStringLiteral("ANEXOS")))
                        throw common::RunTimeError(common::rterr::DuplicateKey);
                    // A group is created only when an element needs it, so a number of elements
                    // that fills the groups exactly leaves no empty group behind.
                    if (!grupo) grupo = common::newColeccion();
                    grupo->add(var(el));
                    if (grupo->count() == porGrupo) {
                        grupos->add(var(grupo));
                        grupo = nullptr;
                    }
                }
                if (grupo && grupo->count() > 0) grupos->add(var(grupo));
                bloques->add(var(grupos), l.strID_Lista);
            });
        } else {
            ColeccionPtr lineas;
            // A list without data in listas stops the whole print before any page goes out.
            if (!trap.step([&] { lineas = colItem(colItem(listas, l.strID_Lista), QStringLiteral("DATOS")); })) {
                platform::msgBox(
                    platform::textIn(QString::fromUtf8("No se encontró la colección de datos de la lista '%1' en la "
                                                       "colección p_colDatosImpresionListas"),
                                     QStringLiteral("Ez da '%1' zerrendaren datu-bilduma aurkitu "
                                                    "zerrenden inprimaketa-datuen bilduman"))
                        .arg(l.strID_Lista),
                    platform::MsgButtons::Ok, platform::MsgIcon::Information);
                fallo = true;
                break;
            }
            auto bs = common::newColeccion();
            auto abierto = common::newColeccion();
            for (const auto& ln : *lineas) {
                abierto->add(ln.value);
                // The first block always goes on the page itself and so takes the list's capacity.
                // With capacity 10, annex size 20 and 35 lines, the blocks hold 10, 20 and 5;
                // without an annex they hold 10, 10, 10 and 5.
                const int32_t tope = bs->count() == 0 ? l.lngCapacidad() : limite;
                if (abierto->count() == tope) {
                    bs->add(var(abierto));
                    abierto = common::newColeccion();
                }
            }
            // An empty list still gets one empty block, so that the first sheet finds a block for
            // it.
            if (abierto->count() > 0 || bs->count() == 0) bs->add(var(abierto));
            bloques->add(var(bs), l.strID_Lista);
            maxBloques = std::max(maxBloques, bs->count());
        }
        if (trap.failed()) break;
    }
    fallo = fallo || trap.failed();
    // Lists with their own annex page and no detail list need just one main sheet; their remaining
    // blocks are printed in the last stage.
    int32_t hojas = 1;
    if (!fallo) {
        if (sinAnexo) {
            hojas = maxBloques;
            // The longest list sets the number of sheets, and shorter ones are filled up with
            // empty blocks. Every list then has a block for each sheet number, which the loop
            // below relies on.
            for (auto& b : *bloques) {
                ColeccionPtr c = colDe(b.value);
                while (c->count() < hojas) c->add(var(common::newColeccion()));
            }
        } else if (detalle) {
            // With a detail list each group takes one main sheet.
            hojas = colDe(bloques->item(detalle->strID_Lista))->count();
        }
    }
    // Without a callback the answer is to go on. The question is put between pages and not before
    // the first one, and a refusal makes the whole method return false.
    auto seguir = [&] { return !fnSeguirPaginando || fnSeguirPaginando(); };
    auto avance = [&](int32_t hoja, int32_t total) {
        if (fnAvanceHojas) fnAvanceHojas(hoja, total);
    };
    bool parado = false;
    for (int32_t i = 1; i <= hojas && !fallo; ++i) {
        if (i > 1 && !seguir()) {
            fallo = true;
            break;
        }
        avance(i, hojas);
        auto datosHoja = common::newColeccion();
        // Collects the annex chunks of this sheet's elements. They are printed only after the
        // sheet, so the paper comes out in reading order.
        auto pendientes = common::newColeccion();
        for (const auto& le : *p->colListasImpresion()) {
            clsListaImpresion& l = *le.value;
            if (!trap.step([&] {
                    ColeccionPtr bl = colDe(bloques->item(l.strID_Lista));
                    if (l.strSublista_Tipo == QLatin1String("DETALLE")) {
                        ColeccionPtr grupo = colItem(bl, i);
                        datosHoja->add(var(grupo), l.strID_Lista);
                        for (const auto& el : *grupo) {
                            ColeccionPtr e = colDe(el.value);
                            for (const auto& ch : *colItem(e, QStringLiteral("ANEXOS"))) {
                                auto ps = common::newColeccion();
                                ps->add(ch.value, QStringLiteral("DATOS"));
                                // Each chunk carries its element's totals along, because
                                // CombinarMaestros needs them when the annex page is printed.
                                ps->add(e->item(QStringLiteral("TOTALES")), QStringLiteral("TOTALES"));
                                pendientes->add(var(ps));
                            }
                        }
                    } else {
                        auto d = common::newColeccion();
                        d->add(colItem(listas, l.strID_Lista)->item(QStringLiteral("TOTALES")), QStringLiteral("TOTALES"));
                        d->add(bl->item(i), QStringLiteral("DATOS"));
                        datosHoja->add(var(d), l.strID_Lista);
                    }
                })) {
                fallo = true;
                break;
            }
        }
        if (fallo) break;
        // A main sheet that fails ends the print, since its annexes would follow a page that is
        // not there.
        if (!booImprimirPagina(cod, mac, datosHoja, siempre, impresa)) {
            fallo = true;
            break;
        }
        for (const auto& ps : *pendientes) {
            if (!seguir()) {
                fallo = true;
                break;
            }
            auto d = common::newColeccion();
            d->add(ps.value, detalle->strID_Lista);
            auto restaurar = common::newColeccion();
            // Combine, print and undo belong together. The undo also runs when the page failed, so
            // the next chunk and the caller find the master data as they were.
            CombinarMaestros(*detalle, colItem(colDe(ps.value), QStringLiteral("TOTALES")), mac, restaurar);
            // A failed annex does not stop the remaining chunks of this sheet, but fallo then
            // keeps further sheets from starting.
            if (!booImprimirPagina(detalle->strID_PaginaAnexo, mac, d, true, impresa)) fallo = true;
            DeshacerCombinacion(mac, restaurar);
        }
    }
    // Last stage, reached only if the main sheet printed and no detail list is present: each list
    // continues on its own annex page.
    if (!fallo && conAnexo && !detalle) {
        for (const auto& le : *p->colListasImpresion()) {
            if (parado) break;
            clsListaImpresion& l = *le.value;
            auto anexo = objPagina(codigo(l.strID_PaginaAnexo));
            if (!anexo) {
                fallo = true;
                // objPagina has already told the user; the other lists are still printed, though
                // the final result is false.
                continue;
            }
            // The annex page and its lists take over the bar number of the main page before
            // printing.
            anexo->lngNumBarra = p->lngNumBarra;
            for (const auto& al : *anexo->colListasImpresion()) al.value->lngNumBarra = anexo->lngNumBarra;
            ColeccionPtr bs = colDe(bloques->item(l.strID_Lista));
            // Starts at 2 because block 1 is already on the main sheet. In the example of 10, 20
            // and 5 lines, two annex pages follow.
            for (int32_t j = 2; j <= bs->count() && !parado; ++j) {
                ColeccionPtr b = colItem(bs, j);
                if (b->count() == 0) continue;
                if (!seguir()) {
                    parado = fallo = true;
                    break;
                }
                avance(j, bs->count());
                auto d = common::newColeccion();
                d->add(var(b), QStringLiteral("DATOS"));
                // The annex page is given an empty totals collection, so its list entry still has
                // both keys.
                d->add(var(common::newColeccion()), QStringLiteral("TOTALES"));
                auto dl = common::newColeccion();
                dl->add(var(d), l.strID_Lista);
                // A flag of its own keeps these pages from changing the caller's impresa, which
                // goes on describing the main sheets.
                bool local = false;
                // One failed page does not stop the rest; parado, set when the callback refuses,
                // is what ends both loops.
                if (!booImprimirPagina(anexo->strCodigo, mac, dl, true, &local)) fallo = true;
            }
        }
    }
    return !fallo;
}

} // namespace printengine
