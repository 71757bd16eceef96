// Looking at a database's files leaves every lock of the process where it
// was: the kernel's list of locks (/proc/locks) is read before and after
// every look while a connection holds each of the engine's locks.

#include "platform/SqlEngine.h"
#include "platform/SqlFileLayer.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/Cerrojos.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::sql;

namespace {

using testsupport::misCerrojos;
using testsupport::OtroProgramaQueRetiene;

// Whether this process holds a lock of that kind starting at the byte
// (the test's files are the only ones it locks; the kernel's name of a file
// on a layered file system is not what stat gives).
bool tengoCerrojo(const char* p_tipo, qint64 p_inicio)
{
    for (const QString& l : misCerrojos()) {
        const QStringList f = l.split(' ');
        if (f.size() >= 7 && f[2] == QLatin1String(p_tipo) && f[5] == QString::number(p_inicio)) return true;
    }
    return false;
}

// SQLite's lock bytes (os_unix): pending, reserved, the shared range; and
// the `-shm`'s write lock of WAL mode.
constexpr qint64 kPendiente = 0x40000000;
constexpr qint64 kReservado = kPendiente + 1;
constexpr qint64 kCompartido = kPendiente + 2;
constexpr qint64 kEscrituraWal = 120;

} // namespace

// A path descriptor takes no lock and its close drops none, where a
// descriptor opened to read drops every lock the process holds on the file:
// why a look goes by the first.
TEST(CapaDeFicheros, CerrarUnDescriptorDeRutaNoSueltaCerrojos)
{
    testsupport::TempDir dir;
    const QString ruta = dir.file("TRV180W15.MDB");
    ASSERT_TRUE(testsupport::writeBytes(ruta, QByteArray(4096, 'x')));
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = 100;
    l.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &l), 0);
    ASSERT_TRUE(tengoCerrojo("WRITE", 100));
    const int camino = ::open(QFile::encodeName(ruta).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    ASSERT_GE(camino, 0);
    ::close(camino);
    EXPECT_TRUE(tengoCerrojo("WRITE", 100));
    const int lectura = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lectura, 0);
    ::close(lectura);
    EXPECT_FALSE(tengoCerrojo("WRITE", 100));
    ::close(fd);
}

// Every look at a database (the judge of what stands beside it, whether it
// is in WAL mode, who holds its lock, a copy, a second open) while a
// connection of the process holds each of the engine's locks: the kernel
// lists the same locks of the process after each look as before it.
TEST(CapaDeFicheros, MirarNoQuitaNingunCerrojoDelProceso)
{
    if (testsupport::strPython().isEmpty()) GTEST_SKIP() << "python3 is missing";
    struct Caso {
        const char* nombre;
        bool wal;
        // What the connection does to hold its lock; the kind and byte of
        // the lock it then holds (in the file, or in the -shm).
        std::function<bool(Database&, Statement&)> tomar;
        const char* tipo;
        qint64 byte;
    };
    const Caso casos[] = {
        {"SHARED", false,
         [](Database& d, Statement& s) {
             s = d.prepare("SELECT NIF FROM PERSONAS");
             return s.next();
         },
         "READ", kCompartido},
        {"RESERVED", false,
         [](Database& d, Statement&) {
             return d.exec("BEGIN IMMEDIATE") && d.exec("INSERT INTO PERSONAS VALUES ('12345678Z', 'GARAIALDE ANE')");
         },
         "WRITE", kReservado},
        // A COMMIT that found another program reading keeps its pending lock.
        {"PENDING", false,
         [](Database& d, Statement&) {
             return d.exec("BEGIN IMMEDIATE") && d.exec("INSERT INTO PERSONAS VALUES ('12345678Z', 'GARAIALDE ANE')")
                    && !d.exec("COMMIT") && d.lastError().kind == ErrorKind::Busy;
         },
         "WRITE", kPendiente},
        {"WAL read", true,
         [](Database& d, Statement& s) {
             s = d.prepare("SELECT NIF FROM PERSONAS");
             return s.next();
         },
         "READ", 128},
        {"WAL write", true,
         [](Database& d, Statement&) {
             return d.exec("BEGIN IMMEDIATE") && d.exec("INSERT INTO PERSONAS VALUES ('12345678Z', 'GARAIALDE ANE')");
         },
         "WRITE", kEscrituraWal},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir dir;
        const QString ruta = dir.file("TRV180W15.MDB");
        {
            Database crear;
            ASSERT_TRUE(crear.open(ruta, OpenMode::Shared, true));
            ASSERT_TRUE(crear.execScript("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                                         "INSERT INTO PERSONAS VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL');"
                                         "INSERT INTO PERSONAS VALUES ('B48000001', 'ZELVORA ETXEAK SL');"));
        }
        Database d;
        ASSERT_TRUE(d.open(ruta, OpenMode::Shared, false, 0));
        if (c.wal) {
            ASSERT_EQ(d.scalar("PRAGMA journal_mode=WAL").toString(), "wal");
        }
        // The other program's read keeps the COMMIT from its end.
        std::unique_ptr<OtroProgramaQueRetiene> lector;
        if (QByteArray(c.nombre) == "PENDING") {
            lector = std::make_unique<OtroProgramaQueRetiene>(ruta, "BEGIN;SELECT count(*) FROM PERSONAS");
            ASSERT_TRUE(lector->listo());
        }
        Statement s;
        ASSERT_TRUE(c.tomar(d, s)) << qPrintable(d.lastError().message);
        ASSERT_TRUE(tengoCerrojo(c.tipo, c.byte)) << misCerrojos().join('\n').toStdString();
        const QStringList antes = misCerrojos();
        const QString copia = dir.file("COPIA.MDB");
        const std::pair<const char*, std::function<void()>> miradas[] = {
            {"unfinishedChangeBeside", [&] { platform::trust::unfinishedChangeBeside(ruta); }},
            {"journalChangeBeside", [&] { platform::trust::journalChangeBeside(ruta); }},
            {"lockHolder", [&] { platform::trust::lockHolder(ruta); }},
            {"walModeBeside", [&] { walModeBeside(ruta); }},
            {"sql::unfinishedChangeBeside", [&] { unfinishedChangeBeside(ruta); }},
            {"plantedAt", [&] { platform::trust::plantedAt(ruta); }},
            {"a second open", [&] {
                 Database otra;
                 if (otra.open(ruta, OpenMode::ReadOnly, false, 0)) otra.scalar("SELECT count(*) FROM PERSONAS");
             }},
            {"copyDatabase", [&] { copyDatabase(ruta, copia); }},
            {"copyDatabaseFile", [&] { copyDatabaseFile(ruta, copia); }},
            {"readHeader", [&] {
                 QByteArray cabecera;
                 readHeader(ruta, cabecera, 100);
             }},
        };
        for (const auto& [nombre, mirar] : miradas) {
            SCOPED_TRACE(nombre);
            mirar();
            EXPECT_EQ(misCerrojos(), antes);
        }
        lector.reset();
        s = Statement();
        if (d.inTransaction()) {
            EXPECT_TRUE(d.exec("COMMIT")) << qPrintable(d.lastError().message);
        }
        EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
    }
}

// Who holds the lock is named from the kernel, with the connection of this
// process open on the file or not: the other program's pid, for its write
// (in WAL mode too, where it holds the `-shm`'s write lock) or for its read
// transaction (a shared lock, a read mark), told apart.
TEST(CapaDeFicheros, QuienTieneElCerrojoSeSabePorElNucleo)
{
    if (testsupport::strPython().isEmpty()) GTEST_SKIP() << "python3 is missing";
    for (const bool wal : {false, true}) {
        for (const bool lee : {false, true}) {
            for (const bool abierta : {false, true}) {
                SCOPED_TRACE(std::string(wal ? "WAL" : "rollback") + (lee ? ", reading" : ", changing")
                             + (abierta ? ", open here" : ", not open here"));
                testsupport::TempDir dir;
                const QString ruta = dir.file("TRV180W15.MDB");
                {
                    Database crear;
                    ASSERT_TRUE(crear.open(ruta, OpenMode::Shared, true));
                    ASSERT_TRUE(crear.execScript("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"));
                }
                OtroProgramaQueRetiene otro(ruta, QString(wal ? "PRAGMA journal_mode=WAL;" : "")
                                                      + (lee ? "BEGIN;SELECT * FROM PERSONAS"
                                                             : "BEGIN IMMEDIATE;INSERT INTO PERSONAS VALUES "
                                                               "('99999999R', 'X')"));
                ASSERT_TRUE(otro.listo());
                Database d;
                if (abierta) {
                    ASSERT_TRUE(d.open(ruta, OpenMode::Shared, false, 0)) << qPrintable(d.lastError().message);
                }
                const QStringList antes = misCerrojos();
                const platform::trust::LockHolder quien = platform::trust::lockHolder(ruta);
                EXPECT_EQ(quien.pid, otro.pid());
                EXPECT_TRUE(quien.user_is_me);
                EXPECT_EQ(quien.writing, !lee);
                EXPECT_EQ(quien.reading, lee);
                EXPECT_FALSE(quien.hidden);
                EXPECT_EQ(misCerrojos(), antes);
            }
        }
    }
}

// The kernel's list names a lock's file by device and inode: a lock is that
// file's only where both are the file's (the device stat gives, or that of
// the file system it lies in, where a layered one gives them apart), never
// where only the inode number is the same (a file of another file system,
// /dev/shm, numbered alike), nor a waiter's, nor this process's own. A
// writer's lock is told before a reader's.
TEST(CapaDeFicheros, ElDuenoDeUnCerrojoSeBuscaPorDispositivoEInodo)
{
    const QList<QByteArray> nombres{"fe:01:1234", "00:2f:1234"};
    struct Caso {
        const char* nombre;
        const char* lista;
        pid_t quien;
        bool escritura;
    };
    const Caso casos[] = {
        {"the file's own device", "1: POSIX  ADVISORY  READ 4242 fe:01:1234 1073741826 1073742335\n", 4242, false},
        {"the device of its layered file system", "1: POSIX  ADVISORY  WRITE 4243 00:2f:1234 1073741825 1073741825\n",
         4243, true},
        {"another file system, the same inode number",
         "1: POSIX  ADVISORY  WRITE 666 00:1b:1234 0 EOF\n2: OFDLCK ADVISORY  WRITE -1 00:1b:1234 0 EOF\n", 0, false},
        {"another inode", "1: POSIX  ADVISORY  WRITE 666 fe:01:12345 0 EOF\n", 0, false},
        {"a waiter", "1: POSIX  ADVISORY  WRITE 4242 fe:01:1234 0 EOF\n1: -> POSIX  ADVISORY  WRITE 777 fe:01:1234 0 "
                     "EOF\n",
         4242, true},
        {"this process's own", "1: POSIX  ADVISORY  WRITE 100 fe:01:1234 0 EOF\n", 0, false},
        {"outside the range", "1: POSIX  ADVISORY  WRITE 4242 fe:01:1234 0 1073741823\n", 0, false},
        {"a writer before a reader",
         "1: POSIX  ADVISORY  READ 4242 fe:01:1234 1073741826 1073742335\n"
         "2: POSIX  ADVISORY  WRITE 4244 00:2f:1234 1073741824 1073741824\n",
         4244, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool escritura = !c.escritura;
        EXPECT_EQ(filelayer::holderListed(c.lista, nombres, 100, kPendiente, 512, &escritura), c.quien);
        EXPECT_EQ(escritura, c.escritura);
    }
}

// Whatever stands at a journal's or a `-wal`'s name, and whoever's it is,
// what may hold a change is never told to be removed, in either language:
// its owner is told to make it theirs alone, anyone else to ask that owner.
// Only what holds none is.
TEST(AvisosJunto, LoQueGuardaUnCambioNuncaSeMandaQuitar)
{
    using platform::trust::BesideShape;
    const BesideShape formas[] = {BesideShape::GroupWritable, BesideShape::OpenToOthers, BesideShape::HardLink,
                                  BesideShape::SuperJournalElsewhere};
    for (const char* sufijo : {"-journal", "-wal"}) {
        for (const BesideShape forma : formas) {
            for (const bool suyo : {false, true}) {
                for (const bool cambio : {false, true}) {
                    for (const char* idioma : {"C", "E"}) {
                        SCOPED_TRACE(QString("%1 shape %2%3%4 %5")
                                         .arg(sufijo)
                                         .arg(int(forma))
                                         .arg(suyo ? ", the user's" : ", another's")
                                         .arg(cambio ? ", holding a change" : "")
                                         .arg(idioma)
                                         .toStdString());
                        platform::trust::UnfinishedChange c;
                        c.kind = platform::trust::UnfinishedChange::Kind::Foreign;
                        c.shape = forma;
                        c.journal = QString("/trabajo/TRV180W15.MDB") + sufijo;
                        c.owner = "ua";
                        c.ownedByUser = suyo;
                        c.userMayRemove = true;
                        c.holdsChange = cambio;
                        const QString remedio = platform::trust::notAJournalRemedy(c, idioma);
                        EXPECT_EQ(remedio.contains("rm '") || remedio.contains("rm -r '"), !cambio)
                            << remedio.toStdString();
                        if (!cambio) continue;
                        EXPECT_TRUE(remedio.contains(*idioma == 'C' ? "No lo quite" : "Ez ezazu kendu"))
                            << remedio.toStdString();
                        EXPECT_EQ(remedio.contains("'ua'"), !suyo) << remedio.toStdString();
                        if (forma == BesideShape::GroupWritable || forma == BesideShape::OpenToOthers) {
                            EXPECT_TRUE(remedio.contains("(chmod go-w '" + c.journal + "')")) << remedio.toStdString();
                        }
                    }
                }
            }
        }
    }
}
