#include "platform/testsupport/Bifurcar.h"

#include "platform/Process.h"
#include "platform/testsupport/Esperas.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The name the kernel keeps for the thread (what Qt gave it, cut to 15
// bytes).
QString strNombreDelHilo(long p_tid)
{
    QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(p_tid));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(f.readAll()).trimmed();
}

// The threads of this process but the caller.
QList<long> otros()
{
    QList<long> tids;
    DIR* d = ::opendir("/proc/self/task");
    if (!d) return tids;
    const long propio = long(::gettid());
    while (const dirent* e = ::readdir(d)) {
        char* fin = nullptr;
        const long tid = std::strtol(e->d_name, &fin, 10);
        if (fin != e->d_name && *fin == '\0' && tid != propio) tids << tid;
    }
    ::closedir(d);
    return tids;
}

// Whether the thread has ended: its entry gone, or left only until the
// kernel frees it (dead or a zombie: it runs no code any more).
bool booTerminado(long p_tid)
{
    return platform::procStatEnded(QStringLiteral("/proc/self/task/%1/stat").arg(p_tid)).value_or(true);
}

// A thread that may be one of a QThreadPool's: each is named so while it
// lives, and one started a moment ago may still carry the name of the
// program, which the kernel gives a new thread until Qt names it.
bool booDeUnaReserva(long p_tid)
{
    const QString nombre = strNombreDelHilo(p_tid);
    return nombre == QLatin1String("Thread (pooled)") || nombre == strNombreDelHilo(long(::getpid()));
}

} // namespace

QStringList otrosHilos()
{
    QStringList hilos;
    for (const long tid : otros())
        if (!booTerminado(tid)) hilos << QStringLiteral("%1 %2").arg(tid).arg(strNombreDelHilo(tid));
    return hilos;
}

pid_t bifurcar(QString* p_strPorQue)
{
    QList<long> deReservas;
    for (const long tid : otros())
        if (booDeUnaReserva(tid)) deReservas << tid;
    // Joins the global pool's threads once their work is done and empties
    // its books, so the copy starts threads of its own when it paints.
    if (QThreadPool* reserva = QThreadPool::globalInstance()) reserva->waitForDone();
    // A joined thread still runs its last steps (its thread-local data
    // freed) for a moment; another pool's idle threads end when they expire.
    const QDeadlineTimer plazo(kPlazoMs);
    for (;;) {
        bool booQuedan = false;
        for (const long tid : deReservas) booQuedan = booQuedan || !booTerminado(tid);
        if (!booQuedan || plazo.hasExpired()) break;
        QThread::msleep(2);
    }
    const QStringList hilos = otrosHilos();
    if (!hilos.isEmpty()) {
        const QString razon = QStringLiteral("no fork: the test program has other threads (%1)").arg(hilos.join(QStringLiteral(", ")));
        if (p_strPorQue)
            *p_strPorQue = razon;
        else
            std::fprintf(stderr, "%s\n", qPrintable(razon));
        errno = EAGAIN;
        return -1;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0 && p_strPorQue) *p_strPorQue = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return pid;
}

} // namespace testsupport
