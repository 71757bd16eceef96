#include "shell/clsProcesadorTareas.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace shell {

namespace {

const char* const kFichero = "PROG_TASKS.TXT";

// The main program runs the tasks, whoever writes them: its state folder
// is found by its name, so any program of the system reaches the same file.
const char* const kProgramaPrincipal = "TRV180_2015";

QString strTareas()
{
    return BFG_FIC::strComponerRuta(platform::stateFolder(QString::fromLatin1(kProgramaPrincipal)),
                                    QString::fromLatin1(kFichero));
}

bool booExiste(const QString& ruta) { return QFileInfo(ruta).exists() || QFileInfo(ruta).isSymLink(); }

bool booBorrarFichero(const QString& ruta)
{
    if (!QFileInfo::exists(ruta)) return true;
    QFile f(ruta);
    f.setPermissions(f.permissions() | QFile::WriteOwner);
    f.remove();
    return !QFileInfo::exists(ruta);
}

bool booBorrarCarpetaVacia(const QString& ruta)
{
    if (!QFileInfo(ruta).isDir()) return !QFileInfo::exists(ruta);
    QDir().rmdir(ruta);
    return !QFileInfo::exists(ruta);
}

bool booDentro(const QString& ruta, const QString& carpeta)
{
    if (carpeta.isEmpty()) return false;
    const QString base = QFileInfo(carpeta).canonicalFilePath();
    if (base.isEmpty()) return false;
    return ruta == base || ruta.startsWith(base + QLatin1Char('/'));
}

} // namespace

clsProcesadorTareas::clsProcesadorTareas(QString p_strCarpetaDatos) : m_strCarpetaDatos(std::move(p_strCarpetaDatos)) {}

bool booRutaConfinada(const QString& p_strRuta, const QStringList& p_colCarpetas)
{
    const QString ruta = platform::fromNativeSeparators(p_strRuta);
    if (ruta.isEmpty() || QDir::isRelativePath(ruta)) return false;
    const QStringList partes = ruta.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (partes.contains(QLatin1String("..")) || partes.contains(QLatin1String("."))) return false;
    // Every existing step of the path must be what it says: no link.
    QString paso;
    for (const QString& p : partes) {
        paso += QLatin1Char('/') + p;
        const QFileInfo info(paso);
        if (info.isSymLink()) return false;
        if (!info.exists()) break;
    }
    const QString absoluta = QDir::cleanPath(ruta);
    bool dentro = false;
    for (const QString& carpeta : p_colCarpetas) {
        if (!carpeta.isEmpty() && absoluta == QFileInfo(carpeta).canonicalFilePath()) return false;
        dentro = dentro || booDentro(absoluta, carpeta);
    }
    return dentro;
}

bool clsProcesadorTareas::booRutaPermitida(const QString& p_strRuta) const
{
    return booRutaConfinada(p_strRuta, {platform::programFolder(), m_strCarpetaDatos});
}

void clsProcesadorTareas::TRV_ProcesarTareasPendientes()
{
    const QString fichero = strTareas();
    if (!QFileInfo::exists(fichero)) return;
    try {
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly))
            throw common::RunTimeError(common::rterr::PermissionDenied, f.errorString());
        const QByteArray contenido = f.readAll();
        if (f.error() != QFileDevice::NoError) throw common::RunTimeError(common::rterr::DeviceIoError, f.errorString());
        f.close();
        // The file is the system's text, in its ANSI page, as every program
        // that adds lines to it writes it.
        QStringList pendientes;
        QStringList lineas;
        for (const QString& l : platform::splitLines(platform::decode(contenido))) {
            const QString linea = l.trimmed();
            if (!linea.isEmpty()) lineas << linea;
        }
        for (const QString& linea : lineas)
            if (!booProcesarTarea(linea)) pendientes << linea;
        if (pendientes.isEmpty()) {
            f.setPermissions(f.permissions() | QFile::WriteOwner);
            if (!f.remove()) throw common::RunTimeError(common::rterr::PermissionDenied, f.errorString());
            return;
        }
        platform::ReplacingFile nuevo(fichero);
        if (!nuevo.open(QIODevice::WriteOnly)) throw common::RunTimeError(common::rterr::PermissionDenied, nuevo.errorString());
        for (const QString& linea : pendientes) nuevo.write(platform::encode(linea) + "\r\n");
        if (!nuevo.commit()) throw common::RunTimeError(common::rterr::DeviceIoError, nuevo.errorString());
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("TRV_ProcesarTareasPendientes"));
    }
}

bool clsProcesadorTareas::booProcesarTarea(const QString& p_strLinea)
{
    const QStringList campos = (p_strLinea.trimmed() + QLatin1Char('|')).split(QLatin1Char('|'));
    const QString comando = campos.value(0).trimmed().toUpper();
    const QString argumento = campos.value(1).trimmed();
    try {
        if (comando == QLatin1String("DELETE_WZSE_FOLDERS")) {
            ProcesarCarpetasWZSE();
            return true;
        }
        const bool conRuta = comando == QLatin1String("DELETE_FILE") || comando == QLatin1String("DELETE_EMPTY_FOLDER")
                             || comando == QLatin1String("DELETE_SIMPLE_FOLDER");
        if (!conRuta) return true;
        if (argumento.isEmpty()) return true;
        // A path this program may not touch is dropped unexecuted, like an
        // unknown command.
        if (!booRutaPermitida(argumento)) return true;
        const QString ruta = QDir::cleanPath(platform::fromNativeSeparators(argumento));
        if (!booExiste(ruta)) return true;
        if (comando == QLatin1String("DELETE_FILE")) return QFileInfo(ruta).isFile() && booBorrarFichero(ruta);
        if (comando == QLatin1String("DELETE_EMPTY_FOLDER")) return booBorrarCarpetaVacia(ruta);
        const QDir carpeta(ruta);
        if (!carpeta.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty()) return false;
        for (const QString& nombre : carpeta.entryList(QDir::Files))
            if (!booBorrarFichero(carpeta.filePath(nombre))) return false;
        return booBorrarCarpetaVacia(ruta);
    } catch (...) {
        return false;
    }
}

void clsProcesadorTareas::ProcesarCarpetasWZSE()
{
    try {
        const QString temporal = BFG_FIC::strDirectorioTemporal();
        if (!QFileInfo(temporal).isDir()) return;
        common::Coleccion lista;
        if (!booOLC_WZSE(temporal, lista) || lista.count() == 0) return;
        QStringList vacias;
        for (int i = 1; i <= lista.count(); ++i) {
            const QString ruta = QDir(temporal).filePath(lista.item(i).toString());
            const QFileInfo info(ruta);
            if (info.isSymLink()) continue;
            if (QDir(ruta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
                vacias << ruta;
        }
        if (vacias.isEmpty()) return;
        if (platform::msgBox(QStringLiteral("¿Desea eliminar las ") + QString::number(vacias.size())
                                 + QStringLiteral(" carpetas temporales vacías creadas en el proceso de instalación?"),
                             platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                             QStringLiteral("Zelvorako Foru Kontzelua"))
            != platform::MsgResult::Yes)
            return;
        for (const QString& ruta : vacias) booBorrarCarpetaVacia(ruta);
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("ProcesarCarpetasWZSE"));
    }
}

bool clsProcesadorTareas::booOLC_WZSE(const QString& p_strCarpeta, common::Coleccion& p_Lista)
{
    p_Lista.clear();
    const QStringList nombres = QDir(p_strCarpeta).entryList({QStringLiteral("WZSE*.TMP")},
                                                             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& n : nombres) p_Lista.add(n);
    return true;
}

void clsProcesadorTareas::ACTZKQ_RegistrarBorradoCarpetaEjecucion(const QString& p_strCarpetaPrograma)
{
    // The program folder is read-only once installed: the main program of
    // that folder keeps its tasks in its state folder, which its name
    // alone gives.
    Q_UNUSED(p_strCarpetaPrograma);
    const QString linea = QStringLiteral("DELETE_EMPTY_FOLDER|") + platform::programFolder();
    // A folder the page cannot name would be written as another path: such
    // a task is not written, as when the file cannot be opened.
    if (!platform::representable(linea)) return;
    platform::appendFileReplacing(strTareas(), platform::encode(linea) + "\r\n");
}

} // namespace shell
