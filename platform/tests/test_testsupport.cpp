// The shared main() of the test programs: each works in folders of its own
// and leaves nothing behind in the temporary folder it was started with.

#include "platform/testsupport/Bifurcar.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// A copy of the test program paints a large area after the program itself
// did, as a window's test that runs its window as another user does: Qt's
// raster engine paints such an area in strips on its global pool, whose
// threads stay idle for a while after their work. The copy paints on threads
// of its own (given one of the program's idle ones, it waited for ever); a
// test program that still has a thread of its own running is not forked.
TEST(TestSupport, UnaCopiaPintaTrasPintarElPrograma)
{
    const auto pintar = [] {
        QImage imagen(800, 800, QImage::Format_ARGB32_Premultiplied);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.fillRect(imagen.rect(), QColor(255, 0, 0, 100));
        pintor.end();
        return QString::number(imagen.pixel(400, 400), 16);
    };
    const QString pintado = pintar();
    EXPECT_TRUE(testsupport::otrosHilos().join(u',').contains(QLatin1String(" Thread (pooled)")))
        << "the program painted on its own thread: the copy below repeats nothing";
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios(pintar, testsupport::kPlazoMs);
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, pintado);

    QSemaphore arrancado, suelta;
    std::unique_ptr<QThread> hilo(QThread::create([&] {
        arrancado.release();
        suelta.acquire();
    }));
    hilo->setObjectName(QStringLiteral("zkq-espera"));
    hilo->start();
    ASSERT_TRUE(arrancado.tryAcquire(1, testsupport::kPlazoMs));
    QString porQue;
    EXPECT_EQ(testsupport::bifurcar(&porQue), -1);
    EXPECT_THAT(porQue.toStdString(), testing::HasSubstr(" zkq-espera"));
    suelta.release();
    hilo->wait();
}

// A test program that cannot start a thread (its user's limit of processes
// reached) while it paints a large area, whose strips Qt hands to threads of
// its pool: it ends at once, saying why, instead of waiting for ever on the
// strips the thread it could not start was to paint.
TEST(TestSupport, SinHilosNuevosPintarTerminaEnSeguida)
{
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios(
        [] {
            const rlimit uno{1, 1};
            if (::setrlimit(RLIMIT_NPROC, &uno) != 0) return QStringLiteral("setrlimit: %1").arg(errno);
            QImage imagen(800, 800, QImage::Format_ARGB32_Premultiplied);
            QPainter pintor(&imagen);
            pintor.fillRect(imagen.rect(), QColor(255, 0, 0, 100));
            return QStringLiteral("pintó");
        },
        testsupport::kPlazoMs);
    ZKQ_OMITIR_SI_OMITIDO(r);
    EXPECT_FALSE(r.booTerminado) << r.strSalida.toStdString();
    EXPECT_EQ(r.strFallo, QStringLiteral("el proceso hijo acabó con la señal %1").arg(SIGABRT));
}

// The child without privileges: the access checks hold for it even when the
// suite runs as root, it writes in the suite's folders and in those given
// to it, and it may pass a folder it cannot list.
TEST(TestSupport, UnHijoSinPrivilegiosTieneLosPermisosDeUnUsuario)
{
    testsupport::TempDir dado;
    ASSERT_TRUE(testsupport::darAlHijo(dado.path()));
    const QString cerrado = dado.file("cerrado.txt");
    ASSERT_TRUE(testsupport::writeBytes(cerrado, "x"));
    ASSERT_TRUE(QFile::setPermissions(cerrado, {}));
    ASSERT_TRUE(QDir(dado.path()).mkpath("paso/dentro"));
    ASSERT_TRUE(testsupport::writeBytes(dado.file("paso/dentro/a.txt"), "a"));
    ASSERT_TRUE(testsupport::darAlHijo(dado.file("paso")));
    testsupport::SoloPaso paso(dado.file("paso"));
    ASSERT_TRUE(paso.booHecho());

    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        QStringList hechos;
        hechos << QString::number(::geteuid());
        hechos << (::open(QFile::encodeName(cerrado).constData(), O_RDONLY) < 0 ? "no lee" : "lee");
        hechos << (testsupport::writeBytes(qEnvironmentVariable("ZKQ_WORK_DIR") + "/w.txt", "w") ? "trabajo" : "-");
        hechos << (testsupport::writeBytes(dado.file("nuevo.txt"), "n") ? "dado" : "-");
        hechos << (QDir(dado.file("paso")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty() ? "no lista" : "lista");
        hechos << testsupport::readBytes(dado.file("paso/dentro/a.txt"));
        return hechos.join(u',');
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QString::number(testsupport::uidDelHijo()) + ",no lee,trabajo,dado,no lista,a");

    // A program started by the test runs as the same user.
    QProcess programa;
    testsupport::prepararProcesoSinPrivilegios(programa);
    programa.start("id", {"-u"});
    ASSERT_TRUE(programa.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(programa.readAllStandardOutput().trimmed(), QByteArray::number(testsupport::uidDelHijo()));

    // An exception or a crash of the child is a failure, not a hang.
    const testsupport::ResultadoHijo fallo = testsupport::ejecutarSinPrivilegios([]() -> QString { std::abort(); });
    EXPECT_FALSE(fallo.booTerminado);
    EXPECT_FALSE(fallo.strFallo.isEmpty());
}

// A failed check shows Qt's texts whole and as they are read, with what
// cannot be seen spelt out, in every test program.
TEST(TestSupport, LosFallosMuestranLosTextosEnteros)
{
    const struct {
        std::string obtenido;
        const char* esperado;
    } casos[] = {
        {testing::PrintToString(QString()), R"("")"},
        {testing::PrintToString(QString::fromUtf8("Año 2015/iñaki €")), "\"Año 2015/iñaki €\""},
        {testing::PrintToString(QString::fromUtf8("a\r\n\tb\\\"c\"")), R"("a\r\n\tb\\\"c\"")"},
        // A blank that is not the plain one, a control character, a lone
        // half of a pair, a letter beyond the first plane.
        {testing::PrintToString(QString::fromUtf8("1\u00A02") + QChar(0x01) + QChar(0xD800) +
                                QString::fromUcs4(U"\U0001F600")),
         "\"1\\xA02\\x01\\uD800\U0001F600\""},
        {testing::PrintToString(QByteArray("A\xF1o\r\n\0z", 7)), R"("A\xF1o\r\n\x00z")"},
        {testing::PrintToString(QStringList{}), "{}"},
        {testing::PrintToString(QStringList{"a", "b c"}), R"({ "a", "b c" })"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.obtenido, c.esperado);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("/tmp/uno"), QString("/tmp/dos")), R"(Which is: "/tmp/uno")");
}

// Folders as users have them below a temporary folder that the user
// without privileges may pass but not write (another user's, mode 0755):
// the program leaves nothing of that user's in it. Closed to that user
// (mode 0700), the program says why it skips, and leaves nothing either.
TEST(TestSupport, CarpetaDePasoEnUnaTemporalAjenaNoDejaNada)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Otro);
    // This program, run with no test in that temporary folder: its status
    // and what it said.
    const auto correr = [](const QString& temporal) {
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("TMPDIR", temporal);
        entorno.insert("ZKQ_PRUEBA_CARPETA_DE_PASO", "1");
        programa.setProcessEnvironment(entorno);
        programa.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TestSupport.NingunaPrueba"});
        if (!programa.waitForFinished(testsupport::kPlazoMs)) return std::make_pair(-1, std::string("no terminó"));
        return std::make_pair(programa.exitCode(), programa.readAllStandardError().trimmed().toStdString());
    };
    // The test's folders on the way there are passable for that user.
    testsupport::TempDir camino;
    ASSERT_TRUE(testsupport::darAlHijo(camino.path()));
    testsupport::TempDir ajena;
    ASSERT_TRUE(QFile::setPermissions(ajena.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                        QFileDevice::ReadOther | QFileDevice::ExeOther));
    EXPECT_EQ(correr(ajena.path()).first, 0);
    EXPECT_EQ(contents(ajena.path()), QStringList());

    testsupport::TempDir cerrada;
    ASSERT_TRUE(QFile::setPermissions(cerrada.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(correr(cerrada.path()),
              std::make_pair(77, QStringLiteral("omitido: el usuario %1 no llega a '%2'")
                                     .arg(testsupport::uidDelHijo())
                                     .arg(cerrada.path())
                                     .toStdString()));
    EXPECT_EQ(contents(cerrada.path()), QStringList());
}

// A build folder where other users cannot go (below a home of mode 0700,
// as root's is): the child and the members still read the program folder
// and run a program of it, through copies in the test root; the build's
// folders are left as they were.
TEST(TestSupport, OtrosUsuariosAlcanzanLoQueCorrenDondeQuieraQueEsteLaCompilacion)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Otro);
    testsupport::TempDir casa;
    const QString programa = casa.file("Año 2015/build/bin");
    ASSERT_TRUE(testsupport::writeBytes(programa + "/TRV180R15.MDB", "definiciones"));
    ASSERT_TRUE(testsupport::writeBytes(programa + "/MODIMP/quien", "#!/bin/sh\nid -u\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(programa + "/MODIMP/quien").constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(casa.path()).constData(), 0700), 0);
    const QByteArray antes = qgetenv("ZKQ_PROGRAM_DIR");
    qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(programa));
    const auto leer = [] { return QString::fromUtf8(testsupport::readBytes(qEnvironmentVariable("ZKQ_PROGRAM_DIR") + "/TRV180R15.MDB")); };

    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios(leer);
    EXPECT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, "definiciones");
    QProcess quien;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("ZKQ_PROGRAM_DIR", programa);
    quien.setProcessEnvironment(entorno);
    testsupport::prepararProcesoSinPrivilegios(quien);
    quien.start(testsupport::strProgramaAlcanzable(programa + "/MODIMP/quien"), {});
    ASSERT_TRUE(quien.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(quien.readAllStandardOutput().trimmed(), QByteArray::number(testsupport::uidDelHijo()))
        << quien.readAllStandardError().toStdString();
    // What the started program reads of its folder, it finds there.
    EXPECT_EQ(QFile::decodeName(quien.processEnvironment().value("ZKQ_PROGRAM_DIR").toLocal8Bit()) + "/MODIMP/quien",
              quien.program());
    if (!testsupport::booOmitirCaso(testsupport::Usuarios::Miembros, "a member")) {
        const testsupport::ResultadoHijo m = testsupport::ejecutarComoMiembro(2, 022, leer);
        EXPECT_TRUE(m.booTerminado) << m.strFallo.toStdString();
        EXPECT_EQ(m.strSalida, "definiciones");
    }
    qputenv("ZKQ_PROGRAM_DIR", antes);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(casa.path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// Run by the next test in a temporary folder of its own: what the helpers
// answer there, and why each kind of test of other users skips.
TEST(TestSupportEnHijo, DISABLED_DiceSiLlegan)
{
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([] { return QString("corrió"); });
    testsupport::HijoMiembro miembro(1, 022, [] { return QString("corrió"); });
    const testsupport::ResultadoHijo m = miembro.esperar();
    using testsupport::Usuarios;
    std::printf("HAY=%d\nMIEMBROS=%s\nHIJO=%d %s\nMIEMBRO=%d %s\nOMITE=%s | %s | %s\n", int(testsupport::booHayMiembros()),
                qPrintable(testsupport::strSinMiembros()), int(r.booOmitido), qPrintable(r.strFallo + r.strSalida),
                int(m.booOmitido), qPrintable(m.strFallo + m.strSalida),
                qPrintable(testsupport::strPorQueSeOmite(Usuarios::Miembros)),
                qPrintable(testsupport::strPorQueSeOmite(Usuarios::Otro)),
                qPrintable(testsupport::strPorQueSeOmite(Usuarios::SinPrivilegios)));
}

// A temporary folder closed to other users (below one of root's of mode
// 0700): the tests of other users skip saying so, not that the superuser
// is missing; open to them, the same tests run. Run as a user who is not
// root, they skip saying that only the superuser becomes other users, and
// the code run without privileges runs as that user.
TEST(TestSupport, UnaTemporalPrivadaSeDiceComoTal)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Otro);
    const auto correr = [](const QString& temporal, bool sinPrivilegios = false) {
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("TMPDIR", temporal);
        programa.setProcessEnvironment(entorno);
        QString ejecutable = QCoreApplication::applicationFilePath();
        if (sinPrivilegios) {
            testsupport::prepararProcesoSinPrivilegios(programa);
            ejecutable = testsupport::strProgramaAlcanzable(ejecutable);
        }
        programa.start(ejecutable,
                       {"--gtest_also_run_disabled_tests", "--gtest_filter=TestSupportEnHijo.DISABLED_DiceSiLlegan"});
        if (!programa.waitForFinished(testsupport::kPlazoMs)) return QString("no terminó");
        const QString salida = QString::fromUtf8(programa.readAllStandardOutput());
        const qsizetype desde = salida.indexOf("HAY=");
        return desde < 0 ? salida + QString::fromUtf8(programa.readAllStandardError())
                         : salida.mid(desde, salida.indexOf("\n[", desde) - desde);
    };
    testsupport::TempDir privada;
    const QString temporal = privada.file("tmp");
    ASSERT_TRUE(QDir().mkpath(temporal));
    ASSERT_TRUE(QFile::setPermissions(temporal, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(privada.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString salida = correr(temporal);
    const QString raiz = salida.section('\'', 3, 3);
    EXPECT_TRUE(raiz.startsWith(temporal + "/zkq-test-")) << salida.toStdString();
    const auto razon = [&](uid_t uid) {
        return QString("the temporary folder is private: user %1 cannot pass '%2', above the test folders '%3'")
            .arg(uid)
            .arg(privada.path(), raiz);
    };
    const QString miembros = razon(testsupport::uidMiembro(1)), hijo = razon(testsupport::uidDelHijo());
    EXPECT_EQ(salida, QString("HAY=0\nMIEMBROS=%1\nHIJO=1 %2\nMIEMBRO=1 %1\nOMITE=%1 | %2 | %2").arg(miembros, hijo));

    ASSERT_TRUE(QFile::setPermissions(privada.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ExeOther));
    EXPECT_EQ(correr(temporal), QString("HAY=1\nMIEMBROS=\nHIJO=0 corrió\nMIEMBRO=0 corrió\nOMITE= |  | "));

    // The same program as a user who is not root, in a temporary folder of
    // that user's.
    const QString suya = privada.file("suya");
    ASSERT_TRUE(QDir().mkpath(suya));
    ASSERT_TRUE(testsupport::darAlHijo(suya));
    const auto noRoot = [](const char* quienes) {
        return QString("only the superuser can become %1: the suite runs as user %2, not as root")
            .arg(QLatin1String(quienes))
            .arg(testsupport::uidDelHijo());
    };
    const QString sinMiembros = noRoot("the members of a group and a user outside it");
    EXPECT_EQ(correr(suya, true), QString("HAY=0\nMIEMBROS=%1\nHIJO=0 corrió\nMIEMBRO=1 %1\nOMITE=%1 | %2 | ")
                                      .arg(sinMiembros, noRoot("another user")));
}
