#pragma once
// What the user is told of what stands beside a database and keeps it from
// being used: a thing at one of the engine's names that is no change of
// anyone's (platform/Trust.h), or the copy that holds it for a change of its
// own right now. Each text names who and why, in the program's language
// ("E" Basque, anything else Spanish), so that no box is left with the
// engine's words alone.

#include "platform/Trust.h"

#include <QString>
#include <sys/types.h>

namespace platform::trust {

// Of what stands beside a database and is no journal (found.notAJournal()):
// what it is and why it stops the database ("en '…' hay una carpeta del
// usuario 'ana', …"), to follow a colon; and what to do about it, a
// sentence of its own ("Quítela (rm -r '…')"), to which the caller adds
// when to try again. What may hold a change (found.holdsChange) is never
// told to be removed: its owner is told to make it theirs alone ("chmod
// go-w '…'"), anyone else to ask that owner or the administrator. Nor is a
// file at the `-shm`'s name while a program holds a lock on it or on the
// database (one with the database open in WAL mode keeps it mapped): the
// remedy names that program and says to wait until it closes the database;
// with no holder, to remove it only while nobody has the database open.
QString notAJournalReason(const UnfinishedChange& p_found, const QString& p_idioma);
QString notAJournalRemedy(const UnfinishedChange& p_found, const QString& p_idioma);

// Of a database file refused for writing (databaseForWriting): why, to
// follow a colon, and what to do, a sentence of its own.
QString foreignDatabaseReason(const PlantedCheck& p_found, const QString& p_strBD, const QString& p_idioma);
QString foreignDatabaseRemedy(const PlantedCheck& p_found, const QString& p_strBD, const QString& p_idioma);

// The copy that holds the database's lock now, where this machine can tell
// (its user and program): a writer's, for a change of its own in progress,
// before any reader's.
struct LockHolder {
    pid_t pid = 0;    // 0 when no lock is seen, or none this machine lists
    QString user;     // the user name
    QString program;  // the program's name
    bool user_is_me = false;
    // It holds the write lock (a change of its own in progress); else it
    // only reads (a read transaction, a session open in WAL mode).
    bool writing = false;
    // It holds a read transaction (in rollback mode a shared lock, in WAL
    // mode a read mark); neither: a session merely open in WAL mode.
    bool reading = false;
    // A lock is held, by a process this machine does not let the user see
    // (/proc mounted with hidepid): neither its user nor its program known.
    bool hidden = false;
    explicit operator bool() const { return pid > 0; }
};
LockHolder lockHolder(const QString& database);
// "el usuario 'ana' (con el programa 'sqlite3')", "otro programa suyo
// ('sqlite3')", "un programa cuyo usuario este sistema no deja ver" when a
// lock is held by a process hidden from this user, or "otro usuario o
// programa" when it cannot be told.
QString lockHolderText(const LockHolder& p_holder, const QString& p_idioma);

} // namespace platform::trust
