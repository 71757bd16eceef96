#pragma once
// Who may read and write the files that hold the taxpayers' data when the
// programs replace one or copy one. A database file of a shared work folder
// may be kept for a group (0660) by its owner; the copy that takes its place
// or keeps its data must serve the same people and no others, whatever the
// umask of the user whose program made it.

#include <QString>
#include <QStringList>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// Gives the open file the permission bits (never others' write) and the
// group of the regular file at `original`, which it is about to replace.
// Where that group cannot be given (the user is not in it), the group is
// allowed no more than others.
// False when `original` is not a regular file or a step failed.
bool takeModeOf(int fd, const QString& original);

// What a copy of the sources may grant: what a new file gets (0666 less the
// umask) and nothing that one of them does not grant, never others' write;
// group access only for the group they share.
struct CopyMode {
    mode_t mode = 0600;
    gid_t group = gid_t(-1);  // -1: the sources have no group in common
};
// False when a source cannot be read (its mode is then unknown).
bool copyModeOf(const QStringList& sources, CopyMode& out);
// Gives the open file that mode and group; where the group cannot be given,
// the group is allowed no more than others.
bool applyCopyMode(int fd, const CopyMode& mode);

// The mode of a copy of the sources that takes a new name in `folder`: as
// the sources allow; in a folder its group shares (see below) the umask
// takes nothing away.
bool copyModeIn(const QStringList& sources, const QString& folder, CopyMode& out);

// The mode of a copy of the sources written at `target`: as the file it
// replaces when one stands there (less others' write), else as the sources
// allow; others are never given more than the sources grant them. In a
// folder its group shares (see below) the umask takes nothing away.
bool copyModeFor(const QStringList& sources, const QString& target, CopyMode& out);

// What the programs give a file or folder they make (and one of their own
// names an older run made under its umask), whatever the umask: never
// anything others may write.
//  - In a folder that its group may write, shared by that group as a group's
//    repository is: the folder's group and the group's permissions (folders
//    rwx with the setgid bit, files read-write), and others no more than
//    `reference` (the user database) lets them read.
//  - Elsewhere at or below a folder kept private (the state folders, a
//    local installation's work folder: what holds the taxpayers' data
//    outside a shared folder), the user's alone: files 0600, folders 0700.
//  - Elsewhere what the umask leaves, without the group's or others' write,
//    and read by no group or others `reference` keeps out.
struct MadeMode {
    bool shared = false;
    bool privateToUser = false;
    gid_t group = gid_t(-1);
    mode_t others = 0;          // the read bit others may have in a shared folder
    mode_t readers = 044;       // the read bits group and others may have elsewhere
};
MadeMode madeModeIn(const QString& folder, const QString& reference = QString());
// Gives the folder or file just made in that folder, open as fd, that mode;
// where the group cannot be given, the group gets no more than others.
bool applyMadeMode(int fd, const MadeMode& mode);
// The file or folder at the path, when this user's (made now, or by an
// older run under its umask), gets what applyMadeMode gives what is made in
// its folder; another user's is left as it is. A link is never followed.
bool giveMadeMode(const QString& path, const QString& reference = QString());
// The permission bits that a file the programs write anew over one of
// these bits (a setting, an exchange file, a log) keeps in that folder: the
// same, less others' write, and the user's alone where the folder is kept
// private. (A database's copies keep who may read the database: above.)
mode_t keptModeIn(mode_t mode, const QString& folder);

// What the programs make at or below the folder is the user's alone (see
// above). The folder need not exist yet.
void keepPrivate(const QString& folder);
bool isKeptPrivate(const QString& path);
// What an older release left below the folder (not the folder itself) under
// its umask, where it holds the taxpayers' data outside a shared folder: the
// user's own files and folders are made the user's alone (the group's and
// others' bits taken away, the user's kept). A folder its group shares is
// left as the group keeps it; another user's file or folder is left, and
// nothing below another user's folder is touched; a link is never followed.
// Files are changed through O_PATH descriptors, never opened for I/O: a
// database or its journal may be held by the engine, and closing any other
// descriptor of it would drop the process's locks.
void narrowToUser(const QString& folder);

// Whether users other than this one may reach the path: pass every folder
// from the root down to it (its links resolved). A folder is passed by
// others where its group or others may search it (the group's members are
// others to the user), or where it belongs to another user but the
// superuser. True where that cannot be told.
bool othersMayReach(const QString& path);
// Whether others may write the file or folder described, found at the
// path: its mode lets them and they reach it (a file with another name
// may be reached through that one).
bool othersMayWrite(const struct stat& st, const QString& path);

// The process's umask, read without changing it.
mode_t currentUmask();

} // namespace platform
