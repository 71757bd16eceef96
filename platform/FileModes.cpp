#include "platform/FileModes.h"

#include "platform/FolderSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>

#include <cstdio>
#include <cstring>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The group bits cut down to what others may do.
mode_t sinGrupoPropio(mode_t mode) { return (mode & ~mode_t(070)) | ((mode & 07) << 3 & mode & 070); }

// Gives the file the group, or limits the group bits when it cannot.
mode_t conGrupo(int fd, gid_t group, mode_t mode)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return sinGrupoPropio(mode);
    if (st.st_gid == group) return mode;
    if (group == gid_t(-1) || ::fchown(fd, uid_t(-1), group) != 0) return sinGrupoPropio(mode);
    return mode;
}

} // namespace

mode_t currentUmask()
{
    // Linux states it in the process's status; changing it to read it would
    // race with other threads creating files.
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char linea[256];
        unsigned valor = 0;
        bool hallado = false;
        while (!hallado && std::fgets(linea, sizeof linea, f))
            hallado = std::sscanf(linea, "Umask: %o", &valor) == 1;
        std::fclose(f);
        if (hallado) return mode_t(valor) & 0777;
    }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

bool takeModeOf(int fd, const QString& original)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(original).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::fchmod(fd, conGrupo(fd, st.st_gid, st.st_mode & 0777 & ~mode_t(S_IWOTH))) == 0;
}

bool copyModeOf(const QStringList& sources, CopyMode& out)
{
    out = CopyMode{};
    mode_t mode = 0666 & ~currentUmask();
    bool primero = true;
    for (const QString& s : sources) {
        struct stat st {};
        if (::stat(QFile::encodeName(s).constData(), &st) != 0) return false;
        mode &= st.st_mode & 0777;
        if (primero) out.group = st.st_gid;
        else if (out.group != st.st_gid) out.group = gid_t(-1);
        primero = false;
    }
    out.mode = mode & ~mode_t(S_IWOTH);
    return true;
}

namespace {

// What every source grants.
bool grantedBy(const QStringList& sources, mode_t& granted)
{
    granted = 0666;
    for (const QString& s : sources) {
        struct stat st {};
        if (::stat(QFile::encodeName(s).constData(), &st) != 0) return false;
        granted &= st.st_mode & 0777;
    }
    return true;
}

} // namespace

bool copyModeIn(const QStringList& sources, const QString& folder, CopyMode& out)
{
    mode_t granted = 0;
    if (!copyModeOf(sources, out) || !grantedBy(sources, granted)) return false;
    if (madeModeIn(folder).shared) out.mode = granted & ~mode_t(S_IWOTH);
    return true;
}

bool copyModeFor(const QStringList& sources, const QString& target, CopyMode& out)
{
    const QString folder = QFileInfo(target).absolutePath();
    mode_t granted = 0;
    if (!copyModeIn(sources, folder, out) || !grantedBy(sources, granted)) return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        out.mode = ((st.st_mode & 0777 & ~mode_t(07)) | (st.st_mode & granted & 07)) & ~mode_t(S_IWOTH);
        // In a shared folder the group keeps what the data grant it, so a
        // file an older run made under its umask serves the group again.
        if (madeModeIn(folder).shared) out.mode |= granted & 060;
        out.group = st.st_gid;
    }
    return true;
}

MadeMode madeModeIn(const QString& folder, const QString& reference)
{
    MadeMode r;
    struct stat st {};
    struct stat ref {};
    const bool referenced = !reference.isEmpty() && ::stat(QFile::encodeName(reference).constData(), &ref) == 0;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_IWGRP)) {
        r.privateToUser = isKeptPrivate(folder);
        // What keeps the data of a database is read by no one the
        // database keeps out.
        if (referenced) r.readers = ref.st_mode & (S_IRGRP | S_IROTH);
        return r;
    }
    // A folder its group shares serves the group, kept private or not.
    r.shared = true;
    r.group = st.st_gid;
    if (referenced) r.others = ref.st_mode & st.st_mode & S_IROTH;
    return r;
}

bool applyMadeMode(int fd, const MadeMode& mode)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const bool folder = S_ISDIR(st.st_mode);
    mode_t bits = 0;
    if (mode.privateToUser) {
        bits = folder ? 0700 : 0600;
    } else if (mode.shared) {
        bits = (folder ? 0770 : 0660) | (mode.others & S_IROTH);
        if (folder && (bits & S_IROTH)) bits |= S_IXOTH;
        // The group bit first: without the folder's group its setgid bit
        // would hand a stranger's group to what others make inside.
        bits = conGrupo(fd, mode.group, bits);
        if (folder && (bits & 070) == 070) bits |= S_ISGID;
    } else {
        bits = (folder ? 0777 : 0666) & ~currentUmask() & ~mode_t(S_IWGRP | S_IWOTH);
        const mode_t readers = mode.readers | (folder ? mode.readers >> 2 : 0);
        bits &= 0700 | readers;
    }
    if ((st.st_mode & 07777) == bits) return true;
    return ::fchmod(fd, bits) == 0;
}

bool giveMadeMode(const QString& path, const QString& reference)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && st.st_uid == ::geteuid() && (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
        MadeMode mode = madeModeIn(QFileInfo(QFileInfo(path).absoluteFilePath()).path(), reference);
        mode.privateToUser = mode.privateToUser || (!mode.shared && isKeptPrivate(path));
        ok = applyMadeMode(fd, mode);
    }
    ::close(fd);
    return ok;
}

mode_t keptModeIn(mode_t mode, const QString& folder)
{
    mode &= ~mode_t(S_IWOTH);
    if (madeModeIn(folder).privateToUser) mode &= ~mode_t(077);
    return mode;
}

namespace {

FolderSet& privateFolders()
{
    static FolderSet folders;
    return folders;
}

QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The path with every link on the way resolved, as far as it exists.
QString resolved(const QString& path)
{
    QString existing = cleanAbsolute(path);
    QString rest;
    while (!existing.isEmpty()) {
        char real[PATH_MAX];
        if (::realpath(QFile::encodeName(existing).constData(), real))
            return QDir::cleanPath(QFile::decodeName(real) + rest);
        if (existing == QLatin1String("/")) break;
        rest.prepend(QLatin1Char('/') + QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    return QString();
}

} // namespace

void keepPrivate(const QString& folder)
{
    if (folder.trimmed().isEmpty()) return;
    privateFolders().insert(cleanAbsolute(folder));
    if (const QString real = resolved(folder); !real.isEmpty()) privateFolders().insert(real);
}

bool isKeptPrivate(const QString& path)
{
    if (path.trimmed().isEmpty()) return false;
    return privateFolders().holds(cleanAbsolute(path)) || privateFolders().holds(resolved(path));
}

namespace {

// The entries of the folder open as dir (a descriptor of its own is read).
QList<QByteArray> entriesOf(int dir)
{
    QList<QByteArray> r;
    const int own = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return r;
    DIR* d = ::fdopendir(own);
    if (!d) {
        ::close(own);
        return r;
    }
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..") r << name;
    }
    ::closedir(d);
    return r;
}

void narrowBelow(int dir, int depth)
{
    const uid_t me = ::geteuid();
    for (const QByteArray& name : entriesOf(dir)) {
        // The very inode at the name, pinned: a name swapped afterwards
        // changes nothing here, and closing an O_PATH descriptor drops no lock.
        const int fd = ::openat(dir, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_uid == me && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
            const mode_t narrowed = st.st_mode & 0700;
            if ((st.st_mode & 07777) != narrowed) {
                char proc[64];
                std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
                if (::chmod(proc, narrowed) != 0 && errno == ENOENT)
                    ::fchmodat(dir, name.constData(), narrowed, AT_SYMLINK_NOFOLLOW);
            }
            if (S_ISDIR(st.st_mode) && depth < 16) {
                const int sub = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                struct stat abierta {};
                if (sub >= 0 && ::fstat(sub, &abierta) == 0 && abierta.st_dev == st.st_dev && abierta.st_ino == st.st_ino)
                    narrowBelow(sub, depth + 1);
                if (sub >= 0) ::close(sub);
            }
        }
        ::close(fd);
    }
}

} // namespace

void narrowToUser(const QString& folder)
{
    if (madeModeIn(folder).shared) return;
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    narrowBelow(dir, 0);
    ::close(dir);
}

bool othersMayReach(const QString& path)
{
    // The folders on the way, as the kernel walks them: resolved, and then
    // each passed in turn down from the root.
    const QString folder = resolved(QFileInfo(cleanAbsolute(path)).path());
    if (folder.isEmpty()) return true;
    QStringList way{QStringLiteral("/")};
    QString sofar;
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) way << (sofar += QLatin1Char('/') + part);
    for (const QString& step : way) {
        struct stat st {};
        if (::stat(QFile::encodeName(step).constData(), &st) != 0) return true;
        // (An access ACL's named entries are bounded by its mask, which the
        // group bits show.)
        const bool passed = (st.st_mode & (S_IXGRP | S_IXOTH)) || (st.st_uid != ::geteuid() && st.st_uid != 0);
        if (!passed) return false;
    }
    return true;
}

bool othersMayWrite(const struct stat& st, const QString& path)
{
    if (!(st.st_mode & S_IWOTH)) return false;
    return (!S_ISDIR(st.st_mode) && st.st_nlink > 1) || othersMayReach(path);
}

bool applyCopyMode(int fd, const CopyMode& mode)
{
    return ::fchmod(fd, conGrupo(fd, mode.group, mode.mode & ~mode_t(S_IWOTH))) == 0;
}

} // namespace platform
