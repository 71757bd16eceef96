// main() of every test program.

#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir root(QDir::tempPath() + "/zkq-test-XXXXXX");
    if (!root.isValid()) return 2;
    const QString r = root.path();
    for (const char* sub : {"state", "windows", "work", "tmp"}) QDir(r).mkpath(sub);
    qputenv("ZKQ_TEST_ROOT", r.toLocal8Bit());
    qputenv("ZKQ_STATE_DIR", (r + "/state").toLocal8Bit());
    qputenv("ZKQ_WINDIR", (r + "/windows").toLocal8Bit());
    qputenv("ZKQ_WORK_DIR", (r + "/work").toLocal8Bit());
    // ZKQ_PROGRAM_DIR comes from CTest (the build's program folder), so
    // tests can reach the definition databases.

    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
