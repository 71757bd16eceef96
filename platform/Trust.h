#pragma once
// What the programs may take of what they find in a folder that others can
// write (a work folder a group shares): a journal, a database or a folder
// at one of the programs' names is used only when someone who may already
// write the data made it, as a version-control tool refuses a repository
// that another user owns and a login daemon a key file that others may
// write. Every caller asks here; nothing else decides it.

#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::trust {

// What stands at the name of a file the engine keeps beside a database (a
// journal, a super-journal, the `-wal`, the `-shm`).
enum class BesideShape {
    Journal,                // a file such as an engine leaves there
    Link,                   // a symbolic link
    HardLink,               // a file with other names too: a hard link keeps its owner
    Pipe,                   // a named pipe
    NotAFile,               // a device, a socket
    Folder,
    OpenToOthers,           // a file that others may write
    SuperJournalElsewhere,  // a journal naming a super-journal that is not one the engine
                            // makes beside that database, in its folder
    Empty,                  // an empty journal this user may not write: it holds no change,
                            // but keeps every store out
    ForeignIndex,           // a `-shm` that someone who may not write the database may have
                            // written: the engine does not take it for the `-wal`'s index
    GroupWritable,          // a file its group may write (or a group its access list names),
                            // where that group may not write the database: any member may
                            // have written it, whoever owns it
    UserWritable,           // a file that a user its access list (ACL) names may write, who
                            // may not write the database
    BlankForeign,           // a journal that holds no change (empty, or its header blank, as
                            // another program's persistent journal), which someone who may
                            // not write the database may have written: the engine opens no
                            // such file, so it keeps every connection out
};

// What stands beside a database: a change that has not ended, found in the
// journal or the `-wal`, or something at the journal's, the `-wal`'s or the
// `-shm`'s name that nobody's start undoes as it stands (the user is told
// what it is and whose; removing it is what ends it only where it holds no
// change: a journal or `-wal` that may hold one its owner makes theirs
// alone, and their next start undoes it).
struct UnfinishedChange {
    using Shape = BesideShape;
    enum class Kind {
        None,      // nothing there, or no change (one that never reached
                   // the file, an empty `-wal`, a `-shm` alone)
        Undoable,  // made by someone who may write the database, and this
                   // user may undo it (or fold it in), as the engine's next
                   // writer does
        Foreign,   // another user's change in progress: made by someone who
                   // may not write the database, one this user cannot read,
                   // or one this user may not undo (the journal or the
                   // database not theirs to write); or no journal at all
    };
    Kind kind = Kind::None;
    QString journal;  // the path of what stands there (the `-wal`'s when wal)
    QString owner;    // the user name of its owner
    uid_t ownerUid = 0;
    bool ownerKnown = false;  // false: gone before its owner could be told
    // What stands at the name: anything but a journal is Foreign, whatever
    // it holds (the engine could neither undo nor write past it).
    Shape shape = Shape::Journal;
    // The change is the `-wal`: rows committed to it and not yet folded into
    // the file (Undoable: this user may fold it in).
    bool wal = false;
    QString superJournal;        // the name a SuperJournalElsewhere journal gives
    QString group;               // the group that may write a GroupWritable one
    QString writer;              // the user that may write a UserWritable one
    bool ownedByUser = false;    // what stands there is this user's own
    bool userMayRemove = false;  // this user may take it from the folder
    // A sticky folder, where only its owner and the folder's may take it.
    bool stickyFolder = false;
    QString folderOwner;         // the user name of the folder's owner
    // What stands there may hold what a change overwrote in the file (a
    // journal's pages to undo, a `-wal`'s frames to fold in), or cannot be
    // read to tell: removing it would leave the database damaged.
    bool holdsChange = false;
    bool unreadable = false;     // this user cannot read it
    bool foreign() const { return kind == Kind::Foreign; }
    // No change of anyone's, but a thing at one of the engine's names.
    // (A journal naming a super-journal elsewhere is one no start undoes
    // either: it is told with what it names, and that removing it ends it.)
    bool notAJournal() const { return kind != Kind::None && shape != Shape::Journal; }
    explicit operator bool() const { return kind != Kind::None; }
};
// The one verdict of what stands beside a database, each file judged on the
// descriptor opened (never followed, never waited on) where what it holds is
// read: what is no journal at the journal's, `-wal`'s or `-shm`'s name
// first, then the journal's change, then the `-wal`'s.
UnfinishedChange unfinishedChangeBeside(const QString& database);
// The journal's alone (what the engine would roll back).
UnfinishedChange journalChangeBeside(const QString& database);
// The `-shm`'s alone, whatever mode the database is in: a ForeignIndex (or
// another thing at its name) where the engine may not take it, else None.
UnfinishedChange indexBeside(const QString& database);

// A file that the engine opened beside a database, judged on the opened
// file itself (never on a name looked at before): a regular file with one
// link, made here or such that everyone who may write it may write the
// database; a journal may name only a super-journal of the engine's own
// shape in the database's folder. Who may write a file counts every
// writer: its owner, its group's members (those the group lists and those
// whose primary group it is, which no list tells: so a file its group may
// write is trusted only where that very group may write the database),
// every user and group its access list (ACL) names, under the list's mask.
// A lookup that fails, or a list that cannot be read, counts as someone
// else.
struct BesideJudgement {
    bool trusted = false;
    BesideShape shape = BesideShape::Journal;
    uid_t owner = 0;
    gid_t group = 0;          // of a GroupWritable one
    uid_t writer = 0;         // of a UserWritable one
    QByteArray superJournal;  // the one a journal names, empty when none
};
BesideJudgement judgeOpened(int fd, const QByteArray& file, const QByteArray& database, bool madeHere);

// Whether the name is one the engine gives a super-journal of a database in
// that folder ("<database>-mj", six hexadecimal digits, a 9 and two more).
bool superJournalName(const QByteArray& name);
// ... and lies in the folder of the database.
bool superJournalBeside(const QByteArray& superJournal, const QByteArray& database);

// What stands at one of the programs' names in a work folder and why it
// may not be used: another user outside the folder's group may have put it
// there, or may change it.
enum class Planted {
    None,
    OpenToOthers,  // the file or folder itself may be written by others
    Stranger,      // neither this user's nor of the folder's group
    OpenFolder,    // the folder it lies in may be written by others and is
                   // not sticky: anyone may have put it in place of ours
};
struct PlantedCheck {
    Planted kind = Planted::None;
    QString owner;  // the user name of what stands there
    QString group;  // the name of the folder's group
    explicit operator bool() const { return kind != Planted::None; }
};
// Nothing at the name is None: the program may make it.
PlantedCheck plantedAt(const QString& path);

// The database file itself, where it is to be written: one that others may
// write (OpenToOthers), or one of someone who may not write the folder's
// data, neither its owner nor of its group (Stranger), is no one's data of
// this folder to write into. Nothing at the name, or a link (which the
// engine refuses as such), is None.
PlantedCheck databaseForWriting(const QString& path);

// A work folder that users outside its group may write (and reach: see
// othersMayWrite) is no work folder its group shares: anyone could put a
// database or a journal there.
bool openToOthers(const QString& folder);

// A file's access list (POSIX ACL), as the kernel keeps it in this
// attribute; read of the file at the name (followed): empty where it has
// none, false where it could not be read.
inline constexpr const char* kAccessList = "system.posix_acl_access";
bool accessListAt(const QByteArray& path, QByteArray& list);

// The name of the user, or its number where it has none.
QString userName(uid_t uid);
QString groupName(gid_t gid);

} // namespace platform::trust
