// The shared main() of the test programs: each works in folders of its own
// and leaves nothing behind in the temporary folder it was started with.

#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QStringList contents(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

TEST(TestSupport, EveryProgramWorksInATemporaryFolderOfItsOwnAndRemovesIt)
{
    const QString root = testsupport::testRoot();
    ASSERT_FALSE(root.isEmpty());
    EXPECT_TRUE(QDir::tempPath().startsWith(root + "/")) << QDir::tempPath().toStdString();
    EXPECT_TRUE(qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(root + "/"));

    // A program started with this folder as its system temporary folder
    // makes a temporary file and ends through exit(), as code under test
    // may do: neither its file nor its own folders stay.
    testsupport::TempDir system;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", system.path().toLocal8Bit());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QFile file(QDir::tempPath() + "/ZKQ1.TMP");
            if (!file.open(QIODevice::WriteOnly)) std::exit(3);
            file.close();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    qputenv("TMPDIR", before);
    EXPECT_EQ(contents(system.path()), QStringList());
}
