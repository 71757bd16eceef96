#pragma once
// Where the system's folders are on this machine. Every folder can be
// overridden by an environment variable; tests always set them.
//   program folder   ZKQ_PROGRAM_DIR  (default: the executable's folder)
//   state folder     ZKQ_STATE_DIR    (default: $XDG_DATA_HOME/zkq/<program>)
//   Windows folder   ZKQ_WINDIR       (default: $XDG_CONFIG_HOME/zkq)
//   temporary folder TMPDIR           (QDir::tempPath(); "/tmp" when TMPDIR
//                                     is no folder)
//   work folder      ZKQ_WORK_DIR     (default: ~/ZKQ/TRV180_2015)
// Paths use "/" and are never changed in case.

#include <QString>

namespace platform {

QString programFolder();
// The state folder of the named program (created on first use).
QString stateFolder(const QString& programName = QString());
QString windowsFolder();  // created on first use
QString tempFolder();
QString homeFolder();     // stands for "C:\" in defaults
// Started with HOME unset, empty or relative, gives it homeFolder(): Qt's
// own files (the choosers' settings) and the programs started from here
// then take the same home as the program's folders.
void adoptUsableHome();
QString defaultWorkFolder();

// The program name used for the default state folder (the executable's
// base name unless set).
void setProgramName(const QString& name);
QString programName();

// The path of an existing file or folder: the path itself when it exists,
// otherwise the entry found by comparing every component without regard to
// case; an empty text when nothing matches.
QString findExisting(const QString& path);

// Joins a folder and a name with exactly one "/".
QString joinPath(const QString& folder, const QString& name);

// Turns "\" separators of a stored Windows-form path into "/".
QString fromNativeSeparators(const QString& path);

} // namespace platform
