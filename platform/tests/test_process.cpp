#include "platform/Process.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

TEST(Process, WaitsForTheProgramAndReportsItsExitStatus)
{
    const ProcessResult r = runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_GT(r.pid, 0);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(processRunning(r.pid));

    const ProcessResult ok = runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    EXPECT_TRUE(ok.finished);
    EXPECT_EQ(ok.exitCode, 0);
}

TEST(Process, AProgramKilledByASignalHasCrashed)
{
    const ProcessResult r =
        runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -KILL $$")});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.crashed);
    // Never mistaken for a clean exit.
    EXPECT_NE(r.exitCode, 0);
}

TEST(Process, AMissingProgramIsReportedAsNotStarted)
{
    testsupport::TempDir tmp;
    for (bool wait : {true, false}) {
        const ProcessResult r = runProcess(tmp.file("no-existe/KWP18015"), {}, wait);
        EXPECT_FALSE(r.started) << wait;
        EXPECT_FALSE(r.finished) << wait;
        EXPECT_EQ(r.pid, 0) << wait;
        EXPECT_FALSE(r.error.isEmpty()) << wait;
    }
}

TEST(Process, ArgumentsReachTheProgramIntact)
{
    testsupport::TempDir tmp;
    // Blanks, quotes and shell characters are plain text to the program.
    const QStringList values{QStringLiteral("a b\"c"), QStringLiteral("'$(echo x)' & ; |"), QString()};
    for (const QString& value : values) {
        const ProcessResult r = runProcess(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("printf %s \"$1\" > salida.txt"), QStringLiteral("sh"), value},
            true, tmp.path());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(testsupport::readBytes(tmp.file("salida.txt"))), value);
    }
}

TEST(Process, WithoutWaitingReturnsAtOnceAndTheProgramRunsOn)
{
    testsupport::TempDir tmp;
    // The program waits at a gate that only this test opens, after the call.
    testsupport::Compuerta compuerta(tmp.file("compuerta"));
    const ProcessResult r = runProcess(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), compuerta.strEsperarShell() + QStringLiteral("; echo fin > hecho.txt")},
                                       false, tmp.path());
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    ASSERT_GT(r.pid, 0);
    EXPECT_TRUE(processRunning(r.pid));
    EXPECT_TRUE(testsupport::readBytes(tmp.file("hecho.txt")).isEmpty());

    ASSERT_TRUE(compuerta.abrir());
    QDeadlineTimer plazo(testsupport::kPlazoMs);
    while (processRunning(r.pid) && !plazo.hasExpired()) sleepMs(5);
    EXPECT_FALSE(processRunning(r.pid));
    EXPECT_EQ(testsupport::readBytes(tmp.file("hecho.txt")), QByteArray("fin\n"));
}

TEST(Process, SleepAndRunningChecks)
{
    QElapsedTimer timer;
    timer.start();
    sleepMs(50);
    EXPECT_GE(timer.elapsed(), 50);
    sleepMs(-5);

    EXPECT_TRUE(processRunning(QCoreApplication::applicationPid()));
    EXPECT_FALSE(processRunning(0));
    EXPECT_FALSE(processRunning(-1));
}

// While a waited-for program runs, the program's windows go on painting and
// handling events, disabled so that no input reaches them, and come back
// enabled. The other program ends when the waiting side answers it through
// a FIFO, which it can only do from its event loop (with a generous limit
// of its own, so that a wait that blocks fails instead of hanging).
TEST(Process, AWaitKeepsTheWindowsPaintingAndDisabled)
{
    testsupport::TempDir tmp;
    const QString fifo = tmp.file(QStringLiteral("respuesta"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Ventana : QWidget {
        int pintadas = 0;
        void paintEvent(QPaintEvent*) override { ++pintadas; }
    } ventana;
    ventana.resize(200, 100);
    ventana.show();
    QWidget oculta;  // not shown: left as it was
    QCoreApplication::processEvents();

    bool deshabilitada = false, pintada = false;
    QTimer::singleShot(0, [&] {
        deshabilitada = !ventana.isEnabled() && oculta.isEnabled();
        const int antes = ventana.pintadas;
        ventana.repaint();
        pintada = ventana.pintadas > antes;
        QFile f(fifo);
        if (f.open(QIODevice::WriteOnly)) f.write("fin\n");
    });
    const ProcessResult r = runProcess(
        QStringLiteral("timeout"),
        {QStringLiteral("60"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("read linea < \"$0\""), fifo});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(deshabilitada);
    EXPECT_TRUE(pintada);
    EXPECT_TRUE(ventana.isEnabled());
}

// The waited-for program's window takes the keys while it runs (the test
// stands for it by a window of its own that comes and goes, leaving no
// window active); once the program has ended, the window
// the user worked in has them again, as it had before.
TEST(Process, AfterTheWaitTheKeysAreBackInTheWindowThatHadThem)
{
    testsupport::TempDir tmp;
    const QString fifo = tmp.file(QStringLiteral("respuesta"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QWidget ventana;
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &ventana);
    QTimer::singleShot(0, [&] {
        {
            QWidget otro;
            otro.show();
            QApplication::setActiveWindow(&otro);
            QCoreApplication::processEvents();
        }
        QApplication::setActiveWindow(nullptr);
        QFile f(fifo);
        if (f.open(QIODevice::WriteOnly)) f.write("fin\n");
    });
    const ProcessResult r = runProcess(
        QStringLiteral("timeout"),
        {QStringLiteral("60"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("read linea < \"$0\""), fifo});
    EXPECT_TRUE(r.finished);
    testsupport::vaciarEventos();
    (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == &ventana; }, testsupport::kPlazoMs);
    EXPECT_EQ(QApplication::activeWindow(), &ventana);
}
