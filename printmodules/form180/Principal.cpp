/*
 * Runs the module from its command line to its exit state and gives the presentations their shared
 * helpers. Main creates the progress, mark and definition-database objects, lends them out through
 * the namespace's pointers while the declarations are made, and takes them down afterwards. The
 * helpers record findings in the error file, compose message texts and add to output files. Single
 * records go to the end of a file through an AppendingFile, while whole files go through a
 * ReplacingFile that changes the target only at its commit. Failures inside trap steps reach the
 * caller as a false result or as the exit state.
 */
#include "form180/Principal.h"

#include "form180/clsMain.h"
#include "form180/clsPresentacion.h"

#include "common/BFG_ConfigRegional.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/SqlEngine.h"
#include "platform/StopPoint.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "toolkit/clsGestorMarImpMI.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace kwp180::Principal {

// These three pointers own nothing: Main holds the objects and sets the pointers back to null
// before it destroys them. They are usable only while Main is running, and dtbDefiniciones only
// once the database is open.
printservices::clsGestorProgreso* objGestorProgreso = nullptr;
toolkit::clsGestorMarImpMI* objGestorMarImp = nullptr;
platform::sql::Database* dtbDefiniciones = nullptr;

QString strRutaDefiniciones()
{
    const QByteArray carpeta = qgetenv("ZKQ_PROGRAM_DIR");
    QString base;
    // A ZKQ_PROGRAM_DIR that is set and not empty takes precedence over the folder worked out from
    // the application's own directory.
    if (!carpeta.isEmpty())
        base = QString::fromLocal8Bit(carpeta);
    else
        base = BFG_FIC::strCarpetaNivelAnterior(QCoreApplication::applicationDirPath());
    const QString ruta = BFG_FIC::strComponerRuta(base, QStringLiteral("TRV180R15.MDB"));
    // The name as the build writes it; another letter case also serves.
    const QString existente = platform::findExisting(ruta);
    // When no file is found the composed path is still returned, so that the failure to open it
    // can name the place where the database was expected.
    return existente.isEmpty() ? ruta : existente;
}

QString strCarpetaModulo()
{
    return platform::stateFolder(QString::fromLatin1(kNombrePrograma));
}

QString strVersion()
{
    QString v = QString::number(kVersion.intMayor) + u'.' + QString::number(kVersion.intMenor);
    // The revision appears only when it is above zero: 1, 2 and 0 give "1.2", while 1, 2 and 3
    // give "1.2.3".
    if (kVersion.intRevision > 0) v += u'.' + QString::number(kVersion.intRevision);
    return v;
}

int Main(const QString& strLineaComandos)
{
    // One trap serves all the steps of the run, so a failure in an early one is still known when
    // the later ones are decided on and when the exit state is chosen.
    common::StepTrap trap{QString()};
    // Built before the shared pointers are set, so the constructor of clsMain cannot count on
    // them.
    auto objMain = std::make_unique<clsMain>(strLineaComandos);
    auto progreso = std::make_unique<printservices::clsGestorProgreso>();
    auto marcas = std::make_unique<toolkit::clsGestorMarImpMI>();
    auto dtb = std::make_unique<platform::sql::Database>();
    objGestorProgreso = progreso.get();
    objGestorMarImp = marcas.get();

    BFG_ConfigRegional::ComprobarConfiguracionRegional();

    const QString strRuta = strRutaDefiniciones();
    trap.step([&] {
        if (!dtb->open(strRuta, platform::sql::OpenMode::ReadOnly))
            throw common::RunTimeError(common::rterr::FileNotFound,
                                       QStringLiteral("No se puede abrir la base de datos '") + strRuta
                                           + QStringLiteral("': ") + dtb->lastError().message);
        // Set only after the open has succeeded, so a pointer that is not null means an open
        // database.
        dtbDefiniciones = dtb.get();
    });
    if (!trap.failed()) trap.step([&] { objGestorMarImp->booCargarFicheroMarcas(strLineaComandos); });
    if (!trap.failed()) {
        // The outcome is not taken from this call's return value: an error that is thrown shows in
        // the trap, and anything else is asked of objMain below.
        trap.step([&] { objMain->booRealizarDeclaraciones(); });
    } else {
        // Without the definition database its error-file layout cannot be
        // read: the record that says why is laid out as the shipped one.
        objMain->MarcarFallo(trap.lastText());
    }
    // An error caught in any step gives 2, whatever objMain would say. The state has to be read
    // here, before objMain is destroyed.
    const int estado = trap.failed() ? 2 : objMain->intEstadoSalida();

    // Each shared pointer is set to null before its object goes, so destructors that run meanwhile
    // find null and not a dead object. objMain goes last and therefore must not need any of the
    // three while it is being destroyed.
    objGestorProgreso = nullptr;
    progreso.reset();
    objGestorMarImp = nullptr;
    marcas.reset();
    dtbDefiniciones = nullptr;
    dtb->close();
    dtb.reset();
    objMain.reset();
    return estado;
}

QString strMensajeAusente(const QString& p_strTipo, const QString& p_strCodigo)
{
    return printservices::strMensajeAusente(p_strTipo, p_strCodigo);
}

bool AnotarFicheroErrores(clsPresentacion& p_objPresentacion, const QString& p_strTipo, const QString& p_strCodigo,
                          const QString& p_strReferencia, const QString& p_strExtra)
{
    bool escrito = false;
    common::StepTrap trap{QString()};
    trap.step([&] {
        const int32_t numero = p_objPresentacion.lngNumRegDeclaracion();
        const QString idioma = p_objPresentacion.objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
        QString descripcion = p_objPresentacion.objGestorMensajes->strMensaje(p_strCodigo, p_strTipo, idioma).trimmed();
        // A finding is never dropped for want of its text.
        if (descripcion.isEmpty()) descripcion = strMensajeAusente(p_strTipo, p_strCodigo);
        // The extra text follows the message after a colon: "Texto" with "dato" gives "Texto:
        // dato". An extra of blanks adds nothing, not even the colon.
        if (!p_strExtra.trimmed().isEmpty()) descripcion += QStringLiteral(": ") + p_strExtra;
        escrito = p_objPresentacion.objGestorErrores->booActualizarFicheroErrores(numero, p_strCodigo, p_strTipo,
                                                                                 descripcion, p_strReferencia);
    });
    // An error while the number, the language or the text is being gathered also counts as not
    // written, since the call that writes is then never reached.
    return escrito && !trap.failed();
}

QString strMensajeNif(const QString& p_strNif, printservices::clsGestorMensajes& p_objGestorMensajes,
                      const printservices::clsGestorParametros& p_objGestorParametros)
{
    QString texto;
    common::StepTrap trap(platform::textIn(QStringLiteral("Mensaje Nif"), QStringLiteral("IFZaren mezua")));
    trap.step([&] {
        // A blank NIF gives an empty text rather than a message that ends in nothing.
        if (p_strNif.trimmed().isEmpty()) return;
        texto = p_objGestorMensajes
                    .strMensaje(QStringLiteral("991"), QStringLiteral("MEN"),
                                p_objGestorParametros.strParametro(QStringLiteral("IDIOMA")))
                    .trimmed();
        // A message "Declarante" with NIF "X" gives "Declarante = X".
        texto += QStringLiteral(" = ") + p_strNif;
    });
    return texto;
}

namespace {

// Why nothing may be added to the file at that name: a link, or anything
// but a file, stands there (a file built record by record must not be
// written through nor started anew); empty when it may.
QString strNoSeAgrega(const QString& p_strFichero)
{
    // lstat looks at the name itself and does not follow a link; with stat, a link to an ordinary
    // file would pass for that file.
    struct stat st {};
    // A name that cannot be examined raises no objection here. The usual case is a file that does
    // not exist yet, and any other trouble is left for the opening to report.
    if (::lstat(QFile::encodeName(p_strFichero).constData(), &st) != 0) return QString();
    if (S_ISLNK(st.st_mode))
        return platform::textIn(QStringLiteral("'%1' es un enlace"), QStringLiteral("'%1' esteka bat da")).arg(p_strFichero);
    if (!S_ISREG(st.st_mode))
        return platform::textIn(QStringLiteral("'%1' no es un fichero"), QStringLiteral("'%1' ez da fitxategi bat"))
            .arg(p_strFichero);
    return QString();
}

} // namespace

bool booAgregarRegistroFichero(const QString& p_strFichero, const QString& p_strTexto)
{
    // The file object lives only for this call, so each record opens and releases the file again.
    // A caller with many records should keep its own pointer and use the longer overload.
    std::unique_ptr<platform::AppendingFile> f;
    return booAgregarRegistroFichero(f, p_strFichero, p_strTexto);
}

QString strRechazoConLinea(const formats::clsProcesadorFicheros& p_objFormatos, const QString& p_strRechazo,
                           const QString& p_strNIFDeclarante, const QString& p_strNombreDeclarante,
                           const QString& p_strRegistro)
{
    const auto campo = [&](const char* nombre) {
        return p_objFormatos.strFTO_ExtraerCampo(p_strRegistro, QString::fromLatin1(nombre), QString(), 0, QString());
    };
    // Only a record of type "2" carries a recipient. For other records, or when there is none, the
    // recipient's NIF and name are passed on empty and the message has just the declarant's data.
    const bool perceptor = !p_strRegistro.isEmpty() && campo("TIPO_REG") == QLatin1String("2");
    return platform::withRefusedLine(p_strRechazo, p_strNIFDeclarante, p_strNombreDeclarante,
                                     perceptor ? campo("NIF_PERC_PERC") : QString(),
                                     perceptor ? campo("NOMBRE_PERC") : QString());
}

bool booAgregarRegistroFichero(std::unique_ptr<platform::AppendingFile>& p_objFichero, const QString& p_strFichero,
                               const QString& p_strTexto, const std::function<QString(const QString&)>& p_fnLinea)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Agregar Registro "), QStringLiteral("Erregistroa gehitu")));
    trap.step([&] {
        // The text is checked before the file is touched, so a record with characters that cannot
        // be written neither creates the file nor changes it. p_fnLinea, when given, can rework
        // the message, for instance to add whose record it was.
        const QString aviso = platform::unrepresentableMessage(
            platform::textIn(QStringLiteral("el registro"), QStringLiteral("erregistroa")), p_strTexto);
        if (!aviso.isEmpty())
            throw common::RunTimeError(common::rterr::InvalidArgument, p_fnLinea ? p_fnLinea(aviso) : aviso);
        QString motivo;
        // The caller's pointer keeps the file open from one record to the next; it is opened anew
        // only the first time, after a failure or when the path changes.
        if (!p_objFichero || p_objFichero->path() != p_strFichero) {
            p_objFichero = std::make_unique<platform::AppendingFile>(p_strFichero);
            if (!p_objFichero->open(&motivo, platform::AppendingFile::LinkAtName::Refuse)) {
                // Dropped before the throw: otherwise the next call would find an object with the
                // same path and append to a file that never opened.
                p_objFichero.reset();
                throw common::RunTimeError(common::rterr::PathFileAccessError, motivo);
            }
        }
        // One write: the record is in the file whole or not at all.
        if (!p_objFichero->append(platform::encode(p_strTexto) + "\r\n", false, &motivo)) {
            // The next record opens the file again rather than trust it.
            p_objFichero.reset();
            throw common::RunTimeError(common::rterr::DeviceIoError, motivo);
        }
    });
    return !trap.failed();
}

bool booAgregarContenidoFichero(const QString& p_strOrigen, const QString& p_strDestino)
{
    // A list of one, so a single source gets the same all-or-nothing treatment as several.
    return booAgregarContenidoFicheros(QStringList{p_strOrigen}, p_strDestino);
}

bool booAgregarContenidoFicheros(const QStringList& p_colOrigenes, const QString& p_strDestino)
{
    // Copied a block at a time, never held whole (a large declarant's file
    // runs to tens of megabytes). Its bytes are records this module wrote
    // in the files' code page, so they go over as they are. They go into a
    // new file that starts with what the target holds and takes its name
    // once every source is in: a run stopped half-way leaves the target as
    // it was, never with part of a declaration.
    platform::ReplacingFile destino(p_strDestino);
    const bool abierto =
        common::StepTrap(platform::textIn(QStringLiteral("Agregar Registro "), QStringLiteral("Erregistroa gehitu")))
            .step([&] {
                // The reasons are tried in order and the first one found is kept. An existing link
                // or non-file is refused before the opening, and a link noticed during the opening
                // is refused after it, even if the first look saw none.
                QString motivo = strNoSeAgrega(p_strDestino);
                if (motivo.isEmpty() && !destino.open(QIODevice::WriteOnly | QIODevice::Append))
                    motivo = destino.errorText();
                if (motivo.isEmpty() && destino.linkIgnored())
                    motivo = platform::textIn(QStringLiteral("'%1' es un enlace"), QStringLiteral("'%1' esteka bat da"))
                                 .arg(p_strDestino);
                if (!motivo.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError, motivo);
            });
    // This return and those in the loop leave before the commit, which is what keeps the target
    // unchanged when any source fails.
    if (!abierto) return false;
    for (const QString& strOrigen : p_colOrigenes) {
        QFile origen(strOrigen);
        qint64 longitud = 0;
        const bool leido =
            common::StepTrap(platform::textIn(QStringLiteral("Agregar Fichero"), QStringLiteral("Fitxategia gehitu")))
                .step([&] {
                    if (!origen.open(QIODevice::ReadOnly))
                        throw common::RunTimeError(common::rterr::FileNotFound, origen.errorString());
                    // The source's final line break is left out: the target gets it back.
                    longitud = origen.size() - 2;
                    // A source of 502 bytes gives 500 to copy. One of exactly 2 bytes gives 0 and
                    // adds just a line break, while one of 0 or 1 bytes cannot hold the final line
                    // break and is an error.
                    if (longitud < 0) throw common::RunTimeError(common::rterr::BadRecordNumber);
                });
        if (!leido) return false;
        const bool copiado =
            common::StepTrap(
                platform::textIn(QStringLiteral("Agregar Registro "), QStringLiteral("Erregistroa gehitu")))
                .step([&] {
                    constexpr qint64 kBloque = 1 << 20;
                    for (qint64 quedan = longitud; quedan > 0;) {
                        // Never asks for more than is still owed, so the final line break is not
                        // read: 2,500,000 bytes go over as two blocks of 1,048,576 and one of
                        // 402,848.
                        const QByteArray bloque = origen.read(std::min(quedan, kBloque));
                        // An empty read while bytes are still owed means the source failed or
                        // became shorter after it was measured. Without this check the loop would
                        // never end.
                        if (bloque.isEmpty())
                            throw common::RunTimeError(common::rterr::DeviceIoError, origen.errorString());
                        if (destino.write(bloque) != bloque.size())
                            throw common::RunTimeError(common::rterr::DeviceIoError, destino.errorString());
                        quedan -= bloque.size();
                    }
                    // Written for each source, so that the first record of the next one starts on
                    // its own line and the finished file ends in a line break.
                    if (destino.write("\r\n", 2) != 2)
                        throw common::RunTimeError(common::rterr::DeviceIoError, destino.errorString());
                });
        if (!copiado) return false;
        // Where a test kills a run with part of the sources copied.
        platform::stopPoint("disco_agregando");
    }
    return common::StepTrap(platform::textIn(QStringLiteral("Agregar Registro "), QStringLiteral("Erregistroa gehitu")))
        .step([&] {
            // The only place where the target changes, reached once all the sources have been
            // copied; a commit that fails is reported like any failed write and gives false.
            if (!destino.commit()) throw common::RunTimeError(common::rterr::DeviceIoError, destino.errorText());
        });
}

} // namespace kwp180::Principal
