// main() of every test program.
//
// The program works in a root folder of its own below the system's
// temporary folder: the state, Windows and work folders and the temporary
// folder itself (TMPDIR, so every temporary file the code under test makes
// lands there too) are inside it. The root is removed however the program
// ends normally, also through exit() from the code under test or from a
// death test's child; roots of test programs that were killed are swept
// by the next run.

#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

QString g_root;
pid_t g_owner = 0;

// Only the process that made the root removes it: a forked child shares it.
void removeRoot()
{
    if (g_root.isEmpty() || ::getpid() != g_owner) return;
    QDir(g_root).removeRecursively();
    g_root.clear();
}

// Roots whose program no longer runs (killed, crashed). Only roots left
// untouched for an hour: a program seen from another process namespace may
// look gone while it still runs, but no test program runs that long.
void sweepStaleRoots(const QString& base)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    static const QRegularExpression name(QStringLiteral("^zkq-test-(\\d+)-"));
    const QStringList entries = QDir(base).entryList({QStringLiteral("zkq-test-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch()) continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        const QString path = base + u'/' + entry;
        if (pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH && QFileInfo(path).lastModified() < old)
            QDir(path).removeRecursively();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QString base = QDir::tempPath();
    sweepStaleRoots(base);
    {
        QTemporaryDir root(base + QStringLiteral("/zkq-test-%1-XXXXXX").arg(::getpid()));
        if (!root.isValid()) return 2;
        root.setAutoRemove(false);
        g_root = root.path();
        g_owner = ::getpid();
    }
    std::atexit(removeRoot);
    const QString r = g_root;
    for (const char* sub : {"state", "windows", "work", "tmp", "runtime"}) QDir(r).mkpath(sub);
    QFile::setPermissions(r + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("ZKQ_TEST_ROOT", r.toLocal8Bit());
    qputenv("ZKQ_STATE_DIR", (r + "/state").toLocal8Bit());
    qputenv("ZKQ_WINDIR", (r + "/windows").toLocal8Bit());
    qputenv("ZKQ_WORK_DIR", (r + "/work").toLocal8Bit());
    qputenv("TMPDIR", (r + "/tmp").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (r + "/runtime").toLocal8Bit());
    // The program folder is the build's, so tests reach the definition
    // databases; a caller's own setting wins.
    if (qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR")) qputenv("ZKQ_PROGRAM_DIR", ZKQ_BUILD_PROGRAM_DIR);

    int rc = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleMock(&argc, argv);
        rc = RUN_ALL_TESTS();
    }
    removeRoot();
    return rc;
}
