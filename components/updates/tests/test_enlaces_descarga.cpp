// Links planted at every name the update wizard writes while it searches,
// downloads, checks and starts an installer from a real FTP server on
// 127.0.0.1 (see platform/testsupport/EnlacesPlantados.h). The table was
// found by running the road and listing its folders.

#include "updates/F_ZKQ_FTP.h"
#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/EnlacesPlantados.h"
#include "platform/testsupport/Esperas.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using enlaces::Caso;
using updates::clsGesActualiz;
using updates::F_ZKQ_FTP;

const QStringList kDescarga = {
    "estado/ACTUALIZACIONES.LOG",   "estado/Instalador/",           "estado/Instalador/instalar.sh",
    "estado/TRV180_2015.INI",       "trabajo/Descargas/",           "trabajo/Descargas/TRV180.IAV",
    "trabajo/Descargas/instalar.sh",
};

class EnlacesDescarga : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        // Run whole as a user without privileges, the sources may lie where
        // that user cannot go (a home of mode 0700).
        if (::access(ZKQ_TEST_DATA "/servidores.py", R_OK) != 0)
            GTEST_SKIP() << "user " << ::geteuid() << " cannot read the test servers in '" ZKQ_TEST_DATA "'";
        QByteArray script = "#!/bin/sh\necho instalado > '" + marca().toUtf8() + "'\n";
        instalador = script;
        ASSERT_TRUE(testsupport::writeBytes(servidorDir.file("pub/instalar.sh"), instalador));
        servidor.setProgram("/usr/bin/python3");
        servidor.setArguments({QStringLiteral(ZKQ_TEST_DATA "/servidores.py"), servidorDir.file("pub")});
        servidor.start();
        ASSERT_TRUE(servidor.waitForStarted(10000));
        ASSERT_TRUE(servidor.waitForReadyRead(20000)) << servidor.readAllStandardError().toStdString();
        const QList<QByteArray> puertos = servidor.readLine().trimmed().split(' ');
        ASSERT_EQ(puertos.size(), 4) << "python3-pyftpdlib is needed";
        const QString ftp = "ftp://127.0.0.1:" + QString::fromLatin1(puertos[1]);
        platform::profile::writeString(ini(), "GesAct", "Archivo", ftp + "/TRV180.IAV");
        ASSERT_TRUE(platform::writeTextLines(
            servidorDir.file("pub/TRV180.IAV"),
            QStringList{"[CURRENT VERSION]", QString("CHECK=") + updates::kCheckIndice, "APPMAJOR=2", "APPMINOR=1",
             "APPREVISION=0", "FILE=" + ftp + "/instalar.sh", "SIZE=" + QString::number(instalador.size()),
             "CONTROL=" + QString::fromLatin1(QCryptographicHash::hash(instalador, QCryptographicHash::Md5).toHex()),
             "DATE=01/03/2016", "[INF/C]", "Novedades", "[INF/E]", "Berriak"}));
    }
    void TearDown() override
    {
        servidor.kill();
        servidor.waitForFinished(5000);
        clsGesActualiz::fnMostrarAsistente() = [](F_ZKQ_FTP& w) { w.exec(); };
    }
    QString ini() const { return platform::joinPath(platform::stateFolder(), QStringLiteral("TRV180_2015.INI")); }
    QString marca() const { return servidorDir.file("marca"); }
    // Search, Next, then the step-3 button that starts the installer.
    bool actualizar()
    {
        bool terminar = false, copia = false;
        clsGesActualiz::fnMostrarAsistente() = [](F_ZKQ_FTP& w) {
            w.lngSegundosSinDatos = 5;
            w.show();
            w.cmd_Click(1);
            if (w.intPaso() == 2) w.cmd_Click(1);
            if (w.intPaso() == 3) w.cmd_Click(1);
        };
        clsGesActualiz().GestionarActualizaciones(false, "C", ini(), 1, 0, 0, trabajo.path(), terminar, copia);
        if (!terminar) return false;
        // The installer runs on its own: its marker says it ran.
        // Watched before it is looked for, so its appearing is never missed.
        QFileSystemWatcher vigia({servidorDir.path()});
        QEventLoop bucle;
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&vigia, &QFileSystemWatcher::directoryChanged, &bucle, [&] {
            if (QFileInfo::exists(marca())) bucle.quit();
        });
        QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
        if (!QFileInfo::exists(marca())) {
            limite.start(testsupport::kPlazoMs);
            bucle.exec();
        }
        return QFileInfo::exists(marca());
    }

    testsupport::TempDir servidorDir;
    testsupport::TempDir trabajo;
    QByteArray instalador;
    QProcess servidor;
    platform::ScopedClock reloj{QDateTime(QDate(2016, 3, 10), QTime(9, 30, 15))};
    platform::ScopedRecordingUi ui;
};

TEST_P(EnlacesDescarga, DescargaEInstalacion)
{
    enlaces::Plantador plantador(enlaces::carpetasActuales(trabajo.path()));
    plantador.plantar(GetParam());
    if (HasFatalFailure()) return;
    const bool ok = actualizar();
    // The note before the download is no failure.
    QStringList cajas = ui->boxTexts();
    cajas.removeIf([](const QString& t) { return t.startsWith("Dependiendo del tamaño"); });
    plantador.comprobar(ok, cajas, kDescarga);
}

INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesDescarga, ::testing::ValuesIn(enlaces::casos(kDescarga)),
                         enlaces::nombreCaso);

} // namespace
