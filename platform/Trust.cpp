#include "platform/Trust.h"

#include <QFile>
#include <QFileInfo>

#include "platform/FileModes.h"
#include "platform/SqlFileLayer.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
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

namespace {

// An entry of the user or group list, the buffer grown for as long as it is
// too small: a lookup cut short is no answer. False where it failed.
template <typename Entry, typename Id, typename Call>
bool lookUp(Id id, Call call, Entry& entry, std::vector<char>& buffer)
{
    for (size_t size = 16384; size <= (size_t(64) << 20); size *= 4) {
        buffer.resize(size);
        Entry* found = nullptr;
        const int rc = call(id, &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE) continue;
        return rc == 0 && found;
    }
    return false;
}

} // namespace

QString userName(uid_t uid)
{
    std::vector<char> buffer;
    struct passwd entry {};
    if (lookUp(uid, ::getpwuid_r, entry, buffer) && entry.pw_name) return QString::fromLocal8Bit(entry.pw_name);
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    std::vector<char> buffer;
    struct group entry {};
    if (lookUp(gid, ::getgrgid_r, entry, buffer) && entry.gr_name) return QString::fromLocal8Bit(entry.gr_name);
    return QString::number(gid);
}

namespace {

// Whether the user belongs to the group (its own, or one it is listed in):
// this user's as the kernel has them, another's as the user list gives
// them. A lookup that fails says no.
bool memberOf(uid_t uid, gid_t gid)
{
    if (uid == ::geteuid()) {
        if (::getegid() == gid) return true;
        const int count = ::getgroups(0, nullptr);
        std::vector<gid_t> groups(size_t(std::max(count, 0)));
        return count > 0 && ::getgroups(count, groups.data()) == count
               && std::find(groups.begin(), groups.end(), gid) != groups.end();
    }
    std::vector<char> buffer;
    struct passwd entry {};
    if (!lookUp(uid, ::getpwuid_r, entry, buffer)) return false;
    if (entry.pw_gid == gid) return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
        groups.resize(size_t(count));
        if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) return false;
    }
    return std::find(groups.begin(), groups.begin() + count, gid) != groups.begin() + count;
}

// Who may write a file besides its owner, from its mode and its access list
// (the POSIX ACL the kernel keeps in system.posix_acl_access: with one, the
// mode's group bits are the list's mask, and the named users and groups
// it lists write under that mask).
struct Writers {
    bool known = true;  // false: the list could not be read, so anyone may
    bool group = false; // its group
    bool others = false;
    std::vector<uid_t> users;
    std::vector<gid_t> groups;
};

// The access list's bytes: read() is the attribute call, asked with the
// buffer (or none, for its size). Empty with true where there is none.
template <typename Read>
bool readAccessList(Read read, QByteArray& list)
{
    for (int tries = 0; tries < 4; ++tries) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            list.clear();
            return errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP;
        }
        list.resize(qsizetype(size));
        const ssize_t got = read(list.data(), size_t(list.size()));
        if (got >= 0) {
            list.resize(qsizetype(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

Writers writersOf(const struct stat& st, bool listRead, const QByteArray& list)
{
    Writers w;
    w.group = st.st_mode & S_IWGRP;
    w.others = st.st_mode & S_IWOTH;
    if (!listRead) {
        w.known = false;
        return w;
    }
    if (list.isEmpty()) return w;
    const auto le16 = [&](qsizetype at) { return quint16(uchar(list[at])) | quint16(uchar(list[at + 1])) << 8; };
    const auto le32 = [&](qsizetype at) { return quint32(le16(at)) | quint32(le16(at + 2)) << 16; };
    if (list.size() < 4 || (list.size() - 4) % 8 != 0 || le32(0) != 2) {
        w.known = false;
        return w;
    }
    enum : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
    bool maskWrites = true;
    bool groupObjWrites = false;
    std::vector<uid_t> users;
    std::vector<gid_t> groups;
    for (qsizetype at = 4; at < list.size(); at += 8) {
        const quint16 tag = le16(at);
        const bool writes = le16(at + 2) & 2;
        const quint32 id = le32(at + 4);
        if (tag == Mask) maskWrites = writes;
        else if (tag == GroupObj) groupObjWrites = writes;
        else if (tag == User && writes) users.push_back(uid_t(id));
        else if (tag == Group && writes) groups.push_back(gid_t(id));
        else if (tag == Other) w.others = writes;
        else if (tag != UserObj && tag != User && tag != Group) {
            w.known = false;
            return w;
        }
    }
    w.group = groupObjWrites && maskWrites;
    if (maskWrites) {
        w.users = std::move(users);
        w.groups = std::move(groups);
    }
    return w;
}

// Of the file the descriptor reads or writes (a path descriptor's through
// /proc, where the kernel reads it of that very file).
Writers writersOfOpened(int fd, const struct stat& st)
{
    QByteArray list;
    const bool read = readAccessList([&](char* data, size_t size) { return ::fgetxattr(fd, kAccessList, data, size); },
                                     list);
    return writersOf(st, read, list);
}

} // namespace

bool accessListAt(const QByteArray& path, QByteArray& list)
{
    return readAccessList([&](char* data, size_t size) { return ::getxattr(path.constData(), kAccessList, data, size); },
                          list);
}

namespace {

// Of the file at the name (followed, as stat follows it).
Writers writersAt(const QByteArray& path, const struct stat& st)
{
    QByteArray list;
    const bool read = accessListAt(path, list);
    return writersOf(st, read, list);
}

// Who may write the database: its owner, the superuser, this user where the
// kernel lets it, a group the file lets write (its own, a named one), a
// user it names, and any member of those groups. What others may write
// gives no group a right of its own (anyone may have written it).
struct DatabaseWriters {
    struct stat st {};
    Writers writers;
    QByteArray path;
    bool groupMay(gid_t gid) const
    {
        if (st.st_mode & S_IWOTH) return false;
        return (gid == st.st_gid && writers.group)
               || std::find(writers.groups.begin(), writers.groups.end(), gid) != writers.groups.end();
    }
    bool userMay(uid_t uid) const
    {
        if (uid == 0 || uid == st.st_uid) return true;
        if (uid == ::geteuid() && mayAccess(path, W_OK)) return true;
        if (st.st_mode & S_IWOTH) return false;
        if (std::find(writers.users.begin(), writers.users.end(), uid) != writers.users.end()) return true;
        if (writers.group && memberOf(uid, st.st_gid)) return true;
        for (const gid_t g : writers.groups)
            if (memberOf(uid, g)) return true;
        return false;
    }
};

DatabaseWriters databaseWriters(const struct stat& database, const QString& databasePath)
{
    DatabaseWriters d;
    d.st = database;
    d.path = QFile::encodeName(databasePath);
    d.writers = writersAt(d.path, database);
    // A list that cannot be read widens no one's right.
    if (!d.writers.known) d.writers = writersOf(database, true, {});
    return d;
}

} // namespace

namespace {

enum class Writer { Trusted, OpenToOthers, GroupMayNotWrite, Stranger, UserMayNotWrite };

struct WriterVerdict {
    Writer writer = Writer::Trusted;
    gid_t group = 0;  // the group that may not write the database
    uid_t user = 0;   // the named user who may not
};

// Who may have written the journal described (its access list as given),
// against who may write the database described: every one of them must be
// able to write the database.
WriterVerdict writerOf(const struct stat& journal, const Writers& journalWriters, const struct stat& database,
                       const QString& databasePath)
{
    WriterVerdict v;
    // Anyone may have written what others may write, or what has a list no
    // one can read.
    if (journalWriters.others || !journalWriters.known) {
        v.writer = Writer::OpenToOthers;
        return v;
    }
    const DatabaseWriters db = databaseWriters(database, databasePath);
    bool ownerMayWrite = db.userMay(journal.st_uid);
    if (!ownerMayWrite && db.groupMay(database.st_gid) && journal.st_gid == database.st_gid) {
        // A user this machine cannot list: the group of the journal proves
        // its maker's membership where no one else could make files in the
        // folder (in a setgid folder that others may write, a stranger's
        // file takes the folder's group too, as it does for a user its
        // access list names).
        struct stat folder {};
        const QByteArray folderName = folderOf(databasePath);
        if (::stat(folderName.constData(), &folder) == 0 && !(folder.st_mode & S_IWOTH)) {
            const Writers folderWriters = writersAt(folderName, folder);
            ownerMayWrite = folderWriters.known && folderWriters.users.empty() && folderWriters.groups.empty();
        }
    }
    if (!ownerMayWrite) {
        v.writer = Writer::Stranger;
        return v;
    }
    // What its group may write, any member may have written (and given the
    // journal's name): only a group that may write the database. Whose
    // primary group it is no list tells (a directory service's common
    // group, users that share one), so no group is taken for its owner's
    // alone.
    if (journalWriters.group && !db.groupMay(journal.st_gid)) {
        v.writer = Writer::GroupMayNotWrite;
        v.group = journal.st_gid;
        return v;
    }
    for (const gid_t g : journalWriters.groups) {
        if (!db.groupMay(g)) {
            v.writer = Writer::GroupMayNotWrite;
            v.group = g;
            return v;
        }
    }
    for (const uid_t u : journalWriters.users) {
        if (!db.userMay(u)) {
            v.writer = Writer::UserMayNotWrite;
            v.user = u;
            return v;
        }
    }
    return v;
}

} // namespace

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
    if (r.shape != BesideShape::Journal) return r;
    const Writers writers = writersOfOpened(fd, st);
    if (writers.others || !writers.known) {
        r.shape = BesideShape::OpenToOthers;
        return r;
    }
    struct stat db {};
    WriterVerdict verdict;
    verdict.writer = Writer::Stranger;
    if (::stat(database.constData(), &db) == 0) verdict = writerOf(st, writers, db, QFile::decodeName(database));
    const Writer writer = verdict.writer;
    if (writer == Writer::GroupMayNotWrite) {
        r.shape = BesideShape::GroupWritable;
        r.group = verdict.group;
        return r;
    }
    if (writer == Writer::UserMayNotWrite) {
        r.shape = BesideShape::UserWritable;
        r.writer = verdict.user;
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
    // A `-wal` holds frames only after its header.
    constexpr off_t kWalHeader = 32;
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
        r.unreadable = true;
        // One that cannot be read may hold a change whose pages stand in
        // the file: the engine takes it for one, and so is it taken here.
        // A `-shm` only indexes the `-wal`: whoever's it is, it holds no
        // change, but the engine cannot take it.
        if (shm) r.shape = st.st_nlink > 1 ? BesideShape::HardLink : BesideShape::ForeignIndex;
        else if (st.st_mode & S_IWOTH) r.shape = BesideShape::OpenToOthers;
        else if (st.st_nlink > 1) r.shape = BesideShape::HardLink;
        else if (st.st_size == 0 && !wal && !mayAccess(name, W_OK)) r.shape = BesideShape::Empty;
        else if (st.st_size == 0) return {};
        r.wal = r.wal || shm;
        r.holdsChange = !shm && st.st_size > 0;
        return r;
    }
    r.shape = judged.shape;
    r.superJournal = QFile::decodeName(judged.superJournal);
    if (judged.shape == BesideShape::GroupWritable) r.group = groupName(judged.group);
    if (judged.shape == BesideShape::UserWritable) r.writer = userName(judged.writer);
    // A `-shm` someone who may not write the database made keeps its `-wal`
    // out of reach (the engine refuses it).
    if (shm) {
        if (judged.trusted) return {};
        // Whoever may have written it, it holds no change: an index the
        // engine may not take (a file with other names is told as such).
        if (r.shape == BesideShape::GroupWritable || r.shape == BesideShape::UserWritable
            || r.shape == BesideShape::OpenToOthers)
            r.shape = BesideShape::ForeignIndex;
        r.wal = true;
        return r;
    }
    // What a change overwrote: a journal that begins as the engine begins
    // one, a `-wal` with the engine's magic and frames after its header, or
    // one whose first bytes could not be read. (Anything else at the name
    // the engine takes for no journal, and rolls nothing back from it.) A
    // journal naming a super-journal holds a change only while that
    // super-journal stands (once it is gone, the change of several
    // databases has ended).
    {
        static const unsigned char journalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
        const auto* h = reinterpret_cast<const unsigned char*>(header);
        const bool walMagic = h[0] == 0x37 && h[1] == 0x7f && h[2] == 0x06 && (h[3] == 0x82 || h[3] == 0x83);
        r.holdsChange = !headerRead ? st.st_size > 0
                        : wal       ? walMagic && st.st_size > kWalHeader
                                    : std::memcmp(header, journalMagic, sizeof journalMagic) == 0;
        struct stat super {};
        if (judged.shape == BesideShape::SuperJournalElsewhere)
            r.holdsChange = r.holdsChange && ::lstat(judged.superJournal.constData(), &super) == 0;
    }
    if (!headerRead) return r;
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

UnfinishedChange indexBeside(const QString& database)
{
    return lookBeside(database, "-shm");
}

UnfinishedChange unfinishedChangeBeside(const QString& database)
{
    const UnfinishedChange journal = lookBeside(database, "-journal");
    const UnfinishedChange wal = lookBeside(database, "-wal");
    const UnfinishedChange shm = lookBeside(database, "-shm");
    // A `-shm` the engine may not use stops it only where it would use one:
    // a `-wal` beside the database, or the database in WAL mode.
    const bool shmStops = shm.shape != BesideShape::ForeignIndex && shm.shape != BesideShape::GroupWritable
                          && shm.shape != BesideShape::UserWritable && shm.shape != BesideShape::OpenToOthers
                          && shm.shape != BesideShape::HardLink;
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
