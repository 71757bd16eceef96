#include "platform/FileWriting.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

void link(const QString& target, const QString& at)
{
    ASSERT_TRUE(QFile::link(target, at)) << at.toStdString();
}

// Every name in a folder, hidden ones too.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Whatever stands at the name (a link to a file elsewhere, a dangling link,
// a hard link, a plain file) is replaced by the new file; nothing is written
// through it.
TEST(ReplacingFile, WritesBesideTheNameAndNeverThroughWhatStandsThere)
{
    TempDir carpeta, fuera;
    const QString victima = fuera.file("victima.txt");
    ASSERT_TRUE(writeBytes(victima, "valioso"));
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> plantar;
    };
    const Caso casos[] = {
        {"nada", [](const QString&) {}},
        {"fichero", [](const QString& n) { writeBytes(n, "viejo contenido"); }},
        {"enlace", [&](const QString& n) { link(victima, n); }},
        {"colgante", [&](const QString& n) { link(fuera.file("nuevo.txt"), n); }},
        {"duro", [&](const QString& n) { ASSERT_EQ(::link(QFile::encodeName(victima).constData(), QFile::encodeName(n).constData()), 0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = carpeta.file(QString::fromLatin1(c.nombre));
        c.plantar(nombre);
        QString error;
        EXPECT_TRUE(writeFileReplacing(nombre, "nuevo", &error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo(nombre).isSymLink());
        EXPECT_EQ(readBytes(nombre), "nuevo");
        EXPECT_EQ(readBytes(victima), "valioso");
        EXPECT_EQ(entries(fuera.path()), QStringList{"victima.txt"});
    }
    EXPECT_EQ(entries(carpeta.path()), (QStringList{"colgante", "duro", "enlace", "fichero", "nada"}));
}

TEST(ReplacingFile, RefusesAFolderReachedThroughALinkAndLeavesNothingUncommitted)
{
    TempDir carpeta, fuera;
    link(fuera.path(), carpeta.file("sub"));
    QString error;
    EXPECT_FALSE(writeFileReplacing(carpeta.file("sub/x.txt"), "x", &error));
    EXPECT_TRUE(error.contains("enlace")) << error.toStdString();
    EXPECT_TRUE(entries(fuera.path()).isEmpty());

    // A writer dropped before commit leaves the old file and no new one.
    ASSERT_TRUE(writeBytes(carpeta.file("a.txt"), "antes"));
    {
        ReplacingFile f(carpeta.file("a.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.fileName(), carpeta.file("a.txt"));
        f.write("a medias");
        EXPECT_EQ(entries(carpeta.path()).size(), 3);
    }
    EXPECT_EQ(readBytes(carpeta.file("a.txt")), "antes");
    EXPECT_EQ(entries(carpeta.path()), (QStringList{"a.txt", "sub"}));

    // A folder at the name is not replaced.
    ASSERT_TRUE(QDir().mkpath(carpeta.file("d/e")));
    EXPECT_FALSE(writeFileReplacing(carpeta.file("d"), "x"));
    EXPECT_TRUE(QFileInfo(carpeta.file("d/e")).isDir());
}

TEST(ReplacingFile, AppendKeepsTheFileButNeverReadsThroughALink)
{
    TempDir carpeta, fuera;
    ASSERT_TRUE(writeBytes(fuera.file("secreto.txt"), "secreto\n"));
    ASSERT_TRUE(appendFileReplacing(carpeta.file("log.txt"), "uno\n"));
    ASSERT_TRUE(appendFileReplacing(carpeta.file("log.txt"), "dos\n"));
    EXPECT_EQ(readBytes(carpeta.file("log.txt")), "uno\ndos\n");

    link(fuera.file("secreto.txt"), carpeta.file("enlace.txt"));
    ReplacingFile f(carpeta.file("enlace.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_TRUE(f.linkIgnored());
    f.write("tres\n");
    ASSERT_TRUE(f.commit());
    EXPECT_EQ(readBytes(carpeta.file("enlace.txt")), "tres\n");
    EXPECT_EQ(readBytes(fuera.file("secreto.txt")), "secreto\n");

    // ReadWrite without Truncate starts at the beginning of the old content.
    ReplacingFile g(carpeta.file("log.txt"));
    ASSERT_TRUE(g.open(QIODevice::ReadWrite));
    EXPECT_EQ(g.readAll(), "uno\ndos\n");
    g.seek(0);
    g.write("UNO");
    ASSERT_TRUE(g.commit());
    EXPECT_EQ(readBytes(carpeta.file("log.txt")), "UNO\ndos\n");
}

// A log others read while it grows: put in place when opened (replacing a
// link planted at the name), then every line written reaches the file at
// the name at once, and nothing reaches the link's target.
TEST(ReplacingFile, PublishedFileIsInPlaceAndGrowsThere)
{
    TempDir carpeta, fuera;
    ASSERT_TRUE(writeBytes(fuera.file("victima.txt"), "valioso"));
    for (const bool colgante : {false, true}) {
        SCOPED_TRACE(colgante ? "colgante" : "victima");
        const QString nombre = carpeta.file(colgante ? "colgante.log" : "victima.log");
        link(fuera.file(colgante ? "nuevo.txt" : "victima.txt"), nombre);
        ReplacingFile f(nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("uno\n");
        ASSERT_TRUE(f.publish()) << f.errorText().toStdString();
        EXPECT_FALSE(QFileInfo(nombre).isSymLink());
        EXPECT_EQ(readBytes(nombre), "uno\n");
        f.write("dos\n");
        ASSERT_TRUE(f.flush());
        EXPECT_EQ(readBytes(nombre), "uno\ndos\n");
        f.close();
        EXPECT_EQ(readBytes(nombre), "uno\ndos\n");
        EXPECT_EQ(entries(carpeta.path()).filter(".tmp"), QStringList());
    }
    EXPECT_EQ(readBytes(fuera.file("victima.txt")), "valioso");
    EXPECT_EQ(entries(fuera.path()), QStringList{"victima.txt"});
}

TEST(ReplacingFile, CopiesLargeFilesAndKeepsPermissions)
{
    TempDir t;
    QByteArray grande;
    for (int i = 0; i < 300000; ++i) grande += char('a' + i % 26);
    ASSERT_TRUE(writeBytes(t.file("origen"), grande));
    ASSERT_TRUE(writeBytes(t.file("destino"), "x"));
    QFile::setPermissions(t.file("destino"), QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    ASSERT_TRUE(copyFileReplacing(t.file("origen"), t.file("destino"), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(t.file("destino")), grande);
    // Group and others keep no permission.
    EXPECT_EQ(QFile::permissions(t.file("destino")) & 0x00FF, QFile::Permissions());
    // A target that is the source itself is refused and loses nothing.
    link(t.file("origen"), t.file("mismo"));
    EXPECT_FALSE(copyFileReplacing(t.file("origen"), t.file("mismo")));
    EXPECT_FALSE(copyFileReplacing(t.file("no-existe"), t.file("otro")));
    EXPECT_FALSE(QFileInfo::exists(t.file("otro")));
    EXPECT_EQ(readBytes(t.file("origen")), grande);
}

TEST(ReplacingFile, LeftoversOfEndedWritersAreRecognisedAndRemoved)
{
    TempDir t, fuera;
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ASSERT_GT(hijo, 0);
    ::waitpid(hijo, nullptr, 0);
    const QString muerto = QStringLiteral(".zkq-%1-abc.tmp").arg(hijo);
    const QString vivo = QStringLiteral(".zkq-%1-abc.tmp").arg(::getpid());
    ASSERT_TRUE(writeBytes(t.file(muerto), "x"));
    ASSERT_TRUE(writeBytes(t.file(vivo), "x"));
    ASSERT_TRUE(writeBytes(t.file("ZKQ1.TMP"), "x"));
    ASSERT_TRUE(writeBytes(fuera.file("v"), "x"));
    link(fuera.file("v"), t.file(QStringLiteral(".zkq-%1-def.tmp").arg(hijo)));
    EXPECT_TRUE(isReplacingTemporary(muerto));
    EXPECT_FALSE(isReplacingTemporary("ZKQ1.TMP"));
    removeReplacingLeftovers(t.path());
    QStringList quedan{QStringLiteral(".zkq-%1-def.tmp").arg(hijo), vivo, "ZKQ1.TMP"};
    quedan.sort();
    EXPECT_EQ(entries(t.path()), quedan);
    EXPECT_TRUE(QFileInfo::exists(fuera.file("v")));
}

TEST(Folders, MakeRefusesOrReplacesALinkAtTheNameAndMakesParents)
{
    TempDir t, fuera;
    ASSERT_TRUE(writeBytes(fuera.file("v.txt"), "v"));
    ASSERT_TRUE(makeFolder(t.file("a/b/c")));
    EXPECT_TRUE(QFileInfo(t.file("a/b/c")).isDir());
    EXPECT_TRUE(makeFolder(t.file("a/b/c")));

    link(fuera.path(), t.file("enlace"));
    QString error;
    EXPECT_FALSE(makeFolder(t.file("enlace"), LinkAtFolder::Refuse, &error));
    EXPECT_TRUE(QFileInfo(t.file("enlace")).isSymLink());
    EXPECT_TRUE(makeFolder(t.file("enlace"), LinkAtFolder::Replace, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(t.file("enlace")).isSymLink());
    EXPECT_TRUE(QFileInfo(t.file("enlace")).isDir());
    EXPECT_EQ(entries(fuera.path()), QStringList{"v.txt"});

    // A dangling link at the name creates nothing where it points.
    link(fuera.file("nueva"), t.file("colgante"));
    EXPECT_FALSE(makeFolder(t.file("colgante/x")));
    EXPECT_TRUE(makeFolder(t.file("colgante"), LinkAtFolder::Replace));
    EXPECT_EQ(entries(fuera.path()), QStringList{"v.txt"});
    // A file is no folder.
    ASSERT_TRUE(writeBytes(t.file("f"), "x"));
    EXPECT_FALSE(makeFolder(t.file("f/g")));
}

TEST(Folders, EmptyAndRemoveNeverEnterALink)
{
    TempDir t, fuera;
    ASSERT_TRUE(writeBytes(fuera.file("v.txt"), "v"));
    ASSERT_TRUE(writeBytes(fuera.file("sub/w.txt"), "w"));
    ASSERT_TRUE(writeBytes(t.file("s/a.txt"), "a"));
    ASSERT_TRUE(writeBytes(t.file("s/.oculto"), "a"));
    ASSERT_TRUE(writeBytes(t.file("s/d/e/f.txt"), "a"));
    link(fuera.path(), t.file("s/enlace"));
    link(fuera.file("v.txt"), t.file("s/d/enlace.txt"));
    ASSERT_TRUE(emptyFolder(t.file("s")));
    EXPECT_TRUE(QFileInfo(t.file("s")).isDir());
    EXPECT_TRUE(entries(t.file("s")).isEmpty());
    EXPECT_EQ(entries(fuera.path()), (QStringList{"sub", "v.txt"}));
    EXPECT_EQ(readBytes(fuera.file("v.txt")), "v");

    // The folder's own name being a link: the link goes, the folder it
    // named keeps its files, and a real empty folder takes its place.
    link(fuera.path(), t.file("tmp"));
    ASSERT_TRUE(emptyFolder(t.file("tmp")));
    EXPECT_FALSE(QFileInfo(t.file("tmp")).isSymLink());
    EXPECT_TRUE(entries(t.file("tmp")).isEmpty());
    EXPECT_EQ(entries(fuera.path()), (QStringList{"sub", "v.txt"}));

    link(fuera.path(), t.file("s/otro"));
    ASSERT_TRUE(removeFolder(t.file("s")));
    EXPECT_FALSE(QFileInfo::exists(t.file("s")));
    link(fuera.path(), t.file("l"));
    ASSERT_TRUE(removeFolder(t.file("l")));
    EXPECT_FALSE(QFileInfo(t.file("l")).isSymLink());
    EXPECT_TRUE(removeFolder(t.file("no-existe")));
    EXPECT_EQ(entries(fuera.path()), (QStringList{"sub", "v.txt"}));
    EXPECT_EQ(readBytes(fuera.file("sub/w.txt")), "w");
}
