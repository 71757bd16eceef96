// The automatic backup program on its own: the archive it leaves.

#include "backup/FicherosCopia.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/Trust.h"
#include "platform/ZipArchive.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

mode_t permisos(const QString& f)
{
    struct stat st {};
    ::stat(QFile::encodeName(f).constData(), &st);
    return st.st_mode & 0777;
}

} // namespace

// The archive holds the databases' data: whatever the umask, it may be
// read by no one the databases keep out.
TEST(CopiaAutomatica, NoMasLegibleQueLasBases)
{
    struct Caso {
        mode_t usuario, red, mascara, archivo;
    };
    const Caso casos[] = {
        {0600, 0644, 0, 0600},
        {0640, 0660, 002, 0640},
        {0664, 0664, 022, 0644},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 umask %3").arg(c.usuario, 0, 8).arg(c.red, 0, 8).arg(c.mascara, 0, 8).toStdString());
        testsupport::TempDir d;
        const QString usuario = d.file("TRV180W15.MDB");
        const QString red = d.file("TRV180N15.MDB");
        const QString archivo = d.file("TRV180_2015.AKV");
        const QString ini = d.file("TRV180_2015.INI");
        testsupport::writeBytes(usuario, "datos del usuario");
        testsupport::writeBytes(red, "datos de la red");
        ASSERT_EQ(::chmod(QFile::encodeName(usuario).constData(), c.usuario), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(red).constData(), c.red), 0);
        testsupport::writeBytes(
            ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n"));
        const mode_t anterior = ::umask(c.mascara);
        QProcess p;
        p.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
        const bool terminado = p.waitForFinished(testsupport::kPlazoMs);
        ::umask(anterior);
        ASSERT_TRUE(terminado);
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(platform::zip::entryCount(archivo, QString()), 2);
        EXPECT_EQ(permisos(archivo), c.archivo);
    }
}

// A work folder reached through a link the user made (a home's data kept
// on another disk): the automatic backup is written where the link leads,
// as every start's should be; it was refused, without a word to the user.
TEST(CopiaAutomatica, CarpetaDeTrabajoPorUnEnlace)
{
    testsupport::TempDir d;
    const QString real = d.file(QStringLiteral("Mis documentos/Gestoría Año 2015/Datos de Iñaki"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QDir().mkpath(d.file("ZKQ")));
    const QString trabajo = d.file("ZKQ/TRV180_2015");
    ASSERT_TRUE(QFile::link(real, trabajo));
    const QString usuario = trabajo + QStringLiteral("/TRV180W15.MDB");
    const QString archivo = trabajo + QStringLiteral("/TRV180_2015.AKV");
    const QString ini = d.file("TRV180_2015.INI");
    ASSERT_TRUE(testsupport::writeBytes(usuario, "datos del usuario"));
    ASSERT_TRUE(testsupport::writeBytes(trabajo + QStringLiteral("/TRV180N15.MDB"), "datos de la red"));
    ASSERT_TRUE(testsupport::writeBytes(
        ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
    QProcess p;
    p.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo(trabajo).isSymLink());
    EXPECT_EQ(platform::zip::entryCount(real + QStringLiteral("/TRV180_2015.AKV"), QString()), 2);
}

// A run killed while it compresses, or once the archive is written but not
// yet in place, leaves nothing in the work folder once the next start has
// cleaned it and the next run has written its archive: no compressed copy
// of the data under a name no clean-up knows.
TEST(CopiaAutomatica, MuertaNoDejaNadaTrasLaSiguienteVez)
{
    for (const char* parada : {"zip_comprimiendo", "zip_escrito", "copia_automatica_escrita"}) {
        SCOPED_TRACE(parada);
        testsupport::TempDir d;
        const QString usuario = d.file("TRV180W15.MDB");
        const QString archivo = d.file("TRV180_2015.AKV");
        const QString ini = d.file("TRV180_2015.INI");
        QByteArray datos;
        for (int i = 0; i < 200000; ++i) datos += QByteArray::number(i * 7919 % 100003);
        ASSERT_TRUE(testsupport::writeBytes(usuario, datos));
        ASSERT_TRUE(testsupport::writeBytes(d.file("TRV180N15.MDB"), "datos de la red"));
        ASSERT_TRUE(testsupport::writeBytes(
            ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
        const auto nombres = [&] {
            QStringList n = QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            n.sort();
            return n;
        };
        QStringList esperados = nombres() << "TRV180_2015.AKV";
        esperados.sort();

        QProcess muerta;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", parada);
        muerta.setProcessEnvironment(env);
        muerta.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
        ASSERT_TRUE(muerta.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(muerta.processId())) << "the run ended before it could be killed";
        muerta.kill();
        ASSERT_TRUE(muerta.waitForFinished(testsupport::kPlazoMs));

        backup::BorrarRestosTemporales(d.path());
        QProcess siguiente;
        siguiente.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
        ASSERT_TRUE(siguiente.waitForFinished(testsupport::kPlazoMs));
        ASSERT_EQ(siguiente.exitCode(), 0) << siguiente.readAllStandardError().toStdString();
        EXPECT_EQ(platform::zip::entryCount(archivo, QString()), 2);
        EXPECT_EQ(nombres(), esperados);
    }
}

// A user database the INI names but that cannot be found is a failed run:
// a status other than 0, the reason on the error output, and the last
// archive left as it was (not one of the network database alone). An INI
// in UTF-8 names a folder "Año 2015" that the program, reading Windows-1252,
// does not find; the same INI in Windows-1252 is a good run.
TEST(CopiaAutomatica, SinLaBaseDeDatosFallaYDejaLaCopiaAnterior)
{
    struct Caso {
        const char* nombre;
        bool crearUsuario;
        bool iniEnUtf8;
        bool bien;
    };
    const Caso casos[] = {
        {"user database missing, network database there", false, false, false},
        {"INI in UTF-8", true, true, false},
        {"INI in Windows-1252", true, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir d;
        const QString carpeta = d.file(QStringLiteral("Año 2015"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        const QString usuario = carpeta + QStringLiteral("/TRV180W15.MDB");
        const QString archivo = carpeta + QStringLiteral("/TRV180_2015.AKV");
        const QString ini = d.file("TRV180_2015.INI");
        if (c.crearUsuario) {
            ASSERT_TRUE(testsupport::writeBytes(usuario, "datos del usuario"));
        }
        ASSERT_TRUE(testsupport::writeBytes(carpeta + QStringLiteral("/TRV180N15.MDB"), "datos de la red"));
        ASSERT_TRUE(testsupport::writeBytes(archivo, "copia anterior"));
        const QString texto =
            "[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n";
        ASSERT_TRUE(testsupport::writeBytes(ini, c.iniEnUtf8 ? texto.toUtf8() : platform::encode(texto)));

        QProcess p;
        p.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        const QString salida = QString::fromLocal8Bit(p.readAllStandardError());
        if (c.bien) {
            ASSERT_EQ(p.exitCode(), 0) << salida.toStdString();
            EXPECT_EQ(platform::zip::entryCount(archivo, QString()), 2);
        } else {
            EXPECT_NE(p.exitCode(), 0);
            EXPECT_TRUE(salida.contains(QStringLiteral("no se encuentra la base de datos"))) << salida.toStdString();
            EXPECT_EQ(testsupport::readBytes(archivo), QByteArray("copia anterior"));
        }
        EXPECT_FALSE(QFileInfo::exists(archivo + QStringLiteral(".tmp")));
    }
}

// The archive is a plain zip that outside tools check and the program's
// own reader unpacks to the very bytes of both databases, compressed at
// deflate's fast level (the start waits for it): the user database, of a
// few megabytes, deflated in blocks, the network database by the library.
TEST(CopiaAutomatica, ZipQueLeenLasHerramientasYElPrograma)
{
    testsupport::TempDir d;
    const QString usuario = d.file("TRV180W15.MDB");
    const QString red = d.file("TRV180N15.MDB");
    const QString archivo = d.file("TRV180_2015.AKV");
    const QString ini = d.file("TRV180_2015.INI");
    QByteArray datos;
    for (int i = 0; datos.size() < 5 * 1024 * 1024 + 17; ++i) datos += QByteArray::number(qint64(i) * 7919 % 100003);
    ASSERT_TRUE(testsupport::writeBytes(usuario, datos));
    ASSERT_TRUE(testsupport::writeBytes(red, "datos de la red"));
    ASSERT_TRUE(testsupport::writeBytes(
        ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
    QProcess akv;
    akv.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
    ASSERT_TRUE(akv.waitForFinished(testsupport::kPlazoMs));
    ASSERT_EQ(akv.exitCode(), 0) << akv.readAllStandardError().toStdString();

    auto unzip = [&](const QString& opcion) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {opcion, archivo});
        EXPECT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    };
    EXPECT_TRUE(unzip(QStringLiteral("-t")).contains(QStringLiteral("No errors detected")));
    const QStringList lineas = unzip(QStringLiteral("-v")).split(QLatin1Char('\n'));
    for (const char* nombre : {"TRV180W15.MDB", "TRV180N15.MDB"}) {
        const QStringList linea = lineas.filter(QLatin1String(nombre));
        ASSERT_EQ(linea.size(), 1) << nombre;
        EXPECT_TRUE(linea.first().contains(QStringLiteral("Defl:F"))) << linea.first().toStdString();
    }

    const QString destino = d.file("abierta");
    QString error;
    ASSERT_TRUE(platform::zip::extractAll(archivo, destino, QString(), &error)) << error.toStdString();
    EXPECT_TRUE(testsupport::readBytes(destino + QStringLiteral("/TRV180W15.MDB")) == datos);
    EXPECT_EQ(testsupport::readBytes(destino + QStringLiteral("/TRV180N15.MDB")), QByteArray("datos de la red"));
}

// In a work folder a group shares, each member's automatic backup replaces
// the other's, whatever their umask, and stays the group's; an archive its
// owner made read-only is refused, as every file the programs write is,
// and left as it was.
TEST(CopiaAutomatica, ArchivoCompartidoPorLosMiembros)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    for (const mode_t carpeta : {mode_t(02770), mode_t(0777)}) {
        SCOPED_TRACE(QString::number(carpeta, 8).toStdString());
        testsupport::TempDir d;
        ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0711), 0);
        const QString trabajo = d.file("trabajo");
        const QString usuario = trabajo + "/TRV180W15.MDB";
        const QString archivo = trabajo + "/TRV180_2015.AKV";
        const QString ini = d.file("TRV180_2015.INI");
        ASSERT_TRUE(testsupport::writeBytes(usuario, "datos del usuario"));
        ASSERT_TRUE(testsupport::writeBytes(trabajo + "/TRV180N15.MDB", "datos de la red"));
        ASSERT_TRUE(testsupport::writeBytes(
            ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
        for (const QString& f : {usuario, trabajo + "/TRV180N15.MDB"}) {
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), testsupport::uidMiembro(1), grupo), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0660), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
        ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), carpeta), 0);
        const auto correr = [&](int miembro) {
            QProcess p;
            testsupport::prepararProcesoComoMiembro(p, miembro, 022);
            p.start(testsupport::strProgramaAlcanzable(ZKQ_BUILD_PROGRAM_DIR "/AKV"), {ini});
            p.waitForFinished(testsupport::kPlazoMs);
            return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        };
        const auto modo = [&] {
            struct stat st {};
            ::stat(QFile::encodeName(archivo).constData(), &st);
            return std::make_pair(mode_t(st.st_mode & 07777), st.st_gid);
        };
        for (const int miembro : {1, 2, 1}) {
            SCOPED_TRACE(miembro);
            EXPECT_EQ(correr(miembro), std::make_pair(0, QString()));
            EXPECT_EQ(modo(), std::make_pair(mode_t(0660), grupo));
            EXPECT_EQ(platform::zip::entryCount(archivo, QString()), 2);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(archivo).constData(), 0440), 0);
        const QByteArray antes = testsupport::readBytes(archivo);
        EXPECT_EQ(correr(2), std::make_pair(1, "AKV: no se puede escribir '" + archivo + "': permiso denegado"));
        EXPECT_EQ(testsupport::readBytes(archivo), antes);
        EXPECT_EQ(modo(), std::make_pair(mode_t(0440), grupo));
    }
}

// Two members of a group start the program at the same moment in the work
// folder they share: both backups run at once, each held once its archive
// is written whole and not yet in place. While both are held, each has its
// own unfinished file there, and the clean-up of a start leaves both alone.
// Both runs end well and leave nothing beside the archive, which is whole
// and the group's. Both wrote to one fixed name beside the archive, and the
// second took the first one's file from under it: one run failed.
TEST(CopiaAutomatica, DosMiembrosALaVez)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::TempDir d;
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0711), 0);
    const QString trabajo = d.file(QStringLiteral("Año 2015"));
    const QString usuario = trabajo + "/TRV180W15.MDB";
    const QString red = trabajo + "/TRV180N15.MDB";
    const QString archivo = trabajo + "/TRV180_2015.AKV";
    const QString ini = d.file("TRV180_2015.INI");
    QByteArray datos;
    for (int i = 0; datos.size() < 3 * 1024 * 1024; ++i) datos += QByteArray::number(qint64(i) * 7919 % 100003);
    ASSERT_TRUE(testsupport::writeBytes(usuario, datos));
    ASSERT_TRUE(testsupport::writeBytes(red, "datos de la red"));
    ASSERT_TRUE(testsupport::writeBytes(
        ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
    for (const QString& f : {usuario, red}) {
        ASSERT_EQ(::chown(QFile::encodeName(f).constData(), testsupport::uidMiembro(1), grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0660), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
    ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
    const auto sinTerminar = [&] {
        return QDir(trabajo).entryList({QStringLiteral(".zkq-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    };

    QProcess copias[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", "copia_automatica_escrita");
        copias[i].setProcessEnvironment(env);
        testsupport::prepararProcesoComoMiembro(copias[i], i + 1, 022);
        copias[i].start(testsupport::strProgramaAlcanzable(ZKQ_BUILD_PROGRAM_DIR "/AKV"), {ini});
        ASSERT_TRUE(copias[i].waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(copias[i].processId()))
            << "member " << i + 1 << "'s run ended before it was held: "
            << copias[i].readAllStandardError().toStdString();
    }
    // Both held at once: the two runs overlap.
    EXPECT_EQ(sinTerminar().size(), 2) << sinTerminar().join(' ').toStdString();
    const auto limpieza = testsupport::ejecutarComoMiembro(1, 022, [&] {
        backup::BorrarRestosTemporales(trabajo);
        return QString();
    });
    ASSERT_TRUE(limpieza.booTerminado) << limpieza.strFallo.toStdString();
    EXPECT_EQ(sinTerminar().size(), 2) << "the clean-up took a file a run is writing";

    for (QProcess& p : copias) {
        ::kill(pid_t(p.processId()), SIGCONT);
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(sinTerminar(), QStringList());
    QStringList nombres = QDir(trabajo).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nombres.sort();
    EXPECT_EQ(nombres, QStringList({"TRV180N15.MDB", "TRV180W15.MDB", "TRV180_2015.AKV"}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(archivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
    EXPECT_EQ(st.st_gid, grupo);
    EXPECT_EQ(st.st_uid, testsupport::uidMiembro(2)) << "the last run to end leaves its archive";
    testsupport::TempDir fuera;
    QString error;
    ASSERT_TRUE(platform::zip::extractAll(archivo, fuera.path(), QString(), &error)) << error.toStdString();
    EXPECT_TRUE(testsupport::readBytes(fuera.file("TRV180W15.MDB")) == datos);
    EXPECT_EQ(testsupport::readBytes(fuera.file("TRV180N15.MDB")), QByteArray("datos de la red"));
}

// A database that changes, or whose name no longer names it, while the
// backup reads it fails the run: a status other than 0, the reason on the
// error output, and the last archive left as it was, with nothing beside
// it. The user database is large enough to be deflated in blocks; the
// network database is changed while the user database is read, before the
// library reads it.
TEST(CopiaAutomatica, BaseQueCambiaMientrasSeLeeFallaYDejaLaCopiaAnterior)
{
    struct Caso {
        const char* nombre;
        const char* fichero;
        std::function<bool(const QString&, testsupport::TempDir&)> cambiar;
        const char* motivo;
    };
    const Caso casos[] = {
        {"grows", "TRV180W15.MDB", [](const QString& f, testsupport::TempDir&) {
             QFile b(f);
             return b.open(QIODevice::Append) && b.write("mas") == 3;
         },
         "cambió mientras se comprimía"},
        {"rewritten in place, same size", "TRV180W15.MDB",
         [](const QString& f, testsupport::TempDir&) {
             QFile b(f);
             return b.open(QIODevice::ReadWrite) && b.seek(100) && b.write("XXXX") == 4;
         },
         "cambió mientras se comprimía"},
        {"removed", "TRV180W15.MDB", [](const QString& f, testsupport::TempDir&) { return QFile::remove(f); }, "ya no está"},
        {"replaced by another file", "TRV180W15.MDB",
         [](const QString& f, testsupport::TempDir& d) {
             return testsupport::writeBytes(d.file("otra"), "otra base")
                    && std::rename(QFile::encodeName(d.file("otra")).constData(), QFile::encodeName(f).constData())
                           == 0;
         },
         "ya no está"},
        {"network database grows", "TRV180N15.MDB",
         [](const QString& f, testsupport::TempDir&) {
             QFile b(f);
             return b.open(QIODevice::Append) && b.write("mas") == 3;
         },
         "cambió mientras se comprimía"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir d;
        const QString usuario = d.file("TRV180W15.MDB");
        const QString archivo = d.file("TRV180_2015.AKV");
        const QString ini = d.file("TRV180_2015.INI");
        QByteArray datos;
        for (int i = 0; datos.size() < 3 * 1024 * 1024; ++i) datos += QByteArray::number(qint64(i) * 7919 % 100003);
        ASSERT_TRUE(testsupport::writeBytes(usuario, datos));
        ASSERT_TRUE(testsupport::writeBytes(d.file("TRV180N15.MDB"), "datos de la red"));
        // An old time, so that a change made at once still shows in it.
        const struct timespec viejo[2] = {{1420070400, 0}, {1420070400, 0}};
        for (const char* f : {"TRV180W15.MDB", "TRV180N15.MDB"})
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(d.file(f)).constData(), viejo, 0), 0);
        ASSERT_TRUE(testsupport::writeBytes(archivo, "copia anterior"));
        ASSERT_TRUE(testsupport::writeBytes(
            ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
        QStringList antes = QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", "zip_leyendo");
        p.setProcessEnvironment(env);
        p.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
        ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the run ended before the database was read";
        EXPECT_TRUE(c.cambiar(d.file(c.fichero), d));
        ::kill(pid_t(p.processId()), SIGCONT);
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        const QString salida = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_NE(p.exitCode(), 0);
        EXPECT_TRUE(salida.contains(QString::fromUtf8(c.motivo))) << salida.toStdString();
        EXPECT_TRUE(testsupport::readBytes(archivo) == "copia anterior");
        QStringList despues = QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        antes.sort();
        despues.sort();
        if (QString(c.nombre) == "removed") antes.removeAll("TRV180W15.MDB");
        EXPECT_EQ(despues, antes);
    }
}

// Another copy in the middle of a change that has outgrown its memory has
// already put pages of it into the user database, which only its journal
// makes whole until the change ends: the run copies no such file (a status
// other than 0, the reason on the error output) and the last archive stays
// as it was. Once that copy has gone and its change been undone, the run
// copies the database whole.
TEST(CopiaAutomatica, BaseAMedioCambiarNoSeCopia)
{
    testsupport::TempDir d;
    const QString usuario = d.file("TRV180W15.MDB");
    const QString archivo = d.file("TRV180_2015.AKV");
    const QString ini = d.file("TRV180_2015.INI");
    {
        platform::sql::Database bd;
        ASSERT_TRUE(bd.open(usuario, platform::sql::OpenMode::Shared, true));
        ASSERT_TRUE(bd.execScript("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                                  "INSERT INTO PERSONAS VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL');"));
    }
    ASSERT_TRUE(testsupport::writeBytes(archivo, "copia anterior"));
    ASSERT_TRUE(testsupport::writeBytes(ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo
                                                               + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
    auto otra = std::make_unique<testsupport::CambioAMedias>(usuario, testsupport::strMuchasPersonas());
    ASSERT_TRUE(otra->booParado());
    const auto copiar = [&] {
        QProcess p;
        p.start(ZKQ_BUILD_PROGRAM_DIR "/AKV", {ini});
        EXPECT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()));
    };
    const auto [codigo, salida] = copiar();
    EXPECT_NE(codigo, 0);
    EXPECT_TRUE(salida.contains(QStringLiteral("otro programa está cambiando"))) << salida.toStdString();
    EXPECT_TRUE(testsupport::readBytes(archivo) == QByteArray("copia anterior"));

    otra.reset();
    {
        platform::sql::Database bd;
        ASSERT_TRUE(bd.open(usuario));
    }
    const auto [codigoDespues, salidaDespues] = copiar();
    ASSERT_EQ(codigoDespues, 0) << salidaDespues.toStdString();
    testsupport::TempDir fuera;
    ASSERT_TRUE(platform::zip::extractAll(archivo, fuera.path(), QString()));
    platform::sql::Database copia;
    ASSERT_TRUE(copia.open(fuera.file("TRV180W15.MDB"), platform::sql::OpenMode::ReadOnly));
    EXPECT_EQ(copia.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(copia.scalar("SELECT COUNT(*) FROM PERSONAS").toInt(), 1);
}

// A member's change killed half-way, whose journal the other member may not
// read (closed to the group): the other member's automatic backup does not
// copy the half-changed file, says whose change it is, and the last archive
// stays as it was.
TEST(CopiaAutomatica, CambioQueElOtroNoPuedeLeerNoLlegaAlArchivo)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::TempDir d;
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0711), 0);
    const QString trabajo = d.file("trabajo");
    const QString usuario = trabajo + "/TRV180W15.MDB";
    const QString archivo = trabajo + "/TRV180_2015.AKV";
    const QString ini = d.file("TRV180_2015.INI");
    ASSERT_TRUE(QDir().mkpath(trabajo));
    ASSERT_TRUE(QFile::copy(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB", usuario));
    ASSERT_TRUE(testsupport::writeBytes(archivo, "la copia anterior"));
    ASSERT_TRUE(testsupport::writeBytes(
        ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
    for (const QString& f : {usuario, archivo}) {
        ASSERT_EQ(::chown(QFile::encodeName(f).constData(), testsupport::uidMiembro(1), grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0660), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
    ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
    QString motivo;
    ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(usuario, testsupport::strMuchasPersonas(), 1, 022, &motivo))
        << motivo.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(usuario + "-journal").constData(), 0600), 0);

    QProcess p;
    testsupport::prepararProcesoComoMiembro(p, 2, 022);
    p.start(testsupport::strProgramaAlcanzable(ZKQ_BUILD_PROGRAM_DIR "/AKV"), {ini});
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()).trimmed(),
              QString::fromUtf8("AKV: el usuario '%1' tiene a medias un cambio en la base de datos %2; la copia "
                                "anterior se conserva")
                  .arg(platform::trust::userName(testsupport::uidMiembro(1)), usuario));
    EXPECT_EQ(testsupport::readBytes(archivo), QByteArray("la copia anterior"));
}

namespace {

// A thousand persons another program adds in one change.
const QString kMilPersonas = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                             "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";

// The persons of the user database the archive holds, as python reads it,
// and whether it is sound.
QString personasDelArchivo(const QString& archivo)
{
    testsupport::TempDir fuera;
    if (!platform::zip::extractAll(archivo, fuera.path(), QString())) return "no se abre el archivo";
    const QString bd = fuera.file("TRV180W15.MDB");
    return testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS") + " "
           + testsupport::strConsultaPython(bd, "PRAGMA integrity_check") + " "
           + testsupport::strConsultaPython(bd, "PRAGMA journal_mode");
}

} // namespace

// Another program keeps the user database in WAL mode (the sqlite3 tool or
// python, after one "PRAGMA journal_mode=WAL"), with a thousand persons it
// committed still in the -wal alone, its session open or killed after its
// commit: the archive holds every committed row, in a database that needs
// no -wal, and the run leaves nothing of its own in the temporary folder.
// As another member of the group, the same.
TEST(CopiaAutomatica, FilasQueOtroProgramaTieneEnElWal)
{
    using Programa = testsupport::EscritorWal::Programa;
    struct Caso {
        const char* nombre;
        Programa programa;
        bool matar;
        int miembro;  // who writes; the other member runs the backup (0: this user both)
    };
    const Caso casos[] = {
        {"sqlite3 tool, killed", Programa::Herramienta, true, 0},
        {"sqlite3 tool, session open", Programa::Herramienta, false, 0},
        {"python, killed", Programa::Python, true, 0},
        {"python, session open", Programa::Python, false, 0},
        {"member, sqlite3 tool, killed", Programa::Herramienta, true, 1},
        {"member, python, session open", Programa::Python, false, 1},
    };
    const gid_t grupo = testsupport::gidGrupoCompartido();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.miembro && testsupport::booOmitirCaso(testsupport::Usuarios::Miembros, c.nombre)) continue;
        testsupport::TempDir d;
        const QString trabajo = d.file("Año 2015/trabajo");
        const QString temporal = d.file("tmp");
        const QString usuario = trabajo + "/TRV180W15.MDB";
        const QString archivo = trabajo + "/TRV180_2015.AKV";
        const QString ini = d.file("TRV180_2015.INI");
        ASSERT_TRUE(QDir().mkpath(trabajo));
        ASSERT_TRUE(QDir().mkpath(temporal));
        ASSERT_TRUE(QFile::copy(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB", usuario));
        ASSERT_TRUE(testsupport::writeBytes(archivo, "copia anterior"));
        ASSERT_TRUE(testsupport::writeBytes(
            ini, platform::encode("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")));
        if (c.miembro) {
            ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0711), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(trabajo).path()).constData(), 0755), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(temporal).constData(), 01777), 0);
            for (const QString& f : {usuario, archivo}) {
                ASSERT_EQ(::chown(QFile::encodeName(f).constData(), testsupport::uidMiembro(1), grupo), 0);
                ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0660), 0);
            }
            ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
            ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
        }
        testsupport::EscritorWal otro(usuario, kMilPersonas, c.programa, c.miembro, 022);
        ASSERT_EQ(otro.strFallo(), "");
        if (c.matar) otro.matar();

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", temporal);
        p.setProcessEnvironment(env);
        if (c.miembro) testsupport::prepararProcesoComoMiembro(p, 2, 022);
        p.start(c.miembro ? testsupport::strProgramaAlcanzable(ZKQ_BUILD_PROGRAM_DIR "/AKV")
                          : QString(ZKQ_BUILD_PROGRAM_DIR "/AKV"),
                {ini});
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(personasDelArchivo(archivo), "1000 ok delete");
        EXPECT_EQ(QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(testsupport::strConsultaPython(usuario, "SELECT count(*) FROM PERSONAS"), "1000");
        if (c.miembro) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(archivo).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
            EXPECT_EQ(st.st_gid, grupo);
        }
    }
}
