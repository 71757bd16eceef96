#include "platform/Trust.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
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

namespace {

bool endsWith(const QByteArray& name, const char* suffix)
{
    return name.endsWith(suffix);
}

// The super-journal name at a journal's end, read as the engine reads it
// (its length, checksum and magic in the last 16 bytes); empty when none.
QByteArray superJournalOf(int fd, off_t size)
{
    static const unsigned char magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    // The engine reads no longer a name than its longest path.
    constexpr quint32 kMaxName = 512;
    unsigned char tail[16];
    if (size < 16 || ::pread(fd, tail, sizeof tail, size - 16) != qint64(sizeof tail)) return {};
    const auto be32 = [](const unsigned char* p) {
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    };
    const quint32 length = be32(tail);
    quint32 checksum = be32(tail + 4);
    if (length == 0 || length > kMaxName || off_t(length) > size - 16 || std::memcmp(tail + 8, magic, 8) != 0) return {};
    QByteArray name(int(length), '\0');
    if (::pread(fd, name.data(), length, size - 16 - off_t(length)) != qint64(length)) return {};
    // As the engine sums it: each byte as a signed char.
    for (const char c : name) checksum -= quint32(int(static_cast<signed char>(c)));
    if (checksum != 0) return {};
    return QByteArray(name.constData(), int(qstrnlen(name.constData(), length)));
}

} // namespace

bool superJournalName(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray base = name.mid(slash + 1);
    if (base.size() <= 12) return false;
    const QByteArray suffix = base.right(12);
    if (!suffix.startsWith("-mj") || suffix.at(9) != '9') return false;
    for (int i = 3; i < 12; ++i) {
        const char c = suffix.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

bool superJournalBeside(const QByteArray& superJournal, const QByteArray& database)
{
    // The engine names a super-journal after the main database of the
    // connection that commits into several; it lies in that database's folder.
    const qsizetype a = superJournal.lastIndexOf('/');
    const qsizetype b = database.lastIndexOf('/');
    return superJournalName(superJournal) && a >= 0 && b >= 0 && superJournal.left(a) == database.left(b)
           && !superJournal.contains("/../") && !superJournal.contains("/./");
}

BesideJudgement judgeOpened(int fd, const QByteArray& file, const QByteArray& database, bool madeHere)
{
    BesideJudgement r;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.shape = BesideShape::NotAFile;
        return r;
    }
    r.owner = st.st_uid;
    // Made here, where nothing stood at the name: the engine's own new
    // file, with the modes it gives it.
    if (madeHere && S_ISREG(st.st_mode)) {
        r.trusted = true;
        return r;
    }
    if (S_ISDIR(st.st_mode)) r.shape = BesideShape::Folder;
    else if (S_ISFIFO(st.st_mode)) r.shape = BesideShape::Pipe;
    else if (!S_ISREG(st.st_mode)) r.shape = BesideShape::NotAFile;
    else if (st.st_nlink != 1) r.shape = BesideShape::HardLink;
    else if (st.st_mode & S_IWOTH) r.shape = BesideShape::OpenToOthers;
    if (r.shape != BesideShape::Journal) return r;
    struct stat db {};
    if (::stat(database.constData(), &db) != 0 || !journalTrusted(st, db, QFile::decodeName(database))) return r;
    if (endsWith(file, "-journal")) {
        r.superJournal = superJournalOf(fd, st.st_size);
        if (!r.superJournal.isEmpty() && !superJournalBeside(r.superJournal, database)) {
            r.shape = BesideShape::SuperJournalElsewhere;
            return r;
        }
    }
    r.trusted = true;
    return r;
}

namespace {

// Whether this user may take what stands at a name from the folder: a
// sticky folder lets only the owners remove what they made.
bool mayRemove(const QByteArray& folder, uid_t owner)
{
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && mayAccess(folder, W_OK | X_OK)
           && (!(st.st_mode & S_ISVTX) || owner == ::geteuid() || st.st_uid == ::geteuid() || ::geteuid() == 0);
}

// What stands at the name beside the database, as the engine would find it
// there: a journal's header blank, or an empty file, holds no change; nor
// does a `-shm` the engine may use, which only indexes the `-wal`.
UnfinishedChange lookBeside(const QString& database, const char* suffix)
{
    UnfinishedChange r;
    const QString journal = database + QLatin1String(suffix);
    const QByteArray name = QFile::encodeName(journal);
    const bool wal = std::strcmp(suffix, "-wal") == 0;
    const bool shm = std::strcmp(suffix, "-shm") == 0;
    struct stat seen {};
    if (::lstat(name.constData(), &seen) != 0) return r;
    struct stat db {};
    if (::stat(QFile::encodeName(database).constData(), &db) != 0) return r;
    const auto owned = [&](uid_t owner) {
        r.owner = userName(owner);
        r.ownedByUser = owner == ::geteuid();
        r.userMayRemove = mayRemove(folderOf(database), owner);
    };
    r.journal = journal;
    r.wal = wal;
    owned(seen.st_uid);
    r.kind = UnfinishedChange::Kind::Foreign;
    // A link or anything but a file at the journal's name is nobody's
    // journal: no change of it reaches the database, nor does the engine
    // write past it. Told by what the name shows, never opened.
    if (S_ISLNK(seen.st_mode)) r.shape = BesideShape::Link;
    else if (S_ISDIR(seen.st_mode)) r.shape = BesideShape::Folder;
    else if (S_ISFIFO(seen.st_mode)) r.shape = BesideShape::Pipe;
    else if (!S_ISREG(seen.st_mode)) r.shape = BesideShape::NotAFile;
    if (r.shape != BesideShape::Journal) return r;
    // A file is judged on what is opened (which neither follows a link nor
    // waits on a pipe swapped in since).
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // One that cannot be read may hold a change whose pages stand in
        // the file: the engine takes it for one, and so is it taken here.
        if (errno == ELOOP) r.shape = BesideShape::Link;
        else if (seen.st_mode & S_IWOTH) r.shape = BesideShape::OpenToOthers;
        else if (seen.st_nlink > 1) r.shape = BesideShape::HardLink;
        else if (seen.st_size == 0 && !wal && !shm && !mayAccess(name, W_OK)) r.shape = BesideShape::Empty;
        else if (seen.st_size == 0) return {};
        r.wal = r.wal || shm;
        return r;
    }
    struct stat opened {};
    char header[8] = {};
    const bool read = ::fstat(fd, &opened) == 0 && ::pread(fd, header, sizeof header, 0) >= 0;
    const BesideJudgement judged = judgeOpened(fd, name, QFile::encodeName(database), false);
    ::close(fd);
    if (!read) return r;
    owned(opened.st_uid);
    r.shape = judged.shape;
    r.superJournal = QFile::decodeName(judged.superJournal);
    if (judged.shape != BesideShape::Journal && judged.shape != BesideShape::SuperJournalElsewhere) return r;
    // An empty journal holds no change, but one this user may not write
    // keeps every store out. (An empty -wal may be a live session's.)
    if (opened.st_size == 0 && !wal && !shm && !mayAccess(name, W_OK)) {
        r.shape = BesideShape::Empty;
        return r;
    }
    // A `-shm` someone who may not write the database made keeps its `-wal`
    // out of reach (the engine refuses it): told with the `-wal`.
    if (shm) {
        if (judged.trusted) return {};
        r.wal = true;
        return r;
    }
    // An empty file, or a journal whose header is still blank, holds a
    // change that has not touched the file yet; an empty `-wal` holds none.
    bool blank = !wal;
    for (const char c : header) blank = blank && c == 0;
    if (opened.st_size == 0 || blank) return {};
    if (!judged.trusted) return r;
    // Undone (or folded in) as the engine's next writer does: this user must
    // be able to write the journal and the database, and remove the journal.
    if (mayAccess(name, R_OK | W_OK) && mayAccess(QFile::encodeName(database), W_OK)
        && mayAccess(folderOf(database), W_OK | X_OK))
        r.kind = UnfinishedChange::Kind::Undoable;
    return r;
}

} // namespace

UnfinishedChange journalChangeBeside(const QString& database)
{
    return lookBeside(database, "-journal");
}

UnfinishedChange unfinishedChangeBeside(const QString& database)
{
    const UnfinishedChange journal = lookBeside(database, "-journal");
    const UnfinishedChange wal = lookBeside(database, "-wal");
    const UnfinishedChange shm = lookBeside(database, "-shm");
    for (const UnfinishedChange* c : {&journal, &wal, &shm})
        if (c->notAJournal()) return *c;
    if (journal) return journal;
    // The `-wal`'s rows are read through the `-shm`: another user's keeps
    // them from this one.
    if (wal && shm) return shm;
    return wal;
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

} // namespace platform::trust
