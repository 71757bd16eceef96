// The automatic backup program on its own: the archive it leaves.

#include "backup/FicherosCopia.h"
#include "platform/ZipArchive.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <sys/stat.h>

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
        testsupport::writeBytes(ini, ("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n")
                                         .toUtf8());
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

// A run killed while it compresses, or once the archive is written but not
// yet in place, leaves nothing in the work folder once the next start has
// cleaned it and the next run has written its archive: no compressed copy
// of the data under a name no clean-up knows.
TEST(CopiaAutomatica, MuertaNoDejaNadaTrasLaSiguienteVez)
{
    for (const char* parada : {"zip_comprimiendo", "zip_escrito"}) {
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
            ini, ("[AKV]\r\nArchivoAKV=" + archivo + "\r\n[AKV_AGREGAR]\r\nArchivo=" + usuario + "\r\n").toUtf8()));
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
