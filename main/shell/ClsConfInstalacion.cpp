#include "shell/ClsConfInstalacion.h"

#include "backup/CarpetaProvisional.h"
#include "backup/ClsConversionBD.h"
#include "backup/FicherosCopia.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "shell/F_RED.h"
#include "shell/clsGestorRed.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/SqlEngine.h"
#include "platform/StopPoint.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace shell {

namespace {

const char* const kTitulo = "ZKQ";
const char* const kClaveEscritura = "BD_ESCRITURA";

void caja(const QString& texto, const QString& titulo, platform::MsgIcon icono = platform::MsgIcon::Information)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, icono, titulo);
}

// Replaces (or creates) destino with origen by rename(2), which is atomic
// within one folder: readers see the old file or the new one, never half.
bool booRenombrar(const QString& origen, const QString& destino)
{
    return std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0;
}

} // namespace

DialogosInstalacion dialogosInstalacionPorDefecto()
{
    DialogosInstalacion d;
    d.booPreguntarRed = [] {
        F_RED f;
        f.exec();
        return f.booRed;
    };
    d.booPedirCarpeta = [](QString& ruta) {
        F_RUTA_BD f;
        f.exec();
        ruta = f.strRuta;
        return f.booAceptado;
    };
    return d;
}

QString ClsConfInstalacion::strLeer(const QString& p_strSeccion, const QString& p_strClave,
                                    const QString& p_strDefecto) const
{
    return BFG_FINI::StrLeerINI(StrFicheroINI, p_strSeccion, p_strClave, p_strDefecto).trimmed();
}

bool ClsConfInstalacion::booPrimeraVez() const
{
    return strLeer(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez"), QStringLiteral("S")).toUpper()
           == QLatin1String("S");
}

QString ClsConfInstalacion::strTipoInstalacion() const
{
    return strLeer(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), QStringLiteral("LOCAL")).toUpper();
}

QString ClsConfInstalacion::strCarpetaTrabajo() const
{
    // The program folder is read-only once installed: a local installation
    // keeps its data in the work folder.
    if (strTipoInstalacion() == QLatin1String("LOCAL")) return platform::defaultWorkFolder();
    // Not upper-cased: file names on this system are case-sensitive, and an
    // upper-cased path names another folder.
    return strLeer(QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"), platform::defaultWorkFolder());
}

QString ClsConfInstalacion::strIdioma() const
{
    return strLeer(QStringLiteral("Opciones"), QStringLiteral("Idioma"), QStringLiteral("C")).toUpper();
}

void ClsConfInstalacion::AgregarArchivosRed(const QString& p_strArchivo, const QString& p_strkey)
{
    if (p_strArchivo.isEmpty()) return;
    const QString clave = p_strkey.trimmed();
    for (const Archivo& a : m_colArchivosRed) {
        if (!clave.isEmpty() && a.strClave.compare(clave, Qt::CaseInsensitive) == 0) {
            caja(QStringLiteral("Esta clave ya está asociada con un elemento de esta colección"), QStringLiteral("Agregar Archivo Red"));
            return;
        }
    }
    m_colArchivosRed.append({p_strArchivo, clave});
}

bool ClsConfInstalacion::booAgregarTabla(const QString& p_strTabla, bool p_booTraspasarDatos)
{
    if (!clsConverBD) {
        caja(common::runTimeErrorText(91), QStringLiteral("booAgregarTabla"));
        return false;
    }
    return clsConverBD->booAgregarTabla(p_strTabla.trimmed().toUpper(), p_booTraspasarDatos);
}

bool ClsConfInstalacion::booCompletarInstalacion()
{
    bool booFallo = false;
    if (booPrimeraVez()) {
        bool booRed = false;
        QString strCarpeta;
        for (;;) {
            booRed = dialogos.booPreguntarRed();
            if (!booRed) break;
            strCarpeta.clear();
            for (;;) {
                QString ruta;
                if (!dialogos.booPedirCarpeta(ruta)) {
                    ruta.clear();
                    break;
                }
                int n = 0;
                for (const Archivo& a : m_colArchivosRed)
                    if (BFG_FIC::booExisteFichero(
                            BFG_FIC::strComponerRuta(ruta, BFG_FIC::strExtraerNombre(a.strRuta))))
                        ++n;
                if (n == 0 || n == m_colArchivosRed.size()) {
                    strCarpeta = ruta;
                    break;
                }
                caja(QStringLiteral("La ruta indicada: ") + ruta + QStringLiteral(" no es válida."),
                     QString::fromUtf8(kTitulo));
            }
            // Judged before anything is made in it: a folder refused keeps
            // nothing of this run, and the installation stays unchosen.
            if (!strCarpeta.isEmpty() && !booCarpetaDeConfianza(strCarpeta, true)) return false;
            if (!strCarpeta.isEmpty() && booInstalarArchivosRed(strCarpeta)) break;
        }
        BFG_FINI::voidEscribirIni(StrFicheroINI, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"),
                                  booRed ? QStringLiteral("RED") : QStringLiteral("LOCAL"));
        BFG_FINI::voidEscribirIni(StrFicheroINI, QStringLiteral("Instalacion"), QStringLiteral("CarpetaRed"),
                                  booRed ? strCarpeta : QString());
    }
    // The work folder is the user's (or the administrator's) choice: a link
    // at its name leads to where the data are kept.
    platform::acceptLinkAtFolderNamedByUser(strCarpetaTrabajo());
    // A local installation's data are the user's alone: what the program
    // makes for them (the folders on the way to the work folder too).
    if (strTipoInstalacion() == QLatin1String("LOCAL")) platform::keepPrivate(strCarpetaTrabajo());
    if (!booFallo && !booCarpetaDeConfianza()) booFallo = true;
    // What an older release left there under its umask (the databases, the
    // backup, the slots, the output folders) is the user's alone again,
    // before the engine opens any of it; once judged, so nothing others may
    // have written is taken as the user's.
    if (!booFallo && strTipoInstalacion() == QLatin1String("LOCAL")) platform::narrowToUser(strCarpetaTrabajo());
    if (!booFallo && strTipoInstalacion() == QLatin1String("LOCAL") && !booInstalarArchivosLocales()) booFallo = true;
    if (!booFallo && !booActualizarVersion()) booFallo = true;
    return !booFallo;
}

bool ClsConfInstalacion::booInstalarArchivosLocales()
{
    // The local work folder gets, once, what the network folder gets at its
    // installation; files already there are the user's and stay as they are.
    const QString carpeta = strCarpetaTrabajo();
    if (!QFileInfo(carpeta).isDir() && !platform::makeFolder(carpeta)) {
        caja(QStringLiteral("No se pudo crear la carpeta de trabajo: ") + carpeta, QString::fromUtf8(kTitulo));
        return false;
    }
    for (const Archivo& a : m_colArchivosRed) {
        const QString destino = BFG_FIC::strComponerRuta(carpeta, BFG_FIC::strExtraerNombre(a.strRuta));
        if (QFileInfo::exists(destino)) continue;
        // The user database is made from its template further on.
        if (a.strClave.compare(QLatin1String(kClaveEscritura), Qt::CaseInsensitive) == 0) continue;
        // A shipped file that is missing is reported by the step that opens it.
        if (!QFileInfo(a.strRuta).isFile()) continue;
        if (!booCopiarArchivoRed(a.strRuta, destino)) return false;
    }
    return true;
}

bool ClsConfInstalacion::booInstalarArchivosRed(const QString& p_strCarpeta)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every file is copied first and only then do they take their names: a
    // copy that fails (a full disk, a file of the program folder that
    // cannot be read), or a run killed while it copies, leaves the folder
    // with none of them rather than one, which the next choice of the
    // folder would refuse for ever.
    const backup::CarpetaProvisional provisional(p_strCarpeta);
    struct Colocacion {
        QString strCopia;
        QString strDestino;
    };
    QList<Colocacion> colocaciones;
    bool ok = true;
    for (const Archivo& a : m_colArchivosRed) {
        const QString destino = BFG_FIC::strComponerRuta(p_strCarpeta, BFG_FIC::strExtraerNombre(a.strRuta));
        if (QFileInfo::exists(destino)) {
            m_booPrimerPuesto = false;
            continue;
        }
        QString origen = a.strRuta;
        // A fresh program folder holds only the template of the user
        // database: the network folder gets a copy of that.
        if (a.strClave.compare(QLatin1String(kClaveEscritura), Qt::CaseInsensitive) == 0
            && !QFileInfo::exists(origen) && !strBDVacia.trimmed().isEmpty())
            origen = BFG_FIC::strComponerRuta(platform::programFolder(), strBDVacia.trimmed());
        QString motivo;
        const QString copia = strCopiaParaColocar(origen, destino, provisional, motivo);
        if (copia.isEmpty()) {
            avisarCopiaRedFallida(origen, destino, motivo);
            ok = false;
            break;
        }
        colocaciones.append({copia, destino});
    }
    qsizetype colocados = 0;
    for (; ok && colocados < colocaciones.size(); ++colocados) {
        const Colocacion& c = colocaciones.at(colocados);
        ok = booColocar(c.strCopia, c.strDestino);
        if (!ok) {
            avisarCopiaRedFallida(c.strCopia, c.strDestino, platform::systemErrorText(errno));
            break;
        }
    }
    // What this run put in place goes again when a later one could not be
    // (only while the name still holds this run's own copy).
    for (qsizetype i = 0; !ok && i < colocados; ++i) {
        struct stat copia {}, colocado {};
        const Colocacion& c = colocaciones.at(i);
        if (::stat(QFile::encodeName(c.strCopia).constData(), &copia) == 0
            && ::lstat(QFile::encodeName(c.strDestino).constData(), &colocado) == 0 && copia.st_dev == colocado.st_dev
            && copia.st_ino == colocado.st_ino)
            ::unlink(QFile::encodeName(c.strDestino).constData());
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

void ClsConfInstalacion::avisarCopiaRedFallida(const QString& p_strOrigen, const QString& p_strDestino,
                                               const QString& p_strMotivo)
{
    caja(QStringLiteral("No se pudo copiar el archivo.\r\nOrigen: ") + p_strOrigen + QStringLiteral("\r\nDestino: ")
             + p_strDestino + (p_strMotivo.isEmpty() ? QString() : QStringLiteral("\r\nMotivo: ") + p_strMotivo),
         QStringLiteral("Copiar Archivo de Red"));
}

bool ClsConfInstalacion::booCopiarArchivoRed(const QString& p_strOrigen, const QString& p_strDestino)
{
    QString motivo;
    if (booCrearDesdePlantilla(p_strOrigen, p_strDestino, &motivo)) return true;
    avisarCopiaRedFallida(p_strOrigen, p_strDestino, motivo);
    return false;
}

QString ClsConfInstalacion::strCopiaParaColocar(const QString& p_strPlantilla, const QString& p_strDestino,
                                                const backup::CarpetaProvisional& p_provisional, QString& p_strMotivo)
{
    if (!QFileInfo(p_strPlantilla).isFile()) {
        p_strMotivo = QStringLiteral("no se encuentra '%1'").arg(p_strPlantilla);
        return QString();
    }
    if (QFileInfo::exists(p_strDestino)) {
        p_strMotivo = QStringLiteral("'%1' ya existe").arg(p_strDestino);
        return QString();
    }
    const QString temporal = p_provisional.strNuevo();
    if (temporal.isEmpty()) {
        p_strMotivo = p_provisional.strRuta().isEmpty()
                          ? p_provisional.strError()
                          : QStringLiteral("no se pudo crear un fichero en '%1'").arg(p_provisional.strRuta());
        return QString();
    }
    if (!platform::copyFileReplacing(p_strPlantilla, temporal, &p_strMotivo)) return QString();
    QFile(temporal).setPermissions(QFile(temporal).permissions() | QFile::WriteOwner | QFile::ReadOwner);
    // In a work folder its group shares, the databases serve every member
    // of the group whatever the umask of the one whose start made them.
    const int fd = ::open(QFile::encodeName(temporal).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool dado = fd >= 0 && platform::applyMadeMode(fd, platform::madeModeIn(QFileInfo(p_strDestino).absolutePath()));
    if (!dado) p_strMotivo = QStringLiteral("no se pudo dar su modo a '%1': %2").arg(temporal, platform::systemErrorText(errno));
    if (fd >= 0) ::close(fd);
    return dado ? temporal : QString();
}

bool ClsConfInstalacion::booColocar(const QString& p_strCopia, const QString& p_strDestino)
{
    platform::stopPoint("plantilla_copiada");
    // link(2) rather than rename: it refuses an existing destination, so a
    // file that appeared meanwhile is never overwritten.
    return ::link(QFile::encodeName(p_strCopia).constData(), QFile::encodeName(p_strDestino).constData()) == 0;
}

bool ClsConfInstalacion::booCrearDesdePlantilla(const QString& p_strPlantilla, const QString& p_strDestino,
                                                QString* p_strMotivo)
{
    // The copy is made in a scratch folder of this run's own, in the
    // destination's folder (same filesystem, so it can be linked from
    // there): a run killed before the link leaves nothing the next start
    // does not remove.
    const backup::CarpetaProvisional provisional(QFileInfo(p_strDestino).absolutePath());
    QString motivo;
    const QString temporal = strCopiaParaColocar(p_strPlantilla, p_strDestino, provisional, motivo);
    const bool ok = !temporal.isEmpty() && booColocar(temporal, p_strDestino);
    if (!ok && motivo.isEmpty()) motivo = platform::systemErrorText(errno);
    if (p_strMotivo) *p_strMotivo = motivo;
    return ok;
}

bool ClsConfInstalacion::booActualizarVersion()
{
    try {
        if (strBDVacia.trimmed().isEmpty()) {
            caja(QStringLiteral("Falta el Nombre de la BD Vacia"), QString::fromUtf8(kTitulo));
            return false;
        }
        const Archivo* escritura = nullptr;
        for (const Archivo& a : m_colArchivosRed)
            if (a.strClave.compare(QLatin1String(kClaveEscritura), Qt::CaseInsensitive) == 0) escritura = &a;
        if (!escritura) {
            caja(QStringLiteral("Falta el Nombre de la BD Escritura "), QString::fromUtf8(kTitulo));
            return false;
        }
        const QString plantilla = BFG_FIC::strComponerRuta(platform::programFolder(), strBDVacia);
        const QString usuario =
            BFG_FIC::strComponerRuta(strCarpetaTrabajo(), BFG_FIC::strExtraerNombre(escritura->strRuta));
        // A new work folder starts from the template.
        if (!QFileInfo::exists(usuario)) booCrearDesdePlantilla(plantilla, usuario);

        bool booActualizar = false;
        if (!booComprobarVersion(booActualizar, usuario)) return false;
        if (!booActualizar) return true;

        // The new layout is built in a scratch folder of this run's own
        // (what a killed run leaves there goes at the next start) and
        // renamed over the live file only once complete, with its
        // permissions and group; the old file is kept under ".ANTERIOR",
        // no more readable than it was.
        // The converter tells nothing itself: whatever step fails is told
        // once, below, in the user's words, never with the engine's English
        // or the name of the file the new layout was built in.
        const QString carpeta = QFileInfo(usuario).absolutePath();
        // Another copy at work on this folder (another member's, an older
        // version's) keeps the old file open and would go on storing into
        // it, unseen once the new one takes its name: the upgrade is not
        // made while any other copy works here (said at once; the next start
        // tries again), and the access stays this start's until the new
        // file is in place.
        const QString red = BFG_FIC::strComponerRuta(carpeta, QStringLiteral("TRV180N15.MDB"));
        struct Acceso {
            int fd;
            ~Acceso()
            {
                if (fd >= 0) ::close(fd);
            }
        };
        const Acceso acceso{QFileInfo::exists(red) ? clsGestorRed::intAccesoExclusivo(red) : -2};
        if (acceso.fd == -1) {
            avisarActualizacionEnUso(usuario);
            return false;
        }
        // What stopped a step that failed, named, for the box.
        QString fallo;
        // A -wal another program left (the database in WAL mode) is folded
        // into the file first: the old file kept aside would lack its rows,
        // and the new one would take it for its own at its first open.
        if (QString dueno; !backup::booAsentarWal(usuario, dueno)) {
            // A program that has the database open in WAL mode is named as
            // the kernel lists its lock, never by the owner of a file.
            const platform::trust::LockHolder quien = platform::trust::lockHolder(usuario);
            const QString idioma = strIdioma() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("E");
            avisarActualizacionFallida(
                usuario, false, QString(),
                quien || dueno.isEmpty() ? strTexto("la está usando %1; vuelva a iniciar el programa cuando deje de usarla",
                                 "%1 erabiltzen ari da; abiarazi berriro programa hura erabiltzeari uzten dionean")
                            .arg(platform::trust::lockHolderText(quien, idioma))
                      : strTexto("el usuario '%2' tiene a medias un cambio en la base de datos '%1' que usted no puede "
                                 "deshacer (su programa se cerró sin terminarlo, o sigue trabajando)",
                                 "'%2' erabiltzaileak amaitu gabeko aldaketa bat du '%1' datu-basean, eta zuk ezin "
                                 "duzu desegin (haren programa amaitu gabe itxi zen, edo lanean ari da)")
                            .arg(usuario, dueno),
                carpeta);
            return false;
        }
        const backup::CarpetaProvisional provisional(carpeta);
        const QString temporal = provisional.strNuevo();
        if (temporal.isEmpty())
            fallo = provisional.strRuta().isEmpty()
                        ? provisional.strError()
                        : QStringLiteral("no se pudo crear un fichero en '%1'").arg(provisional.strRuta());
        bool ok = !temporal.isEmpty() && platform::copyFileReplacing(plantilla, temporal, &fallo);
        if (ok) QFile(temporal).setPermissions(QFile(temporal).permissions() | QFile::WriteOwner);
        QString motivo;
        bool rechazada = false;
        if (ok) rechazada = !clsConverBD || !clsConverBD->booTranspasarDatos(usuario, temporal, &motivo);
        ok = ok && !rechazada;
        if (ok) {
            const QString anterior = usuario + QStringLiteral(".ANTERIOR");
            const QString copia = backup::strCopiaResguardada(usuario, provisional, carpeta);
            if (copia.isEmpty())
                fallo = QStringLiteral("no se pudo copiar '%1' en '%2'").arg(usuario, provisional.strRuta());
            else if (!booRenombrar(copia, anterior))
                fallo = QStringLiteral("no se pudo escribir '%1': %2").arg(anterior, platform::systemErrorText(errno));
            else if (!backup::booSustituirFichero(temporal, usuario))
                fallo = QStringLiteral("no se pudo escribir '%1': %2").arg(usuario, platform::systemErrorText(errno));
            ok = fallo.isEmpty();
        }
        if (!ok) avisarActualizacionFallida(usuario, rechazada, motivo, fallo, carpeta);
        return ok;
    } catch (...) {
        caja(common::errorTextOf(std::current_exception()), QStringLiteral("booActualizarVersion"));
        return false;
    }
}

void ClsConfInstalacion::avisarActualizacionFallida(const QString& p_strBD, bool p_booRechazada,
                                                    const QString& p_strMotivo, const QString& p_strFallo,
                                                    const QString& p_strCarpeta) const
{
    const auto texto = [this](const char* c, const char* e) { return strTexto(c, e); };
    QString motivo;
    if (p_booRechazada) {
        motivo = backup::strMotivoEnIdioma(p_strMotivo, strIdioma() == QLatin1String("C") ? QStringLiteral("C")
                                                                                           : QStringLiteral("E"));
        if (motivo.isEmpty())
            motivo = texto("sus datos no se han podido pasar a la estructura de esta versión",
                           "bere datuak ezin izan dira bertsio honen egiturara eraman");
    } else if (!p_strFallo.isEmpty()) {
        // The step's own words name the folder or file that stopped it.
        motivo = p_strFallo.left(1).toLower() + p_strFallo.mid(1);
    } else {
        motivo = texto("no se ha podido escribir en la carpeta '%1'", "ezin izan da '%1' karpetan idatzi").arg(p_strCarpeta);
    }
    caja(texto("No se ha podido adaptar la base de datos del programa '%1' a esta versión: %2. Los datos del "
               "programa siguen como estaban.",
               "Ezin izan da programaren '%1' datu-basea bertsio honetara egokitu: %2. Programaren datuak lehen "
               "bezala daude.")
             .arg(p_strBD, motivo),
         QString::fromUtf8(kTitulo));
}

void ClsConfInstalacion::avisarActualizacionEnUso(const QString& p_strBD) const
{
    caja(strTexto("No se ha podido adaptar la base de datos del programa '%1' a esta versión: otro usuario está "
                  "trabajando con ella. Los datos del programa siguen como estaban. Vuelva a iniciar el programa "
                  "cuando los demás usuarios lo hayan cerrado.",
                  "Ezin izan da programaren '%1' datu-basea bertsio honetara egokitu: beste erabiltzaile bat hura "
                  "erabiltzen ari da. Programaren datuak lehen bezala daude. Abiarazi berriro programa beste "
                  "erabiltzaileek itxi dutenean.")
             .arg(p_strBD),
         QString::fromUtf8(kTitulo));
}

QString ClsConfInstalacion::strTexto(const char* p_strCas, const char* p_strEus) const
{
    return QString::fromUtf8(strIdioma() == QLatin1String("C") ? p_strCas : p_strEus);
}

QString ClsConfInstalacion::strMotivoIlegible(const QString& p_strBD) const
{
    // A folder on the way that this user may not enter hides the file: it is
    // not missing.
    if (struct stat st {}; ::stat(QFile::encodeName(p_strBD).constData(), &st) != 0)
        return errno == EACCES ? strTexto("no tiene permiso para entrar en la carpeta '%1'",
                                          "ez duzu '%1' karpetan sartzeko baimenik")
                                     .arg(QFileInfo(p_strBD).absolutePath())
                               : strTexto("no se encuentra", "ez da aurkitu");
    // Read without a descriptor of its own, whose close would drop the
    // locks of a connection of this process on the file.
    QByteArray cabecera;
    int error = 0;
    if (!platform::sql::readHeader(p_strBD, cabecera, 16, &error))
        return error == EACCES || error == EPERM
                   ? strTexto("no tiene permiso para leerla", "ez duzu hura irakurtzeko baimenik")
                   : strTexto("no se puede abrir", "ezin da ireki");
    // The engine would take an empty file for a new, empty database.
    if (cabecera != QByteArray("SQLite format 3\0", 16))
        return strTexto("no es una base de datos", "ez da datu-base bat");
    return QString();
}

QString ClsConfInstalacion::strMotivoVersionIlegible(const QString& p_strFallo) const
{
    const QString motivo = backup::strMotivoEnIdioma(p_strFallo, strIdioma() == QLatin1String("C")
                                                                     ? QStringLiteral("C")
                                                                     : QStringLiteral("E"));
    return motivo.isEmpty() ? strTexto("está dañada o incompleta", "hondatuta edo osatu gabe dago") : motivo;
}

void ClsConfInstalacion::avisarBDIlegible(const QString& p_strBD, const QString& p_strMotivo) const
{
    caja(strTexto("No se puede leer la base de datos del programa '%1': %2. No se ha cambiado nada.",
                  "Ezin da programaren '%1' datu-basea irakurri: %2. Ez da ezer aldatu.")
             .arg(p_strBD, p_strMotivo),
         QString::fromUtf8(kTitulo));
}

void ClsConfInstalacion::avisarCambioAjeno(const QString& p_strBD, const QString& p_strUsuario) const
{
    caja(strTexto("No se puede abrir la base de datos del programa '%1': el usuario '%2' tiene a medias un cambio en "
                  "ella que usted no puede deshacer (su programa se cerró sin terminarlo, o sigue trabajando). Pida a "
                  "ese usuario que vuelva a iniciar el programa, que deshará el cambio, o espere a que termine, y "
                  "vuelva a iniciar el suyo; no recupere ninguna copia de seguridad mientras tanto. No se ha cambiado "
                  "nada.",
                  "Ezin da programaren '%1' datu-basea ireki: '%2' erabiltzaileak amaitu gabeko aldaketa bat du "
                  "bertan, eta zuk ezin duzu desegin (haren programa amaitu gabe itxi zen, edo lanean ari da). Eskatu "
                  "erabiltzaile horri programa berriro abiarazteko, aldaketa desegingo baitu, edo itxaron amaitu "
                  "arte, eta abiarazi berriro zurea; ez berreskuratu segurtasun-kopiarik bitartean. Ez da ezer "
                  "aldatu.")
             .arg(p_strBD, p_strUsuario),
         QString::fromUtf8(kTitulo), platform::MsgIcon::Exclamation);
}

void ClsConfInstalacion::avisarNoEsDiario(const QString& p_strBD, const platform::trust::UnfinishedChange& p_visto) const
{
    const QString idioma = strIdioma() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("E");
    caja(strTexto("No se puede abrir la base de datos del programa '%1': %2. %3, y después vuelva a iniciar el "
                  "programa. No se ha cambiado nada.",
                  "Ezin da programaren '%1' datu-basea ireki: %2. %3, eta gero abiarazi berriro programa. Ez da "
                  "ezer aldatu.")
             .arg(p_strBD, platform::trust::notAJournalReason(p_visto, idioma),
                  platform::trust::notAJournalRemedy(p_visto, idioma)),
         QString::fromUtf8(kTitulo), platform::MsgIcon::Exclamation);
}

QString ClsConfInstalacion::strGrupoQueDar(const struct stat& p_carpeta) const
{
    // The folder's own group, where this user is of it (and it is no
    // administrator's group); else the one group this user shares with
    // others, when there is one.
    std::vector<gid_t> grupos(size_t(std::max(0, ::getgroups(0, nullptr))));
    grupos.resize(size_t(std::max(0, ::getgroups(int(grupos.size()), grupos.data()))));
    const auto miembro = [&](gid_t g) {
        return g == ::getegid() || std::find(grupos.begin(), grupos.end(), g) != grupos.end();
    };
    if (p_carpeta.st_gid != 0 && miembro(p_carpeta.st_gid)) return platform::trust::groupName(p_carpeta.st_gid);
    QStringList otros;
    for (const gid_t g : grupos)
        if (g != 0 && g != ::getegid() && !otros.contains(platform::trust::groupName(g)))
            otros << platform::trust::groupName(g);
    return otros.size() == 1 ? otros.first() : strTexto("<grupo>", "<taldea>");
}

bool ClsConfInstalacion::booCarpetaDeConfianza() const
{
    return booCarpetaDeConfianza(strCarpetaTrabajo(), strTipoInstalacion() != QLatin1String("LOCAL"));
}

bool ClsConfInstalacion::booCarpetaDeConfianza(const QString& carpeta, bool p_booRed) const
{
    struct stat st {};
    const QByteArray nombreCarpeta = QFile::encodeName(carpeta);
    const bool vista = ::stat(nombreCarpeta.constData(), &st) == 0;
    const QString modo = QStringLiteral("%1").arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
    const QString usuario = platform::trust::userName(::geteuid());
    // A folder this user may not enter hides what it holds: every file in it
    // would seem missing.
    if (vista && S_ISDIR(st.st_mode) && ::faccessat(AT_FDCWD, nombreCarpeta.constData(), X_OK, AT_EACCESS) != 0
        && (errno == EACCES || errno == EPERM)) {
        const QString grupo = strGrupoQueDar(st);
        caja(p_booRed
                 ? strTexto("No se puede entrar en la carpeta de trabajo '%1': es del usuario '%2' y del grupo '%3', "
                            "con los permisos %4, y usted no puede entrar en ella. Pida al administrador que le dé el "
                            "grupo de los usuarios que comparten los datos (sudo chgrp %5 '%1'; sudo chmod 2770 '%1') "
                            "y vuelva a iniciar el programa. No se ha cambiado nada.",
                            "Ezin da '%1' lan-karpetan sartu: '%2' erabiltzailearena eta '%3' taldearena da, %4 "
                            "baimenekin, eta zuk ezin duzu bertan sartu. Eskatu administratzaileari datuak partekatzen "
                            "dituzten erabiltzaileen taldea emateko (sudo chgrp %5 '%1'; sudo chmod 2770 '%1') eta "
                            "abiarazi berriro programa. Ez da ezer aldatu.")
                       .arg(carpeta, platform::trust::userName(st.st_uid), platform::trust::groupName(st.st_gid), modo,
                            grupo)
                 : strTexto("No se puede entrar en la carpeta de trabajo '%1': es del usuario '%2' y del grupo '%3', "
                            "con los permisos %4, y usted no puede entrar en ella. Pida al administrador que se la dé "
                            "a usted (sudo chown %5 '%1'; sudo chmod 0700 '%1') y vuelva a iniciar el programa. No se "
                            "ha cambiado nada.",
                            "Ezin da '%1' lan-karpetan sartu: '%2' erabiltzailearena eta '%3' taldearena da, %4 "
                            "baimenekin, eta zuk ezin duzu bertan sartu. Eskatu administratzaileari zuri emateko (sudo "
                            "chown %5 '%1'; sudo chmod 0700 '%1') eta abiarazi berriro programa. Ez da ezer aldatu.")
                       .arg(carpeta, platform::trust::userName(st.st_uid), platform::trust::groupName(st.st_gid), modo,
                            usuario),
             QString::fromUtf8(kTitulo), platform::MsgIcon::Exclamation);
        return false;
    }
    // Users outside the folder's group could put a database or a journal
    // there, or take ours away and put theirs at its name.
    if (platform::trust::openToOthers(carpeta)) {
        if (!p_booRed) {
            // A local installation's folder is the user's own: no group shares it.
            caja(st.st_uid == ::geteuid()
                     ? strTexto("La carpeta de trabajo '%1' de esta instalación local la pueden escribir todos los "
                                "usuarios (permisos %2), y cualquiera de ellos podría poner o cambiar ahí sus datos. "
                                "Quíteles ese permiso (chmod 0700 '%1') y vuelva a iniciar el programa. No se ha "
                                "cambiado nada.",
                                "Instalazio lokal honen '%1' lan-karpetan erabiltzaile guztiek idatz dezakete (%2 "
                                "baimenak), eta edozeinek jar edo alda ditzake bertan zure datuak. Ken iezaiezu baimen "
                                "hori (chmod 0700 '%1') eta abiarazi berriro programa. Ez da ezer aldatu.")
                           .arg(carpeta, modo)
                     : strTexto("La carpeta de trabajo '%1' de esta instalación local es del usuario '%3' y la pueden "
                                "escribir todos los usuarios (permisos %2), y cualquiera de ellos podría poner o "
                                "cambiar ahí sus datos. Pida al administrador que se la dé a usted (sudo chown %4 '%1'; "
                                "sudo chmod 0700 '%1') y vuelva a iniciar el programa. No se ha cambiado nada.",
                                "Instalazio lokal honen '%1' lan-karpeta '%3' erabiltzailearena da, eta erabiltzaile "
                                "guztiek idatz dezakete bertan (%2 baimenak); edozeinek jar edo alda ditzake bertan "
                                "zure datuak. Eskatu administratzaileari zuri emateko (sudo chown %4 '%1'; sudo chmod "
                                "0700 '%1') eta abiarazi berriro programa. Ez da ezer aldatu.")
                           .arg(carpeta, modo, platform::trust::userName(st.st_uid), usuario),
                 QString::fromUtf8(kTitulo), platform::MsgIcon::Exclamation);
            return false;
        }
        caja(strTexto("La carpeta de trabajo '%1' no sirve como carpeta compartida: pueden escribir en ella usuarios "
                      "que no son de su grupo (permisos %2, grupo '%3'), y cualquiera de ellos podría poner o cambiar "
                      "ahí los ficheros del programa. Pida al administrador que le dé el grupo de los usuarios que "
                      "comparten los datos y los permisos 2770 (sudo chgrp %4 '%1'; sudo chmod 2770 '%1') y vuelva a "
                      "iniciar el programa. No se ha cambiado nada.",
                      "'%1' lan-karpetak ez du balio karpeta partekatu gisa: bere taldekoak ez diren erabiltzaileek "
                      "idatz dezakete bertan (%2 baimenak, '%3' taldea), eta edozeinek jar edo alda ditzake bertan "
                      "programaren fitxategiak. Eskatu administratzaileari datuak partekatzen dituzten "
                      "erabiltzaileen taldea eta 2770 baimenak emateko (sudo chgrp %4 '%1'; sudo chmod 2770 '%1') eta "
                      "abiarazi berriro programa. Ez da ezer aldatu.")
                 .arg(carpeta, modo, platform::trust::groupName(st.st_gid), strGrupoQueDar(st)),
             QString::fromUtf8(kTitulo), platform::MsgIcon::Exclamation);
        return false;
    }
    // The databases, and the folders that keep the slots and the copies of
    // the data. A folder of another member's own group (an older run's, in
    // a folder of the group without the setgid bit) is told by the step that
    // uses it.
    QStringList nombres;
    for (const Archivo& a : m_colArchivosRed) nombres << BFG_FIC::strExtraerNombre(a.strRuta);
    nombres << QStringLiteral("_Usuarios") << QStringLiteral("_bak");
    for (const QString& nombre : nombres) {
        const QString ruta = BFG_FIC::strComponerRuta(carpeta, nombre);
        const platform::trust::PlantedCheck visto = platform::trust::plantedAt(ruta);
        const bool esCarpeta = QFileInfo(ruta).isDir();
        if (!visto || (esCarpeta && visto.kind == platform::trust::Planted::Stranger)) continue;
        QString texto;
        struct stat hallado {};
        ::lstat(QFile::encodeName(ruta).constData(), &hallado);
        const QString permisos = QStringLiteral("%1").arg(uint(hallado.st_mode & 07777), 4, 8, QLatin1Char('0'));
        const QString propio = esCarpeta ? QStringLiteral("0700") : QStringLiteral("0600");
        switch (visto.kind) {
        case platform::trust::Planted::OpenToOthers:
            // A local installation's data are the user's alone: no group, no
            // administrator's check of what the group keeps there.
            if (!p_booRed && hallado.st_uid == ::geteuid()) {
                texto = strTexto("No se puede usar '%1': cualquier usuario puede modificarlo (permisos %2), y los datos "
                                 "de esta instalación local son solo suyos. Quíteles ese permiso (chmod %3 '%1') y "
                                 "vuelva a iniciar el programa. No se ha cambiado nada.",
                                 "Ezin da '%1' erabili: edozein erabiltzailek alda dezake (%2 baimenak), eta instalazio "
                                 "lokal honen datuak zureak bakarrik dira. Ken iezaiezu baimen hori (chmod %3 '%1') eta "
                                 "abiarazi berriro programa. Ez da ezer aldatu.")
                            .arg(ruta, permisos, propio);
                break;
            }
            if (!p_booRed) {
                texto = strTexto("No se puede usar '%1': es del usuario '%4' y cualquier usuario puede modificarlo "
                                 "(permisos %2). Pida al administrador que compruebe qué contiene: si son sus datos, "
                                 "que se lo dé a usted (sudo chown %5 '%1'; sudo chmod %3 '%1'); si no, que lo aparte "
                                 "de la carpeta. Después vuelva a iniciar el programa. No se ha cambiado nada.",
                                 "Ezin da '%1' erabili: '%4' erabiltzailearena da, eta edozein erabiltzailek alda "
                                 "dezake (%2 baimenak). Eskatu administratzaileari zer duen egiaztatzeko: zure datuak "
                                 "badira, eman diezazula (sudo chown %5 '%1'; sudo chmod %3 '%1'); bestela, atera "
                                 "dezala karpetatik. Gero abiarazi berriro programa. Ez da ezer aldatu.")
                            .arg(ruta, permisos, propio, visto.owner, usuario);
                break;
            }
            texto = strTexto("No se puede usar '%1': cualquier usuario puede modificarlo, también quien no es del grupo "
                             "'%2' de la carpeta de trabajo. Pida al administrador que compruebe qué contiene: si son "
                             "datos del grupo, que le dé los permisos %3 (sudo chmod %3 '%1'); si no, que lo aparte de "
                             "la carpeta. Después vuelva a iniciar el programa. No se ha cambiado nada.",
                             "Ezin da '%1' erabili: edozein erabiltzailek alda dezake, baita lan-karpetaren '%2' "
                             "taldekoa ez denak ere. Eskatu administratzaileari zer duen egiaztatzeko: taldearen datuak "
                             "badira, eman diezaiola %3 baimena (sudo chmod %3 '%1'); bestela, atera dezala karpetatik. "
                             "Gero abiarazi berriro programa. Ez da ezer aldatu.")
                        .arg(ruta, visto.group, esCarpeta ? QStringLiteral("2770") : QStringLiteral("0660"));
            break;
        case platform::trust::Planted::Stranger:
            texto = strTexto("No se puede usar '%1': es del usuario '%2' y no del grupo '%3' de la carpeta de trabajo, "
                             "así que puede haberlo puesto ahí alguien que no comparte los datos. Pida al "
                             "administrador que compruebe qué contiene: si son datos del grupo, que le dé ese grupo "
                             "(sudo chgrp %3 '%1'); si no, que lo aparte de la carpeta. Después vuelva a iniciar el "
                             "programa. No se ha cambiado nada.",
                             "Ezin da '%1' erabili: '%2' erabiltzailearena da, eta ez lan-karpetaren '%3' "
                             "taldearena; beraz, datuak partekatzen ez dituen norbaitek jar zezakeen bertan. Eskatu "
                             "administratzaileari zer duen egiaztatzeko: taldearen datuak badira, eman diezaiola "
                             "talde hori (sudo chgrp %3 '%1'); bestela, atera dezala karpetatik. Gero abiarazi "
                             "berriro programa. Ez da ezer aldatu.")
                        .arg(ruta, visto.owner, visto.group);
            break;
        default:
            texto = strTexto("No se puede usar '%1': está en una carpeta en la que puede escribir cualquier usuario, así "
                             "que puede haberlo puesto ahí alguien que no comparte los datos. Pida al administrador "
                             "que dé a la carpeta los permisos 2770 y compruebe qué contiene. Después vuelva a iniciar "
                             "el programa. No se ha cambiado nada.",
                             "Ezin da '%1' erabili: edozein erabiltzailek idatz dezakeen karpeta batean dago; beraz, "
                             "datuak partekatzen ez dituen norbaitek jar zezakeen bertan. Eskatu administratzaileari "
                             "karpetari 2770 baimenak emateko eta zer duen egiaztatzeko. Gero abiarazi berriro "
                             "programa. Ez da ezer aldatu.")
                        .arg(ruta);
            break;
        }
        caja(texto, QString::fromUtf8(kTitulo), platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool ClsConfInstalacion::booComprobarVersion(bool& p_booActualizar, const QString& p_strBD)
{
    p_booActualizar = false;
    bool ok = booAsignarValoresBD(strBDVacia);
    if (m_lngVersionBD == 0) {
        caja(QStringLiteral("La versión de base de datos de escritura no es valida : ") + QString::number(m_lngVersionBD),
             QString::fromUtf8(kTitulo));
        ok = false;
    }
    if (!ok) return false;
    int32_t usuario = 0;
    // Something at one of the engine's names that nobody's start undoes:
    // told as what it is, never as someone's change.
    const platform::trust::UnfinishedChange cambio = platform::trust::unfinishedChangeBeside(p_strBD);
    if (cambio.notAJournal()) {
        avisarNoEsDiario(p_strBD, cambio);
        return false;
    }
    // Another member's change in progress, which only that member's program
    // may undo: the database is not damaged, and a backup restored over it
    // would lose that member's work.
    if (cambio.foreign()) {
        avisarCambioAjeno(p_strBD, cambio.owner);
        return false;
    }
    if (clsConverBD) {
        // A user database that cannot be read is told here, once, in the
        // user's words; nothing has been touched yet.
        QString motivo = strMotivoIlegible(p_strBD);
        if (motivo.isEmpty()) {
            QString fallo;
            usuario = clsConverBD->lngVersionBD(p_strBD, &fallo);
            // A `-shm` the engine refused (put there since the look above)
            // is an index and no damage: told as what it is.
            if (!fallo.isEmpty()) {
                if (const platform::trust::UnfinishedChange indice = platform::trust::indexBeside(p_strBD);
                    indice.notAJournal() && platform::sql::walModeBeside(p_strBD)) {
                    avisarNoEsDiario(p_strBD, indice);
                    return false;
                }
                motivo = strMotivoVersionIlegible(fallo);
            }
        }
        if (!motivo.isEmpty()) {
            avisarBDIlegible(p_strBD, motivo);
            return false;
        }
    }
    if (usuario > m_lngVersionBD) {
        platform::msgBox(
            QStringLiteral("Está trabajando con una versión de programa inferior, debe instalarse la versión superior"),
            platform::MsgButtons::Ok, platform::MsgIcon::None, QString::fromUtf8(kTitulo));
        return false;
    }
    if (usuario < m_lngVersionBD) p_booActualizar = true;
    return true;
}

bool ClsConfInstalacion::booAsignarValoresBD(const QString& p_strNombre)
{
    m_lngVersionBD = 0;
    strBDVacia = p_strNombre;
    const QString ruta = BFG_FIC::strComponerRuta(platform::programFolder(), p_strNombre);
    platform::sql::Database dtb;
    if (!QFileInfo(ruta).isFile() || !dtb.open(ruta, platform::sql::OpenMode::ReadOnly)) {
        caja(QStringLiteral("No se encuentra el archivo ") + ruta, QStringLiteral("booAsignarValoresBD"));
        return false;
    }
    const QVariant v = dtb.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
    if (dtb.lastError()) {
        caja(dtb.lastError().message, QStringLiteral("booAsignarValoresBD"));
        return false;
    }
    m_lngVersionBD = v.isValid() ? static_cast<int32_t>(qRound64(v.toDouble())) : 0;
    return true;
}

} // namespace shell
