#include "platform/Trust.h"

#include <QFile>
#include <QFileInfo>

#include "platform/FileModes.h"
#include "platform/SqlFileLayer.h"

#include <algorithm>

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

namespace {

// Whether the user belongs to the group (its own, or one it is listed in).
bool memberOf(uid_t uid, gid_t gid)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
    if (found->pw_gid == gid) return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(size_t(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
    }
    return std::find(groups.begin(), groups.begin() + count, gid) != groups.begin() + count;
}

// Whether a group's members are only the user itself: the user's own
// primary group (this user's, or one the user list gives), which lists no
// one else.
bool ownGroup(uid_t uid, gid_t gid)
{
    QByteArray name;
    if (uid == ::geteuid()) {
        if (gid != ::getegid()) return false;
    } else {
        std::vector<char> buffer(16384);
        struct passwd entry {};
        struct passwd* found = nullptr;
        if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || found->pw_gid != gid)
            return false;
        name = found->pw_name;
    }
    if (name.isEmpty()) name = QFile::encodeName(userName(uid));
    std::vector<char> groupBuffer(65536);
    struct group groupEntry {};
    struct group* group = nullptr;
    if (::getgrgid_r(gid, &groupEntry, groupBuffer.data(), groupBuffer.size(), &group) != 0 || !group) return true;
    for (char** member = group->gr_mem; member && *member; ++member)
        if (name != *member) return false;
    return true;
}

} // namespace

namespace {

enum class Writer { Trusted, OpenToOthers, GroupMayNotWrite, Stranger };

// Who may have written the journal described, against who may write the
// database described.
Writer writerOf(const struct stat& journal, const struct stat& database, const QString& databasePath)
{
    // Anyone may have written what others may write.
    if (journal.st_mode & S_IWOTH) return Writer::OpenToOthers;
    const bool groupMayWriteDatabase = (database.st_mode & S_IWGRP) && !(database.st_mode & S_IWOTH);
    bool ownerMayWrite = journal.st_uid == 0 || journal.st_uid == database.st_uid
                         || (journal.st_uid == ::geteuid() && mayAccess(QFile::encodeName(databasePath), W_OK))
                         || (groupMayWriteDatabase && memberOf(journal.st_uid, database.st_gid));
    if (!ownerMayWrite && groupMayWriteDatabase) {
        // A user this machine cannot list: the group of the journal proves
        // its maker's membership where no one else could make files in the
        // folder (in a setgid folder that others may write, a stranger's
        // file takes the folder's group too).
        struct stat folder {};
        ownerMayWrite = ::stat(folderOf(databasePath).constData(), &folder) == 0 && !(folder.st_mode & S_IWOTH)
                        && journal.st_gid == database.st_gid;
    }
    if (!ownerMayWrite) return Writer::Stranger;
    // What its group may write, any member may have written (and given the
    // journal's name): only a group that may write the database, or the
    // primary group of its owner alone, as another program's engine leaves
    // it, which holds only someone who may.
    if ((journal.st_mode & S_IWGRP) && !(groupMayWriteDatabase && journal.st_gid == database.st_gid)
        && !ownGroup(journal.st_uid, journal.st_gid))
        return Writer::GroupMayNotWrite;
    return Writer::Trusted;
}

} // namespace

bool journalTrusted(const struct stat& journal, const struct stat& database, const QString& databasePath)
{
    return writerOf(journal, database, databasePath) == Writer::Trusted;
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
    const Writer writer = ::stat(database.constData(), &db) == 0 ? writerOf(st, db, QFile::decodeName(database))
                                                                 : Writer::Stranger;
    if (writer == Writer::GroupMayNotWrite) {
        r.shape = BesideShape::GroupWritable;
        r.group = st.st_gid;
        return r;
    }
    if (writer != Writer::Trusted && endsWith(file, "-shm")) {
        r.shape = BesideShape::ForeignIndex;
        return r;
    }
    if (writer != Writer::Trusted) {
        // One that holds no change is told so: nothing of anyone's is in
        // progress, but it keeps the engine out all the same.
        char header[8] = {};
        const bool read = st.st_size == 0 || ::pread(fd, header, sizeof header, 0) == qint64(sizeof header);
        bool blank = read && endsWith(file, "-journal");
        for (const char c : header) blank = blank && c == 0;
        if (blank) r.shape = BesideShape::BlankForeign;
        return r;
    }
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
// there, judged as the engine's file layer judges what the engine opens:
// what the engine would refuse is refused here too, before anything else
// is read of it. A journal's header blank, or an empty file, holds no
// change; nor does a `-shm` the engine may use, which only indexes the
// `-wal`. Looked at through the file layer, which never closes a
// descriptor of a file the engine may hold.
UnfinishedChange lookBeside(const QString& database, const char* suffix)
{
    UnfinishedChange r;
    const QString journal = database + QLatin1String(suffix);
    const QByteArray name = QFile::encodeName(journal);
    const bool wal = std::strcmp(suffix, "-wal") == 0;
    const bool shm = std::strcmp(suffix, "-shm") == 0;
    struct stat db {};
    if (::stat(QFile::encodeName(database).constData(), &db) != 0) return r;
    char header[8] = {};
    bool headerRead = false;
    BesideJudgement judged;
    bool readable = false;
    const sql::filelayer::Seen seen = sql::filelayer::look(
        name,
        [&](int fd) {
            headerRead = ::pread(fd, header, sizeof header, 0) >= 0;
            judged = judgeOpened(fd, name, QFile::encodeName(database), false);
        },
        &readable);
    if (!seen.found) return r;
    const auto owned = [&](uid_t owner) {
        r.owner = userName(owner);
        r.ownerUid = owner;
        r.ownerKnown = true;
        r.ownedByUser = owner == ::geteuid();
        r.userMayRemove = mayRemove(folderOf(database), owner);
        struct stat folder {};
        if (::stat(folderOf(database).constData(), &folder) == 0) {
            r.stickyFolder = folder.st_mode & S_ISVTX;
            r.folderOwner = userName(folder.st_uid);
        }
    };
    r.journal = journal;
    r.wal = wal;
    owned(seen.st.st_uid);
    r.kind = UnfinishedChange::Kind::Foreign;
    // A link or anything but a file at the journal's name is nobody's
    // journal: no change of it reaches the database, nor does the engine
    // write past it. Told by what the name shows, never opened.
    if (S_ISLNK(seen.st.st_mode)) r.shape = BesideShape::Link;
    else if (S_ISDIR(seen.st.st_mode)) r.shape = BesideShape::Folder;
    else if (S_ISFIFO(seen.st.st_mode)) r.shape = BesideShape::Pipe;
    else if (!S_ISREG(seen.st.st_mode)) r.shape = BesideShape::NotAFile;
    if (r.shape != BesideShape::Journal) return r;
    const struct stat& st = seen.st;
    if (!readable) {
        // One that cannot be read may hold a change whose pages stand in
        // the file: the engine takes it for one, and so is it taken here.
        if (st.st_mode & S_IWOTH) r.shape = BesideShape::OpenToOthers;
        else if (st.st_nlink > 1) r.shape = BesideShape::HardLink;
        else if (st.st_size == 0 && !wal && !shm && !mayAccess(name, W_OK)) r.shape = BesideShape::Empty;
        else if (st.st_size == 0) return {};
        r.wal = r.wal || shm;
        return r;
    }
    r.shape = judged.shape;
    r.superJournal = QFile::decodeName(judged.superJournal);
    if (judged.shape == BesideShape::GroupWritable) r.group = groupName(judged.group);
    if (!headerRead) return r;
    // A `-shm` someone who may not write the database made keeps its `-wal`
    // out of reach (the engine refuses it).
    if (shm) {
        if (judged.trusted) return {};
        r.wal = true;
        return r;
    }
    if (judged.shape != BesideShape::Journal && judged.shape != BesideShape::SuperJournalElsewhere) return r;
    // What the engine's file layer refuses is refused here, whatever it
    // holds: the engine opens it to see whether it holds a change.
    if (!judged.trusted) return r;
    // An empty journal holds no change, but one this user may not write
    // keeps every store out. (An empty -wal may be a live session's.)
    if (st.st_size == 0 && !wal && !mayAccess(name, W_OK)) {
        r.shape = BesideShape::Empty;
        return r;
    }
    // An empty file, or a journal whose header is still blank, holds a
    // change that has not touched the file yet; an empty `-wal` holds none.
    bool blank = !wal;
    for (const char c : header) blank = blank && c == 0;
    if (st.st_size == 0 || blank) return {};
    // Undone (or folded in) as the engine's next writer does: this user must
    // be able to write the journal and the database, and remove the journal.
    if (mayAccess(name, R_OK | W_OK) && mayAccess(QFile::encodeName(database), W_OK)
        && mayAccess(folderOf(database), W_OK | X_OK))
        r.kind = UnfinishedChange::Kind::Undoable;
    return r;
}

// Whether the database's header says WAL mode (bytes 18 and 19), or a
// `-wal` stands beside it.
bool walHeader(const QString& database)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(database + QLatin1String("-wal")).constData(), &st) == 0) return true;
    bool wal = false;
    sql::filelayer::look(QFile::encodeName(database), [&](int fd) {
        unsigned char header[20] = {};
        wal = ::pread(fd, header, sizeof header, 0) == qint64(sizeof header)
              && std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] == 2 || header[19] == 2);
    });
    return wal;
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
    // A `-shm` the engine may not use stops it only where it would use one:
    // a `-wal` beside the database, or the database in WAL mode.
    const bool shmStops = shm.shape != BesideShape::ForeignIndex && shm.shape != BesideShape::GroupWritable
                          && shm.shape != BesideShape::OpenToOthers && shm.shape != BesideShape::HardLink;
    const bool walMode = wal || walHeader(database);
    for (const UnfinishedChange* c : {&journal, &wal, &shm})
        if (c->notAJournal() && (c != &shm || shmStops || walMode)) return *c;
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
    // Others may write only what they reach: below a folder closed to them
    // what the umask left open stays out of their hands.
    if (othersMayWrite(st, path))
        r.kind = Planted::OpenToOthers;
    else if (st.st_uid != ::geteuid() && st.st_uid != 0 && st.st_gid != folder.st_gid)
        r.kind = Planted::Stranger;
    else if (!(folder.st_mode & S_ISVTX) && othersMayWrite(folder, QFile::decodeName(folderOf(path))))
        r.kind = Planted::OpenFolder;
    return r;
}

PlantedCheck databaseForWriting(const QString& path)
{
    PlantedCheck r;
    struct stat st {};
    struct stat folder {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return r;
    if (::stat(folderOf(path).constData(), &folder) != 0) return r;
    r.owner = userName(st.st_uid);
    r.group = groupName(folder.st_gid);
    // (Only where others may reach it: a run's own 0700 scratch folder, or a
    // home closed to them, keeps them from what the umask left open in it.)
    if (othersMayWrite(st, path)) {
        r.kind = Planted::OpenToOthers;
        return r;
    }
    // Who may write the folder's data: its owner, and where its group may
    // write it, a member (listed, or whose file has the folder's group where
    // only a member could have given it that: a folder no one else may
    // write, or one without the setgid bit, where a file gets its maker's
    // group or one of the maker's).
    const bool groupShares = folder.st_mode & S_IWGRP;
    const bool groupProvesMember =
        st.st_gid == folder.st_gid && (!(folder.st_mode & S_IWOTH) || !(folder.st_mode & S_ISGID));
    const bool mayWriteFolder = st.st_uid == ::geteuid() || st.st_uid == 0 || st.st_uid == folder.st_uid
                                || (groupShares && (groupProvesMember || memberOf(st.st_uid, folder.st_gid)));
    if (!mayWriteFolder) r.kind = Planted::Stranger;
    return r;
}

bool openToOthers(const QString& folder)
{
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && othersMayWrite(st, folder);
}

} // namespace platform::trust
