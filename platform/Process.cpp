#include "platform/Process.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QProcess>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace platform {

namespace {

// Waits for the process to end. On a program's window thread the wait runs
// an event loop, so the windows keep painting (a menu closed, a window
// uncovered) while the other program runs; the windows are disabled
// meanwhile, so no click or key reaches them, and come back as they were,
// the keys in the window that had them.
void esperarFin(QProcess& process)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        process.waitForFinished(-1);
        return;
    }
    const QPointer<QWidget> activa = QApplication::activeWindow();
    // Each window's control for the keys, which disabling it forgets: the
    // main window, behind a dialog, then gave them to its first child
    // window on the way back (the recipient list came up over the
    // recipient screen the 10-I window had been opened from).
    struct Deshabilitada {
        QPointer<QWidget> ventana, foco;
    };
    // Noted for every window before any is disabled: a dialog over a screen
    // of the main window goes disabled with it.
    QList<Deshabilitada> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ventanas.append(Deshabilitada{w, w->focusWidget()});
    QList<QPointer<QWidget>> deshabilitadas;
    for (const Deshabilitada& d : ventanas) {
        if (!d.ventana->isEnabled()) continue;
        d.ventana->setEnabled(false);
        deshabilitadas << d.ventana;
    }
    QEventLoop bucle;
    QObject::connect(&process, &QProcess::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &bucle, [&bucle, &process] {
        if (process.state() == QProcess::NotRunning) bucle.quit();
    });
    if (process.state() != QProcess::NotRunning) bucle.exec();
    for (const QPointer<QWidget>& w : deshabilitadas)
        if (w) w->setEnabled(true);
    // Given back where the window still holds it; a window that is not the
    // active one only notes it for its next activation.
    for (const Deshabilitada& d : ventanas)
        if (d.ventana && d.foco && d.foco->window() == d.ventana && d.foco->isVisible() && d.foco->isEnabled()
            && d.ventana->focusWidget() != d.foco)
            d.foco->setFocus(Qt::OtherFocusReason);
    // The other program's windows had the keys; without a window manager
    // nobody gave them back to the window the user worked in (the letters'
    // module left them nowhere until he clicked).
    if (activa && activa->isVisible() && activa->isEnabled()) activa->activateWindow();
}

} // namespace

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
    esperarFin(process);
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
    return !procStatEnded(QStringLiteral("/proc/%1/stat").arg(pid)).value_or(false);
}

std::optional<bool> procStatEnded(const QString& statPath)
{
    QFile stat(statPath);
    if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = stat.readAll();
    // The state follows the name, which is in parentheses and may hold any character.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return std::nullopt;
    const char state = line.at(close + 2);
    return state == 'Z' || state == 'X' || state == 'x';
}

void sleepMs(int milliseconds)
{
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
