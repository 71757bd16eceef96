#pragma once
// The engine's file layer: what the database engine opens, closes and
// deletes beside a database passes here (its table of system calls), and
// every look at a file the engine may lock goes through here too.
//
// The rule:
// - Whatever the engine opens beside a database (its journal, a
//   super-journal, the `-wal`, the `-shm`) is judged on the very file it
//   opened (platform/Trust.h decides), before it reads a byte of it; what is
//   refused is never read, and nothing is opened in a way that waits.
// - What the engine makes beside a database gets the database's group and
//   access list, or, where this user may not give it them, loses its group
//   write; never others' write: so it passes that judgement, and this user's
//   own change killed half-way is undone at this user's next start.
// - The engine deletes only a database's own journals, and a super-journal
//   only where it made it or a journal it may roll back names one beside
//   that journal's database.
// - Closing any descriptor of a file drops every POSIX lock the process
//   holds on it, and the engine's locks are such locks. So nothing outside
//   the engine opens for I/O a database or its `-journal`, `-wal` or `-shm`
//   while the process may hold a connection on it: the engine's descriptors
//   are kept in a registry by file (device and inode); a look finds the file
//   by a path descriptor (O_PATH, which takes and drops no lock) and reads
//   through the engine's own descriptor of that file, or, where the engine
//   holds none, through one of its own opened and closed under the
//   registry's lock, which the engine's opens also take, so that the engine
//   cannot open that file meanwhile.
// - Who holds a lock is asked through the engine's own descriptor, or read
//   from what the kernel lists (/proc/locks), never from a descriptor of a
//   look's own.

#include "platform/Trust.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::sql::filelayer {

// Made the engine's default once, before its first database; false when
// the engine's table of system calls could not be taken.
bool install();

// What the file layer refused last on this thread, and how many times it
// has refused: a failure of the engine counts as its refusal when the count
// moved during the call.
struct Refusal {
    QByteArray file;
    QByteArray database;
    trust::BesideShape shape = trust::BesideShape::Journal;
    uid_t owner = 0;
    bool ownerKnown = false;  // the file was still there to tell whose it is
};
unsigned refusals();
const Refusal& lastRefusal();
void refuse(const Refusal& refusal);

// What stands at a name, never followed: found (false with the error when
// nothing is there), and the status of what is there (a link is a link).
struct Seen {
    bool found = false;
    int error = 0;
    struct stat st {};
};
// Looks at the name; where it is a regular file and p_read is given, runs
// it with a descriptor that reads that very file (the engine's own, or one
// that is closed before the engine may open the file again). p_read is not
// run when the file cannot be read; *p_readable says whether it was.
Seen look(const QByteArray& path, const std::function<void(int fd)>& p_read = {}, bool* p_readable = nullptr);
// Writes bytes into the regular file at the name in the same way; false
// with errno when it could not.
bool writeAt(const QByteArray& path, off_t offset, const void* data, size_t length);

// The process other than this one that holds a lock on the range of the
// file at the name which a write lock there would conflict with, found by
// that very file (its device and inode); 0 when none, or none this machine
// lists. *p_write says whether the lock found is a write lock (a writer's
// is found before a reader's).
pid_t lockHolder(const QByteArray& path, off_t start, off_t length, bool* p_write = nullptr);

// Of the kernel's list of locks (the text of /proc/locks), the process
// other than p_mine that holds one on the range of a file named there as
// one of p_names ("08:01:1234"), a write lock before a read lock.
pid_t holderListed(const QByteArray& p_locks, const QList<QByteArray>& p_names, pid_t p_mine, off_t p_start,
                   off_t p_length, bool* p_write = nullptr);

// Whether /proc is there to be asked (this process's descriptors, the
// kernel's list of locks): without it a look cannot read a file the engine
// may lock without dropping the engine's locks, nor tell who holds one.
bool procMounted();

// The engine's descriptors open now on the file at the name (for tests).
int engineDescriptors(const QByteArray& path);

} // namespace platform::sql::filelayer
