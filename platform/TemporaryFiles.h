#pragma once
// The program's own files in the temporary folder: a presentation's exchange
// files, the print modules' scratch files, the XML writer's pieces.
//
// They are handed on by name (to a print module, to a writer that puts a new
// file over the name), so they are safe only where nobody else can rename,
// remove or replace what stands in the folder: a folder another user can
// write without the sticky bit, or one such folder above it, is refused. The
// files are made new, readable by the user alone, and their names carry the
// process that made them, so that the next run can tell what a killed run
// left from a running copy's files and from a user's own.

#include <QString>

namespace platform {

// Why the folder cannot take the program's own files (a Spanish sentence
// for a message): another user owns it, or may rename what it holds (it or
// a folder above it can be written by others and lacks the sticky bit).
// Empty when it can.
QString temporaryFolderProblem(const QString& folder);

// A new, empty file "<prefix><4 hex digits>-<process>.TMP" (the prefix cut
// to three characters) in the temporary folder, readable and writable by the
// user alone. Empty, with the reason in *error, when the folder is refused or
// takes no file.
QString createTemporaryFile(const QString& prefix, QString* error = nullptr);

// A new folder "<prefix>-<process>-XXXXXX" in the temporary folder, the
// user's alone, its last six characters drawn at random when it is made, so
// no other user can take its name first; the prefix is "ZKQ" followed by
// capitals. Empty, with the reason in *error (in Spanish, the system's
// cause included), when the folder is refused or takes no folder.
QString createTemporaryFolder(const QString& prefix, QString* error = nullptr);

// Whether a name is one of the files or folders made above.
bool isTemporaryName(const QString& name);

// Removes from the temporary folder what runs that no longer run left there:
// the files and folders made above, the writers' unfinished files, and the
// folders that earlier builds made in a "ZKQ" folder there, each marked
// beside with its process (".<name>.zkq-<process>"), when they belong to
// this user. A running copy's files, another user's, links and anything of
// another name stay.
void removeTemporaryLeftovers();

} // namespace platform
