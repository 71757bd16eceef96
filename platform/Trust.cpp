#include "platform/Trust.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <string_view>
#include <vector>

namespace platform::trust {

namespace {

bool mayAccess(const QByteArray& path, int what)
{
    return ::faccessat(AT_FDCWD, path.constData(), what, AT_EACCESS) == 0;
}

QByteArray folderOf(const QString& path)
{
    return QFile::encodeName(QFileInfo(QFileInfo(path).absoluteFilePath()).path());
}

} // namespace

QString userName(uid_t uid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

bool journalTrusted(const struct stat& journal, const struct stat& database, const QString& databasePath)
{
    // Anyone may have written what others may write.
    if (journal.st_mode & S_IWOTH) return false;
    if (journal.st_uid == 0 || journal.st_uid == database.st_uid) return true;
    // The group of a journal proves its writer's membership only where no
    // one else could make files in the folder: in a setgid folder that others
    // may write, a stranger's file takes the folder's group too.
    struct stat folder {};
    const bool folderClosed = ::stat(folderOf(databasePath).constData(), &folder) == 0 && !(folder.st_mode & S_IWOTH);
    if (folderClosed && (database.st_mode & S_IWGRP) && journal.st_gid == database.st_gid) return true;
    // This user's own journal (the engine of another program gives it the
    // writer's group): this user may say whether they may write the database.
    return journal.st_uid == ::geteuid() && mayAccess(QFile::encodeName(databasePath), W_OK);
}

UnfinishedChange unfinishedChangeBeside(const QString& database)
{
    UnfinishedChange r;
    const QString journal = database + QStringLiteral("-journal");
    const QByteArray name = QFile::encodeName(journal);
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0) return r;
    // An empty journal holds no change; SQLite takes it for none.
    if (S_ISREG(seen.st_mode) && seen.st_size == 0) return r;
    struct stat db {};
    if (::stat(QFile::encodeName(database).constData(), &db) != 0) return r;
    r.journal = journal;
    r.owner = userName(seen.st_uid);
    r.kind = UnfinishedChange::Kind::Foreign;
    // A link or anything but a file at the journal's name is nobody's
    // journal: no change of it reaches the database.
    if (!S_ISREG(seen.st_mode)) return r;
    // One that cannot be read may hold a change whose pages stand in the
    // file: the engine takes it for one, and so is it taken here.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return r;
    struct stat opened {};
    char header[8] = {};
    const bool read = ::fstat(fd, &opened) == 0 && ::pread(fd, header, sizeof header, 0) >= 0;
    ::close(fd);
    if (!read) return r;
    r.owner = userName(opened.st_uid);
    // A journal whose header is still blank holds a change that has not
    // touched the file yet.
    bool blank = true;
    for (const char c : header) blank = blank && c == 0;
    if (blank) {
        r = {};
        return r;
    }
    if (!journalTrusted(opened, db, database)) return r;
    // Undone as the engine's next writer does: this user must be able to
    // write the journal and the database, and remove the journal.
    if (mayAccess(name, R_OK | W_OK) && mayAccess(QFile::encodeName(database), W_OK)
        && mayAccess(folderOf(database), W_OK | X_OK))
        r.kind = UnfinishedChange::Kind::Undoable;
    return r;
}

PlantedCheck plantedAt(const QString& path)
{
    PlantedCheck r;
    struct stat st {};
    struct stat folder {};
    // A link at the name is told apart by those who open it.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode)) return r;
    if (::stat(folderOf(path).constData(), &folder) != 0) return r;
    r.owner = userName(st.st_uid);
    r.group = groupName(folder.st_gid);
    if (st.st_mode & S_IWOTH)
        r.kind = Planted::OpenToOthers;
    else if (st.st_uid != ::geteuid() && st.st_uid != 0 && st.st_gid != folder.st_gid)
        r.kind = Planted::Stranger;
    else if ((folder.st_mode & S_IWOTH) && !(folder.st_mode & S_ISVTX))
        r.kind = Planted::OpenFolder;
    return r;
}

bool openToOthers(const QString& folder)
{
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWOTH);
}

NotAJournal notAJournalBeside(const QString& database)
{
    NotAJournal r;
    struct stat folder {};
    const QByteArray folderName = folderOf(database);
    const bool folderSeen = ::stat(folderName.constData(), &folder) == 0;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString path = database + QLatin1String(suffix);
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0) continue;
        using Kind = NotAJournal::Kind;
        Kind kind = Kind::None;
        if (S_ISLNK(st.st_mode))
            kind = Kind::Link;
        else if (S_ISFIFO(st.st_mode))
            kind = Kind::Pipe;
        else if (S_ISDIR(st.st_mode))
            kind = Kind::Folder;
        else if (!S_ISREG(st.st_mode))
            kind = Kind::Special;
        else if (st.st_mode & S_IWOTH)
            kind = Kind::OpenToOthers;
        else if (st.st_nlink > 1)
            kind = Kind::HardLink;
        // An empty journal holds no change, but one this user may not write
        // keeps every store out. (An empty -wal may be a live session's.)
        else if (suffix == std::string_view("-journal") && st.st_size == 0
                 && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            kind = Kind::Empty;
        if (kind == Kind::None) continue;
        r.kind = kind;
        r.path = path;
        r.owner = userName(st.st_uid);
        r.ownedByUser = st.st_uid == ::geteuid();
        // A sticky folder lets only the owners remove what they made.
        r.userMayRemove = folderSeen && mayAccess(folderName, W_OK | X_OK)
                          && (!(folder.st_mode & S_ISVTX) || r.ownedByUser || folder.st_uid == ::geteuid()
                              || ::geteuid() == 0);
        return r;
    }
    return r;
}

} // namespace platform::trust
