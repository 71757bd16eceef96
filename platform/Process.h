#pragma once
// Starting other programs with an argument vector (never one joined command
// line) and waiting for them.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct ProcessResult {
    bool started = false;    // the program could be started
    bool finished = false;   // it ended, normally or by a signal (when waited for)
    bool crashed = false;    // it ended by a signal
    int exitCode = -1;       // its exit status; -1 unless it ended normally
    qint64 pid = 0;
    QString error;           // why it could not start, when it could not
};

// Starts program with arguments in workingDir (empty: the current one).
// No shell is involved: every argument reaches the program as it is.
// With wait, waits without a time limit until the program ends (on a
// program's window thread in an event loop, with its windows disabled and
// still painting); without,
// the program runs on its own and is not ended with the caller.
// Its output goes where the caller's goes; its input is empty.
ProcessResult runProcess(const QString& program, const QStringList& arguments, bool wait = true,
                         const QString& workingDir = QString());

// True while the process with this id still runs.
bool processRunning(qint64 pid);

// Whether the process or thread whose /proc stat file this is
// (/proc/<pid>/stat, /proc/self/task/<tid>/stat) has ended: dead or a
// zombie, left only until the kernel frees it; nullopt when the file
// cannot be read (gone, or not ours to read).
std::optional<bool> procStatEnded(const QString& statPath);

void sleepMs(int milliseconds);

} // namespace platform
