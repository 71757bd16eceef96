#pragma once
// Who may read and write the files that hold the taxpayers' data when the
// programs replace one or copy one. A database file of a shared work folder
// may be kept for a group (0660) by its owner; the copy that takes its place
// or keeps its data must serve the same people and no others, whatever the
// umask of the user whose program made it.

#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace platform {

// Gives the open file the permission bits and the group of the regular file
// at `original`, which it is about to replace. Where that group cannot be
// given (the user is not in it), the group is allowed no more than others.
// False when `original` is not a regular file or a step failed.
bool takeModeOf(int fd, const QString& original);

// What a copy of the sources may grant: what a new file gets (0666 less the
// umask) and nothing that one of them does not grant; group access only for
// the group they share.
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
// replaces when one stands there, else as the sources allow; others are
// never given more than the sources grant them. In a folder its group
// shares (see below) the umask takes nothing away.
bool copyModeFor(const QStringList& sources, const QString& target, CopyMode& out);

// A folder that its group may write is shared by that group, as a group's
// repository is: what the programs make in it gets the folder's group and
// the group's permissions whatever the umask (folders rwx with the setgid
// bit, files read-write), and others no more than `reference` (the user
// database) grants them. Outside such a folder nothing is changed.
struct SharedMode {
    bool shared = false;
    gid_t group = gid_t(-1);
    mode_t others = 0;  // read and write bits others may have
};
SharedMode sharedModeOf(const QString& folder, const QString& reference = QString());
// Gives the folder or file just made in the shared folder, open as fd, that
// group and mode; where the group cannot be given, the group gets no more
// than others. True (and nothing done) when the folder is not shared.
bool applySharedMode(int fd, const SharedMode& mode);
// The folder, when this user made it (or an older run of theirs did, under
// their umask) inside a folder its group shares, gets what applySharedMode
// gives it, with others no more than `reference` grants; another user's
// folder, or one outside a shared folder, is left as it is.
bool shareOwnFolder(const QString& folder, const QString& reference = QString());

// The process's umask, read without changing it.
mode_t currentUmask();

} // namespace platform
