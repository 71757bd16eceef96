/*
 * Composes the names and paths of the template library and unpacks a library archive into its
 * version folder. The naming procedures refuse a code or version that booNombreSeguro rejects by
 * returning an empty text, so callers must test for that before using a path.
 * booGestionarComprimidoBiblioteca builds the archive and folder paths and passes them to the
 * manager, while booDescomprimirArchivoBiblioteca extracts, decodes and copies, ending each stage
 * for the whole archive before the next begins. Messages are added to the caller's log collection
 * and not shown in a box.
 */
#include "printengine/B_DOCZKQ.h"

#include "common/BFG_FIC.h"
#include "common/clsB64.h"
#include "platform/FileWriting.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <exception>

namespace printengine::B_DOCZKQ {

// Both kinds of slash are refused on every platform, since names may come from another system.
// Only the whole names . and .. are refused, so a name such as A..B passes.
bool booNombreSeguro(const QString& p_strNombre)
{
    if (p_strNombre.isEmpty() || p_strNombre == QLatin1String(".") || p_strNombre == QLatin1String(".."))
        return false;
    for (const QChar c : p_strNombre)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) return false;
    return true;
}

namespace {
QString normal(const QString& t) { return t.trimmed().toUpper(); }
} // namespace

QString strNombreComprimidoBiblioteca(const QString& p_strCodigo, const QString& p_strVersion)
{
    const QString codigo = normal(p_strCodigo), version = normal(p_strVersion);
    // The test runs on the trimmed text, because trimming can turn blanks around two dots into the
    // bare parent folder name. Code ab1 with version 1.0 gives AB1_1.0.ZKL.
    if (!booNombreSeguro(codigo) || !booNombreSeguro(version)) return QString();
    return codigo + QLatin1Char('_') + version + QStringLiteral(".ZKL");
}

QString strCarpetaCodigoBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo)
{
    if (!booNombreSeguro(p_strCodigo.trimmed())) return QString();
    return BFG_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo);
}

QString strSubCarpetaFTPCodigo(const QString& p_strCodigo)
{
    const QString codigo = normal(p_strCodigo);
    return booNombreSeguro(codigo) ? codigo : QString();
}

QString strCarpetaVersionBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo,
                                    const QString& p_strVersion)
{
    const QString carpeta = strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo);
    if (carpeta.isEmpty() || !booNombreSeguro(p_strVersion.trimmed())) return QString();
    return BFG_FIC::strComponerRuta(carpeta, p_strVersion);
}

// The archive lies in the code's folder, beside the version folders and not inside one. Either
// part being refused makes the whole path empty.
QString strRutaComprimidoBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo,
                                    const QString& p_strVersion)
{
    const QString carpeta = strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo);
    const QString nombre = strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion);
    if (carpeta.isEmpty() || nombre.isEmpty()) return QString();
    return BFG_FIC::strComponerRuta(carpeta, nombre);
}

bool booPonerSiDistinto(const QString& p_strOrigen, const QString& p_strDestino)
{
    QFile fo(p_strOrigen);
    if (!fo.open(QIODevice::ReadOnly)) return false;
    // The source is held whole in memory, both for the comparison and for the write, so the cost
    // grows with the file.
    const QByteArray nuevo = fo.readAll();
    // A link at the name is no copy of ours, whatever it points to.
    QFile fd(p_strDestino);
    if (!QFileInfo(p_strDestino).isSymLink() && fd.exists() && fd.open(QIODevice::ReadOnly) && fd.readAll() == nuevo)
        return true;
    // The comparison may have left the target open, and Windows can refuse to replace a file that
    // is held open.
    fd.close();
    const QString carpeta = QFileInfo(p_strDestino).absolutePath();
    if (!platform::makeFolder(carpeta)) return false;
    return platform::writeFileReplacing(p_strDestino, nuevo);
}

bool booDescomprimirArchivoBiblioteca(iServicioFicheros& p_objServicio, const QString& p_strArchivo,
                                      const QString& p_strCarpetaDestino, ColeccionPtr& p_colErrores)
{
    const QString proc = QStringLiteral("booDescomprimirCarpeta");
    // Logs and gives false, so that a failing step can return its result directly. Where it is
    // called without return, it puts the precise cause in the log before the general message.
    auto error = [&](const QString& texto) {
        B_FUN_IMAGEN::AgregarLogError(texto, proc, p_colErrores, false);
        return false;
    };
    try {
        const QString carpeta = p_strCarpetaDestino.trimmed();
        if (carpeta.isEmpty() || !platform::makeFolder(carpeta)) return error(QStringLiteral("Error al descomprimir los archivos."));
        // Beside the version folder, so nothing half-unpacked is ever in it.
        QTemporaryDir aparte(QDir(carpeta).absolutePath() + QStringLiteral(".ZKL-XXXXXX"));
        // QTemporaryDir deletes its folder when it goes out of scope, so early returns and
        // exceptions remove the extracted and decoded files as well.
        if (!aparte.isValid()) return error(QStringLiteral("Error al descomprimir los archivos."));
        // A receives the members as they come out of the archive, still encoded; B receives the
        // decoded files under the same names.
        const QString extraidos = aparte.filePath(QStringLiteral("A"));
        const QString decodificados = aparte.filePath(QStringLiteral("B"));
        if (!QDir().mkpath(extraidos) || !QDir().mkpath(decodificados))
            return error(QStringLiteral("Error al descomprimir los archivos."));

        auto parametros = common::newColeccion();
        parametros->add(p_strArchivo, QStringLiteral("FIC_ZIP"));
        parametros->add(extraidos, QStringLiteral("CARPETA"));
        if (!p_objServicio.booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR_CARPETA"),
                                               parametros, p_colErrores))
            return error(QStringLiteral("Error al descomprimir los archivos."));

        const QDir dirExtraidos(extraidos);
        // Hidden and system files are listed too, otherwise such a member would be left out
        // without any message. The name order makes the copying order repeatable.
        const QStringList miembros = dirExtraidos.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        // The archive must be flat: a single subfolder fails the whole unpacking, before a member
        // is decoded.
        if (dirExtraidos.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size() > 0)
            return error(QStringLiteral("Error al obtener los archivos de ") + p_strArchivo);
        // This loop writes only to B, so one member that cannot be decoded stops the work while
        // the version folder still has its old files.
        for (const QString& m : miembros) {
            if (!booNombreSeguro(m)) return error(QStringLiteral("Error al obtener los archivos de ") + p_strArchivo);
            common::clsB64 b64;
            if (!b64.booInicializarModoPropio()) {
                error(QStringLiteral("Error al inicializar B64"));
                return error(QStringLiteral("Error al decodificar archivos."));
            }
            if (!b64.booDecodificarFichero(dirExtraidos.filePath(m), QDir(decodificados).filePath(m))) {
                error(QStringLiteral("Error al decodificar B64"));
                return error(QStringLiteral("Error al decodificar archivos."));
            }
        }
        // Every member decoded: put in place those whose content changed.
        for (const QString& m : miembros) {
            const QString origen = QDir(decodificados).filePath(m);
            const QString destino = QDir(carpeta).filePath(m);
            // A failure here can leave earlier members already replaced. Running the unpacking
            // again is cheap for those, as their bytes now match and they are not rewritten.
            if (!booPonerSiDistinto(origen, destino)) {
                error(QStringLiteral("Error al copiar '") + origen + QStringLiteral("' a '") + destino + QLatin1Char('\''));
                return error(QStringLiteral("Error al decodificar archivos."));
            }
        }
        return true;
    } catch (const std::exception& ex) {
        // The last argument marks the message as an exception caught at run time, which
        // AgregarLogError shows with a prefix.
        B_FUN_IMAGEN::AgregarLogError(QString::fromUtf8(ex.what()), proc, p_colErrores, true);
        return false;
    }
}

bool booGestionarComprimidoBiblioteca(bool p_booTransferencia, const QString& p_strBiblioteca,
                                      const QString& p_strCodigo, const QString& p_strVersion,
                                      ColeccionPtr& p_colLog, iDescompresorBiblioteca* p_objGestor)
{
    if (!p_booTransferencia) return true;
    const QString proc = QStringLiteral("booGestionarComprimidoBiblioteca");
    try {
        const QString archivo = strRutaComprimidoBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion);
        const QString carpeta = strCarpetaVersionBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion);
        // An empty path is the sign of a refused code or version, and the work must stop here
        // before the manager gets an empty folder name.
        if (archivo.isEmpty() || carpeta.isEmpty()) {
            B_FUN_IMAGEN::AgregarLogError(QStringLiteral("Código o versión no válidos para la biblioteca: '")
                                              + p_strCodigo + QStringLiteral("', '") + p_strVersion
                                              + QStringLiteral("'."),
                                          proc, p_colLog, false);
            return false;
        }
        // Without a manager there is nobody to unpack the archive, so a requested transfer counts
        // as failed.
        if (!p_objGestor) return false;
        return p_objGestor->booDescomprimirCarpeta(archivo, carpeta, p_colLog);
    } catch (const std::exception& ex) {
        B_FUN_IMAGEN::AgregarLogError(QString::fromUtf8(ex.what()), proc, p_colLog, true);
        return false;
    }
}

} // namespace printengine::B_DOCZKQ
