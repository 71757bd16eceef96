#pragma once
// What the programs may take of what they find in a folder that others can
// write (a work folder a group shares): a journal, a database or a folder
// at one of the programs' names is used only when someone who may already
// write the data made it, as a version-control tool refuses a repository
// that another user owns and a login daemon a key file that others may
// write. Every caller asks here; nothing else decides it.

#include <QString>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::trust {

// A change that has not ended, found in the journal beside a database.
struct UnfinishedChange {
    enum class Kind {
        None,      // no journal, or one whose change never reached the file
        Undoable,  // made by someone who may write the database, and this
                   // user may undo it, as the engine's next writer does
        Foreign,   // another user's change in progress: made by someone who
                   // may not write the database, one this user cannot read,
                   // or one this user may not undo (the journal or the
                   // database not theirs to write)
    };
    Kind kind = Kind::None;
    QString journal;  // its path
    QString owner;    // the user name of the journal's owner
    bool foreign() const { return kind == Kind::Foreign; }
    explicit operator bool() const { return kind != Kind::None; }
};
UnfinishedChange unfinishedChangeBeside(const QString& database);

// Whether the journal described could only have been written by someone who
// may write the database described: the database's owner, the superuser,
// a member of the group that may write the database (a journal of that
// group), or this user where this user may write the database; never a
// journal that others may write.
bool journalTrusted(const struct stat& journal, const struct stat& database, const QString& databasePath);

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

// A work folder that users outside its group may write is no work folder
// its group shares: anyone could put a database or a journal there.
bool openToOthers(const QString& folder);

// The name of the user, or its number where it has none.
QString userName(uid_t uid);
QString groupName(gid_t gid);

// What stands at the name of one of the engine's files beside a database
// (its journal, `-wal` or `-shm`) and is no change of anyone's: nobody's
// start undoes it, so the user is told what it is, whose it is, and that
// removing it is what ends it. A regular file there, whoever made it, is
// judged as a change (unfinishedChangeBeside).
struct NotAJournal {
    enum class Kind {
        None,
        Link,          // a symbolic link
        Pipe,          // a named pipe
        Folder,        // a folder
        Special,       // a socket or a device
        OpenToOthers,  // a file that others may write
        HardLink,      // a second name of a file that has one elsewhere
        Empty,         // an empty journal this user may not write
    };
    Kind kind = Kind::None;
    QString path;            // what stands there
    QString owner;           // the user name of its owner
    bool ownedByUser = false;    // this user's own
    bool userMayRemove = false;  // this user may take it from the folder
    explicit operator bool() const { return kind != Kind::None; }
};
// The first such thing at the journal's, the `-wal`'s or the `-shm`'s name.
NotAJournal notAJournalBeside(const QString& database);

} // namespace platform::trust
