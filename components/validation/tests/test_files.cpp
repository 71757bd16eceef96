// Temporary file names and numbered files held with a lock.

#include "components/validation/clsFicheroTemporal.h"
#include "components/validation/clsFicheroUnico.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace validation;

TEST(TemporaryFile, NamesInOneFolder)
{
    // A new folder for the test keeps names and existence checks free of files from other runs.
    testsupport::TempDir dir;
    clsFicheroTemporal t;
    EXPECT_EQ(t.strNF_Temporal(), "");
    QStringList names;
    // With index 0 each call picks a free name and creates the file. Files made earlier by the
    // same object stay on disk.
    for (int i = 0; i < 4; ++i) names << t.strCrear(dir.path(), QString("DAT"), 0);
    // The set drops repeated names, so a size of 4 proves that all four differ.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 4);
    for (const QString& n : names) {
        EXPECT_TRUE(QFile::exists(n)) << n.toStdString();
        EXPECT_TRUE(QFileInfo(n).fileName().startsWith("DAT"));
        EXPECT_TRUE(n.endsWith(".TMP"));
    }
    EXPECT_EQ(t.strNF_Temporal(), names[3]);
    // Borrar deletes the last file made and forgets its name. The three before it are no longer
    // tracked, so their owner has to delete them.
    t.Borrar();
    EXPECT_FALSE(QFile::exists(names[3]));
    EXPECT_TRUE(QFile::exists(names[2]));
    EXPECT_EQ(t.strNF_Temporal(), "");
    EXPECT_FALSE(t.booCreado());
}

TEST(TemporaryFile, FolderPrefixAndIndex)
{
    testsupport::TempDir first, second;
    clsFicheroTemporal t;
    const QString a = t.strCrear(first.path());
    // This is the prefix used when the caller gives none.
    EXPECT_EQ(QFileInfo(a).fileName().left(3), "_$$");
    // The first folder stays the object's folder.
    const QString b = t.strCrear(second.path(), QString(""));
    EXPECT_EQ(QFileInfo(b).absolutePath(), QFileInfo(first.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(b).fileName().size(), 8);  // no prefix: four digits and ".TMP"

    // An index other than 0 is written as four hexadecimal digits, and the prefix is cut to three
    // characters: "ABCDE" and 0x1A2B give "ABC1A2B.TMP". No file is made at this point.
    const QString c = t.strCrear(std::nullopt, QString("ABCDE"), qint16(0x1A2B));
    EXPECT_EQ(QFileInfo(c).fileName(), "ABC1A2B.TMP");
    // This tells that the object has a name, not that the file is on disk. The next line finds no
    // such file until booReCrear makes it, empty.
    EXPECT_TRUE(t.booCreado());
    EXPECT_FALSE(QFile::exists(c));
    EXPECT_TRUE(t.booReCrear());
    EXPECT_TRUE(QFile::exists(c));
    EXPECT_EQ(QFileInfo(c).size(), 0);

    clsFicheroTemporal defaultFolder;
    const QString d = defaultFolder.strCrear();
    EXPECT_TRUE(d.startsWith(QDir::tempPath()));
    // This file lies in the shared temporary folder, which the test folder's clean-up doesn't
    // reach, so it is deleted here.
    defaultFolder.Borrar();

    clsFicheroTemporal missing;
    // A folder that does not exist gives an empty name and no exception. Without a name,
    // booReCrear has nothing to make and returns false.
    EXPECT_EQ(missing.strCrear(first.file("no/such")), "");
    EXPECT_FALSE(missing.booCreado());
    EXPECT_FALSE(missing.booReCrear());
}

TEST(UniqueFile, NumbersAndSettings)
{
    testsupport::TempDir dir;
    clsFicheroUnico first;
    // The number 6 is the length of the name without extension. "AB" takes two characters and
    // leaves four digits, hence "AB0000". The extension may come with or without its dot.
    const QString a = first.strCrear(dir.path(), QString("AB"), qint16(6), QString("txt"));
    EXPECT_EQ(first.strPath(), dir.path() + "/");
    EXPECT_EQ(a, dir.path() + "/AB0000.txt");
    EXPECT_TRUE(first.booAbierto());
    EXPECT_EQ(first.strCodigo(), "0000");
    EXPECT_EQ(first.strFileName(), "AB0000.txt");
    // One object holds one file at a time. A second call while it is open returns an empty name.
    EXPECT_EQ(first.strCrear(), "");  // already holding one

    {
        // The first object still holds 0000, so this one gets 0001. The inner block ends its life,
        // and with it the file.
        clsFicheroUnico second;
        EXPECT_EQ(second.strCrear(dir.path(), QString("AB"), qint16(6), QString(".txt")), dir.path() + "/AB0001.txt");
    }
    EXPECT_FALSE(QFile::exists(dir.file("AB0001.txt")));  // released: deleted

    clsFicheroUnico bad;
    // The length has to leave room for a digit: 2 is used up by "AB", and 0 leaves nothing. These
    // calls and the missing folder return an empty name and hold no file.
    EXPECT_EQ(bad.strCrear(dir.path(), QString("AB"), qint16(2)), "");
    EXPECT_EQ(bad.strCrear(dir.path(), QString("AB"), qint16(0)), "");
    EXPECT_EQ(bad.strCrear(dir.file("missing"), QString("AB"), qint16(6)), "");
    EXPECT_FALSE(bad.booAbierto());
    EXPECT_FALSE(bad.booBorrar());

    clsFicheroUnico wrapped;
    // Length 5 less the one-letter prefix leaves four digits, so the start 12345 is reduced to
    // 2345. Without an extension the name has no dot.
    EXPECT_EQ(wrapped.strCrear(dir.path(), QString("X"), qint16(5), std::nullopt, 12345), dir.path() + "/X2345");
    clsFicheroUnico full;
    // X2345 is still held by the object above, and the same start gives no name here instead of
    // moving on to 2346.
    EXPECT_EQ(full.strCrear(dir.path(), QString("X"), qint16(5), std::nullopt, 12345), "");

    clsFicheroUnico ext;
    ext.strFileExt("txt");
    EXPECT_EQ(ext.strFileExt(), ".txt");
    // A lone dot, ".a.b" and blanks are all ignored, and ".txt" stays. The same "a.b" without its
    // leading dot is accepted further down.
    ext.strFileExt(".");
    ext.strFileExt(".a.b");
    ext.strFileExt("  ");
    EXPECT_EQ(ext.strFileExt(), ".txt");
    ext.strFileExt("a.b");
    EXPECT_EQ(ext.strFileExt(), ".a.b");
    ext.strPath("  ");
    EXPECT_EQ(ext.strPath(), "");
}

TEST(UniqueFile, EveryNumberHeld)
{
    testsupport::TempDir dir;
    // Length 2 after a one-letter prefix leaves a single digit, so there are ten names, 0 to 9.
    // The array keeps all ten held while the eleventh object tries and finds none.
    clsFicheroUnico holders[10];
    for (auto& h : holders) ASSERT_NE(h.strCrear(dir.path(), QString("N"), qint16(2)), "");
    clsFicheroUnico late;
    EXPECT_EQ(late.strCrear(dir.path(), QString("N"), qint16(2)), "");
    EXPECT_FALSE(late.booAbierto());
}

TEST(UniqueFile, LeftoverFileIsTakenWithItsContent)
{
    testsupport::TempDir dir;
    // A file that exists but that nobody holds does not block its number. It is taken as it is, so
    // the bytes must survive the opening.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("AB0000.txt"), "kept"));
    clsFicheroUnico f;
    EXPECT_EQ(f.strCrear(dir.path(), QString("AB"), qint16(6), QString("txt")), dir.file("AB0000.txt"));
    EXPECT_EQ(testsupport::readBytes(dir.file("AB0000.txt")), "kept");
    // Closing lets go of the file but does not delete it. The object still knows the name, so
    // booBorrar can delete it afterwards, and the name remains readable even then.
    EXPECT_TRUE(f.booCerrar());
    EXPECT_TRUE(QFile::exists(dir.file("AB0000.txt")));
    EXPECT_TRUE(f.booBorrar());
    EXPECT_FALSE(QFile::exists(dir.file("AB0000.txt")));
    EXPECT_EQ(f.strFileName(), "AB0000.txt");
}

// Another process holding a file keeps its number taken, and a file it
// holds is never deleted from under it.
TEST(UniqueFile, LockSeenAcrossProcesses)
{
    testsupport::TempDir dir;
    const QString held = dir.file("AB0000.txt");
    // The file has to exist first, because the script opens it with 'r+', which doesn't create it.
    ASSERT_TRUE(testsupport::writeBytes(held, ""));
    QProcess other;
    // The child takes an exclusive lock, says so, and then waits on its standard input, which
    // keeps the lock until this test closes the channel.
    other.start("/usr/bin/python3", {"-c", R"PY(
import fcntl, sys
f = open(sys.argv[1], 'r+')
fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
print('locked', flush=True)
sys.stdin.read()
)PY", held});
    if (!other.waitForStarted(testsupport::kPlazoMs)) GTEST_SKIP() << "no /usr/bin/python3";
    ASSERT_TRUE(other.waitForReadyRead(testsupport::kPlazoMs));
    // Waiting for this word matters: without it strCrear could run before the child has its lock
    // and would get 0000.
    ASSERT_EQ(other.readLine().trimmed(), "locked");

    clsFicheroUnico f;
    EXPECT_EQ(f.strCrear(dir.path(), QString("AB"), qint16(6), QString("txt")), dir.file("AB0001.txt"));

    // Closing the channel ends the child's read, so it exits and its lock goes with it. Its file
    // must still be there.
    other.closeWriteChannel();
    other.waitForFinished(testsupport::kPlazoMs);
    EXPECT_TRUE(QFile::exists(held));

    // A file closed by one object and then taken by another stays.
    clsFicheroUnico closer, taker;
    const QString kept = closer.strCrear(dir.path(), QString("K"), qint16(2));
    // Closing frees the number, so the next object gets the same name. From then on the file
    // belongs to the taker, and the closer's booBorrar must refuse.
    closer.booCerrar();
    EXPECT_EQ(taker.strCrear(dir.path(), QString("K"), qint16(2)), kept);
    EXPECT_FALSE(closer.booBorrar());
    EXPECT_TRUE(QFile::exists(kept));

    // Our lock stops the other process too.
    clsFicheroUnico mine;
    const QString name = mine.strCrear(dir.path(), QString("C"), qint16(3));
    QProcess probe;
    // The script asks for the lock without waiting, so it prints an answer at once and can't hang
    // while this object holds the file.
    probe.start("/usr/bin/python3", {"-c", R"PY(
import fcntl, sys
f = open(sys.argv[1], 'r+')
try:
    fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
    print('free')
except OSError:
    print('held')
)PY", name});
    ASSERT_TRUE(probe.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), "held");
}
