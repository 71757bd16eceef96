#pragma once
// Zip archives, over libzip: writing a fresh archive from a list of files,
// counting and naming its entries, and extracting every entry into a
// folder, each optionally with a password.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::zip {

// Writes a new archive at archivePath holding each file under its own name,
// without folders, in list order. It is written through the platform's
// writer, so an existing file there is replaced whole or not at all, and a
// killed run leaves only the writer's unfinished file; memory holds a few
// blocks, never the whole archive. A file that changes while it is read
// fails the archive.
// With a password the entries are encrypted (AES-256 where the library
// offers it). False, with the reason in error, when a file cannot be read,
// two files share a name, the list is empty or the archive cannot be
// written. level is deflate's, from 1 (fastest) to 9 (smallest); 0 leaves
// the library's own, its smallest.
bool createArchive(const QString& archivePath, const QStringList& files, const QString& password,
                   QString* error = nullptr, int level = 0);

// How createArchive deflates. A file of at least parallelFrom bytes, in an
// archive without a password, is deflated in blocks of blockSize on the
// cores the process may use (a user database in a fraction of the time one
// core takes; at level 1 by ISA-L, several times zlib's speed on one core);
// smaller files, and every file under a password, by the zip library
// alone. Either way the entry is a standard deflated one. Such a file that
// changes, or whose name no longer names it, before it has been read whole
// fails the archive.
struct Compression {
    int level = 0;  // as createArchive's
    qint64 blockSize = qint64(1) << 20;
    qint64 parallelFrom = qint64(2) << 20;
};
bool createArchive(const QString& archivePath, const QStringList& files, const QString& password, QString* error,
                   const Compression& compression);
// As above; once the archive is written whole under its writer's own name
// beside archivePath, and before it takes that name, beforeName is given
// its descriptor (to give it its permissions): false fails the archive and
// leaves the name as it was. Two runs at once each write their own file,
// and the last to end leaves its archive at the name.
bool createArchive(const QString& archivePath, const QStringList& files, const QString& password, QString* error,
                   const Compression& compression, const std::function<bool(int)>& beforeName);

// The number of entries, or -1 when the archive cannot be read.
int entryCount(const QString& archivePath, const QString& password, QString* error = nullptr);

// The name of entry index (from 0) as the archive stores it ("/" between
// folders). False when the archive or the entry cannot be read.
bool entryName(const QString& archivePath, const QString& password, int index, QString* name,
               QString* error = nullptr);

// True when an entry of this name, extracted into a folder, stays inside
// it: relative, no ".." part, no drive or root.
bool safeEntryName(const QString& name);

// Where extractAll puts an entry of this name, relative to the folder: a
// backslash read as "/", "." parts and empty parts left out (the entry
// "a\.\b.txt" lands at "a/b.txt").
QString extractedPath(const QString& name);

// Extracts every entry into folder (created as needed), folders of the
// entries included. Refuses the whole archive, writing nothing, when an
// entry's name would leave the folder or names nothing in it (".", "./"),
// when two files share a name, when a file shares its name with a folder
// of another entry, or when an entry would pass through, or land on, a
// symbolic link already inside it, or pass through a file there; links
// are never followed below the folder, and a file is replaced by a new one,
// never written into. Refuses it too when the entries declare more than the folder's disk
// has free, or more than maxSize bytes in all (when maxSize is not
// negative), and stops at an entry whose data runs past the size it
// declares. False when an entry cannot be read (a wrong password, for
// example) or written.
bool extractAll(const QString& archivePath, const QString& folder, const QString& password,
                QString* error = nullptr, qint64 maxSize = -1);

} // namespace platform::zip
