#pragma once
// Private-profile (INI) routines with the semantics the Windows profile
// API gives its callers:
//  - section and key names compare without regard to case; the first match wins;
//  - a value read is stripped of blanks (spaces, tabs) at both ends, and of
//    one pair of matching quotes (" or ') around it;
//  - a value is read whole, however long: no buffer cuts it (a path cut to a
//    buffer's length would name another file);
//  - a write creates the file, the section and the key as needed and leaves
//    every other byte of the file as it was (comments, order, blank lines);
//  - files are Windows-1252 on disk, written with CR LF; any line end is read;
//  - a line starting with ";" is a comment, a line without "=" is no key,
//    and lines before the first section belong to none;
//  - a section named twice counts as one: its keys are looked up in file
//    order, a new key goes after the last line of the first one that is not
//    blank; a new section goes at the end, after one blank line;
//  - a missing or unreadable file reads as empty; a write never replaces a
//    file it could not read, and replaces the file through a temporary file
//    in the same folder, so a crash leaves either the old file or the new one.

#include <QString>
#include <QStringList>

namespace platform::profile {

// GetPrivateProfileString for one key: the value, whole (or the default,
// stripped of trailing blanks).
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue);

// WritePrivateProfileString for one key. False when the file cannot be
// written, and when a name or the value holds a line end, the section or key
// name is empty, or the key name holds "=" or starts with ";" or "[" (such a
// write would read back as other lines than the one written). A name or
// value that Windows-1252 cannot hold is refused with a box that names the
// key and the character.
bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value);

// Remove every line of the key (or the section with its lines) from the
// file. True when it is gone afterwards (also when it never was there);
// false when the file cannot be read or written.
bool deleteKey(const QString& path, const QString& section, const QString& key);
bool deleteSection(const QString& path, const QString& section);

// The keys of a section and the sections of a file, in file order, as
// written in the file; the first occurrence of each name only.
QStringList keys(const QString& path, const QString& section);
QStringList sections(const QString& path);

// Holds a file in memory while it lives: every routine above that names the
// same file reads and edits that copy, and commit() (or the end of the
// batch) writes it once. A save of thousands of keys then reads and
// replaces the file once instead of once per key. A batch opened while
// another holds the same file leaves the work to the outer one.
class Batch {
public:
    explicit Batch(const QString& path);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Writes the file when anything changed; false when it could not be
    // read or written. Later calls answer the same.
    bool commit();

private:
    QString m_path;
    void* m_doc = nullptr;
    bool m_failed = false;
};

} // namespace platform::profile
