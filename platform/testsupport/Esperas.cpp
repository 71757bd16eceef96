#include "platform/testsupport/Esperas.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

Compuerta::Compuerta(const QString& p_strRuta) : m_strRuta(p_strRuta)
{
    QFile::remove(m_strRuta);
    ::mkfifo(QFile::encodeName(m_strRuta).constData(), 0600);
}

Compuerta::~Compuerta() { QFile::remove(m_strRuta); }

QString Compuerta::strEsperarShell() const
{
    QString ruta = m_strRuta;
    ruta.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    // The pipe is opened under the limit too: opening it blocks as well.
    return QStringLiteral("timeout %1 sh -c 'read x < \"$0\"' '%2'").arg(kPlazoMs / 1000).arg(ruta);
}

bool Compuerta::abrir()
{
    // Opening for writing without blocking fails (ENXIO) until the reader
    // is there: the child reaching the gate is the event waited for.
    const QByteArray nombre = QFile::encodeName(m_strRuta);
    QDeadlineTimer plazo(kPlazoMs);
    int fd = -1;
    while ((fd = ::open(nombre.constData(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO && !plazo.hasExpired())
        QThread::msleep(5);
    if (fd < 0) return false;
    const bool escrito = ::write(fd, "\n", 1) == 1;
    ::close(fd);
    return escrito;
}

void vaciarEventos()
{
    // Twice: a zero-time timer that a queued one starts fires after it.
    for (int i = 0; i < 2; ++i) {
        bool hecho = false;
        QTimer::singleShot(0, [&hecho] { hecho = true; });
        if (!QTest::qWaitFor([&hecho] { return hecho; }, kPlazoMs)) return;
    }
}

bool esperarParada(qint64 p_pid)
{
    siginfo_t info{};
    // WNOWAIT: an end stays to be collected by the child's owner.
    while (::waitid(P_PID, static_cast<id_t>(p_pid), &info, WSTOPPED | WEXITED | WNOWAIT) != 0)
        if (errno != EINTR) return false;
    return info.si_code == CLD_STOPPED;
}

} // namespace testsupport
