#include "platform/SqlFileLayer.h"

// Lock order. The layer has one mutex of its own, g_registryMutex, over the
// registry of the engine's descriptors; every other state of it is the
// thread's own (thread_local) and takes none.
// - The engine calls the layer's open and close (its table of system
//   calls) with its own mutexes held: the connection's, and for the `-shm`
//   and a close its unix VFS's global mutex (unixBigLock) or the file's
//   inode mutex (a close held back while a lock stands). The layer then
//   takes g_registryMutex. So the order is always the engine's first,
//   then the registry's: while g_registryMutex is held nothing calls into
//   the engine (no connection is opened, stepped or closed): what runs
//   under it (a judgement with its user and group lookups, a look's read,
//   an F_GETLK) makes system calls only; a look's callers read there with
//   pread and write no file but one of their own (a raw copy's). The VFS's xOpen (openBesideDatabase) holds no mutex of the layer
//   when it looks beside the database (which takes g_registryMutex itself).
// - The POSIX locks the engine holds on a file are kept by never closing a
//   descriptor of that file while the engine holds one: a look reads through
//   the engine's descriptor (pread, no offset moved) or through one of its
//   own opened and closed under g_registryMutex, which the engine's opens
//   also take; a descriptor the engine was refused on a file it holds stays
//   open until the engine's last one of that file closes.
// - From the engine it relies on: every file it opens or closes goes
//   through the "open" and "close" slots of the unix VFS's table (the
//   `-shm` too), journals and `-wal` through this VFS's xOpen, and it
//   deletes only through xDelete.

#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace platform::sql::filelayer {

namespace {

thread_local Refusal t_refused;
thread_local unsigned t_refusals = 0;
// The file this thread's engine made last beside a database, which the
// engine then gives the database's modes: never others' write, and the
// group's only where it has the database's group.
struct Made {
    dev_t device = 0;
    ino_t inode = 0;
    bool groupMayWrite = false;
    bool set = false;
};
thread_local Made t_made;
// The super-journals this thread may open and delete: those it made and
// those a journal it judged names beside that journal's database.
thread_local QList<QByteArray> t_supers;
// While the engine reads a super-journal to see whether it may go: its name,
// and the journals it lists, which it reads and never deletes.
thread_local QByteArray t_currentSuper;
thread_local QList<QByteArray> t_listed;

using OpenCall = int (*)(const char*, int, int);
using CloseCall = int (*)(int);
using FchmodCall = int (*)(int, mode_t);
OpenCall g_systemOpen = nullptr;
CloseCall g_systemClose = nullptr;
FchmodCall g_systemFchmod = nullptr;

// The engine's descriptors, by file. A descriptor the engine was refused on
// a file it holds open otherwise waits here until its last one closes: its
// close would drop the locks of the others.
struct Descriptor {
    int fd;
    dev_t device;
    ino_t inode;
};
std::mutex g_registryMutex;
std::vector<Descriptor> g_engine;
std::vector<Descriptor> g_deferred;

// The engine's descriptor of that file, -1 when it holds none (the
// registry's lock held).
int engineDescriptor(dev_t device, ino_t inode)
{
    for (const Descriptor& d : g_engine)
        if (d.device == device && d.inode == inode) return d.fd;
    return -1;
}

// Closes a descriptor the engine is not to keep (the registry's lock held).
void closeRefused(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && engineDescriptor(st.st_dev, st.st_ino) >= 0) {
        g_deferred.push_back({fd, st.st_dev, st.st_ino});
        return;
    }
    g_systemClose(fd);
}

void allowSuper(const QByteArray& name)
{
    if (t_supers.contains(name)) return;
    if (t_supers.size() >= 32) t_supers.removeFirst();
    t_supers << name;
}

void refused(const QByteArray& file, const QByteArray& database, trust::BesideShape shape, const struct stat* st)
{
    refuse(Refusal{file, database, shape, st ? st->st_uid : uid_t(0), st != nullptr});
}

// The database a file beside it belongs to; empty for any other file.
QByteArray besideWhich(const char* path)
{
    const QByteArray name = QByteArray::fromRawData(path, qsizetype(std::strlen(path)));
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (name.endsWith(suffix)) return name.chopped(qsizetype(std::strlen(suffix)));
    if (trust::superJournalName(name)) return name.chopped(12);
    return {};
}

// A file the engine makes beside a database gets the database's group and
// access list (ACL), so that everyone who may write it may write the
// database and this user's own run killed half-way is undone at this
// user's next start; where this user may not give it that group (nor that
// list), its group does not get to write it. (A new file: no lock of the
// process is on it to drop.)
void shapeMade(int fd, const QByteArray& database)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0) return;
    struct stat db {};
    bool group = ::stat(database.constData(), &db) == 0
                 && (made.st_gid == db.st_gid || ::fchown(fd, uid_t(-1), db.st_gid) == 0);
    QByteArray list;
    if (group && !trust::accessListAt(database, list)) group = false;
    if (group && !list.isEmpty()) {
        group = ::fsetxattr(fd, trust::kAccessList, list.constData(), size_t(list.size()), 0) == 0;
    }
    if (!group || list.isEmpty()) {
        // A list the folder's default gave it names no one the database's
        // does; under a mask without write it gives no one writing.
        if (::fremovexattr(fd, trust::kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP
            && errno != EOPNOTSUPP)
            group = false;
    }
    t_made = Made{made.st_dev, made.st_ino, group, true};
}

// The engine gives a file it made the database's modes: never others'
// write, and the group's only where the group is the database's.
int fchmodJudged(int fd, mode_t mode)
{
    struct stat st {};
    if (t_made.set && ::fstat(fd, &st) == 0 && st.st_dev == t_made.device && st.st_ino == t_made.inode) {
        mode &= ~mode_t(S_IWOTH);
        if (!t_made.groupMayWrite) mode &= ~mode_t(S_IWGRP);
    }
    return g_systemFchmod(fd, mode);
}

// The engine's open, the registry's lock held.
int openJudgedLocked(const char* path, int flags, int mode)
{
    const QByteArray database = besideWhich(path);
    if (database.isEmpty()) {
        // A database (or a folder, or /dev/null) is opened as asked, but
        // never so as to wait.
        const int fd = g_systemOpen(path, flags | O_NONBLOCK, mode);
        if (fd >= 0 && !(flags & O_NONBLOCK)) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
        return fd;
    }
    // Made here, or found there and judged: the two are told apart by
    // making it only where nothing stands at the name.
    // Made for the owner alone until it has the database's group and
    // list: no one else opens it for writing meanwhile. (The engine gives
    // it the database's modes next.)
    int fd = -1;
    bool madeHere = false;
    const int made = mode & 0600;
    const int found = (flags & ~O_CREAT) | O_NOFOLLOW | O_NONBLOCK;
    if ((flags & O_CREAT) && !(flags & O_EXCL)) {
        for (int tries = 0; tries < 4; ++tries) {
            fd = g_systemOpen(path, flags | O_EXCL | O_NOFOLLOW | O_NONBLOCK, made);
            if (fd >= 0) {
                madeHere = true;
                break;
            }
            if (errno != EEXIST) break;
            fd = g_systemOpen(path, found, mode);
            if (fd >= 0 || errno != ENOENT) break;
        }
    } else {
        fd = g_systemOpen(path, (flags & O_CREAT) ? flags | O_NOFOLLOW | O_NONBLOCK : found,
                          (flags & O_CREAT) ? made : mode);
        madeHere = fd >= 0 && (flags & O_CREAT);
    }
    if (fd < 0) {
        // Refused by what stands at the name (a link, a folder, a pipe no
        // one reads), put there since it was looked at: told as what it is.
        const int saved = errno;
        struct stat st {};
        if ((saved == ELOOP || saved == EISDIR || saved == ENXIO) && ::lstat(path, &st) == 0) {
            refused(QByteArray(path), database,
                    S_ISLNK(st.st_mode)    ? trust::BesideShape::Link
                    : S_ISDIR(st.st_mode)  ? trust::BesideShape::Folder
                    : S_ISFIFO(st.st_mode) ? trust::BesideShape::Pipe
                                           : trust::BesideShape::NotAFile,
                    &st);
            errno = EACCES;
            return -1;
        }
        errno = saved;
        return fd;
    }
    if (madeHere) shapeMade(fd, database);
    const QByteArray file(path);
    const trust::BesideJudgement judged = trust::judgeOpened(fd, file, database, madeHere);
    if (!judged.trusted) {
        struct stat st {};
        const bool seen = ::fstat(fd, &st) == 0;
        closeRefused(fd);
        refused(file, database, judged.shape, seen ? &st : nullptr);
        errno = EACCES;
        return -1;
    }
    if (!judged.superJournal.isEmpty()) allowSuper(judged.superJournal);
    if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int openJudged(const char* path, int flags, int mode)
{
    // Under the registry's lock: a look that found no descriptor of the
    // engine on a file reads it through one of its own, which it closes
    // before the engine can open that file.
    std::lock_guard<std::mutex> lock(g_registryMutex);
    const int fd = openJudgedLocked(path, flags, mode);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) g_engine.push_back({fd, st.st_dev, st.st_ino});
    }
    return fd;
}

int closeEngine(int fd)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    const auto it = std::find_if(g_engine.begin(), g_engine.end(), [fd](const Descriptor& d) { return d.fd == fd; });
    if (it != g_engine.end()) {
        const Descriptor gone = *it;
        g_engine.erase(it);
        const int rc = g_systemClose(fd);
        const int saved = errno;
        if (engineDescriptor(gone.device, gone.inode) < 0) {
            // The last of the engine's descriptors of that file: the ones
            // kept back may go with it.
            for (auto d = g_deferred.begin(); d != g_deferred.end();) {
                if (d->device == gone.device && d->inode == gone.inode) {
                    g_systemClose(d->fd);
                    d = g_deferred.erase(d);
                } else {
                    ++d;
                }
            }
        }
        errno = saved;
        return rc;
    }
    return g_systemClose(fd);
}

// What the engine opens beside a database, before the file layer's open
// judges it.
int openBesideDatabase(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    if (name && (flags & SQLITE_OPEN_SUPER_JOURNAL)) {
        const QByteArray super(name);
        if (flags & SQLITE_OPEN_CREATE) {
            // One of its own, for a change of several databases.
            const int rc = base->xOpen(base, name, file, flags, outFlags);
            if (rc == SQLITE_OK) allowSuper(super);
            return rc;
        }
        // Read to see whether it may go: one that a journal it judged names,
        // or a journal that one lists; nothing else is followed.
        if (t_supers.contains(super)) {
            t_currentSuper = super;
            t_listed.clear();
        } else if (!t_currentSuper.isEmpty() && super.endsWith("-journal")) {
            t_listed << super;
        } else {
            struct stat st {};
            const bool seen = ::lstat(name, &st) == 0;
            refused(super, {}, trust::BesideShape::SuperJournalElsewhere, seen ? &st : nullptr);
            return SQLITE_CANTOPEN;
        }
        return base->xOpen(base, name, file, flags, outFlags);
    }
    t_currentSuper.clear();
    t_listed.clear();
    // The engine opens a journal that stands beside the database, to read
    // and write, only to roll it back into the file: one of a change this
    // user may not undo (nor remove after) is left as it is.
    if (name && (flags & SQLITE_OPEN_MAIN_JOURNAL) && (flags & SQLITE_OPEN_READWRITE) && !(flags & SQLITE_OPEN_CREATE)) {
        const char* databaseName = sqlite3_filename_database(name);
        if (databaseName) {
            const trust::UnfinishedChange change = trust::journalChangeBeside(QFile::decodeName(databaseName));
            if (change.foreign()) {
                refuse(Refusal{QFile::encodeName(change.journal), databaseName, change.shape, change.ownerUid,
                               change.ownerKnown});
                return SQLITE_CANTOPEN;
            }
        }
    }
    return base->xOpen(base, name, file, flags, outFlags);
}

// The engine deletes a database's own journal and `-wal`, and a
// super-journal it may follow (above); never a name read from a file.
int deleteBesideDatabase(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const QByteArray file(name);
    if (t_supers.removeAll(file) > 0) {
        t_currentSuper.clear();
        return base->xDelete(base, name, syncDir);
    }
    if (!t_listed.contains(file) && (file.endsWith("-journal") || file.endsWith("-wal")))
        return base->xDelete(base, name, syncDir);
    return SQLITE_IOERR_DELETE;
}

bool installOnce()
{
    sqlite3_vfs* base = sqlite3_vfs_find("unix");
    if (!base || base->iVersion < 3) return false;
    g_systemOpen = reinterpret_cast<OpenCall>(base->xGetSystemCall(base, "open"));
    g_systemClose = reinterpret_cast<CloseCall>(base->xGetSystemCall(base, "close"));
    g_systemFchmod = reinterpret_cast<FchmodCall>(base->xGetSystemCall(base, "fchmod"));
    if (!g_systemOpen || !g_systemClose || !g_systemFchmod) return false;
    if (base->xSetSystemCall(base, "open", reinterpret_cast<sqlite3_syscall_ptr>(openJudged)) != SQLITE_OK
        || base->xSetSystemCall(base, "close", reinterpret_cast<sqlite3_syscall_ptr>(closeEngine)) != SQLITE_OK
        || base->xSetSystemCall(base, "fchmod", reinterpret_cast<sqlite3_syscall_ptr>(fchmodJudged)) != SQLITE_OK)
        return false;
    static sqlite3_vfs vfs = [base] {
        sqlite3_vfs v = *base;
        v.pNext = nullptr;
        v.zName = "zkq-grupo";
        v.pAppData = base;
        v.xOpen = openBesideDatabase;
        v.xDelete = deleteBesideDatabase;
        return v;
    }();
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

// A descriptor that reads or writes the very file of the path descriptor
// (its inode, whatever name stands there now); -1 when it cannot.
int reopen(int pathFd, const struct stat& seen, int flags)
{
    char proc[64];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", pathFd);
    const int fd = ::open(proc, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// The path descriptor of the name, never followed: it takes no lock, and
// its close drops none.
int pathDescriptor(const QByteArray& path, Seen& seen)
{
    const int fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        seen.error = errno;
        return -1;
    }
    if (::fstat(fd, &seen.st) != 0) {
        seen.error = errno;
        ::close(fd);
        return -1;
    }
    seen.found = true;
    return fd;
}

// The device the kernel names a file by in its lists of locks: that of the
// file system the file lies in (the mount's, as /proc/self/mountinfo gives
// it), which a layered one (overlayfs) gives apart from what stat says.
// Empty when it cannot be told.
QByteArray kernelDevice(int pathFd)
{
    struct statx sx {};
    if (::statx(pathFd, "", AT_EMPTY_PATH, STATX_MNT_ID, &sx) != 0 || !(sx.stx_mask & STATX_MNT_ID)) return {};
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly)) return {};
    const QByteArray id = QByteArray::number(static_cast<qulonglong>(sx.stx_mnt_id));
    // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": its
    // id, its parent's, the device as major:minor.
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 3 || f[0] != id) continue;
        const QList<QByteArray> mm = f[2].split(':');
        bool okMajor = false;
        bool okMinor = false;
        const unsigned major = mm.size() == 2 ? mm[0].toUInt(&okMajor) : 0;
        const unsigned minor = mm.size() == 2 ? mm[1].toUInt(&okMinor) : 0;
        if (!okMajor || !okMinor) return {};
        char device[32];
        std::snprintf(device, sizeof device, "%02x:%02x", major, minor);
        return device;
    }
    return {};
}

// How the kernel names the file in its lists ("08:01:1234"): by the device
// stat gives, and by that of the file system it lies in where the two part.
QList<QByteArray> kernelNames(int pathFd, const struct stat& file)
{
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x", ::major(file.st_dev), ::minor(file.st_dev));
    const QByteArray inode = ':' + QByteArray::number(static_cast<qulonglong>(file.st_ino));
    QList<QByteArray> names{device + inode};
    if (const QByteArray mount = kernelDevice(pathFd); !mount.isEmpty() && mount != device) names << mount + inode;
    return names;
}

// The kernel writes /proc/locks a page per read and counts its place by
// position: where other programs' locks come and go between two pages, a
// lock that stays may be left out of one reading. A few readings before
// saying none is held.
pid_t listedHolder(const QList<QByteArray>& names, off_t start, off_t length, bool* write)
{
    for (int reading = 0; reading < 4; ++reading) {
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly)) return 0;
        const QByteArray listed = locks.readAll();
        locks.close();
        if (const pid_t found = holderListed(listed, names, ::getpid(), start, length, write)) return found;
    }
    return 0;
}

} // namespace

bool install()
{
    static const bool installed = installOnce();
    return installed;
}

unsigned refusals()
{
    return t_refusals;
}

const Refusal& lastRefusal()
{
    return t_refused;
}

void refuse(const Refusal& refusal)
{
    t_refused = refusal;
    ++t_refusals;
}

Seen look(const QByteArray& path, const std::function<void(int fd)>& read, bool* readable)
{
    Seen seen;
    if (readable) *readable = false;
    const int pathFd = pathDescriptor(path, seen);
    if (pathFd < 0) return seen;
    if (read && S_ISREG(seen.st.st_mode)) {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        const int engine = engineDescriptor(seen.st.st_dev, seen.st.st_ino);
        const int fd = engine >= 0 ? engine : reopen(pathFd, seen.st, O_RDONLY);
        if (fd >= 0) {
            read(fd);
            if (readable) *readable = true;
            if (fd != engine) ::close(fd);
        } else {
            seen.error = errno;
        }
    }
    ::close(pathFd);
    return seen;
}

bool writeAt(const QByteArray& path, off_t offset, const void* data, size_t length)
{
    Seen seen;
    const int pathFd = pathDescriptor(path, seen);
    if (pathFd < 0) {
        errno = seen.error;
        return false;
    }
    bool ok = false;
    int saved = EINVAL;
    if (S_ISREG(seen.st.st_mode)) {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        const int engine = engineDescriptor(seen.st.st_dev, seen.st.st_ino);
        const int fd = engine >= 0 ? engine : reopen(pathFd, seen.st, O_RDWR);
        ok = fd >= 0 && ::pwrite(fd, data, length, offset) == qint64(length) && ::fsync(fd) == 0;
        saved = errno;
        if (fd >= 0 && fd != engine) ::close(fd);
    }
    ::close(pathFd);
    errno = saved;
    return ok;
}

pid_t holderListed(const QByteArray& locks, const QList<QByteArray>& names, pid_t mine, off_t start, off_t length,
                   bool* write)
{
    const QByteArray me = QByteArray::number(mine);
    const qint64 end = length > 0 ? qint64(start) + length - 1 : std::numeric_limits<qint64>::max();
    pid_t found = 0;
    bool foundWrite = false;
    // One lock a line: "1: POSIX  ADVISORY  WRITE 4242 08:01:1234 0 EOF".
    for (const QByteArray& line : locks.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Waiters ("->") hold nothing yet.
        if (f.size() < 8 || f[1] == "->" || (f[1] != "POSIX" && f[1] != "OFDLCK")) continue;
        if (!names.contains(f[5]) || f[4] == me) continue;
        bool ok = false;
        const qint64 from = f[6].toLongLong(&ok);
        if (!ok) continue;
        const qint64 to = f[7] == "EOF" ? std::numeric_limits<qint64>::max() : f[7].toLongLong(&ok);
        if (!ok || to < start || from > end) continue;
        const pid_t pid = pid_t(f[4].toLong());
        // A writer's lock before a reader's.
        if (pid > 0 && (found == 0 || f[3] == "WRITE")) {
            found = pid;
            foundWrite = f[3] == "WRITE";
            if (foundWrite) break;
        }
    }
    if (write) *write = foundWrite;
    return found;
}

pid_t lockHolder(const QByteArray& path, off_t start, off_t length, bool* write)
{
    if (write) *write = false;
    Seen seen;
    const int pathFd = pathDescriptor(path, seen);
    if (pathFd < 0) return 0;
    const QList<QByteArray> names = S_ISREG(seen.st.st_mode) ? kernelNames(pathFd, seen.st) : QList<QByteArray>{};
    ::close(pathFd);
    if (names.isEmpty()) return 0;
    {
        // Asked through the engine's own descriptor: the kernel tells the
        // lock of another process that a write lock would meet.
        std::lock_guard<std::mutex> lock(g_registryMutex);
        const int engine = engineDescriptor(seen.st.st_dev, seen.st.st_ino);
        if (engine >= 0) {
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            l.l_start = start;
            l.l_len = length;
            if (::fcntl(engine, F_GETLK, &l) != 0 || l.l_type == F_UNLCK || l.l_pid <= 0) return 0;
            if (write) *write = l.l_type == F_WRLCK;
            return l.l_pid;
        }
    }
    return listedHolder(names, start, length, write);
}

bool procMounted()
{
    return ::access("/proc/self/fd", X_OK) == 0 && ::access("/proc/locks", R_OK) == 0;
}

int engineDescriptors(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return 0;
    std::lock_guard<std::mutex> lock(g_registryMutex);
    return int(std::count_if(g_engine.begin(), g_engine.end(),
                             [&](const Descriptor& d) { return d.device == st.st_dev && d.inode == st.st_ino; }));
}

} // namespace platform::sql::filelayer
