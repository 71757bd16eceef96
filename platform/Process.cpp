#include "platform/Process.h"

#include <QFile>
#include <QProcess>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace platform {

ProcessResult runProcess(const QString& program, const QStringList& arguments, bool wait,
                         const QString& workingDir)
{
    ProcessResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());

    if (!wait) {
        qint64 pid = 0;
        result.started = process.startDetached(&pid);
        result.pid = result.started ? pid : 0;
        if (!result.started) result.error = process.errorString();
        return result;
    }

    process.start();
    if (!process.waitForStarted(-1)) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    result.pid = process.processId();
    process.waitForFinished(-1);
    result.finished = process.state() == QProcess::NotRunning;
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    if (result.finished && !result.crashed) result.exitCode = process.exitCode();
    return result;
}

bool processRunning(qint64 pid)
{
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    // A process that has ended but was not yet reaped still answers kill().
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    // The state follows the name, which is in parentheses and may hold any character.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return true;
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

void sleepMs(int milliseconds)
{
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
