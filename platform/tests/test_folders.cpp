#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/testsupport/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace platform;

namespace {

// Sets (or, with a null value, unsets) environment variables and puts the
// previous values back at the end.
class EnvGuard {
public:
    void set(const char* name, const QString& value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                 : std::nullopt);
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~EnvGuard()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    QMap<QByteArray, std::optional<QByteArray>> m_saved;
};

struct ProgramNameGuard {
    QString saved = programName();
    ~ProgramNameGuard() { setProgramName(saved); }
};

} // namespace

TEST(Folders, EnvironmentOverridesEveryFolder)
{
    testsupport::TempDir tmp;
    EnvGuard env;
    env.set("ZKQ_PROGRAM_DIR", tmp.file("Prog/"));
    env.set("ZKQ_STATE_DIR", tmp.file("Estado"));
    env.set("ZKQ_WINDIR", tmp.file("WinDir\\Sub"));
    env.set("ZKQ_WORK_DIR", tmp.file("Trabajo"));
    env.set("TMPDIR", tmp.file("Temporal"));

    EXPECT_EQ(programFolder(), tmp.file("Prog"));
    EXPECT_EQ(defaultWorkFolder(), tmp.file("Trabajo"));
    EXPECT_EQ(tempFolder(), QStringLiteral("/tmp"));  // TMPDIR names no folder yet
    ASSERT_TRUE(QDir().mkpath(tmp.file("Temporal")));
    EXPECT_EQ(tempFolder(), QFileInfo(tmp.file("Temporal")).canonicalFilePath());

    // The state and Windows folders are created when first asked for.
    EXPECT_FALSE(QFileInfo::exists(tmp.file("Estado")));
    EXPECT_EQ(stateFolder(), tmp.file("Estado"));
    EXPECT_EQ(stateFolder(QStringLiteral("KWP18015")), tmp.file("Estado"));
    EXPECT_TRUE(QFileInfo(tmp.file("Estado")).isDir());
    EXPECT_EQ(windowsFolder(), tmp.file("WinDir/Sub"));
    EXPECT_TRUE(QFileInfo(tmp.file("WinDir/Sub")).isDir());
}

TEST(Folders, DefaultsFollowXdgAndHome)
{
    testsupport::TempDir tmp;
    EnvGuard env;
    ProgramNameGuard name;
    for (const char* v : {"ZKQ_PROGRAM_DIR", "ZKQ_STATE_DIR", "ZKQ_WINDIR", "ZKQ_WORK_DIR"}) env.set(v, QString());
    env.set("HOME", tmp.file("casa"));
    env.set("XDG_DATA_HOME", tmp.file("datos"));
    env.set("XDG_CONFIG_HOME", tmp.file("config"));
    setProgramName(QStringLiteral("TRV180_2015"));

    EXPECT_EQ(programName(), QStringLiteral("TRV180_2015"));
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(homeFolder(), tmp.file("casa"));
    EXPECT_EQ(defaultWorkFolder(), tmp.file("casa/ZKQ/TRV180_2015"));
    EXPECT_EQ(stateFolder(), tmp.file("datos/zkq/TRV180_2015"));
    EXPECT_EQ(stateFolder(QStringLiteral("KWP11516")), tmp.file("datos/zkq/KWP11516"));
    EXPECT_TRUE(QFileInfo(tmp.file("datos/zkq/KWP11516")).isDir());
    EXPECT_EQ(windowsFolder(), tmp.file("config/zkq"));
    EXPECT_TRUE(QFileInfo(tmp.file("config/zkq")).isDir());

    // Unset (or relative) XDG variables fall back to the standard folders.
    env.set("XDG_DATA_HOME", QString());
    env.set("XDG_CONFIG_HOME", QStringLiteral("relativo"));
    EXPECT_EQ(stateFolder(), tmp.file("casa/.local/share/zkq/TRV180_2015"));
    EXPECT_EQ(windowsFolder(), tmp.file("casa/.config/zkq"));
}

// Started with HOME unset, empty or relative (by a service, a scheduler or
// a cleared environment), the work folder and the state folder are still
// the user's own, below the home the user database gives: never below the
// root folder, nor below whatever folder the program happened to start in.
TEST(Folders, HomeWithoutAUsableVariableIsTheUsersOwn)
{
    const struct passwd* pw = ::getpwuid(::geteuid());
    if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') GTEST_SKIP() << "this user has no home in the user database";
    const QString propia = QDir::cleanPath(QFile::decodeName(pw->pw_dir));
    EnvGuard env;
    for (const char* v : {"ZKQ_WORK_DIR", "ZKQ_STATE_DIR", "ZKQ_WINDIR"}) env.set(v, QString());
    const QString casos[] = {QString(), QStringLiteral(""), QStringLiteral("Mis documentos/Año 2015"),
                             QStringLiteral("~")};
    for (const QString& home : casos) {
        SCOPED_TRACE(home.isNull() ? std::string("unset") : home.toStdString());
        env.set("HOME", home);
        EXPECT_EQ(homeFolder(), propia);
        EXPECT_EQ(defaultWorkFolder(), joinPath(propia, QStringLiteral("ZKQ/TRV180_2015")));
    }
    // A usable one is taken as it is, only tidied.
    env.set("HOME", QStringLiteral("/home/Iñaki Ibáñez/"));
    EXPECT_EQ(homeFolder(), QStringLiteral("/home/Iñaki Ibáñez"));

    // A program's start hands that home to Qt (whose choosers keep their
    // settings below it: '/.config' before) and to the programs it starts;
    // a usable one is left alone.
    env.set("HOME", QString());
    adoptUsableHome();
    EXPECT_EQ(QDir::homePath(), propia);
    EXPECT_EQ(qEnvironmentVariable("HOME"), propia);
    env.set("HOME", QStringLiteral("/home/Iñaki Ibáñez"));
    adoptUsableHome();
    EXPECT_EQ(QDir::homePath(), QStringLiteral("/home/Iñaki Ibáñez"));
}

// The state, Windows and work folders named by their variables may be
// links the administrator made: the program's INI files and the files of
// the work folder are written where they lead (the INI was refused, so
// every start was a first one).
TEST(Folders, FoldersNamedByTheirVariablesMayBeLinks)
{
    testsupport::TempDir tmp;
    EnvGuard env;
    for (const char* v : {"ZKQ_STATE_DIR", "ZKQ_WINDIR", "ZKQ_WORK_DIR"}) {
        SCOPED_TRACE(v);
        const QString real = tmp.file(QStringLiteral("disco/%1 de Iñaki").arg(QString::fromLatin1(v)));
        ASSERT_TRUE(QDir().mkpath(real));
        const QString enlace = tmp.file(QStringLiteral("enlace %1").arg(QString::fromLatin1(v)));
        ASSERT_TRUE(QFile::link(real, enlace));
        env.set(v, enlace);
        const QString carpeta = QString::fromLatin1(v) == QLatin1String("ZKQ_STATE_DIR") ? stateFolder()
                                : QString::fromLatin1(v) == QLatin1String("ZKQ_WINDIR")  ? windowsFolder()
                                                                                         : defaultWorkFolder();
        EXPECT_EQ(carpeta, enlace);
        QString error;
        EXPECT_TRUE(writeFileReplacing(joinPath(carpeta, QStringLiteral("TRV180_2015.INI")), "[Instalacion]", &error))
            << error.toStdString();
        EXPECT_EQ(testsupport::readBytes(real + QStringLiteral("/TRV180_2015.INI")), "[Instalacion]");
    }
}

TEST(Folders, FindExistingIgnoresCaseButKeepsTheNameOnDisk)
{
    testsupport::TempDir tmp;
    ASSERT_TRUE(testsupport::writeBytes(tmp.file("Datos/Fichero.TXT"), "x"));
    ASSERT_TRUE(testsupport::writeBytes(tmp.file(QStringLiteral("ÑANDÚ/Año.ini")), "x"));
    // Composed differently on disk: "n" followed by a combining tilde.
    ASSERT_TRUE(testsupport::writeBytes(tmp.file(QStringLiteral("Espan\u0303a.txt")), "x"));

    const std::pair<QString, QString> cases[] = {
        {tmp.file("Datos/Fichero.TXT"), tmp.file("Datos/Fichero.TXT")},
        {tmp.file("datos/fichero.txt"), tmp.file("Datos/Fichero.TXT")},
        {tmp.file("DATOS\\FICHERO.txt"), tmp.file("Datos/Fichero.TXT")},
        {tmp.file("datos"), tmp.file("Datos")},
        {tmp.file(QStringLiteral("ñandú/AÑO.INI")), tmp.file(QStringLiteral("ÑANDÚ/Año.ini"))},
        {tmp.file(QStringLiteral("españa.TXT")), tmp.file(QStringLiteral("Espan\u0303a.txt"))},
        {tmp.file("datos//./fichero.txt"), tmp.file("Datos/./Fichero.TXT")},
        {tmp.file("datos/otro.txt"), QString()},
        {tmp.file("nada/fichero.txt"), QString()},
        {tmp.file("datos/fichero.txt/mas"), QString()},
        {QString(), QString()},
    };
    for (const auto& [wanted, found] : cases) EXPECT_EQ(findExisting(wanted), found) << wanted.toStdString();

    // Relative paths stay relative.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    EXPECT_EQ(findExisting(QStringLiteral("DATOS/fichero.txt")), QStringLiteral("Datos/Fichero.TXT"));
    QDir::setCurrent(cwd);

    // An exact name wins over one that differs only in case.
    ASSERT_TRUE(testsupport::writeBytes(tmp.file("Datos/fichero.txt"), "y"));
    EXPECT_EQ(findExisting(tmp.file("Datos/fichero.txt")), tmp.file("Datos/fichero.txt"));
    EXPECT_EQ(findExisting(tmp.file("Datos/Fichero.TXT")), tmp.file("Datos/Fichero.TXT"));
}

TEST(Folders, JoinPathAndSeparators)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {"/a", "b.txt", "/a/b.txt"},
        {"/a/", "b.txt", "/a/b.txt"},
        {"/a//", "//b/c.txt", "/a/b/c.txt"},
        {"/", "b", "/b"},
        {"", "b.txt", "b.txt"},
        {"/a", "", "/a/"},
        {"Rel", "B", "Rel/B"},
    };
    for (const auto& [folder, name, joined] : cases)
        EXPECT_EQ(joinPath(folder, name), joined) << folder.toStdString() << " + " << name.toStdString();

    EXPECT_EQ(fromNativeSeparators(QStringLiteral("C:\\ZKQ\\Datos\\TRV180R15.MDB")),
              QStringLiteral("C:/ZKQ/Datos/TRV180R15.MDB"));
}
