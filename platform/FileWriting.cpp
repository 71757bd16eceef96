#include "platform/FileWriting.h"
#include "platform/TextLanguage.h"

#include "platform/DescriptionLock.h"
#include "platform/FileModes.h"
#include "platform/FolderSet.h"
#include "platform/StopPoint.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A descriptor closed when it goes out of scope.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            reset();
            fd = o.fd;
            o.fd = -1;
        }
        return *this;
    }
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int release()
    {
        const int f = fd;
        fd = -1;
        return f;
    }
};

// A folder on the way is only passed (search permission is enough: a
// folder of mode 0711 may be passed but not listed); one that is emptied or
// listed is read.
constexpr int kPassFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kListFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

QString systemError(int code)
{
    return systemErrorText(code);
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

FolderSet& namedFolders()
{
    static FolderSet folders;
    return folders;
}

bool isLinkAt(int dir, const QByteArray& name)
{
    struct stat st {};
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// The folder of an absolute path, opened without following a link at its
// last component (intermediate links, such as a system folder that is one,
// are followed), unless it is a folder the user named.
Fd openParent(const QString& absolute, QString* why)
{
    const QString parent = QFileInfo(absolute).path();
    const int follow = isFolderNamedByUser(parent) ? 0 : O_NOFOLLOW;
    Fd fd(::open(QFile::encodeName(parent).constData(), kPassFlags | follow));
    if (fd.fd < 0 && why) {
        const int e = errno;
        *why = (e == ELOOP || e == ENOTDIR) && QFileInfo(parent).isSymLink()
                   ? textIn(QStringLiteral("la carpeta '%1' es un enlace"), QStringLiteral("'%1' karpeta esteka bat da")).arg(parent)
                   : textIn(QStringLiteral("no se puede abrir la carpeta '%1': %2"), QStringLiteral("ezin da '%1' karpeta ireki: %2")).arg(parent, systemError(e));
    }
    return fd;
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t w = ::write(fd, data, size_t(size));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        size -= w;
    }
    return true;
}

// Copies the regular file at the name (never through a link) into out;
// false only when reading or writing failed.
bool copyExisting(int dir, const QByteArray& name, int out, bool* linked)
{
    Fd in(::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0) {
        if (errno == ELOOP || isLinkAt(dir, name)) *linked = true;
        return true;
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeAll(out, buffer, got)) return false;
    }
}

// The unfinished files' names: only ever made here, so a user's own file
// of a like name is never taken for one.
const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\.zkq-[0-9a-f]{16}\\.tmp$"));
    return re;
}

// Whether the name still stands for the open file.
bool sameFileAt(int dir, const QByteArray& name, int fd)
{
    struct stat atName {}, open {};
    return ::fstatat(dir, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
           && atName.st_dev == open.st_dev && atName.st_ino == open.st_ino;
}

// Makes a folder in an open folder with the mode the programs give what they
// make there (or, on the way to a folder kept private, the user's alone);
// false with errno set when it could not, EEXIST when something stands there.
bool makeFolderAt(int parent, const QByteArray& name, const QString& path, bool forPrivate)
{
    // Made closed and opened up after: never, not for a moment, more than
    // its mode allows whatever the umask.
    if (::mkdirat(parent, name.constData(), 0700) != 0) return false;
    Fd made(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.fd < 0) return true;
    MadeMode mode = madeModeIn(QFileInfo(path).path());
    mode.privateToUser = mode.privateToUser || (forPrivate && !mode.shared);
    applyMadeMode(made.fd, mode);
    return true;
}

// Opens (making it when missing) the folder at an absolute path. Existing
// folders on the way are entered as they are; the folders made here and the
// final name are entered without following a link.
Fd openFolder(const QString& absolute, LinkAtFolder atName, QString* why, bool listing = false)
{
    const auto failed = [&](const QString& text) {
        if (why) *why = text;
        return Fd();
    };
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    Fd current(::open("/", kPassFlags));
    if (current.fd < 0) return failed(systemError(errno));
    bool making = false;
    QString sofar;
    // The folders made on the way to one kept private are the user's alone
    // too (the state folder's parents where the program makes them).
    const bool forPrivate = isKeptPrivate(absolute);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const QByteArray name = QFile::encodeName(parts.at(i));
        sofar += QLatin1Char('/') + parts.at(i);
        const bool named = last && atName == LinkAtFolder::Refuse && isFolderNamedByUser(sofar);
        const int follow = (making || (last && !named)) ? O_NOFOLLOW : 0;
        const int flags = (last && listing) ? kListFlags : kPassFlags;
        Fd next(::openat(current.fd, name.constData(), flags | follow));
        if (next.fd < 0 && errno == ENOENT) {
            if (!makeFolderAt(current.fd, name, sofar, forPrivate) && errno != EEXIST)
                return failed(textIn(QStringLiteral("no se puede crear la carpeta '%1': %2"), QStringLiteral("ezin da '%1' karpeta sortu: %2")).arg(sofar, systemError(errno)));
            making = true;
            next = Fd(::openat(current.fd, name.constData(), flags | O_NOFOLLOW));
        }
        if (next.fd < 0 && follow && isLinkAt(current.fd, name)) {
            if (!last || atName == LinkAtFolder::Refuse)
                return failed(textIn(QStringLiteral("'%1' es un enlace"), QStringLiteral("'%1' esteka bat da")).arg(sofar));
            // The program's own folder name: the link goes, never its target.
            if (::unlinkat(current.fd, name.constData(), 0) != 0
                || (!makeFolderAt(current.fd, name, sofar, forPrivate) && errno != EEXIST))
                return failed(textIn(QStringLiteral("no se puede sustituir el enlace '%1': %2"), QStringLiteral("ezin da '%1' esteka ordeztu: %2")).arg(sofar, systemError(errno)));
            next = Fd(::openat(current.fd, name.constData(), flags | O_NOFOLLOW));
        }
        if (next.fd < 0)
            return failed(textIn(QStringLiteral("no se puede abrir la carpeta '%1': %2"), QStringLiteral("ezin da '%1' karpeta ireki: %2")).arg(sofar, systemError(errno)));
        current = std::move(next);
    }
    return current;
}

// Removes every entry of an open folder, entering sub-folders without
// following links.
bool emptyAt(int dir, QString* why)
{
    Fd listing(::dup(dir));
    if (listing.fd < 0) return false;
    DIR* d = ::fdopendir(listing.fd);
    if (!d) return false;
    listing.release();
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names << QByteArray(e->d_name);
    }
    ::closedir(d);
    for (const QByteArray& name : names) {
        struct stat st {};
        if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            Fd sub(::openat(dir, name.constData(), kListFlags | O_NOFOLLOW));
            if (sub.fd < 0 || !emptyAt(sub.fd, why)) return false;
            if (::unlinkat(dir, name.constData(), AT_REMOVEDIR) != 0) {
                if (why) *why = textIn(QStringLiteral("no se puede borrar '%1': %2"), QStringLiteral("ezin da '%1' ezabatu: %2")).arg(QFile::decodeName(name), systemError(errno));
                return false;
            }
        } else if (::unlinkat(dir, name.constData(), 0) != 0 && errno != ENOENT) {
            if (why) *why = textIn(QStringLiteral("no se puede borrar '%1': %2"), QStringLiteral("ezin da '%1' ezabatu: %2")).arg(QFile::decodeName(name), systemError(errno));
            return false;
        }
    }
    return true;
}

} // namespace

void acceptLinkAtFolderNamedByUser(const QString& folder)
{
    if (folder.trimmed().isEmpty()) return;
    const QString absolute = cleanAbsolute(folder);
    namedFolders().insert(absolute);
}

bool isFolderNamedByUser(const QString& folder)
{
    if (folder.trimmed().isEmpty()) return false;
    const QString absolute = cleanAbsolute(folder);
    return namedFolders().contains(absolute);
}

QString systemErrorText(int code)
{
    switch (code) {
    case EACCES:
        return textIn(QStringLiteral("permiso denegado"), QStringLiteral("baimena ukatu da"));
    case EPERM:
        return textIn(QStringLiteral("operación no permitida"), QStringLiteral("eragiketa ez dago baimenduta"));
    case ENOENT:
        return textIn(QStringLiteral("no existe"), QStringLiteral("ez da existitzen"));
    case ENOTDIR:
        return textIn(QStringLiteral("una parte de la ruta no es una carpeta"), QStringLiteral("bidearen zati bat ez da karpeta bat"));
    case EISDIR:
        return textIn(QStringLiteral("es una carpeta"), QStringLiteral("karpeta bat da"));
    case ELOOP:
        return textIn(QStringLiteral("es un enlace simbólico"), QStringLiteral("esteka sinboliko bat da"));
    case EROFS:
        return textIn(QStringLiteral("el sistema de archivos es de sólo lectura"), QStringLiteral("fitxategi-sistema irakurtzeko soilik da"));
    case ENOSPC:
        return textIn(QStringLiteral("no queda espacio en el disco"), QStringLiteral("ez dago lekurik diskoan"));
    case EDQUOT:
        return textIn(QStringLiteral("se ha superado la cuota de disco"), QStringLiteral("disko-kuota gainditu da"));
    case EFBIG:
        return textIn(QStringLiteral("el fichero supera el tamaño permitido"), QStringLiteral("fitxategiak baimendutako tamaina gainditzen du"));
    case EEXIST:
        return textIn(QStringLiteral("ya existe"), QStringLiteral("lehendik badago"));
    case ENAMETOOLONG:
        return textIn(QStringLiteral("el nombre es demasiado largo"), QStringLiteral("izena luzeegia da"));
    case EBUSY:
    case ETXTBSY:
        return textIn(QStringLiteral("está en uso"), QStringLiteral("erabiltzen ari da"));
    case EMFILE:
    case ENFILE:
        return textIn(QStringLiteral("hay demasiados ficheros abiertos"), QStringLiteral("fitxategi gehiegi daude irekita"));
    case EIO:
        return textIn(QStringLiteral("error de lectura o escritura en el disco"), QStringLiteral("irakurketa- edo idazketa-errorea diskoan"));
    case EXDEV:
        return textIn(QStringLiteral("está en otro sistema de archivos"), QStringLiteral("beste fitxategi-sistema batean dago"));
    case ENOTEMPTY:
        return textIn(QStringLiteral("la carpeta no está vacía"), QStringLiteral("karpeta ez dago hutsik"));
    default:
        return textIn(QStringLiteral("error del sistema %1 (%2)"), QStringLiteral("sistemaren %1 errorea (%2)")).arg(code).arg(QString::fromLocal8Bit(std::strerror(code)));
    }
}

int createUnfinishedFile(int folder, QByteArray* name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate =
            ".zkq-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0') + ".tmp";
        // The user's alone until its writer gives it its mode: no one else
        // may open it, whatever the umask, before then.
        Fd fd(::openat(folder, candidate.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A clean-up that found it unlocked between its making and its lock
        // takes it: then another name. A file system without locks keeps
        // the file unlocked (and the clean-up, which cannot lock it either,
        // leaves it alone).
        if (!lockDescription(fd.fd, DescriptionLock::Exclusive) && (errno == EAGAIN || errno == EACCES)) {
            if (sameFileAt(folder, candidate, fd.fd)) ::unlinkat(folder, candidate.constData(), 0);
            continue;
        }
        if (!sameFileAt(folder, candidate, fd.fd)) continue;
        *name = candidate;
        return fd.release();
    }
    errno = EEXIST;
    return -1;
}

// --- ReplacingFile --------------------------------------------------------------

ReplacingFile::ReplacingFile(const QString& path) : m_path(path) {}

ReplacingFile::~ReplacingFile()
{
    discard();
}

QString ReplacingFile::fileName() const
{
    return m_path;
}

bool ReplacingFile::fail(const QString& why)
{
    m_denied = errno == EACCES || errno == EPERM || errno == EROFS || error() == PermissionsError;
    m_error = why;
    setErrorString(why);
    discard();
    return false;
}

void ReplacingFile::discard()
{
    if (isOpen()) QFile::close();
    if (m_dir >= 0) {
        // Removed while still locked: no clean-up can be half-way through it.
        if (!m_temporary.isEmpty()) ::unlinkat(m_dir, m_temporary.constData(), 0);
        ::close(m_dir);
    }
    releaseLock();
    m_dir = -1;
    m_temporary.clear();
}

void ReplacingFile::releaseLock()
{
    if (m_lock < 0) return;
    unlockDescription(m_lock);
    ::close(m_lock);
    m_lock = -1;
}

void ReplacingFile::cancel()
{
    discard();
}

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || m_dir >= 0) return fail(textIn(QStringLiteral("el fichero ya está abierto"), QStringLiteral("fitxategia irekita dago jada")));
    m_linkIgnored = false;
    m_error.clear();
    if (m_path.trimmed().isEmpty()) return fail(textIn(QStringLiteral("no se ha indicado el fichero"), QStringLiteral("ez da fitxategia adierazi")));
    const QString absolute = cleanAbsolute(m_path);
    m_name = QFile::encodeName(QFileInfo(absolute).fileName());
    m_folder = QFileInfo(absolute).path();
    if (m_name.isEmpty()) return fail(textIn(QStringLiteral("'%1' no es un fichero"), QStringLiteral("'%1' ez da fitxategi bat")).arg(m_path));
    QString why;
    Fd dir = openParent(absolute, &why);
    if (dir.fd < 0) return fail(why);
    m_dir = dir.release();

    struct stat st {};
    const bool present = ::fstatat(m_dir, m_name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (present && S_ISDIR(st.st_mode)) return fail(textIn(QStringLiteral("'%1' es una carpeta"), QStringLiteral("'%1' karpeta bat da")).arg(m_path));
    // A file the user may not write (made read-only by its owner or an
    // administrator) is refused, as writing into it would be: a rename in
    // a folder the user may write would otherwise replace it.
    if (present && S_ISREG(st.st_mode) && ::faccessat(m_dir, m_name.constData(), W_OK, AT_EACCESS) != 0) {
        const int e = errno;
        const QString why = textIn(QStringLiteral("no se puede escribir '%1': %2"), QStringLiteral("ezin da '%1' idatzi: %2")).arg(m_path, systemError(e));
        errno = e;
        return fail(why);
    }

    Fd out(createUnfinishedFile(m_dir, &m_temporary));
    if (out.fd < 0) {
        const int e = errno;
        m_temporary.clear();
        const QString why = textIn(QStringLiteral("no se puede escribir en '%1': %2"), QStringLiteral("ezin da '%1' karpetan idatzi: %2")).arg(QFileInfo(absolute).path(), systemError(e));
        errno = e;
        return fail(why);
    }
    // The lock lives with this descriptor until the file is in place or
    // gone, also while a writer that takes the path has it closed.
    m_lock = ::fcntl(out.fd, F_DUPFD_CLOEXEC, 0);
    // A file that is replaced keeps its permissions and its group: in a
    // folder of a group, the new file would otherwise take the writer's own
    // group and be open to whoever is in that one. (Never others' write,
    // and the user's alone in a folder kept private.)
    if (present && S_ISREG(st.st_mode)) {
        applyCopyMode(out.fd, CopyMode{keptModeIn(mode_t(st.st_mode & 07777), m_folder), st.st_gid});
    } else {
        // A new file in a folder its group shares (the outputs in a shared
        // work folder) serves the group whatever the umask, so another
        // member may write it again, and others not at all: it holds the
        // data of a user database the programs make for the group alone.
        applyMadeMode(out.fd, madeModeIn(m_folder));
    }

    const bool keep = (mode & Append) || ((mode & ReadOnly) && !(mode & Truncate));
    if (keep && !copyExisting(m_dir, m_name, out.fd, &m_linkIgnored))
        return fail(textIn(QStringLiteral("no se puede leer '%1'"), QStringLiteral("ezin da '%1' irakurri")).arg(m_path));
    if (::lseek(out.fd, 0, (mode & Append) ? SEEK_END : SEEK_SET) < 0)
        return fail(textIn(QStringLiteral("no se puede escribir '%1'"), QStringLiteral("ezin da '%1' idatzi")).arg(m_path));
    const OpenMode plain = mode & ~(Truncate | NewOnly | ExistingOnly);
    if (!QFile::open(out.fd, plain, AutoCloseHandle)) return fail(QFile::errorString());
    out.release();
    return true;
}

void ReplacingFile::close()
{
    if (m_dir >= 0 && !m_temporary.isEmpty())
        commit();
    else if (isOpen())
        QFile::close();
}

QString ReplacingFile::openForPath()
{
    if (!open(QIODevice::WriteOnly)) return QString();
    QFile::close();
    return temporaryPath();
}

QString ReplacingFile::temporaryPath() const
{
    return m_temporary.isEmpty() ? QString() : m_folder + QLatin1Char('/') + QFile::decodeName(m_temporary);
}

bool ReplacingFile::commitIfWritten()
{
    struct stat st {};
    if (m_dir < 0 || m_temporary.isEmpty()) return false;
    if (isOpen()) flush();
    if (::fstatat(m_dir, m_temporary.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_size == 0) {
        discard();
        return false;
    }
    return commit();
}

bool ReplacingFile::commit()
{
    if (m_dir < 0 || m_temporary.isEmpty()) return fail(textIn(QStringLiteral("el fichero no está abierto"), QStringLiteral("fitxategia ez dago irekita")));
    if (error() != NoError) return fail(textIn(QStringLiteral("no se pudo escribir '%1': %2"), QStringLiteral("ezin izan da '%1' idatzi: %2")).arg(m_path, QFile::errorString()));
    if (isOpen()) {
        if (!flush() || ::fsync(handle()) != 0)
            return fail(textIn(QStringLiteral("no se pudo escribir '%1': %2"), QStringLiteral("ezin izan da '%1' idatzi: %2")).arg(m_path, QFile::errorString()));
        QFile::close();
    } else {
        Fd again(::openat(m_dir, m_temporary.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (again.fd < 0 || ::fsync(again.fd) != 0)
            return fail(textIn(QStringLiteral("no se pudo escribir '%1'"), QStringLiteral("ezin izan da '%1' idatzi")).arg(m_path));
    }
    if (error() != NoError) return fail(textIn(QStringLiteral("no se pudo escribir '%1': %2"), QStringLiteral("ezin izan da '%1' idatzi: %2")).arg(m_path, QFile::errorString()));
    if (::renameat(m_dir, m_temporary.constData(), m_dir, m_name.constData()) != 0)
        return fail(textIn(QStringLiteral("no se pudo sustituir '%1': %2"), QStringLiteral("ezin izan da '%1' ordeztu: %2")).arg(m_path, systemError(errno)));
    m_temporary.clear();
    ::close(m_dir);
    m_dir = -1;
    releaseLock();
    return true;
}

bool ReplacingFile::publish()
{
    if (m_dir < 0 || m_temporary.isEmpty() || !isOpen()) return fail(textIn(QStringLiteral("el fichero no está abierto"), QStringLiteral("fitxategia ez dago irekita")));
    if (!flush()) return fail(textIn(QStringLiteral("no se pudo escribir '%1': %2"), QStringLiteral("ezin izan da '%1' idatzi: %2")).arg(m_path, QFile::errorString()));
    if (::renameat(m_dir, m_temporary.constData(), m_dir, m_name.constData()) != 0)
        return fail(textIn(QStringLiteral("no se pudo sustituir '%1': %2"), QStringLiteral("ezin izan da '%1' ordeztu: %2")).arg(m_path, systemError(errno)));
    m_temporary.clear();
    ::close(m_dir);
    m_dir = -1;
    releaseLock();
    return true;
}

// --- Whole files -----------------------------------------------------------------

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode, QString* error)
{
    ReplacingFile file(path);
    const bool ok = file.open(mode) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error) *error = file.errorText().isEmpty() ? file.errorString() : file.errorText();
    return ok;
}

} // namespace

bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeWhole(path, bytes, QIODevice::WriteOnly, error);
}

bool appendFileReplacing(const QString& path, const QByteArray& bytes, QString* error, bool startOnNewLine)
{
    AppendingFile file(path);
    return file.open(error) && file.append(bytes, startOnNewLine, error) && file.sync(error);
}

AppendingFile::AppendingFile(const QString& path) : m_path(path) {}

AppendingFile::~AppendingFile()
{
    close();
}

void AppendingFile::close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool AppendingFile::open(QString* error, LinkAtName atLink)
{
    const auto failed = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    close();
    if (m_path.trimmed().isEmpty()) return failed(textIn(QStringLiteral("no se ha indicado el fichero"), QStringLiteral("ez da fitxategia adierazi")));
    const QString absolute = cleanAbsolute(m_path);
    QString why;
    const Fd dir = openParent(absolute, &why);
    if (dir.fd < 0) return failed(why);
    const QByteArray name = QFile::encodeName(QFileInfo(absolute).fileName());
    // O_NONBLOCK: a pipe planted at the name never blocks the open.
    constexpr int kFlags = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // A new file is the user's alone until it has the mode of what the
    // programs make there.
    const auto openOrMake = [&] {
        Fd f(::openat(dir.fd, name.constData(), kFlags));
        if (f.fd >= 0 || errno != ENOENT) return f;
        f = Fd(::openat(dir.fd, name.constData(), kFlags | O_CREAT | O_EXCL, 0600));
        if (f.fd >= 0) applyMadeMode(f.fd, madeModeIn(QFileInfo(absolute).path()));
        else if (errno == EEXIST) f = Fd(::openat(dir.fd, name.constData(), kFlags));
        return f;
    };
    Fd fd = openOrMake();
    if (fd.fd < 0 && (errno == ELOOP || isLinkAt(dir.fd, name))) {
        if (atLink == LinkAtName::Refuse) return failed(textIn(QStringLiteral("'%1' es un enlace"), QStringLiteral("'%1' esteka bat da")).arg(m_path));
        // A link at the name is never written through: a new file takes
        // its place.
        if (!writeFileReplacing(m_path, QByteArray(), error)) return false;
        fd = openOrMake();
    }
    if (fd.fd < 0) return failed(textIn(QStringLiteral("no se puede escribir '%1': %2"), QStringLiteral("ezin da '%1' idatzi: %2")).arg(m_path, systemError(errno)));
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return failed(textIn(QStringLiteral("'%1' no es un fichero"), QStringLiteral("'%1' ez da fitxategi bat")).arg(m_path));
    // This user's own log, made by an older run under its umask, is given
    // what a new one would keep.
    const mode_t kept = keptModeIn(st.st_mode & 07777, QFileInfo(absolute).path());
    if (st.st_uid == ::geteuid() && kept != (st.st_mode & 07777)) ::fchmod(fd.fd, kept);
    m_fd = fd.release();
    return true;
}

bool AppendingFile::append(const QByteArray& bytes, bool startOnNewLine, QString* error)
{
    const auto failed = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (m_fd < 0) return failed(textIn(QStringLiteral("el fichero '%1' no está abierto"), QStringLiteral("'%1' fitxategia ez dago irekita")).arg(m_path));
    QByteArray all = bytes;
    struct stat st {};
    if (startOnNewLine && ::fstat(m_fd, &st) == 0 && st.st_size > 0) {
        char last = 0;
        if (::pread(m_fd, &last, 1, st.st_size - 1) == 1 && last != '\n' && last != '\r') all.prepend("\r\n");
    }
    // One write: the kernel puts each at the end as it is then, so what
    // several processes add at once all stays, each line whole.
    if (!writeAll(m_fd, all.constData(), all.size()))
        return failed(textIn(QStringLiteral("no se pudo escribir '%1': %2"), QStringLiteral("ezin izan da '%1' idatzi: %2")).arg(m_path, systemError(errno)));
    return true;
}

bool AppendingFile::sync(QString* error)
{
    if (m_fd >= 0 && ::fdatasync(m_fd) == 0) return true;
    if (error) {
        *error = m_fd < 0 ? textIn(QStringLiteral("el fichero '%1' no está abierto"), QStringLiteral("'%1' fitxategia ez dago irekita")).arg(m_path)
                          : textIn(QStringLiteral("no se pudo escribir '%1': %2"), QStringLiteral("ezin izan da '%1' idatzi: %2")).arg(m_path, systemError(errno));
    }
    return false;
}

bool copyFileReplacing(const QString& from, const QString& to, QString* error)
{
    const auto failed = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    QFile in(from);
    if (from.isEmpty() || !in.open(QIODevice::ReadOnly))
        return failed(textIn(QStringLiteral("no se puede leer '%1'"), QStringLiteral("ezin da '%1' irakurri")).arg(from));
    // Replacing a file by itself would only cost a copy, but a target that
    // is a link to the source shows a mistake the caller should hear of.
    const QFileInfo target(to);
    if (target.exists() && QFileInfo(from).canonicalFilePath() == target.canonicalFilePath())
        return failed(textIn(QStringLiteral("'%1' es el propio origen"), QStringLiteral("'%1' jatorria bera da")).arg(to));
    ReplacingFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return failed(out.errorText());
    for (;;) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty()) {
            if (in.error() != QFileDevice::NoError) return failed(textIn(QStringLiteral("no se puede leer '%1'"), QStringLiteral("ezin da '%1' irakurri")).arg(from));
            break;
        }
        if (out.write(block) != block.size()) return failed(textIn(QStringLiteral("no se puede escribir '%1'"), QStringLiteral("ezin da '%1' idatzi")).arg(to));
    }
    // Where a test kills a copy written in full but not yet in place.
    if (!out.flush()) return failed(textIn(QStringLiteral("no se puede escribir '%1'"), QStringLiteral("ezin da '%1' idatzi")).arg(to));
    stopPoint("copia_escrita");
    if (!out.commit()) return failed(out.errorText());
    return true;
}

bool isReplacingTemporary(const QString& name)
{
    return temporaryPattern().match(name).hasMatch();
}

void removeReplacingLeftovers(const QString& folder)
{
    // A folder the user named may be their own link: what a killed run
    // left there is cleaned up as anywhere else.
    const int follow = isFolderNamedByUser(folder) ? 0 : O_NOFOLLOW;
    Fd dir(::open(QFile::encodeName(folder).constData(), kListFlags | follow));
    if (dir.fd < 0) return;
    Fd listing(::dup(dir.fd));
    DIR* d = listing.fd < 0 ? nullptr : ::fdopendir(listing.fd);
    if (!d) return;
    listing.release();
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(d))
        if (temporaryPattern().match(QFile::decodeName(e->d_name)).hasMatch()) names << QByteArray(e->d_name);
    ::closedir(d);
    for (const QByteArray& name : names) {
        // A writer still at work (in this process or any other, on this
        // machine or another) holds its file's lock; the file is removed
        // under this lock, so no writer can take it half-way.
        // In a folder others write too (a shared work or temporary folder)
        // another user's file of the same kind of name is not this
        // program's to remove, even when the folder would let it.
        Fd file(::openat(dir.fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (lockDescription(file.fd, DescriptionLock::Shared) && sameFileAt(dir.fd, name, file.fd))
            ::unlinkat(dir.fd, name.constData(), 0);
    }
}

// --- Folders ---------------------------------------------------------------------

bool makeFolder(const QString& path, LinkAtFolder atName, QString* error)
{
    if (path.trimmed().isEmpty()) {
        if (error) *error = textIn(QStringLiteral("no se ha indicado la carpeta"), QStringLiteral("ez da karpeta adierazi"));
        return false;
    }
    return openFolder(cleanAbsolute(path), atName, error).fd >= 0;
}

bool emptyFolder(const QString& path, QString* error)
{
    if (path.trimmed().isEmpty()) {
        if (error) *error = textIn(QStringLiteral("no se ha indicado la carpeta"), QStringLiteral("ez da karpeta adierazi"));
        return false;
    }
    const Fd dir = openFolder(cleanAbsolute(path), LinkAtFolder::Replace, error, true);
    return dir.fd >= 0 && emptyAt(dir.fd, error);
}

bool removeFolder(const QString& path, QString* error)
{
    if (path.trimmed().isEmpty()) {
        if (error) *error = textIn(QStringLiteral("no se ha indicado la carpeta"), QStringLiteral("ez da karpeta adierazi"));
        return false;
    }
    const QString absolute = cleanAbsolute(path);
    const Fd parent = openParent(absolute, error);
    if (parent.fd < 0) return false;
    const QByteArray name = QFile::encodeName(QFileInfo(absolute).fileName());
    struct stat st {};
    if (::fstatat(parent.fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) {
        const Fd dir(::openat(parent.fd, name.constData(), kListFlags | O_NOFOLLOW));
        if (dir.fd < 0 || !emptyAt(dir.fd, error)) return false;
        if (::unlinkat(parent.fd, name.constData(), AT_REMOVEDIR) == 0) return true;
    } else if (::unlinkat(parent.fd, name.constData(), 0) == 0) {
        return true;
    }
    if (error) *error = textIn(QStringLiteral("no se puede borrar '%1': %2"), QStringLiteral("ezin da '%1' ezabatu: %2")).arg(path, systemError(errno));
    return false;
}

} // namespace platform
