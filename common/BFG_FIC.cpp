/*
 * Handles files and folders through paths with "/" as separator: cutting and joining paths,
 * copying, comparing and deleting files, walking folder trees and loading delimited text into row
 * records. The internal helpers throw RunTimeError, and the public operations that use them catch
 * it and answer with a result, often after a box. Contents are written through a ReplacingFile,
 * whose commit has to be the last step for the target to change. Deletions first gather names into
 * a collection and then take them from its front, and the walks test for links so as not to follow
 * them.
 */
#include "common/BFG_FIC.h"

#include "common/BFG_COL.h"
#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace BFG_FIC {

namespace {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::trimBlanks;
namespace rterr = common::rterr;

const QChar kSep = QLatin1Char('/');
constexpr qint64 kBloque = 5000;

QString titulo(const QString& procedimiento)
{
    return strTituloModulo() + QLatin1Char(':') + procedimiento;
}

void cajaInformacion(const QString& texto, const QString& tituloCaja)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, tituloCaja);
}

QString descripcion(int numero)
{
    return common::runTimeErrorText(numero);
}

QString descripcionDe(const std::exception& e)
{
    if (auto rt = dynamic_cast<const RunTimeError*>(&e)) return rt->description();
    return common::runTimeErrorText(rterr::PathFileAccessError);
}

// The run-time error that a failed file operation stands for.
[[noreturn]] void fallo(const QFile& f)
{
    throw RunTimeError(f.error() == QFileDevice::PermissionsError ? rterr::PermissionDenied
                                                                   : rterr::PathFileAccessError);
}

[[noreturn]] void fallo(const platform::ReplacingFile& f)
{
    // The replacing file is asked about a refused permission before the error of QFile is looked
    // at. The cast then selects the overload for QFile; without it this function would call
    // itself.
    if (f.permissionDenied()) throw RunTimeError(rterr::PermissionDenied);
    fallo(static_cast<const QFile&>(f));
}

QByteArray nativo(const QString& ruta)
{
    return QFile::encodeName(ruta);
}

// The path without trailing separators (the root stays), so that a link
// named with a trailing "/" is looked at itself.
QString sinBarraFinal(const QString& ruta)
{
    QString r = ruta;
    while (r.size() > 1 && r.endsWith(kSep)) r.chop(1);
    return r;
}

bool esEnlace(const QString& ruta)
{
    // lstat looks at the link itself, so a link whose target is gone still answers true. A path
    // that cannot be examined at all counts as no link.
    const QString r = sinBarraFinal(ruta);
    struct stat st {};
    return !r.isEmpty() && ::lstat(nativo(r).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The read-only attribute: a file whose owner may not write it.
bool soloLectura(const QFileInfo& fi)
{
    // Only the owner's write bit is looked at, whoever runs the program, and a file that does not
    // exist is not read-only.
    return fi.exists() && !(fi.permissions() & QFileDevice::WriteOwner);
}

// Deletes a file as it is, without unprotecting it first.
void borrarTalCual(const QString& ruta)
{
    const QFileInfo fi(ruta);
    // exists() follows links and answers false for one whose target is gone; the second test keeps
    // such a link from being taken for a missing file.
    if (!fi.exists() && !fi.isSymLink()) throw RunTimeError(rterr::FileNotFound);
    if (fi.isDir() && !fi.isSymLink()) throw RunTimeError(rterr::PathFileAccessError);
    // The system lets a read-only file be unlinked when its folder is writable, so the refusal
    // that the attribute stands for has to be made here.
    if (!fi.isSymLink() && soloLectura(fi)) throw RunTimeError(rterr::PermissionDenied);
    if (::unlink(nativo(ruta).constData()) != 0)
        throw RunTimeError(errno == EACCES || errno == EPERM ? rterr::PermissionDenied : rterr::PathFileAccessError);
}

// The Windows wildcard rules: "*" any run, "?" one character, a final
// ".*" also matching a name without a dot; without regard to case.
QRegularExpression patronComodin(const QString& patron)
{
    QString cuerpo = patron;
    bool extensionOpcional = false;
    // The ending is cut off and put back as an optional group: "*.*" matches LEEME as well as
    // A.TXT, and "carta.*" matches both carta and CARTA.DOC, but not cartas.doc.
    if (cuerpo.endsWith(QLatin1String(".*"))) {
        cuerpo.chop(2);
        extensionOpcional = true;
    }
    QString rx;
    for (QChar c : cuerpo) {
        if (c == QLatin1Char('*')) rx += QLatin1String(".*");
        else if (c == QLatin1Char('?')) rx += QLatin1Char('.');
        else rx += QRegularExpression::escape(QString(c));
    }
    if (extensionOpcional) rx += QLatin1String("(\\..*)?");
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// The entries of a folder matching a pattern, in name order; folders or
// files, never hidden or system entries. A folder that does not exist has
// no entries; one that cannot be read is a failure.
QStringList listar(const QString& carpeta, const QString& patron, bool carpetas)
{
    const QString dir = carpeta.isEmpty() ? QStringLiteral(".") : carpeta;
    const QFileInfo di(dir);
    if (!di.isDir()) return {};
    // QDir gives an empty list for a folder that it cannot read, so a trial opening is what tells
    // such a folder from an empty one.
    if (DIR* d = ::opendir(nativo(dir).constData())) {
        ::closedir(d);
    } else {
        throw RunTimeError(errno == EACCES ? rterr::PermissionDenied : rterr::PathFileAccessError);
    }
    // Links to folders are listed among the folders, since the filter does not leave links out; a
    // caller that goes down the tree has to test each name with esEnlace.
    const QDir::Filters filtros = carpetas ? (QDir::Dirs | QDir::NoDotAndDotDot) : QDir::Files;
    const QRegularExpression rx = patronComodin(patron);
    QStringList nombres;
    for (const QFileInfo& e : QDir(dir).entryInfoList(filtros, QDir::Name | QDir::IgnoreCase)) {
        if (rx.match(e.fileName()).hasMatch()) nombres << e.fileName();
    }
    return nombres;
}

// Splits a listing path ("folder/pattern") into folder and pattern.
void separarPatron(const QString& ruta, QString& carpeta, QString& patron)
{
    const qsizetype p = ruta.lastIndexOf(kSep);
    if (p < 0) {
        carpeta.clear();
        patron = ruta;
    } else {
        carpeta = p == 0 ? QString(kSep) : ruta.left(p);
        patron = ruta.mid(p + 1);
    }
    if (patron.isEmpty()) patron = QStringLiteral("*.*");
}

// The hourglass while a phase of a long file operation runs.
class CursorEspera {
public:
    // Without a graphical application there is no cursor to change; m_activo remembers this, so
    // that the destructor undoes only what was done.
    CursorEspera()
        : m_activo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_activo) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera()
    {
        if (m_activo) QGuiApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool m_activo;
};

// Creates a new empty file "<3 prefix chars><hex>.TMP" in the folder.
QString crearFicheroUnico(const QString& carpeta, const QString& prefijo)
{
    const QString base = prefijo.left(3);
    // The start is a random number from 1 to 0xFFFF, as the upper bound is excluded. The step
    // leads from 0xFFFF back to 1 and never gives 0, so the 0xFFFF attempts try each number
    // exactly once.
    quint32 n = QRandomGenerator::global()->bounded(1u, 0x10000u);
    for (int intento = 0; intento < 0xFFFF; ++intento, n = n % 0xFFFF + 1) {
        const QString ruta = platform::joinPath(carpeta, base + QString::number(n, 16).toUpper() + QStringLiteral(".TMP"));
        QFile f(ruta);
        // NewOnly makes testing and creating a single step: a file that appears at this name in
        // the meantime makes the opening fail and is not emptied.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            f.close();
            return ruta;
        }
        // When nothing stands at the name, the folder itself is the obstacle and another number
        // would not help. A name that is taken, even by a link without a target, leads on to the
        // next number.
        if (!QFileInfo(ruta).exists() && !esEnlace(ruta)) fallo(f);
    }
    throw RunTimeError(rterr::PathFileAccessError);
}

QString conBarraFinal(const QString& carpeta)
{
    return carpeta.endsWith(kSep) ? carpeta : carpeta + kSep;
}

QString textoDe(const QVariant& v)
{
    return v.toString();
}

// Hands over n bytes' worth of reads in turn, kBloque at a time and the rest
// last; stops at the first piece that answers false.
template <typename Pieza>
bool porBloques(qint64 n, Pieza pieza)
{
    // For 12000 bytes the pieces are 5000, 5000 and 2000. With n at 0 no piece is asked for and
    // the answer is true, so two empty files compare as equal.
    for (qint64 hecho = 0; hecho < n; hecho += kBloque)
        if (!pieza(std::min(kBloque, n - hecho))) return false;
    return true;
}

} // namespace

QString strTituloModulo()
{
    return QStringLiteral("Funciones generales de ficheros");
}

// --- Paths ------------------------------------------------------------------

QString strComponerRuta(const QString& strCarpeta, const QString& strFichero)
{
    QString carpeta = trimBlanks(strCarpeta);
    QString fichero = trimBlanks(strFichero);
    if (carpeta.isEmpty()) return fichero;
    if (!carpeta.endsWith(kSep)) carpeta += kSep;
    // One leading separator of the name is dropped, so "/a" and "/b" give "/a/b". With an empty
    // folder this point is not reached and the name keeps its separator.
    if (fichero.startsWith(kSep)) fichero = trimBlanks(fichero.mid(1));
    return carpeta + fichero;
}

QString strExtraerRuta(const QString& strRuta, bool booSinBarras)
{
    const QString ruta = trimBlanks(strRuta);
    const qsizetype p = ruta.lastIndexOf(kSep);
    // The separator stays at the end, so "/a/b.txt" gives "/a/", or "/a" with booSinBarras. A path
    // without any separator gives an empty text, not the current folder.
    QString resultado = p < 0 ? QString() : trimBlanks(ruta.left(p + 1));
    if (booSinBarras) resultado = strNormalizarNombreCarpeta(resultado);
    return resultado;
}

QString strExtraerNombre(const QString& strRuta)
{
    const QString ruta = trimBlanks(strRuta);
    const qsizetype p = ruta.lastIndexOf(kSep);
    if (p < 0) return ruta;
    if (p == ruta.size() - 1) return QString();
    return trimBlanks(ruta.mid(p + 1));
}

QString strExtraerExtension(const QString& strRuta)
{
    const QString nombre = strExtraerNombre(trimBlanks(strRuta));
    const qsizetype p = nombre.lastIndexOf(QLatin1Char('.'));
    if (p < 0 || p == nombre.size() - 1) return QString();
    return nombre.mid(p + 1);
}

QString strExtraerNombreSinExtension(const QString& strRuta)
{
    const QString nombre = strExtraerNombre(trimBlanks(strRuta));
    const qsizetype p = nombre.lastIndexOf(QLatin1Char('.'));
    if (p < 0) return nombre;
    if (p == 0) return QString();
    return trimBlanks(nombre.left(p));
}

QString strCambiarExtension(const QString& strRuta, const QString& strExtension)
{
    const QString ruta = trimBlanks(strRuta);
    // The dot is added here, so the extension is passed without one: "/a/datos.txt" with "bak"
    // gives "/a/datos.bak", while ".bak" would give "/a/datos..bak".
    return strComponerRuta(strExtraerRuta(ruta, false),
                           strExtraerNombreSinExtension(ruta) + QLatin1Char('.') + trimBlanks(strExtension));
}

QString strNormalizarNombreCarpeta(const QString& strTexto)
{
    // The last separator is overwritten with a blank, which the trim then removes. Only one goes:
    // "a/" gives "a" and "a//" gives "a/", while a lone "/" gives an empty text.
    QString texto = strTexto;
    // A leading "/" is the root of an absolute path here, so only the
    // trailing separator goes.
    if (texto.size() > 1 && texto.endsWith(kSep)) texto[texto.size() - 1] = QLatin1Char(' ');
    else if (texto == QString(kSep)) texto.clear();
    return trimBlanks(texto);
}

QString strCarpetaNivelAnterior(const QString& strRuta)
{
    QString ruta = strRuta;
    // Removes all trailing separators before looking for the parent: "/a/b//" becomes "/a/b" and
    // gives "/a". The root has nothing left after this and gives an empty text.
    for (;;) {
        if (ruta.isEmpty()) return QString();
        if (!ruta.endsWith(kSep)) break;
        ruta[ruta.size() - 1] = QLatin1Char(' ');
        ruta = trimBlanks(ruta);
    }
    const qsizetype p = ruta.lastIndexOf(kSep);
    if (p < 0) return QString();
    if (p == 0) return QString(kSep);  // a folder right below the root
    return ruta.left(p);
}

QString strAbreviarRuta(const QString& strRuta, int32_t lngAncho)
{
    if (strRuta.isEmpty() || lngAncho < 0) return QString();
    const qsizetype ancho = lngAncho;
    const qsizetype primera = strRuta.indexOf(kSep);
    const qsizetype ultima = strRuta.lastIndexOf(kSep);
    const QString inicio = primera < 0 ? strRuta : strRuta.left(primera);
    const QString fin = ultima < 0 ? strRuta : strRuta.mid(ultima + 1);
    const qsizetype prefijo = inicio.size() + 4;
    // A file name that is too wide even by itself is replaced by "#" signs, one for each character
    // of the width.
    if (fin.size() > ancho) return QString(ancho, QLatin1Char('#'));
    if (strRuta.size() < ancho) return strRuta;
    if (prefijo + fin.size() > ancho) return fin;
    // The prefix is the text before the first separator plus the four characters of "/...", and
    // the rest of the width is filled from the end of the path. "/home/ana/datos/carta.txt" in a
    // width of 20 has a prefix of 4 and keeps its last 16 characters: "/.../datos/carta.txt".
    return inicio + QStringLiteral("/...") + strRuta.right(ancho - prefijo);
}

// --- The system's folders ---------------------------------------------------
// Each is given whole, however long: a folder cut to a buffer's length would
// name another one.

QString strDirectorioWindows()
{
    return trimBlanks(platform::windowsFolder());
}

QString strDirectorioSystem()
{
    return trimBlanks(platform::joinPath(platform::windowsFolder(), QStringLiteral("system")));
}

QString strDirectorioTemporal()
{
    return trimBlanks(conBarraFinal(platform::tempFolder()));
}

QString strNombreCorto(const QString& strRutaLarga)
{
    // No shorter form is worked out: an existing path is given back as its own short name, and one
    // that does not exist gives an empty text.
    if (strRutaLarga.isEmpty() || !QFileInfo::exists(strRutaLarga)) return QString();
    return trimBlanks(strRutaLarga);
}

QString strFicheroZKQ_INI()
{
    return strComponerRuta(strDirectorioWindows(), QStringLiteral("ZKQ.INI"));
}

// --- Temporary files ----------------------------------------------------------

QString strCrearArchivoTemporal(const QString& strPrefijo)
{
    QString prefijo = trimBlanks(strPrefijo).toUpper();
    if (prefijo.isEmpty()) prefijo = QStringLiteral("_$$");
    QString motivo;
    const QString ruta = platform::createTemporaryFile(prefijo, &motivo);
    if (ruta.isEmpty()) {
        // No title of its own: the program's title shows. A folder others
        // may tamper with is named with the reason; any other failure is
        // the access error it always was.
        const bool insegura = QFileInfo(platform::tempFolder()).isDir()
                              && !platform::temporaryFolderProblem(platform::tempFolder()).isEmpty();
        platform::msgBox(insegura ? motivo : descripcion(rterr::PathFileAccessError), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
    }
    return ruta;
}

namespace detail {
QString crearArchivoTemporal(const QString& carpeta, const QString& prefijo)
{
    try {
        return crearFicheroUnico(carpeta, prefijo);
    } catch (...) {
        return QString();
    }
}
} // namespace detail

// --- Single files and folders -------------------------------------------------

bool booExisteFichero(const QString& strRuta)
{
    const QString ruta = trimBlanks(strRuta);
    // isFile follows links, so a link to a file counts as a file, while a folder or a link without
    // a target does not.
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

bool booExisteCarpeta(const QString& strRuta)
{
    return !strRuta.isEmpty() && QFileInfo(strRuta).isDir();
}

bool booDesprotegerFichero(const QString& strRuta)
{
    if (strRuta.isEmpty()) return false;
    // A link has no permissions of its own; what it points to is not ours
    // to change.
    if (esEnlace(strRuta)) return true;
    const QFileInfo fi(strRuta);
    if (!fi.exists()) return false;
    return QFile::setPermissions(strRuta, fi.permissions() | QFileDevice::WriteOwner);
}

bool booBorrarFichero(const QString& strRuta)
{
    const QString ruta = trimBlanks(strRuta);
    // An empty path counts as deleted and gives true, whereas a missing file gives false, because
    // borrarTalCual raises an error for it. The result of unprotecting is ignored, as
    // borrarTalCual looks at the attribute again.
    if (ruta.isEmpty()) return true;
    booDesprotegerFichero(ruta);
    try {
        borrarTalCual(ruta);
        return true;
    } catch (...) {
        return false;
    }
}

bool booCopiarFichero(const QString& strOrigen, const QString& strDestino)
{
    try {
        const QFileInfo origen(strOrigen);
        if (strOrigen.isEmpty() || !origen.exists()) throw RunTimeError(rterr::FileNotFound);
        if (origen.isDir()) throw RunTimeError(rterr::PathFileAccessError);
        const QFileInfo destino(strDestino);
        if (strDestino.isEmpty() || destino.isDir()) throw RunTimeError(rterr::PathFileAccessError);
        // Copying a file onto itself would empty it.
        if (destino.exists() && origen.canonicalFilePath() == destino.canonicalFilePath())
            throw RunTimeError(rterr::PermissionDenied);
        // Renaming a new file over the target needs write permission on the folder only, so a
        // read-only target would be replaced as well if it were not refused here.
        if (!destino.isSymLink() && soloLectura(destino)) throw RunTimeError(rterr::PermissionDenied);

        QFile in(strOrigen);
        if (!in.open(QIODevice::ReadOnly)) fallo(in);
        // A new file beside the target, renamed over it: whatever stands at
        // the target's name (a link planted there) is replaced, never
        // written through.
        platform::ReplacingFile out(strDestino);
        if (!out.open(QIODevice::WriteOnly)) fallo(out);
        for (;;) {
            const QByteArray bloque = in.read(1 << 16);
            if (bloque.isEmpty()) {
                if (in.error() != QFileDevice::NoError) fallo(in);
                break;
            }
            if (out.write(bloque) != bloque.size()) fallo(out);
        }
        // The target changes only here. A failure while reading or writing throws before this
        // line, and the file that stood at the name keeps its contents.
        if (!out.commit()) fallo(out);
        return true;
    } catch (const std::exception& e) {
        cajaInformacion(QStringLiteral("Origen: ") + strOrigen + QStringLiteral("\r\nDestino: ") + strDestino
                            + QStringLiteral("\r\nError: ") + descripcionDe(e),
                        titulo(QStringLiteral("booCopiarFichero")));
        return false;
    }
}

// mkdir makes one level only: a missing parent folder gives false, and so does a folder that
// already exists. booCrearCarpetaExtendida is the one to call when that should count as success.
bool booCrearCarpeta(const QString& strRuta)
{
    // Made closed, then given what the programs give what they make there,
    // whatever the umask.
    if (strRuta.isEmpty() || ::mkdir(nativo(strRuta).constData(), 0700) != 0) return false;
    platform::giveMadeMode(sinBarraFinal(strRuta));
    return true;
}

bool booEliminarCarpeta(const QString& strRuta)
{
    return !strRuta.isEmpty() && ::rmdir(nativo(strRuta).constData()) == 0;
}

void CrearCarpeta(const QString& strRuta)
{
    booCrearCarpeta(strRuta);
}

void EliminarCarpeta(const QString& strRuta)
{
    booEliminarCarpeta(strRuta);
}

// --- Listings ------------------------------------------------------------------

bool booObtenerListaArchivos(const QString& strCarpeta, const QString& strPatron, Coleccion& colFicheros,
                             bool booRecursivo, int32_t lngMaximo, bool booVaciar)
{
    bool ok = true;
    const QString patron = trimBlanks(strPatron).isEmpty() ? QStringLiteral("*.*") : strPatron;
    // A recursive call empties nothing, whatever booVaciar says: the calls for the subfolders
    // share colFicheros, and emptying it would lose the names gathered before.
    if (!booRecursivo && booVaciar) BFG_COL::VaciarColeccion(colFicheros);

    if (booRecursivo) {
        Coleccion carpetas;
        if (booObtenerListaCarpetas(strCarpeta, carpetas, 0)) {
            while (carpetas.count() > 0) {
                const QString sub = strComponerRuta(strCarpeta, textoDe(carpetas[1]));
                carpetas.remove(1);
                // A linked folder may lead back up the tree: it is not walked.
                if (esEnlace(sub)) continue;
                if (!booObtenerListaArchivos(sub, patron, colFicheros, true, lngMaximo, booVaciar)) ok = false;
            }
        }
    }

    try {
        QString carpeta, mascara;
        separarPatron(strComponerRuta(strCarpeta, patron), carpeta, mascara);
        for (const QString& nombre : listar(carpeta, mascara, false)) {
            // A recursive listing stores each name with its folder, which has grown on the way
            // down: "/a" with a subfolder b gives "/a/b/x.txt". A flat listing stores bare names,
            // and its callers compose the path themselves.
            colFicheros.add(booRecursivo ? strComponerRuta(strCarpeta, nombre) : nombre);
            if (lngMaximo > 0 && colFicheros.count() == lngMaximo) break;
        }
    } catch (const std::exception& e) {
        cajaInformacion(descripcionDe(e), titulo(QStringLiteral("Obtener lista archivos")));
        ok = false;
    }
    return ok;
}

bool booObtenerListaCarpetas(const QString& strCarpeta, Coleccion& colCarpetas, int32_t lngMaximo)
{
    BFG_COL::VaciarColeccion(colCarpetas);
    try {
        QString carpeta, mascara;
        separarPatron(strComponerRuta(strCarpeta, QStringLiteral("*.*")), carpeta, mascara);
        for (const QString& nombre : listar(carpeta, mascara, true)) {
            colCarpetas.add(nombre);
            if (lngMaximo > 0 && colCarpetas.count() >= lngMaximo) break;
        }
        return true;
    } catch (const std::exception& e) {
        cajaInformacion(descripcionDe(e), titulo(QStringLiteral("Obtener lista carpetas")));
        return false;
    }
}

bool booCarpetaVacia(const QString& strCarpeta)
{
    Coleccion ficheros;
    // One entry is enough to decide, hence the limit of 1. A folder whose listing fails is not
    // reported as empty, while one that does not exist has no entries and is.
    if (!booObtenerListaArchivos(strCarpeta, QStringLiteral("*.*"), ficheros, false, 1, true) || ficheros.count() > 0)
        return false;
    Coleccion carpetas;
    if (!booObtenerListaCarpetas(strCarpeta, carpetas, 1) || carpetas.count() > 0) return false;
    return true;
}

// --- Folder trees and block file operations ----------------------------------

bool booCrearCarpetaExtendida(const QString& strRuta, QString* pstrMotivo)
{
    if (strRuta.isEmpty()) return true;
    // A link at the folder's own name is refused: what the caller then
    // writes into the folder would land wherever the link points.
    return platform::makeFolder(strRuta, platform::LinkAtFolder::Refuse, pstrMotivo);
}

bool booEliminarCarpetaRecursiva(const QString& strCarpeta, bool booBorrarFicheros)
{
    const QString tituloCaja = QStringLiteral("Eliminar Carpeta (Recursivamente)");
    // An empty path would stand for the current folder.
    if (trimBlanks(strCarpeta).isEmpty()) {
        cajaInformacion(QStringLiteral("No se ha indicado la carpeta que se debe eliminar"), tituloCaja);
        return false;
    }
    // A link in place of the folder is removed itself; what it points to is
    // outside the tree.
    if (esEnlace(strCarpeta)) {
        // The trailing separator has to go first, because with it the system would resolve the
        // link and look for a folder behind it.
        if (::unlink(nativo(sinBarraFinal(strCarpeta)).constData()) == 0) return true;
        common::msgBoxUntitled(QStringLiteral("No se pudo borrar la carpeta '") + strCarpeta + QLatin1Char('\''),
                               platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }

    // The order is fixed by rmdir, which removes only an empty folder: subfolders first, then
    // files, then the folder itself. The first failure sets error and the later phases are passed
    // over; what was deleted before stays deleted.
    bool error = false;
    {
        CursorEspera cursor;
        Coleccion carpetas;
        if (!booObtenerListaCarpetas(strCarpeta, carpetas, 0)) {
            error = true;
        } else {
            while (carpetas.count() > 0) {
                const QString sub = strComponerRuta(strCarpeta, textoDe(carpetas[1]));
                carpetas.remove(1);
                // Files in the subfolders are deleted whatever booBorrarFicheros says. When it is
                // false it spares only those directly in strCarpeta, and if there are any, the
                // final removal of the folder fails.
                if (!booEliminarCarpetaRecursiva(sub, true)) {
                    error = true;
                    break;
                }
            }
        }
    }
    if (!error && booBorrarFicheros) {
        CursorEspera cursor;
        Coleccion ficheros;
        if (!booObtenerListaArchivos(strCarpeta, QStringLiteral("*.*"), ficheros, false, 0, true)) {
            error = true;
        } else {
            while (ficheros.count() > 0) {
                const QString fichero = strComponerRuta(strCarpeta, textoDe(ficheros[1]));
                ficheros.remove(1);
                if (!booBorrarFichero(fichero)) {
                    common::msgBoxUntitled(QStringLiteral("No se pudo borrar el fichero '") + fichero + QLatin1Char('\''),
                                           platform::MsgButtons::Ok, platform::MsgIcon::Critical);
                    error = true;
                    break;
                }
            }
        }
    }
    if (!error) {
        CursorEspera cursor;
        if (!booEliminarCarpeta(strCarpeta)) {
            common::msgBoxUntitled(QStringLiteral("No se pudo borrar la carpeta '") + strCarpeta + QLatin1Char('\''),
                                   platform::MsgButtons::Ok, platform::MsgIcon::Critical);
            error = true;
        }
    }
    return !error;
}

void VaciarCarpeta(const QString& strCarpeta)
{
    const QString tituloCaja = QStringLiteral("Vaciar Carpeta");
    // An empty path would stand for the current folder.
    if (trimBlanks(strCarpeta).isEmpty()) {
        cajaInformacion(QStringLiteral("No se ha indicado la carpeta que se debe vaciar"), tituloCaja);
        return;
    }
    // A link at the folder's name is the program's own name taken over: the
    // link goes (never what it points to) and a real folder takes its place.
    if (esEnlace(strCarpeta) && !platform::makeFolder(strCarpeta, platform::LinkAtFolder::Replace)) {
        cajaInformacion(descripcion(rterr::PathFileAccessError), tituloCaja);
        return;
    }
    // The new files of writers left unfinished are the program's own, hidden
    // as they are.
    for (const QString& n : QDir(strCarpeta).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (platform::isReplacingTemporary(n)) ::unlink(nativo(strComponerRuta(strCarpeta, n)).constData());
    Coleccion ficheros;
    if (!booObtenerListaArchivos(strCarpeta, QStringLiteral("*.*"), ficheros, false, 0, true)) return;
    while (ficheros.count() > 0) {
        const QString fichero = strComponerRuta(strCarpeta, textoDe(ficheros[1]));
        ficheros.remove(1);
        try {
            // Unlike booBorrarFichero this does not unprotect the file first, so a read-only file
            // ends the emptying with a box. Files after it stay in place, and subfolders are not
            // touched at all.
            borrarTalCual(fichero);
        } catch (const std::exception& e) {
            cajaInformacion(descripcionDe(e), tituloCaja);
            return;
        }
    }
}

bool booAgregarFichero(const QString& strDestino, const QString& strOrigen)
{
    const QString tituloCaja = QStringLiteral("booAgregarFichero");
    try {
        // A missing source is an error, not an empty file to be made.
        if (strOrigen.isEmpty() || !QFileInfo(strOrigen).isFile()) throw RunTimeError(rterr::FileNotFound);
        QFile origen(strOrigen);
        if (!origen.open(QIODevice::ReadOnly)) fallo(origen);
        platform::ReplacingFile destino(strDestino);
        if (!destino.open(QIODevice::WriteOnly | QIODevice::Append)) fallo(destino);
        // The size is taken once, before the first write, so the loop has a fixed end. A source
        // that has become shorter meanwhile gives a short piece, which counts as a failure.
        porBloques(origen.size(), [&](qint64 tam) {
            const QByteArray bloque = origen.read(tam);
            if (bloque.size() != tam) fallo(origen);
            if (destino.write(bloque) != tam) fallo(destino);
            return true;
        });
        if (!destino.commit()) fallo(destino);
        return true;
    } catch (const std::exception& e) {
        cajaInformacion(descripcionDe(e), tituloCaja);
        return false;
    }
}

bool booExtraerCadenaFichero(const QString& strOrigen, const QString& strDestino, int32_t lngLongitud,
                             QString& strCabecera)
{
    const QString tituloCaja = QStringLiteral("booExtraerCadenaFichero");
    strCabecera.clear();
    // A plain copy replaces the target by itself.
    if (lngLongitud == 0) return booCopiarFichero(strOrigen, strDestino);
    try {
        if (lngLongitud < 0) throw RunTimeError(rterr::InvalidArgument);
        // The source is read before the target is touched, so a missing
        // source, or a target that is the source, loses nothing.
        const QFileInfo fo(strOrigen);
        if (strOrigen.isEmpty() || !fo.isFile()) throw RunTimeError(rterr::FileNotFound);
        const QFileInfo fd(strDestino);
        if (fd.exists() && fo.canonicalFilePath() == fd.canonicalFilePath())
            throw RunTimeError(rterr::PermissionDenied);
        QFile origen(strOrigen);
        if (!origen.open(QIODevice::ReadOnly)) fallo(origen);
        const qint64 n = origen.size();

        platform::ReplacingFile destino(strDestino);
        if (!destino.open(QIODevice::WriteOnly)) fallo(destino);
        // One pass is added for the remainder. With 25 bytes and a length of 10 there are three
        // passes of 10, 10 and 5; with 20 bytes the third has nothing to read and is skipped.
        const qint64 pasadas = n / lngLongitud + 1;
        const qint64 resto = n % lngLongitud;
        for (qint64 pasada = 1; pasada <= pasadas; ++pasada) {
            const qint64 tam = pasada < pasadas ? qint64(lngLongitud) : resto;
            if (tam == 0) continue;
            const QByteArray bloque = origen.read(tam);
            if (bloque.size() != tam) fallo(origen);
            // Only a complete first piece is the header and stays out of the target. A file of 4
            // bytes with a length of 10 has a single pass of 4, which is written, and strCabecera
            // stays empty.
            if (pasada == 1 && tam == lngLongitud) {
                strCabecera = platform::decode(bloque, platform::CodePage::Ansi1252);
                continue;
            }
            if (destino.write(bloque) != tam) fallo(destino);
        }
        if (!destino.commit()) fallo(destino);
        return true;
    } catch (const std::exception& e) {
        cajaInformacion(descripcionDe(e), tituloCaja);
        return false;
    }
}

bool booCompararFicheros(const QString& strFichero1, const QString& strFichero2, QString& strResultado,
                         QString& strMotivo)
{
    strResultado = QStringLiteral("Iguales");
    strMotivo.clear();
    for (const QString* f : {&strFichero1, &strFichero2}) {
        if (!booExisteFichero(*f)) {
            strResultado = QStringLiteral("Error");
            strMotivo = QStringLiteral("No se encuentra ") + *f;
            return false;
        }
    }
    try {
        QFile a(trimBlanks(strFichero1));
        QFile b(trimBlanks(strFichero2));
        // Comparing the sizes first spares reading files that must differ, and it lets the loop
        // below ask both files for pieces of the same length.
        if (a.size() != b.size()) {
            strResultado = QStringLiteral("Diferentes");
            strMotivo = QStringLiteral("Tamaño diferente");
            return false;
        }
        if (!a.open(QIODevice::ReadOnly)) fallo(a);
        if (!b.open(QIODevice::ReadOnly)) fallo(b);
        const bool iguales = porBloques(a.size(), [&](qint64 tam) {
            const QByteArray ba = a.read(tam);
            if (ba.size() != tam) fallo(a);
            const QByteArray bb = b.read(tam);
            if (bb.size() != tam) fallo(b);
            return ba == bb;
        });
        if (!iguales) {
            strResultado = QStringLiteral("Diferentes");
            strMotivo = QStringLiteral("Contenido diferente");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        strMotivo = descripcionDe(e);
        strResultado = QStringLiteral("Error");
        cajaInformacion(strMotivo, QStringLiteral("Comparar Ficheros"));
        return false;
    }
}

// --- Delimited text files -------------------------------------------------------

void IndexarValores(Coleccion& colFila, const Coleccion& colCabecera, Coleccion& colErrores)
{
    // The count is taken before the loop because colFila grows in it: each value is added again at
    // the end under its column name, and then the n originals are removed from the front. Values 7
    // and Ana under ID and NOMBRE grow to four items and end as two keyed ones.
    const int n = colFila.count();
    for (int i = 1; i <= n; ++i) {
        // Values beyond the last column of the header get no keyed copy, so they vanish when the
        // originals are removed.
        if (i > colCabecera.count()) break;
        // A column name that occurs twice in the header keeps its first value; the second is noted
        // in colErrores, which does not by itself stop the caller's loading.
        if (!colFila.add(colFila[i], textoDe(colCabecera[i])))
            colErrores.add(QStringLiteral("Error de ejecución: IndexarValores: ") + descripcion(rterr::DuplicateKey));
    }
    for (int i = 1; i <= n; ++i) colFila.remove(1);
}

ColeccionPtr colCargarFicheroGenerico(const QString& strFichero, const QString& strSeparador,
                                      const QString& strCampoGrupo, bool booCabecera, const QString& strCampoClave,
                                      bool booClaveNumerica, const QString& strCampoFiltro,
                                      const QString& strValorFiltro, Coleccion& colErrores)
{
    const QString procedimiento = QStringLiteral("colCargarFicheroGenerico");
    bool error = false;
    // Notes the error and sets the flag, which is tested at the top of the loop: the row in hand
    // may still go through its remaining steps, but no further line is read.
    auto anotar = [&](int numero) {
        colErrores.add(QStringLiteral("Error de ejecución: ") + procedimiento + QStringLiteral(": ") + descripcion(numero));
        error = true;
    };
    ColeccionPtr resultado = common::newColeccion();
    const bool usarClave = !strCampoClave.isEmpty();

    if (!booExisteFichero(strFichero)) {
        colErrores.add(procedimiento + QStringLiteral(": No se encuentra el archivo '") + strFichero + QStringLiteral("'."));
        error = true;
    }

    QStringList lineas;
    if (!error && !platform::readTextLines(trimBlanks(strFichero), lineas)) anotar(rterr::PathFileAccessError);

    Coleccion cabecera;
    bool hayCabecera = false;
    int columnas = 0;
    QString grupoAnterior;
    bool hayGrupo = false;
    const QString valorFiltro = trimBlanks(strValorFiltro.toUpper());

    for (const QString& linea : std::as_const(lineas)) {
        if (error) break;
        if (linea.isEmpty()) continue;

        ColeccionPtr fila = common::newColeccion();
        BFG_STR::DescomponerCadena(linea, strSeparador, *fila, 0, true, false);
        // Short rows are filled up with empty texts, so that each header column can be found in
        // them: under three columns a row of two values gets a third, empty one.
        if (booCabecera && hayCabecera)
            while (fila->count() < columnas) fila->add(QString());

        if (booCabecera && !hayCabecera) {
            for (const auto& e : *fila) cabecera.add(e.value, e.key);
            columnas = cabecera.count();
            hayCabecera = true;
            continue;
        }
        // This has to come before the filter, key and group steps, since with a header they find
        // their values by column name.
        if (booCabecera) IndexarValores(*fila, cabecera, colErrores);

        if (!strCampoFiltro.isEmpty()) {
            const QVariant* v = fila->find(strCampoFiltro);
            if (!v) anotar(rterr::InvalidArgument);
            else if (trimBlanks(textoDe(*v).toUpper()) != valorFiltro) continue;
        }

        QString claveFila;
        if (usarClave) {
            const QVariant* v = fila->find(strCampoClave);
            if (!v) {
                anotar(rterr::InvalidArgument);
            } else {
                QString valor = trimBlanks(textoDe(*v).toUpper());
                // With a numeric key a value that counts as 0, such as "000", gives the row no key
                // at all, so several such rows can stand side by side without a duplicate.
                if (booClaveNumerica && common::Val(valor) == 0) valor.clear();
                if (!valor.isEmpty()) claveFila = QStringLiteral("K_") + valor;
            }
        }

        const QVariant filaVariant = QVariant::fromValue(fila);
        if (strCampoGrupo.isEmpty()) {
            if (!resultado->add(filaVariant, claveFila)) anotar(rterr::DuplicateKey);
            continue;
        }

        // With a header strCampoGrupo is a column name; without one it is read as the number of
        // the column's position, so "2" means position 2.
        const QVariant* valorGrupo = booCabecera ? fila->find(strCampoGrupo)
                                                 : fila->findAt(int(common::Val(strCampoGrupo)));
        if (!valorGrupo) {
            anotar(booCabecera ? rterr::InvalidArgument : rterr::SubscriptOutOfRange);
            continue;
        }
        const QString claveGrupo = QStringLiteral("K_") + trimBlanks(textoDe(*valorGrupo).toUpper());
        // Only the previous group is remembered, so the rows must come sorted by group: A, A, B
        // gives two groups, while A, B, A ends in a duplicate key error.
        if (!hayGrupo || claveGrupo != grupoAnterior) {
            // A group that comes back after another one is refused here.
            if (!resultado->add(QVariant::fromValue(common::newColeccion()), claveGrupo)) anotar(rterr::DuplicateKey);
            grupoAnterior = claveGrupo;
            hayGrupo = true;
        }
        const QVariant* grupo = resultado->find(claveGrupo);
        // The variant holds a pointer to the group's collection, so the row is added to the group
        // inside resultado and not to a copy.
        const ColeccionPtr filas = grupo ? grupo->value<ColeccionPtr>() : ColeccionPtr();
        // Within groups a row key has to be unique only in its own group; the same key may appear
        // again in another one.
        if (!filas || !filas->add(filaVariant, claveFila)) anotar(rterr::DuplicateKey);
    }

    // A single error set through the flag gives null, even when rows had been added by then; a
    // file without rows or errors gives an empty collection.
    return error ? ColeccionPtr() : resultado;
}

} // namespace BFG_FIC
