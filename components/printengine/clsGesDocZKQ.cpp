/*
 * Turns a saved-document file into clsDocZKQ objects and sees that their page images stand in the
 * template library. booCargar unzips the file, decodes it and picks the XML or the container
 * reader by extension. Both readers append to the caller's list, refuse documents whose names fail
 * the check, and end in booLocalizarPreimpresos, which asks the FTP job for missing images. One
 * log collection travels by reference through these steps and booCargar saves it at the end. The
 * client's service, database and library folder must be set before a load that uses them.
 */
#include "printengine/clsGesDocZKQ.h"

#include "common/BFG_FIC.h"
#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "common/clsB64.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/F_DOC_ZKQ.h"
#include "printengine/clsDocZKQ.h"
#include "printengine/clsFicIMP.h"

#include <QEventLoop>
#include <QRegularExpression>
#include <exception>

namespace printengine {

using namespace B_FUN_IMAGEN;

namespace {

// Procedure names as the log entries carry them; they are plain text, so renaming a method does
// not change its constant.
const QString kCargar = QStringLiteral("booCargar");
const QString kColeccion = QStringLiteral("booCargarDeColeccionZKQ");
const QString kFicheroZKQ = QStringLiteral("booCargarDeFicheroZKQ");
const QString kFicheroXML = QStringLiteral("booCargarDeFicheroXML");
const QString kLocalizar = QStringLiteral("booLocalizarPreimpresos");

// A run-time failure of a procedure that reports through a box.
void cajaError(const std::exception& ex)
{
    common::msgBoxUntitled(QString::fromUtf8(ex.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

// A null collection and a missing key both give an empty text, so callers can chain lookups
// without testing each level.
QString textoValor(const ColeccionPtr& c, const QString& clave)
{
    const QVariant* v = c ? c->find(clave) : nullptr;
    return v ? v->toString() : QString();
}

// The page image's name as the file gives it, before it is cut down to its
// file-name part: a parent-folder step in it marks a file made to reach
// outside the library.
bool booSubeDeCarpeta(const QString& ruta)
{
    // Both separators are split on, whatever the platform: "..\\x.wmf" gives the parts ".." and
    // "x.wmf" and is caught, while "a..b.wmf" is a single part and passes.
    const QStringList partes = ruta.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    for (const QString& p : partes)
        if (p.trimmed() == QLatin1String("..")) return true;
    return false;
}

// A property's value, empty when the record lacks it.
QString strValorPropiedad(const ColeccionPtr& propiedades, const QString& nombre)
{
    // A property is itself a collection, with its text under "VALOR"; hence the two lookups.
    const QVariant* v = propiedades ? propiedades->find(nombre) : nullptr;
    return v ? textoValor(colDe(*v), QStringLiteral("VALOR")) : QString();
}

// Every name a document's library paths are made of is one plain name:
// its code, its version and each page's image name, as it reached the
// document and as the library names it. False with the first offending
// name otherwise.
bool booNombresSeguros(const clsDocZKQ& doc, QString& malo)
{
    // Two passes are needed. The raw "PAG" records still hold the image name with its folders, so
    // a parent-folder step shows only there; the pages are then checked by the cut-down name that
    // strNombreFicheroImagen gives. Either pass stops at its first bad name and leaves it in malo
    // for the log.
    QStringList nombres{doc.strCodigoDocumento(), doc.strVersionDocumento()};
    for (const QString& registro : doc.colRegistrosRIM()) {
        QString tipo, resto;
        // Records that cannot be split, or that are not of type "PAG", carry no image name to
        // check here.
        if (!booDescomponerRegistroImpresion(registro, tipo, resto) || tipo != QLatin1String("PAG")) continue;
        const QString original = strValorPropiedad(colObtenerValoresRegistro(resto), QStringLiteral("PREIMPRESO_WMF"));
        if (booSubeDeCarpeta(original)) {
            malo = original;
            return false;
        }
    }
    for (const auto& e : *doc.colPaginas) {
        // A page without "PROPIEDADES" yields an empty image name, which still goes through
        // booNombreSeguro with the rest.
        const QVariant* p = colDe(e.value) ? colDe(e.value)->find(QStringLiteral("PROPIEDADES")) : nullptr;
        nombres << strNombreFicheroImagen(strValorPropiedad(p ? colDe(*p) : nullptr, QStringLiteral("PREIMPRESO_WMF")));
    }
    for (const QString& n : nombres) {
        if (B_DOCZKQ::booNombreSeguro(n)) continue;
        malo = n;
        return false;
    }
    return true;
}

// The gate both readers pass before a library path is built from a document's names. A document
// without pages is accepted unchecked; a refusal is logged under the calling procedure's name.
bool booDocumentoSeguro(const clsDocZKQ& doc, const QString& procedimiento, ColeccionPtr& log)
{
    // Only pages make library paths.
    QString malo;
    if (doc.colPaginas->count() == 0 || booNombresSeguros(doc, malo)) return true;
    AgregarLogError(QStringLiteral("Nombre no válido para la biblioteca de preimpresos: '") + malo + QStringLiteral("'."),
                    procedimiento, log, false);
    return false;
}

} // namespace

// The section names strTipoSeccionPrincipal looks for, tried in this order. Of the two,
// booCargarDeFicheroXML reads records from "IMPRESOS"; recognising "R0" serves to end the section
// before it.
clsGesDocZKQ::clsGesDocZKQ() : m_colSeccionesPrincipales{QStringLiteral("R0"), QStringLiteral("IMPRESOS")} {}

bool clsGesDocZKQ::booGestionarComprimidoBiblioteca(bool p_booTransferencia, const QString& p_strBiblioteca,
                                                    const QString& p_strCodigo, const QString& p_strVersion,
                                                    ColeccionPtr& p_colLog)
{
    // The manager passes itself as the last argument, which lets the library code work through
    // this object.
    return B_DOCZKQ::booGestionarComprimidoBiblioteca(p_booTransferencia, p_strBiblioteca, p_strCodigo, p_strVersion,
                                                      p_colLog, this);
}

bool clsGesDocZKQ::booDescomprimirCarpeta(const QString& p_strArchivo, const QString& p_strCarpetaDestino,
                                          ColeccionPtr& p_colErrores)
{
    // The service is dereferenced below, so its absence is logged and returned as a failure first.
    if (!m_objInterfaz) {
        AgregarLogError(QStringLiteral("Error al descomprimir los archivos."), QStringLiteral("booDescomprimirCarpeta"),
                        p_colErrores, false);
        return false;
    }
    return B_DOCZKQ::booDescomprimirArchivoBiblioteca(*m_objInterfaz, p_strArchivo, p_strCarpetaDestino, p_colErrores);
}

bool clsGesDocZKQ::booDescomprimir(const QString& p_strArchivo, const QString& p_strDestino, ColeccionPtr& p_colErrores)
{
    // The service takes its arguments by key: "FIC_ZIP" is the archive and "FICHERO" the file to
    // write. An exception becomes a log entry and false, so booCargar sees one kind of failure.
    // Without a service the result is false with no entry.
    try {
        if (!m_objInterfaz) return false;
        auto parametros = common::newColeccion();
        parametros->add(p_strArchivo, QStringLiteral("FIC_ZIP"));
        parametros->add(p_strDestino, QStringLiteral("FICHERO"));
        return m_objInterfaz->booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), parametros,
                                                  p_colErrores);
    } catch (const std::exception& ex) {
        AgregarLogError(QString::fromUtf8(ex.what()), QStringLiteral("booDescomprimir"), p_colErrores, true);
        return false;
    }
}

// The file passes through two temporary files: zk1 receives the unzipped content and zk2 its
// Base64 decoding, which is what the readers open. Each stage runs only if the one before it
// succeeded. The caller's list is emptied first, so a failed load never leaves documents of an
// earlier one.
bool clsGesDocZKQ::booCargar(const QString& p_strArchivo, DocumentosZKQ& p_colDocumentos)
{
    ColeccionPtr log;
    p_colDocumentos.clear();
    QString zk1, zk2;
    bool ok = true;
    try {
        zk1 = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZK1"));
        zk2 = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZK2"));
        AgregarLogInformacion(QStringLiteral("Descompresión ") + zk1, kCargar, log);
        // The tests run left to right: when a temporary name is empty, the unzip service is not
        // called.
        ok = !zk1.isEmpty() && !zk2.isEmpty() && booDescomprimir(p_strArchivo, zk1, log);
        if (ok) {
            AgregarLogInformacion(QStringLiteral("Decodificación B64"), kCargar, log);
            common::clsB64 b64;
            // The decoder's mode has to be initialised before the file is decoded; each of the two
            // failures has its own log text.
            if (!b64.booInicializarModoPropio()) {
                AgregarLogError(QStringLiteral("Error de inicialización"), kCargar, log, false);
                ok = false;
            } else if (!b64.booDecodificarFichero(zk1, zk2)) {
                AgregarLogError(QStringLiteral("Error de decodificación"), kCargar, log, false);
                ok = false;
            }
        }
        if (ok) {
            // Only "ZKX" leads to the XML reader; any other extension is read as a ZKQ container.
            if (codigo(BFG_FIC::strExtraerExtension(p_strArchivo)) == QLatin1String("ZKX")) {
                AgregarLogInformacion(QStringLiteral("Carga ZKX"), kCargar, log);
                ok = booCargarDeFicheroXML(zk2, p_colDocumentos, log);
            } else {
                AgregarLogInformacion(QStringLiteral("Carga ZKQ"), kCargar, log);
                ok = booCargarDeFicheroZKQ(zk2, p_colDocumentos, log);
            }
            if (!ok) AgregarLogError(QStringLiteral("Error al cargar"), kCargar, log, false);
        }
    } catch (const std::exception& ex) {
        AgregarLogError(QString::fromUtf8(ex.what()), kCargar, log, true);
        ok = false;
    }
    // Placed after the catch so that the temporary files go on success, failure and exception
    // alike. A name still empty means that file was never created.
    for (const QString& f : {zk1, zk2})
        if (!f.isEmpty()) BFG_FIC::booBorrarFichero(f);
    GuardarLog(log, QStringLiteral("ZKQ-LOAD"));
    return ok;
}

bool clsGesDocZKQ::booCargarDeFicheroZKQ(const QString& p_strFichero, DocumentosZKQ& p_colDocumentos,
                                         ColeccionPtr& p_colLog)
{
    try {
        clsFicIMP lector;
        // The container's record format comes from the database, so a null m_objDTB fails here,
        // before the file is opened.
        if (!m_objDTB || !lector.booCargarFormato(*m_objDTB, p_colLog, QStringLiteral("FORMATO_ZKQ"))) {
            AgregarLogError(QStringLiteral("Error al cargar el formato."), kFicheroZKQ, p_colLog, false);
            return false;
        }
        bool guardar = false;
        if (!lector.booCargar(p_strFichero, this, guardar, p_colLog)) {
            AgregarLogError(QStringLiteral("Error al cargar ") + p_strFichero, kFicheroZKQ, p_colLog, false);
            return false;
        }
        // The order matters: images the file brings are put in the library first, so that the
        // search below asks the server only for those still absent.
        if (!booCargarDeColeccionZKQ(lector.colRegsRIM, p_colDocumentos, m_strBiblioteca, lector.colArchivosWMF,
                                     lector.colVariables, p_colLog))
            return false;
        // A transfer job that came with the container takes precedence over the manager's own.
        const std::shared_ptr<iTrabajoFTP> ftp = lector.objFTP ? lector.objFTP : m_objFTP;
        bool ok = true;
        // A failure does not stop the loop: the remaining documents still get their images and the
        // result is false.
        for (const auto& doc : p_colDocumentos)
            if (!booLocalizarPreimpresos(*doc, ftp, p_colLog)) ok = false;
        return ok;
    } catch (const std::exception& ex) {
        cajaError(ex);
        return false;
    }
}

// Builds one document from the container's print records, then copies the page images that came
// with it into the library. The document joins the list before the copying, so a failed copy
// returns false with the document already listed.
bool clsGesDocZKQ::booCargarDeColeccionZKQ(const QStringList& p_colRegsRIM, DocumentosZKQ& p_colDocumentos,
                                           const QString& p_strBiblioteca, const ColeccionPtr& p_colArchivosWMF,
                                           const ColeccionPtr& p_colVariables, ColeccionPtr& p_colLog)
{
    try {
        auto doc = std::make_shared<clsDocZKQ>();
        if (p_colVariables) doc->colVariablesInternet = p_colVariables;
        bool ok = true;
        // Every rejected record is logged before the document is given up, so one load shows all
        // of them.
        for (const QString& registro : p_colRegsRIM) {
            if (doc->booAgregarRegistroImpresion(registro)) continue;
            AgregarLogError(QStringLiteral("Error al cargar el RIM ") + registro, kColeccion, p_colLog, false);
            ok = false;
        }
        // Nothing of a document whose names could lead outside the library
        // is kept or written.
        if (!ok || !booDocumentoSeguro(*doc, kColeccion, p_colLog)) return false;
        p_colDocumentos.append(doc);
        // A null image collection means there is nothing to copy, which is a success;
        // booLocalizarPreimpresos deals with what the library lacks.
        if (!p_colArchivosWMF) return true;

        for (const auto& e : *doc->colPaginas) {
            const ColeccionPtr pagina = colDe(e.value);
            // The images are keyed by page code, not by file name, so the page's own code is the
            // link between the two collections.
            const QString cod = codigo(strPropiedadPagina(pagina, QStringLiteral("COD_PAGINA")));
            const QString destino =
                BFG_FIC::strComponerRuta(p_strBiblioteca, strSubRutaFicheroImagen(doc->colPropiedades, pagina));
            const QVariant* imagen = p_colArchivosWMF->find(cod);
            if (!imagen) {
                AgregarLogError(QStringLiteral("El archivo no contiene el preimpreso de la página '") + cod
                                    + QStringLiteral("'."),
                                kColeccion, p_colLog, false);
                // An image missing from the container is logged but leaves ok untouched: the
                // library may already hold it, or the FTP job may bring it.
                continue;
            }
            // Once one image could not be placed, none of the later ones is.
            const QString existente = platform::findExisting(destino);
            if (!ok || !B_DOCZKQ::booPonerSiDistinto(textoValor(colDe(*imagen), QStringLiteral("ARCHIVO")),
                                                      existente.isEmpty() ? destino : existente)) {
                AgregarLogError(QStringLiteral("No se pudo cargar el archivo '") + destino + QStringLiteral("'."),
                                kColeccion, p_colLog, false);
                ok = false;
            }
        }
        return ok;
    } catch (const std::exception& ex) {
        AgregarLogError(QString::fromUtf8(ex.what()), kColeccion, p_colLog, false);
        return false;
    }
}

// Gives the main section a line opens, or an empty text. The match is by prefix, so "<IMPRESOS>"
// gives "IMPRESOS", while "</IMPRESOS>" gives nothing because its second character is a slash.
QString clsGesDocZKQ::strTipoSeccionPrincipal(const QString& p_strLinea) const
{
    const QString linea = codigo(p_strLinea);
    for (const QString& s : m_colSeccionesPrincipales)
        if (linea.startsWith(QLatin1Char('<') + s)) return s;
    return QString();
}

// Splits a one-line element. "<SUBREG>abc</SUBREG>" has its first ">" at 7, so the name is the 6
// characters from 1, "SUBREG"; the rest is "abc</SUBREG>" and the value ends at its last "<",
// giving "abc". Without a ">" both results are empty; without a closing tag only the value is.
void clsGesDocZKQ::DescomponerCampoHTML(const QString& p_strLinea, QString& p_strNombre, QString& p_strValor)
{
    p_strNombre.clear();
    p_strValor.clear();
    const qsizetype p = p_strLinea.indexOf(QLatin1Char('>'));
    if (p < 0) return;
    p_strNombre = p_strLinea.mid(1, p - 1);
    const QString resto = p_strLinea.mid(p + 1);
    const qsizetype cierre = resto.lastIndexOf(QLatin1Char('<'));
    // The writer escapes the record as character data: it comes back as
    // it was typed.
    if (cierre >= 0) p_strValor = BFG_STR::strDesescaparXML(resto.left(cierre));
}

// Reads the file line by line, not with an XML parser, so it relies on each tag starting its own
// line and each record fitting in one. "<REG" opens a document and each "<SUBREG" after it adds a
// print record to the last one opened.
bool clsGesDocZKQ::booCargarDeFicheroXML(const QString& p_strFichero, DocumentosZKQ& p_colDocumentos,
                                         ColeccionPtr& p_colLog)
{
    try {
        if (!BFG_FIC::booExisteFichero(p_strFichero)) {
            common::msgBoxUntitled(platform::textIn(QStringLiteral("No se encuentra el archivo '%1'."),
                                                    QStringLiteral("Ez da '%1' fitxategia aurkitu."))
                                       .arg(p_strFichero),
                                   platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        QStringList lineas;
        if (!platform::readTextLines(p_strFichero, lineas))
            throw common::RunTimeError(common::rterr::PathFileAccessError);
        QString seccion;
        for (const QString& linea : lineas) {
            // A section holds until another main section opens, since closing tags are not
            // recognised. The opening line itself carries no record and is skipped.
            const QString s = strTipoSeccionPrincipal(linea);
            if (!s.isEmpty()) {
                seccion = s;
                continue;
            }
            if (seccion != QLatin1String("IMPRESOS")) continue;
            const QString t = codigo(linea);
            if (t.startsWith(QLatin1String("<REG"))) {
                p_colDocumentos.append(std::make_shared<clsDocZKQ>());
            } else if (t.startsWith(QLatin1String("<SUBREG")) && !p_colDocumentos.isEmpty()) {
                // DescomponerCampoHTML cuts the name from position 1, so the line must be trimmed
                // for its "<" to be at 0. Only the value is used.
                QString nombre, valor;
                DescomponerCampoHTML(linea.trimmed(), nombre, valor);
                p_colDocumentos.last()->booAgregarRegistroImpresion(valor);
            }
        }
        bool ok = true;
        // The index stays put after a removal because the next document moves into that place. One
        // refused document makes the result false, yet the others are kept.
        for (qsizetype i = 0; i < p_colDocumentos.size();) {
            if (booDocumentoSeguro(*p_colDocumentos[i], kFicheroXML, p_colLog)) {
                ++i;
                continue;
            }
            p_colDocumentos.removeAt(i);
            ok = false;
        }
        // Runs after the removal above because locating an image builds library paths from the
        // document's names.
        for (const auto& doc : p_colDocumentos)
            if (!booLocalizarPreimpresos(*doc, m_objFTP, p_colLog)) ok = false;
        return ok;
    } catch (const std::exception& ex) {
        cajaError(ex);
        return false;
    }
}

// Lists the page images the library lacks and, if there are any, runs one transfer for them plus
// the library archive of the document's version, then passes the outcome to the archive step. A
// complete library returns true without needing an FTP object.
bool clsGesDocZKQ::booLocalizarPreimpresos(const clsDocZKQ& p_objDoc, std::shared_ptr<iTrabajoFTP> p_objFTP,
                                           ColeccionPtr& p_colLog)
{
    try {
        const std::shared_ptr<iTrabajoFTP> ftp = p_objFTP ? p_objFTP : m_objFTP;
        const QString cod = p_objDoc.strCodigoDocumento(), version = p_objDoc.strVersionDocumento();
        struct Falta {
            QString nombre, subCarpeta, carpeta;
        };
        QList<Falta> faltan;
        for (const auto& e : *p_objDoc.colPaginas) {
            const QString subRuta = strSubRutaFicheroImagen(p_objDoc.colPropiedades, colDe(e.value));
            const QString local = BFG_FIC::strComponerRuta(m_strBiblioteca, subRuta);
            if (!platform::findExisting(local).isEmpty()) continue;
            // The entry keeps the image's name, its folder relative to the library and its full
            // local folder, in the order AgregarArchivo takes them.
            faltan.append({BFG_FIC::strExtraerNombre(local), BFG_FIC::strExtraerRuta(subRuta, true),
                           BFG_FIC::strExtraerRuta(local, true)});
        }
        // Only what is missing needs the server.
        if (faltan.isEmpty()) return true;
        if (!ftp) {
            AgregarLogError(QStringLiteral("El objeto FTP no está creado."), kLocalizar, p_colLog, false);
            return false;
        }
        // The new transfer is begun before files are added to it. The images go in with a false
        // last argument and the archive, added last, with true.
        ftp->NuevaTransferencia();
        for (const Falta& f : faltan) ftp->AgregarArchivo(f.nombre, f.subCarpeta, f.carpeta, false);
        ftp->AgregarArchivo(B_DOCZKQ::strNombreComprimidoBiblioteca(cod, version), B_DOCZKQ::strSubCarpetaFTPCodigo(cod),
                            B_DOCZKQ::strCarpetaCodigoBiblioteca(m_strBiblioteca, cod), true);
        bool transferido = false;
        // A failed job ends here, so the archive step runs only after the job succeeds;
        // transferido, which the job may set, tells that step how it went.
        if (!ftp->booRecuperarArchivos(false, transferido, cod, p_colLog)) return false;
        return B_DOCZKQ::booGestionarComprimidoBiblioteca(transferido, m_strBiblioteca, cod, version, p_colLog, this);
    } catch (const std::exception& ex) {
        AgregarLogError(QString::fromUtf8(ex.what()), kLocalizar, p_colLog, false);
        return false;
    }
}

void clsGesDocZKQ::PrevisualizarDocumento(const QString& p_strDocumento, const QString& p_strDocumentoBlanco)
{
    // Set before the window exists, so that documents opened from it follow this manager's log
    // setting.
    EstablecerLogActivo(m_booLogActivo);
    common::StepTrap trap{QString()};
    F_DOC_ZKQ ventana;
    trap.step([&] {
        ventana.setObjGesDoc(this);
        // The blank document is tried only when the requested one does not open.
        if (!ventana.booAbrirDocumento(p_strDocumento, false)) ventana.booAbrirDocumento(p_strDocumentoBlanco, false);
    });
    // The window is modeless: its commands run from this wait, which ends
    // when it closes.
    QEventLoop espera;
    QObject::connect(&ventana, &F_DOC_ZKQ::cerrada, &espera, &QEventLoop::quit);
    ventana.showMaximized();
    // QEventLoop::quit has no effect on a loop that is not yet running, so a window closed before
    // this point must not be waited for. The window is a local object and has to live until the
    // wait ends.
    if (ventana.booActivo) espera.exec();
}

} // namespace printengine
