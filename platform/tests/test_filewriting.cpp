#include "platform/FileWriting.h"
#include "platform/testsupport/Bifurcar.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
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

// A folder the user named (the work folder, one chosen in a chooser) that
// is a link the user made leads to where it points: files written in it,
// appended to, copied into it, and the folder itself made, go there. Below
// it, a link at any other folder's name is still refused.
TEST(ReplacingFile, AFolderTheUserNamedMayBeALink)
{
    TempDir casa, fuera;
    const QString real = fuera.file(QStringLiteral("Gestoría Año 2015/Datos de Iñaki"));
    ASSERT_TRUE(QDir().mkpath(real));
    const QString enlace = casa.file(QStringLiteral("Mis documentos/Gestoría enlace"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(enlace).path()));
    link(real, enlace);
    const QString otro = casa.file(QStringLiteral("Mis documentos/otro enlace"));
    link(real, otro);
    ASSERT_TRUE(writeBytes(casa.file("origen.txt"), "copiado"));

    acceptLinkAtFolderNamedByUser(enlace + QStringLiteral("/"));
    QString error;
    EXPECT_TRUE(writeFileReplacing(enlace + QStringLiteral("/Copia Seguridad 180 2015.ZKQ"), "copia", &error))
        << error.toStdString();
    EXPECT_TRUE(appendFileReplacing(enlace + QStringLiteral("/registro.log"), "linea\r\n", &error)) << error.toStdString();
    EXPECT_TRUE(copyFileReplacing(casa.file("origen.txt"), enlace + QStringLiteral("/copiado.txt"), &error))
        << error.toStdString();
    EXPECT_TRUE(makeFolder(enlace, LinkAtFolder::Refuse, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
    EXPECT_EQ(readBytes(real + QStringLiteral("/Copia Seguridad 180 2015.ZKQ")), "copia");
    EXPECT_EQ(readBytes(real + QStringLiteral("/copiado.txt")), "copiado");
    EXPECT_EQ(entries(real), (QStringList{QStringLiteral("Copia Seguridad 180 2015.ZKQ"), "copiado.txt", "registro.log"}));

    // The same folder by a name the user did not give, and a link below
    // the named one, are not entered.
    EXPECT_FALSE(writeFileReplacing(otro + QStringLiteral("/x.txt"), "x", &error));
    EXPECT_TRUE(error.contains("enlace")) << error.toStdString();
    ASSERT_TRUE(QDir().mkpath(fuera.file("victima")));
    link(fuera.file("victima"), real + QStringLiteral("/_bak"));
    EXPECT_FALSE(writeFileReplacing(enlace + QStringLiteral("/_bak/TRV180W151.BAK"), "x", &error));
    EXPECT_FALSE(makeFolder(enlace + QStringLiteral("/_bak"), LinkAtFolder::Refuse, &error));
    EXPECT_TRUE(entries(fuera.file("victima")).isEmpty());
    EXPECT_TRUE(isFolderNamedByUser(enlace));
    EXPECT_FALSE(isFolderNamedByUser(otro));

    // What a killed writer left there goes at the next clean-up.
    const QString resto = QStringLiteral(".zkq-00000000000000ab.tmp");
    ASSERT_TRUE(writeBytes(real + QLatin1Char('/') + resto, "a medias"));
    removeReplacingLeftovers(otro);
    EXPECT_TRUE(QFile::exists(real + QLatin1Char('/') + resto));
    removeReplacingLeftovers(enlace);
    EXPECT_FALSE(QFile::exists(real + QLatin1Char('/') + resto));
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

// A file a run appends to many times (a batch's data file) stays open:
// every append is there at once, byte for byte, and goes to the file that
// was opened even when the name is taken meanwhile; a link at the name is
// replaced, never written through; what is no file is refused.
TEST(AppendingFile, OneOpenManyAppends)
{
    TempDir carpeta, fuera;
    const QString datos = carpeta.file("Datos de Begoña.TXT");
    ASSERT_TRUE(writeBytes(datos, "sin fin de línea"));
    AppendingFile f(datos);
    EXPECT_FALSE(f.append("antes de abrir\r\n"));
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.append("R01 uno\r\nP00 uno\r\n", true));
    EXPECT_EQ(readBytes(datos), "sin fin de línea\r\nR01 uno\r\nP00 uno\r\n");
    ASSERT_TRUE(f.append("R01 dos\r\n", true));
    ASSERT_TRUE(f.append("sin", false));
    ASSERT_TRUE(f.append("-junto", false));
    ASSERT_TRUE(f.sync());
    EXPECT_EQ(readBytes(datos), "sin fin de línea\r\nR01 uno\r\nP00 uno\r\nR01 dos\r\nsin-junto");

    // The same descriptor all the run: a file renamed over the name is
    // not the one written.
    ASSERT_TRUE(writeFileReplacing(datos, "otro"));
    ASSERT_TRUE(f.append("tres\r\n"));
    EXPECT_EQ(readBytes(datos), "otro");
    f.close();

    ASSERT_TRUE(writeBytes(fuera.file("secreto.txt"), "secreto\n"));
    link(fuera.file("secreto.txt"), carpeta.file("enlace.txt"));
    AppendingFile g(carpeta.file("enlace.txt"));
    ASSERT_TRUE(g.open());
    ASSERT_TRUE(g.append("nuevo\r\n", true));
    EXPECT_FALSE(QFileInfo(carpeta.file("enlace.txt")).isSymLink());
    EXPECT_EQ(readBytes(carpeta.file("enlace.txt")), "nuevo\r\n");
    EXPECT_EQ(readBytes(fuera.file("secreto.txt")), "secreto\n");

    ASSERT_EQ(::mkfifo(QFile::encodeName(carpeta.file("tubo")).constData(), 0600), 0);
    QString error;
    AppendingFile h(carpeta.file("tubo"));
    EXPECT_FALSE(h.open(&error));
    EXPECT_TRUE(error.contains("no es un fichero")) << error.toStdString();
    EXPECT_FALSE(h.isOpen());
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

// A file of a group's shared folder keeps its group when another member
// writes it again: the new file would otherwise take the writer's own group
// (a group every local user may be in) with the old file's group bits.
TEST(ReplacingFile, ReplacedFileKeepsItsGroup)
{
    gid_t grupo = gid_t(-1);
    if (::geteuid() == 0) {
        grupo = 65534;
    } else {
        gid_t grupos[256];
        const int n = ::getgroups(256, grupos);
        for (int i = 0; i < n && grupo == gid_t(-1); ++i)
            if (grupos[i] != ::getegid()) grupo = grupos[i];
    }
    if (grupo == gid_t(-1) || grupo == ::getegid()) GTEST_SKIP() << "no second group to give a file";
    TempDir t;
    ASSERT_TRUE(writeBytes(t.file("origen"), "nuevo"));
    for (const char* road : {"escrito", "copiado"}) {
        const QString ruta = t.file(QString("DATOS_%1.PDF").arg(road));
        const QByteArray nombre = QFile::encodeName(ruta);
        ASSERT_TRUE(writeBytes(ruta, "viejo"));
        ASSERT_EQ(::chown(nombre.constData(), uid_t(-1), grupo), 0);
        ASSERT_EQ(::chmod(nombre.constData(), 0660), 0);
        QString error;
        const bool hecho = QByteArray(road) == "escrito" ? writeFileReplacing(ruta, "nuevo", &error)
                                                         : copyFileReplacing(t.file("origen"), ruta, &error);
        ASSERT_TRUE(hecho) << road << ": " << error.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(nombre.constData(), &st), 0);
        EXPECT_EQ(readBytes(ruta), "nuevo") << road;
        EXPECT_EQ(st.st_gid, grupo) << road;
        EXPECT_EQ(st.st_mode & 07777, mode_t(0660)) << road;
    }
}

// The clean-up takes only the program's own unfinished files that no writer
// holds: not a user's file of a like name, not a writer at work in another
// process, even when the process that opened it has ended (as a writer on
// another machine, whose process number means nothing here).
TEST(ReplacingFile, CleanUpRemovesOnlyUnfinishedFilesNoWriterHolds)
{
    TempDir t, fuera;
    const QStringList ajenos = {".zkq-999999-x.tmp", ".zkq-abc.tmp", "ZKQ1234.TMP", ".zkq-0123456789abcdef.TMP"};
    for (const QString& n : ajenos) ASSERT_TRUE(writeBytes(t.file(n), "del usuario"));
    ASSERT_TRUE(writeBytes(fuera.file("v"), "x"));
    link(fuera.file("v"), t.file(".zkq-00000000000000aa.tmp"));

    // Left by a writer killed half-way.
    const pid_t muerto = testsupport::bifurcar();
    if (muerto == 0) {
        auto* f = new ReplacingFile(t.file("muerto.txt"));
        ::_exit(f->open(QIODevice::WriteOnly) && f->write("a medias") == 8 && f->flush() ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(muerto, &estado, 0), muerto);
    ASSERT_EQ(estado, 0);

    // A writer at work whose opener has ended: the file it writes passed
    // to a process of its own, which waits for the test.
    int tubo[2], listo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    ASSERT_EQ(::pipe(listo), 0);
    // However the test ends, the waiting writer is let go.
    const std::unique_ptr<int, void (*)(int*)> soltar(&tubo[1], [](int* fd) { ::close(*fd); });
    const pid_t abridor = testsupport::bifurcar();
    if (abridor == 0) {
        ::close(tubo[1]);
        ::close(listo[0]);
        auto* f = new ReplacingFile(t.file("vivo.txt"));
        if (!f->open(QIODevice::WriteOnly) || f->write("sigue") != 5 || !f->flush()) ::_exit(1);
        if (testsupport::bifurcar() == 0) {
            char c = 0;
            // The pipe stays open to the writer's end, which the test
            // waits for by its closing.
            (void)::write(listo[1], "x", 1);
            (void)::read(tubo[0], &c, 1);
            ::_exit(c == 'y' && f->commit() ? 0 : 1);
        }
        ::_exit(0);
    }
    ::close(listo[1]);
    ASSERT_EQ(::waitpid(abridor, &estado, 0), abridor);
    ASSERT_EQ(estado, 0);
    char c = 0;
    ASSERT_EQ(::read(listo[0], &c, 1), 1);

    // Writers of this process: one writing, one whose writer took the path.
    ReplacingFile propio(t.file("propio.txt"));
    ASSERT_TRUE(propio.open(QIODevice::WriteOnly));
    ReplacingFile impresora(t.file("impresora.pdf"));
    const QString ruta = impresora.openForPath();
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_TRUE(isReplacingTemporary(QFileInfo(ruta).fileName()));
    for (const QString& n : ajenos) EXPECT_FALSE(isReplacingTemporary(n)) << n.toStdString();

    const QStringList antes = entries(t.path());
    ASSERT_EQ(antes.filter(QRegularExpression("^\\.zkq-[0-9a-f]{16}\\.tmp$")).size(), 5) << antes.join(' ').toStdString();
    removeReplacingLeftovers(t.path());
    const QStringList despues = entries(t.path());
    EXPECT_EQ(antes.size() - despues.size(), 1) << despues.join(' ').toStdString();
    for (const QString& n : ajenos) EXPECT_TRUE(despues.contains(n)) << n.toStdString();
    EXPECT_TRUE(despues.contains(".zkq-00000000000000aa.tmp"));
    EXPECT_TRUE(QFileInfo::exists(ruta));
    EXPECT_EQ(readBytes(fuera.file("v")), "x");

    // The writers at work finish their files.
    ASSERT_EQ(::write(tubo[1], "y", 1), 1);
    EXPECT_TRUE(propio.commit());
    ASSERT_TRUE(writeBytes(ruta, "%PDF"));
    EXPECT_TRUE(impresora.commitIfWritten());
    ASSERT_EQ(::read(listo[0], &c, 1), 0);  // the writer's end
    EXPECT_EQ(readBytes(t.file("vivo.txt")), "sigue");
    EXPECT_EQ(readBytes(t.file("impresora.pdf")), "%PDF");
}

// In a folder every user may write, and without the sticky bit (a shared
// work folder), the clean-up removes this user's leftovers only: another
// user's file of the same kind of name stays, whichever of the two cleans.
TEST(ReplacingFile, LeftoversOfAnotherUserStay)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Otro);
    TempDir t;
    ASSERT_TRUE(testsupport::darAlHijo(t.path()));
    ASSERT_TRUE(QFile::setPermissions(t.path(), QFile::Permissions(0x7777)));
    const QFile::Permissions todos(0x6666);
    const QString delPadre = t.file(".zkq-00000000000000a1.tmp");
    const QString delHijo = t.file(".zkq-00000000000000b1.tmp");
    ASSERT_TRUE(writeBytes(delPadre, "del padre"));
    ASSERT_TRUE(QFile::setPermissions(delPadre, todos));
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        removeReplacingLeftovers(t.path());
        if (!writeBytes(delHijo, "del hijo") || !QFile::setPermissions(delHijo, todos)) return QString("sin fichero");
        return QString();
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QString());
    EXPECT_EQ(readBytes(delPadre), "del padre");

    const QString propio = t.file(".zkq-00000000000000a2.tmp");
    ASSERT_TRUE(writeBytes(propio, "propio"));
    removeReplacingLeftovers(t.path());
    EXPECT_EQ(readBytes(delHijo), "del hijo");
    EXPECT_FALSE(QFileInfo::exists(propio));
    EXPECT_FALSE(QFileInfo::exists(delPadre));
}

// A file the user may not write is refused with a message that names it,
// and keeps its content: one made read-only, and (as root only, where
// there is another user) another user's file in a shared folder.
TEST(ReplacingFile, RefusesAFileTheUserMayNotWrite)
{
    TempDir t;
    ASSERT_TRUE(writeBytes(t.file("ZKQ.INI"), "[A]\r\n"));
    ASSERT_TRUE(QFile::setPermissions(t.file("ZKQ.INI"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(testsupport::darAlHijo(t.path()));
    ASSERT_TRUE(QFile::setPermissions(t.path(), QFile::Permissions(0x7777)));
    QStringList nombres{"ZKQ.INI"};
    // Another user's file: the child is that user only when the suite runs
    // as root.
    if (!testsupport::booOmitirCaso(testsupport::Usuarios::Otro, "AJENO.TXT")) {
        ASSERT_TRUE(writeBytes(t.file("AJENO.TXT"), "de otro\r\n"));
        nombres << "AJENO.TXT";
    }
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        QStringList fallos;
        for (const QString& n : nombres) {
            const QString ruta = t.file(n);
            QString error;
            if (writeFileReplacing(ruta, "nuevo", &error)) fallos << n + ": escrito";
            if (!error.contains(ruta) || !error.contains("permiso denegado")) fallos << n + ": " + error;
            if (appendFileReplacing(ruta, "nuevo", &error)) fallos << n + ": añadido";
            if (!error.contains(ruta)) fallos << n + ": " + error;
            ReplacingFile f(ruta);
            if (f.open(QIODevice::WriteOnly) || !f.permissionDenied()) fallos << n + ": abierto";
        }
        if (!writeFileReplacing(t.file("NUEVO.TXT"), "x")) fallos << "NUEVO.TXT no se escribió";
        return fallos.join(" | ");
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QString());
    EXPECT_EQ(readBytes(t.file("ZKQ.INI")), "[A]\r\n");
    if (nombres.size() > 1) {
        EXPECT_EQ(readBytes(t.file("AJENO.TXT")), "de otro\r\n");
    }
    EXPECT_EQ(entries(t.path()).filter(".tmp"), QStringList());
}

// Two processes appending to one file at once (a log both copies write):
// every line of each stays, whole, also when the file has a second hard
// link (appended in place, so the other name sees every line too). Each
// waits half-way for the other, so their appends surely overlap.
TEST(ReplacingFile, AppendsOfTwoProcessesAtOnceAllStay)
{
    for (const bool duro : {false, true}) {
        SCOPED_TRACE(duro ? "with a second hard link" : "one name");
        TempDir t;
        const QString log = t.file("ZKQEAN.TXT");
        const QString otro = t.file("OTRO.TXT");
        if (duro) {
            ASSERT_TRUE(writeBytes(log, ""));
            ASSERT_EQ(::link(QFile::encodeName(log).constData(), QFile::encodeName(otro).constData()), 0);
        }
        constexpr int kLineas = 200;
        int aB[2], aA[2];
        ASSERT_EQ(::pipe(aB), 0);
        ASSERT_EQ(::pipe(aA), 0);
        const auto escritor = [&](char quien, int avisar, int esperar) {
            for (int i = 0; i < kLineas; ++i) {
                if (i == kLineas / 2) {
                    char c = 0;
                    if (::write(avisar, "x", 1) != 1 || ::read(esperar, &c, 1) != 1) ::_exit(2);
                }
                const QByteArray linea = QByteArray(1, quien) + QByteArray::number(i).rightJustified(4, '0') + " "
                                         + QByteArray(60, quien) + "\r\n";
                if (!appendFileReplacing(log, linea)) ::_exit(1);
            }
            ::_exit(0);
        };
        // Each keeps only its own ends: one that stops lets the other go.
        const pid_t a = testsupport::bifurcar();
        if (a == 0) {
            ::close(aB[0]);
            ::close(aA[1]);
            escritor('A', aB[1], aA[0]);
        }
        const pid_t b = testsupport::bifurcar();
        if (b == 0) {
            ::close(aA[0]);
            ::close(aB[1]);
            escritor('B', aA[1], aB[0]);
        }
        for (int fd : {aA[0], aA[1], aB[0], aB[1]}) ::close(fd);
        int ea = -1, eb = -1;
        ASSERT_EQ(::waitpid(a, &ea, 0), a);
        ASSERT_EQ(::waitpid(b, &eb, 0), b);
        EXPECT_EQ(ea, 0);
        EXPECT_EQ(eb, 0);
        const QList<QByteArray> lineas = readBytes(log).split('\n');
        QSet<QByteArray> vistas;
        for (const QByteArray& l : lineas) {
            if (l.isEmpty()) continue;
            EXPECT_EQ(l.size(), 67) << l.toStdString();
            vistas.insert(l.left(5));
        }
        EXPECT_EQ(vistas.size(), 2 * kLineas);
        EXPECT_EQ(lineas.size(), 2 * kLineas + 1);
        if (duro) {
            EXPECT_EQ(readBytes(otro), readBytes(log));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &st), 0);
            EXPECT_EQ(st.st_nlink, 2u);
        }
    }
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
