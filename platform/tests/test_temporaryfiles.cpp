/*
 * Runs the temporary file functions against real folders, links and owners on disk: which folders
 * are refused, what names and modes new entries get, and which leftovers the cleanup removes. The
 * folder under test is handed over through TMPDIR, which belongs to the whole process, so these
 * tests cannot run side by side in threads. Names carry a process number, and the cleanup test
 * sets the number of an ended child against that of the running test. Cases with another owner
 * rest on chown, which needs root.
 */
#include "platform/TemporaryFiles.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// Serves as both user and group in the chown calls below; chown takes plain numbers, so no account
// of that number has to exist.
constexpr uid_t kOtroUsuario = 65534;

// The temporary folder of one test, put back when it ends.
class TemporalEn {
public:
    // The member is initialised before the body runs, so the old value is read before it is
    // overwritten.
    explicit TemporalEn(const QString& carpeta) : m_antes(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(carpeta)); }
    ~TemporalEn() { qputenv("TMPDIR", m_antes); }

private:
    QByteArray m_antes;
};

QString carpeta(const QString& ruta, mode_t modo)
{
    // mkpath leaves the mode to the umask, while chmod ignores it. With a umask of 022 a folder
    // asked for as 0777 would otherwise come out as 0755, and the refused cases would test
    // nothing.
    QDir().mkpath(ruta);
    ::chmod(QFile::encodeName(ruta).constData(), modo);
    return ruta;
}

QStringList entradas(const QString& c)
{
    // Hidden brings in the dot names of the markers and System the links whose target is gone;
    // without them an entry left behind could go unnoticed.
    return QDir(c).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

pid_t procesoTerminado()
{
    // The wait matters as much as the exit: until it is reaped, an ended child keeps its process
    // number and would still seem to exist. _exit keeps the child from running the exit handlers
    // and flushing the buffers it inherited from the test program.
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ::waitpid(hijo, nullptr, 0);
    return hijo;
}

} // namespace

// A folder others may rename or replace files in is refused, also when the
// folder is only reached through it or through a link to such a place;
// the user's own folders and sticky ones are fine.
TEST(CarpetaTemporal, SeRechazaLaQueOtrosPuedenAlterar)
{
    TempDir t;
    const bool root = ::geteuid() == 0;
    struct Caso {
        const char* nombre;
        // Called inside the loop, after the check for root, so a case that is passed over creates
        // nothing.
        std::function<QString()> preparar;
        bool segura;
        bool soloRoot;
    };
    const Caso casos[] = {
        {"propia", [&] { return carpeta(t.file("propia"), 0700); }, true, false},
        {"legible", [&] { return carpeta(t.file("legible"), 0755); }, true, false},
        {"pegajosa", [&] { return carpeta(t.file("pegajosa"), 01777); }, true, false},
        {"de_todos", [&] { return carpeta(t.file("de_todos"), 0777); }, false, false},
        {"del_grupo", [&] { return carpeta(t.file("del_grupo"), 0770); }, false, false},
        {"bajo_una_de_todos",
         [&] {
             // The inner folder is the user's own with mode 0700, so the refusal can come from
             // nothing but the 0777 parent.
             carpeta(t.file("abierta"), 0777);
             return carpeta(t.file("abierta/propia"), 0700);
         },
         false, false},
        {"enlace_en_una_de_todos",
         [&] {
             // Here the target is private and outside the open folder; it is the link itself that
             // others could replace.
             carpeta(t.file("abierta2"), 0777);
             QFile::link(carpeta(t.file("destino"), 0700), t.file("abierta2/enlace"));
             return t.file("abierta2/enlace");
         },
         false, false},
        {"enlace_a_una_bajo_una_de_todos",
         [&] {
             // The reverse of the case before: the link lies in a private place and its target
             // below an open one, so checking the path as written is not enough.
             carpeta(t.file("abierta3"), 0777);
             QFile::link(carpeta(t.file("abierta3/propia"), 0700), t.file("enlace3"));
             return t.file("enlace3");
         },
         false, false},
        {"que_no_existe", [&] { return t.file("no_existe"); }, false, false},
        {"de_otro_usuario",
         [&] {
             const QString c = carpeta(t.file("ajena"), 0755);
             // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
             // must return a QString.
             EXPECT_EQ(::chown(QFile::encodeName(c).constData(), kOtroUsuario, kOtroUsuario), 0);
             return c;
         },
         false, true},
        {"pegajosa_de_otro_usuario",
         [&] {
             // The sticky bit does not restrain the owner of the folder, who may still rename what
             // others put in it; hence refused, unlike "pegajosa".
             const QString c = carpeta(t.file("ajena_pegajosa"), 01777);
             EXPECT_EQ(::chown(QFile::encodeName(c).constData(), kOtroUsuario, kOtroUsuario), 0);
             ::chmod(QFile::encodeName(c).constData(), 01777);
             return c;
         },
         false, true},
    };
    for (const Caso& c : casos) {
        // Only the superuser can give a folder away.
        if (c.soloRoot && !root && testsupport::booOmitirCaso(testsupport::Usuarios::Otro, c.nombre)) continue;
        SCOPED_TRACE(c.nombre);
        const QString ruta = c.preparar();
        const QString problema = temporaryFolderProblem(ruta);
        EXPECT_EQ(problema.isEmpty(), c.segura) << problema.toStdString();
        if (!c.segura) {
            // The message must name the path as it was passed in, for a link the link and not its
            // target.
            EXPECT_TRUE(problema.contains(ruta)) << problema.toStdString();
        }

        // Nothing is made in a refused folder, and the reason is given.
        if (!QFileInfo(ruta).isDir()) continue;
        // isDir follows links, so both link cases get this far; the folder that does not exist has
        // been passed over.
        TemporalEn tmp(ruta);
        const QStringList antes = entradas(ruta);
        QString error;
        const QString fichero = createTemporaryFile(QStringLiteral("ZKQ"), &error);
        const QString sub = createTemporaryFolder(QStringLiteral("ZKQNET"), &error);
        EXPECT_EQ(fichero.isEmpty(), !c.segura);
        EXPECT_EQ(sub.isEmpty(), !c.segura);
        if (!c.segura) {
            EXPECT_EQ(entradas(ruta), antes);
            // Both calls write to the same string, so this compares what the pair left in it with
            // the text of the direct check.
            EXPECT_EQ(error, problema);
        }
    }
}

// The files and folders are the user's alone and carry their process.
TEST(CarpetaTemporal, FicherosDelUsuarioConSuProceso)
{
    TempDir t;
    // Declared after t, so TMPDIR is put back before the folder object is destroyed.
    TemporalEn tmp(t.path());
    const QString pid = QString::number(::getpid());
    const QString fichero = createTemporaryFile(QStringLiteral("ZKDX"));
    ASSERT_FALSE(fichero.isEmpty());
    EXPECT_EQ(QFileInfo(fichero).absolutePath(), QFileInfo(t.path()).absoluteFilePath());
    // Three characters of the prefix survive: "ZKDX" in process 1234 may give ZKD0A1F-1234.TMP.
    // The folder below keeps its whole prefix, as in ZKQNET-1234- and a suffix.
    EXPECT_TRUE(QRegularExpression("^ZKD[0-9A-F]{4}-" + pid + "\\.TMP$").match(QFileInfo(fichero).fileName()).hasMatch())
        << fichero.toStdString();
    const QString sub = createTemporaryFolder(QStringLiteral("ZKQNET"));
    ASSERT_FALSE(sub.isEmpty());
    EXPECT_TRUE(QFileInfo(sub).fileName().startsWith("ZKQNET-" + pid + "-")) << sub.toStdString();
    for (const auto& [ruta, modo] : {std::pair{fichero, 0600}, std::pair{sub, 0700}}) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(ruta).constData(), &st), 0);
        // The mask takes in the setuid, setgid and sticky bits too, so none of them may be set
        // either.
        EXPECT_EQ(int(st.st_mode & 07777), modo) << ruta.toStdString();
        EXPECT_TRUE(isTemporaryName(QFileInfo(ruta).fileName()));
    }
    // The first file still exists and prefix and process are the same, so the four hex digits have
    // to differ.
    EXPECT_NE(createTemporaryFile(QStringLiteral("ZKDX")), fichero);
}

// What an ended process made goes; a running one's, another user's, a
// link, and a user's file of a similar name stay. A link inside a leftover
// folder is removed, never followed.
TEST(CarpetaTemporal, LosRestosDeEjecucionesTerminadasSeBorran)
{
    TempDir t, fuera;
    TemporalEn tmp(t.path());
    const QString muerto = QString::number(procesoTerminado());
    const QString vivo = QString::number(::getpid());
    const QString victima = fuera.file("victima.txt");
    ASSERT_TRUE(writeBytes(victima, "intacta"));

    // The third name holds no process number and is expected to go all the same. The fourth is a
    // folder, filled separately below.
    const QStringList seVan = {"ZKQ1A2B-" + muerto + ".TMP", "ZKD0000-" + muerto + ".TMP", ".zkq-00000000deadbeef.tmp",
                               "ZKQNET-" + muerto + "-abcDEF"};
    for (const QString& n : seVan.mid(0, 3)) ASSERT_TRUE(writeBytes(t.file(n), "registros"));
    ASSERT_TRUE(writeBytes(t.file(seVan[3] + "/ENVIO_xml.tmp"), "registros"));
    ASSERT_TRUE(QFile::link(victima, t.file(seVan[3] + "/enlace")));

    // Each name fails for one reason: a running process twice, no process number, a foreign
    // prefix, and last a name with an ended process that is made as a link.
    QStringList quedan = {"ZKQ1A2B-" + vivo + ".TMP", "ZKQNET-" + vivo + "-abcDEF", "ZKQ1A2B.TMP",
                          "notas-" + muerto + ".TMP", "ZKP1A2B-" + muerto + ".TMP"};
    ASSERT_TRUE(writeBytes(t.file(quedan[0]), "en uso"));
    ASSERT_TRUE(writeBytes(t.file(quedan[1] + "/f"), "en uso"));
    ASSERT_TRUE(writeBytes(t.file(quedan[2]), "del usuario"));
    ASSERT_TRUE(writeBytes(t.file(quedan[3]), "del usuario"));
    ASSERT_TRUE(QFile::link(victima, t.file(quedan[4])));
    // Only the superuser can give a file away.
    if (testsupport::booHijoCambiaDeUsuario()
        || !testsupport::booOmitirCaso(testsupport::Usuarios::Otro, "un resto de otro usuario")) {
        quedan << "ZKI1A2B-" + muerto + ".TMP";
        ASSERT_TRUE(writeBytes(t.file(quedan.last()), "de otro usuario"));
        ASSERT_EQ(::chown(QFile::encodeName(t.file(quedan.last())).constData(), kOtroUsuario, kOtroUsuario), 0);
    }

    // Folders of fixed names that earlier builds made in "ZKQ", marked
    // beside with their process.
    const QString zkq = t.file("ZKQ");
    ASSERT_TRUE(writeBytes(zkq + "/P001000/pagina", "registros"));
    // The marker is empty; its name alone ties P001000 to a process. P003000 gets none and must
    // therefore stay.
    ASSERT_TRUE(writeBytes(zkq + "/.P001000.zkq-" + muerto, ""));
    ASSERT_TRUE(writeBytes(zkq + "/P002000/pagina", "en uso"));
    ASSERT_TRUE(writeBytes(zkq + "/.P002000.zkq-" + vivo, ""));
    ASSERT_TRUE(writeBytes(zkq + "/P003000/pagina", "sin marca"));
    // A link with the marker of an ended process: the marker goes, the link stays, and the folder
    // it points to keeps its file.
    ASSERT_TRUE(QFile::link(fuera.path(), zkq + "/P004000"));
    ASSERT_TRUE(writeBytes(zkq + "/.P004000.zkq-" + muerto, ""));
    quedan << "ZKQ";

    removeTemporaryLeftovers();
    quedan.sort();
    // Comparing the whole listing also proves that every name in seVan is gone; the sort matches
    // the name order of entradas.
    EXPECT_EQ(entradas(t.path()), quedan);
    EXPECT_EQ(entradas(zkq), QStringList({".P002000.zkq-" + vivo, "P002000", "P003000", "P004000"}));
    EXPECT_EQ(readBytes(victima), "intacta");
    EXPECT_EQ(entradas(fuera.path()), QStringList{"victima.txt"});
}
