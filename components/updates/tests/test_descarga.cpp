// Steps 2 and 3 of the update wizard against real servers on 127.0.0.1 that
// the test starts (an FTP server in passive mode and a small HTTP server,
// tests/data/servidores.py): the index and the installer are made here. The
// installer is a small script that leaves a marker file when it runs. The
// test process adopts whatever the program starts on its own, so whether
// anything was started is known as soon as the program's call has returned.

#include "updates/F_ZKQ_FTP.h"
#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsZKQ_FTP.h"

#include "common/clsListView.h"
#include "platform/Clock.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/HiddenPasswords.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using updates::clsGesActualiz;
using updates::F_ZKQ_FTP;

QByteArray leerFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribirFichero(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// The permission bits of the file or folder at the name (not through a
// link); 0 when there is none.
unsigned modo(const QString& ruta)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// A port on which nothing listens.
int puertoCerrado()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// The children of this process, running or ended and not yet collected,
// but `excepto`. The fixture makes this process the reaper of its orphaned
// descendants: a program started detached (its intermediate parent already
// gone when the start returns) is one of them from then on.
QList<pid_t> hijos(qint64 excepto)
{
    QList<pid_t> encontrados;
    for (const QString& nombre : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        const pid_t pid = nombre.toInt(&numero);
        if (!numero || pid == excepto) continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray stat = leerFichero(QStringLiteral("/proc/") + nombre + QStringLiteral("/stat"));
        const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 1 && campos[1].toLongLong() == ::getpid()) encontrados << pid;
    }
    return encontrados;
}

// Waits for the child pid to end and collects it: true when it ended
// normally with status 0.
bool esperarFin(pid_t pid)
{
    // By the system call: the C library's declaration of it is not usable
    // from C++ on every system this builds on.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    int listo;
    while ((listo = ::poll(&p, 1, testsupport::kPlazoMs)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    int estado = 0;
    return listo == 1 && ::waitpid(pid, &estado, 0) == pid && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

class Asistente : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        pub = dir.filePath("pub");
        QDir().mkpath(pub);
        ini = dir.filePath("TRV180_2015.INI");
        trabajo = dir.filePath("trabajo");
        marca = dir.filePath("marca");
        guardado = trabajo + "/Descargas/instalar.sh";
        // More than one progress block of the integrity check.
        QByteArray script = "#!/bin/sh\necho instalado > '" + marca.toUtf8() + "'\n";
        for (int i = 0; i < 2000; ++i) script += "# relleno del instalador de pruebas " + QByteArray::number(i) + "\n";
        instalador = script;
        escribirFichero(pub + "/instalar.sh", instalador);

        servidor.setProgram("/usr/bin/python3");
        servidor.setArguments({QStringLiteral(ZKQ_TEST_DATA "/servidores.py"), pub});
        servidor.start();
        ASSERT_TRUE(servidor.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(servidor.waitForReadyRead(testsupport::kPlazoMs)) << servidor.readAllStandardError().toStdString();
        const QList<QByteArray> puertos = servidor.readLine().trimmed().split(' ');
        ASSERT_EQ(puertos.size(), 4) << "python3-pyftpdlib is needed";
        previos = hijos(servidor.processId());
        ftp = "ftp://127.0.0.1:" + QString::fromLatin1(puertos[1]);
        http = "http://127.0.0.1:" + QString::fromLatin1(puertos[3]);
        platform::profile::writeString(ini, "GesAct", "Archivo", ftp + "/TRV180.IAV");
        // Lower-case hexadecimal, as many servers write it.
        publicar(ftp + "/instalar.sh", QString::number(instalador.size()),
                 QString::fromLatin1(QCryptographicHash::hash(instalador, QCryptographicHash::Md5).toHex()));
    }
    void TearDown() override
    {
        servidor.kill();
        servidor.waitForFinished(testsupport::kPlazoMs);
        clsGesActualiz::fnMostrarAsistente() = [](F_ZKQ_FTP& w) { w.exec(); };
    }
    void publicar(const QString& fichero, const QString& tamano, const QString& control)
    {
        QStringList lineas = {"[CURRENT VERSION]", QString("CHECK=") + updates::kCheckIndice, "APPMAJOR=2",
                              "APPMINOR=1", "APPREVISION=0", "FILE=" + fichero, "SIZE=" + tamano, "DATE=01/03/2016",
                              "[INF/C]", "Novedades", "[INF/E]", "Berriak"};
        if (!control.isNull()) lineas.insert(7, "CONTROL=" + control);
        ASSERT_TRUE(platform::writeTextLines(pub + "/TRV180.IAV", lineas));
    }
    // Opens the wizard from the menu: search, then Next on step 2; `luego`
    // continues on the window while it is open.
    void ejecutar(const std::function<void(F_ZKQ_FTP&)>& luego = {})
    {
        clsGesActualiz::fnMostrarAsistente() = [&](F_ZKQ_FTP& w) {
            w.lngSegundosSinDatos = 1;
            w.show();
            w.cmd_Click(1);
            ASSERT_EQ(w.intPaso(), 2);
            w.cmd_Click(1);
            paso = w.intPaso();
            if (luego) luego(w);
            abierta = w.isVisible();
        };
        clsGesActualiz().GestionarActualizaciones(false, "C", ini, 1, 0, 0, trabajo, terminar, copia);
    }
    // Opens the wizard from the menu on the index at `direccion` and runs
    // the search alone.
    void buscarEn(const QString& direccion)
    {
        platform::profile::writeString(ini, "GesAct", "Archivo", direccion);
        ui->clear();
        clsGesActualiz::fnMostrarAsistente() = [&](F_ZKQ_FTP& w) {
            w.show();
            w.cmd_Click(1);
            paso = w.intPaso();
        };
        clsGesActualiz().GestionarActualizaciones(false, "C", ini, 1, 0, 0, trabajo, terminar, copia);
    }
    QStringList descargas() const { return QDir(trabajo + "/Descargas").entryList(QDir::Files); }
    // Starts this test program again as a child that plays `modo` (see
    // AsistenteEnHijo) with this test's folders, stopping at `parada`.
    void iniciarHijo(QProcess& hijo, const QString& modo, const QString& parada,
                     const QList<QPair<QString, QString>>& mas = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", parada);
        env.insert("ZKQ_PRUEBA_HIJO", modo);
        env.insert("ZKQ_PRUEBA_HIJO_INI", ini);
        env.insert("ZKQ_PRUEBA_HIJO_TRABAJO", trabajo);
        env.insert("ZKQ_PRUEBA_HIJO_ESTADO", platform::stateFolder());
        for (const auto& [clave, valor] : mas) env.insert(clave, valor);
        hijo.setProcessEnvironment(env);
        hijo.setProcessChannelMode(QProcess::MergedChannels);
        hijo.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=AsistenteEnHijo.DISABLED_Jugar"});
        ASSERT_TRUE(hijo.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(hijo.processId()))
            << "the child ended before its stop: " << hijo.readAll().toStdString();
    }
    // The programs started since the server (the server aside).
    QList<pid_t> iniciados() const
    {
        QList<pid_t> nuevos = hijos(servidor.processId());
        nuevos.removeIf([this](pid_t pid) { return previos.contains(pid); });
        return nuevos;
    }

    QTemporaryDir dir;
    QString pub, ini, trabajo, marca, guardado, ftp, http;
    QByteArray instalador;
    QProcess servidor;
    QList<pid_t> previos;
    platform::ScopedClock reloj{QDateTime(QDate(2016, 3, 10), QTime(9, 30, 15))};
    platform::ScopedRecordingUi ui;
    int paso = 0;
    bool abierta = false, terminar = false, copia = false;
};

TEST_F(Asistente, DescargaComprobadaSeGuardaYSeInstalaEnElPaso3)
{
    QStringList filas;
    QString carpeta;
    ejecutar([&](F_ZKQ_FTP& w) {
        ASSERT_EQ(w.intPaso(), 3);
        EXPECT_EQ(w.cmd(1)->text(), QString("Actuali&zar"));
        // Nothing is started before the step-3 button, nor executable.
        EXPECT_EQ(iniciados(), QList<pid_t>());
        EXPECT_FALSE(QFileInfo(guardado).isExecutable());
        QTreeWidget* lv = w.lvDetalles();
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            filas << lv->topLevelItem(i)->text(1) + "=" + lv->topLevelItem(i)->text(2);
        carpeta = lv->topLevelItem(3)->data(0, common::clsListView::kRoleTag).toString();
        EXPECT_TRUE(lv->topLevelItem(2)->font(0).bold());
        EXPECT_TRUE(lv->isHeaderHidden());
        // Double-clicking the folder row opens the downloads folder; another
        // row opens nothing.
        lv->setCurrentItem(lv->topLevelItem(1));
        w.lvDetalles_DblClick();
        lv->setCurrentItem(lv->topLevelItem(3));
        w.lvDetalles_DblClick();
        w.cmd_Click(1);
    });
    const QString descargasDir = trabajo + "/Descargas/";
    EXPECT_EQ(filas, QStringList({"Versión=2.1", "Fecha=01/03/2016", "Archivo=instalar.sh", "Carpeta=" + descargasDir,
                                  "Tamaño=" + QString::number(instalador.size() / 1000) + "." +
                                      QString::number(instalador.size() % 1000).rightJustified(3, '0') + " Bytes",
                                  "Control=" + QString::fromLatin1(QCryptographicHash::hash(instalador, QCryptographicHash::Md5).toHex())}));
    EXPECT_EQ(carpeta, descargasDir);
    EXPECT_EQ(ui->openedTargets(), QStringList({descargasDir}));
    EXPECT_TRUE(terminar);
    EXPECT_FALSE(abierta);
    const QList<pid_t> instalando = iniciados();
    ASSERT_EQ(instalando.size(), 1);
    EXPECT_TRUE(esperarFin(instalando[0]));
    EXPECT_EQ(leerFichero(marca), "instalado\n");
    EXPECT_EQ(leerFichero(guardado), instalador);
    // What started is a copy in a folder only this user can enter; the
    // kept file is left as it was.
    const QString copia = platform::stateFolder() + "/Instalador/instalar.sh";
    EXPECT_EQ(leerFichero(copia), instalador);
    EXPECT_EQ(modo(copia), 0700u);
    EXPECT_EQ(modo(platform::stateFolder() + "/Instalador"), 0700u);
    EXPECT_FALSE(QFileInfo(guardado).isExecutable());
    // One box: the note before the download.
    EXPECT_EQ(ui->boxTexts(), QStringList({"Dependiendo del tamaño de la actualización y de la velocidad de la conexión, "
                                           "el proceso puede durar varios minutos."}));

    // A later run finds the kept installer, checks it again and does not
    // fetch it: the server no longer has it.
    QFile::remove(pub + "/instalar.sh");
    QFile::remove(marca);
    ui->clear();
    ejecutar();
    EXPECT_EQ(paso, 3);
    EXPECT_TRUE(ui->boxTexts().isEmpty());
    // The wizard made anew removed the copy of the earlier start.
    EXPECT_FALSE(QFileInfo::exists(copia));
}

// An installer the index names under a folder with a blank and an "ñ", by
// FTP and by HTTP: fetched, checked and kept under its own name, which the
// details show as written.
TEST_F(Asistente, InstaladorEnCarpetaConBlancoYEne)
{
    ASSERT_TRUE(testsupport::writeBytes(pub + "/Año 2015/instalador ñ.sh", instalador));
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(instalador, QCryptographicHash::Md5).toHex());
    for (const QString& servidor : {ftp, http}) {
        SCOPED_TRACE(servidor.toStdString());
        publicar(servidor + "/Año 2015/instalador ñ.sh", QString::number(instalador.size()), md5);
        ui->clear();
        QString archivo;
        ejecutar([&](F_ZKQ_FTP& w) {
            if (w.intPaso() == 3 && w.lvDetalles()->topLevelItemCount() > 2)
                archivo = w.lvDetalles()->topLevelItem(2)->text(2);
        });
        EXPECT_EQ(paso, 3) << ui->boxTexts().join("\n").toStdString();
        EXPECT_EQ(archivo, QString("instalador ñ.sh"));
        EXPECT_TRUE(leerFichero(trabajo + "/Descargas/instalador ñ.sh") == instalador);
        EXPECT_EQ(ui->boxTexts().size(), 1);  // the note before the download
        QFile::remove(trabajo + "/Descargas/instalador ñ.sh");
    }
}

// Every fault leaves step 2 on screen, nothing started and nothing kept.
TEST_F(Asistente, FallosDeDescargaNoGuardanNiInstalanNada)
{
    const QByteArray md5 = QCryptographicHash::hash(instalador, QCryptographicHash::Md5).toHex().toUpper();
    const QString tamano = QString::number(instalador.size());
    struct Caso {
        const char* nombre;
        std::function<void(Asistente&)> preparar;
        QString caja;  // the last box's text begins so
    };
    const QString sinFichero = "No se pudo conectar con el archivo.\r\n\r\n";
    const QString mayor = "El servidor envía un archivo mayor que el anunciado.\r\n\r\n";
    // The box names the server, and shows the address without its password.
    const int cerrado = puertoCerrado();
    const QString sinConexion = QString("No se pudo conectar con el servidor '127.0.0.1:%1'.\r\n\r\n").arg(cerrado);
    const Caso casos[] = {
        {"FTP: conexion rechazada",
         [&](Asistente& t) { t.publicar(QString("ftp://usuario:clave@127.0.0.1:%1/instalar.sh").arg(cerrado), tamano, md5); },
         sinConexion + QString("ftp://usuario:****@127.0.0.1:%1/instalar.sh").arg(cerrado)},
        {"HTTP: conexion rechazada",
         [&](Asistente& t) { t.publicar(QString("http://127.0.0.1:%1/instalar.sh").arg(cerrado), tamano, md5); },
         sinConexion},
        {"HTTP: cierra a medias", [&](Asistente& t) { t.publicar(t.http + "/medio/instalar.sh", tamano, md5); },
         "El servidor ha enviado menos datos de los anunciados.\r\n\r\n"},
        {"HTTP: envia mas de lo que anuncia", [&](Asistente& t) { t.publicar(t.http + "/largo/instalar.sh", tamano, md5); },
         mayor},
        {"FTP: el indice anuncia menos",
         [&](Asistente& t) { t.publicar(t.ftp + "/instalar.sh", QString::number(t.instalador.size() - 1), md5); }, mayor},
        {"HTTP: se para", [&](Asistente& t) { t.publicar(t.http + "/parado/instalar.sh", tamano, md5); },
         "El servidor ha dejado de enviar datos.\r\n\r\n"},
        {"HTTP: redirige",
         [&](Asistente& t) { t.publicar(t.http + "/redirige/instalar.sh", tamano, md5); },
         "El servidor ha redirigido la descarga a otra dirección y la redirección no se sigue"},
        {"fichero local",
         [&](Asistente& t) { t.publicar("file://" + t.pub + "/instalar.sh", tamano, md5); },
         "La dirección del archivo no es FTP, HTTP ni HTTPS.\r\n\r\nfile://"},
        {"direccion sin esquema",
         [&](Asistente& t) { t.publicar(t.http.mid(7) + "/instalar.sh", tamano, md5); },
         "La dirección del archivo no es FTP, HTTP ni HTTPS."},
        {"FTP: no existe", [&](Asistente& t) { t.publicar(t.ftp + "/otro.sh", tamano, md5); }, sinFichero},
        {"FTP: tamano distinto",
         [&](Asistente& t) { t.publicar(t.ftp + "/instalar.sh", QString::number(t.instalador.size() + 1), md5); },
         "Tamaño del archivo Incorrecto."},
        {"FTP: un byte cambiado",
         [&](Asistente& t) {
             QByteArray otro = t.instalador;
             otro[otro.size() - 2] = 'Z';
             escribirFichero(t.pub + "/instalar.sh", otro);
         },
         "El archivo de actualizaciones no se descargó correctamente."},
        {"HTTP: un byte cambiado",
         [&](Asistente& t) {
             QByteArray otro = t.instalador;
             otro[100] = 'Z';
             escribirFichero(t.pub + "/instalar.sh", otro);
             t.publicar(t.http + "/instalar.sh", tamano, md5);
         },
         "El archivo de actualizaciones no se descargó correctamente."},
        {"indice sin control", [&](Asistente& t) { t.publicar(t.ftp + "/instalar.sh", tamano, QString()); },
         "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo\r\n\r\n"
         "Error: No se pudo recuperar el campo de control."},
        {"control que no es un digesto", [&](Asistente& t) { t.publicar(t.ftp + "/instalar.sh", tamano, "1234"); },
         "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo\r\n\r\n"
         "Error: No se pudo recuperar el campo de control."},
        {"nombre que sale de la carpeta", [&](Asistente& t) { t.publicar(t.ftp + "/..", tamano, md5); },
         "El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo\r\n\r\n"
         "Error: Nombre de archivo incorrecto: '"},
        {"instalador guardado de otro tamano",
         [&](Asistente& t) {
             QDir().mkpath(t.trabajo + "/Descargas");
             escribirFichero(t.guardado, t.instalador + "#");
         },
         "Tamaño del archivo Incorrecto.\r\n\r\nEl instalador guardado '" + guardado + "' no es el que indica el "
         "archivo de actualizaciones: ha cambiado después de descargarse, o es de otra versión. Se ha borrado; pulse "
         "Siguiente para descargarlo de nuevo."},
        // Changed in the downloads folder after it was kept: the box says
        // so, and does not blame the download.
        {"instalador guardado alterado despues",
         [&](Asistente& t) {
             QDir().mkpath(t.trabajo + "/Descargas");
             QByteArray otro = t.instalador;
             otro[otro.size() - 2] = 'Z';
             escribirFichero(t.guardado, otro);
         },
         "El instalador guardado '" + guardado + "' no es el que indica el archivo de actualizaciones: ha cambiado "
         "después de descargarse, o es de otra versión. Se ha borrado; pulse Siguiente para descargarlo de nuevo."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        ui->clear();
        SetUp();
        c.preparar(*this);
        ejecutar();
        EXPECT_EQ(paso, 2);
        EXPECT_FALSE(terminar);
        ASSERT_FALSE(ui->boxTexts().isEmpty());
        EXPECT_TRUE(ui->boxTexts().last().startsWith(c.caja)) << ui->boxTexts().last().toStdString();
        EXPECT_EQ(descargas(), QStringList({"TRV180.IAV"}));
        EXPECT_EQ(iniciados(), QList<pid_t>());
    }
}

// The limits are measured on the transfer's progress: a server that sends
// a byte every 0.4 s never trips the no-data limit, so the overall limit
// ends it; one that stops sending ends at the no-data limit. The bounds on
// the time taken are generous: they only catch a limit that does not work.
TEST_F(Asistente, LimitesDeTiempoDeLaDescarga)
{
    struct Caso {
        const char* nombre;
        const char* ruta;
        int sinDatos, total;
        QString caja;
    };
    const Caso casos[] = {
        {"goteo contra el limite total", "/goteo/instalar.sh", 2, 3,
         "La descarga ha superado el tiempo máximo permitido.\r\n\r\n"},
        {"parado contra el limite sin datos", "/parado/instalar.sh", 1, 0,
         "El servidor ha dejado de enviar datos.\r\n\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        updates::clsZKQ_FTP ftp;
        ftp.lngSegundosSinDatos = c.sinDatos;
        ftp.lngSegundosTotal = c.total;
        QString error;
        int32_t estado = 0;
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(ftp.booDescargarFicheroFTP(http + c.ruta, dir.filePath("descarga"), error, nullptr, estado));
        EXPECT_LT(reloj.elapsed(), 60000);
        EXPECT_EQ(error, "$" + c.caja + http + c.ruta);
        EXPECT_EQ(estado, 5);
    }
}

// A fresh installation has no index address: the search says so and where
// to set it; an address whose server cannot be reached says that.
TEST_F(Asistente, BusquedaSinDireccionOSinServidor)
{
    struct Caso {
        const char* nombre;
        QString direccion;
        QString caja;
    };
    const int puerto = puertoCerrado();
    const QString cerrado = QString("http://127.0.0.1:%1/TRV180.IAV").arg(puerto);
    const QString conClave = QString("ftp://usuario:clave@127.0.0.1:%1/TRV180.IAV").arg(puerto);
    // A user's name with a quote or "=", which the transfer library takes.
    const QString conComilla = QString("ftp://o'brien:clave123@127.0.0.1:%1/TRV180.IAV").arg(puerto);
    const QString conIgual = QString("ftp://a=\"b\":clave@127.0.0.1:%1/TRV180.IAV").arg(puerto);
    const Caso casos[] = {
        {"sin direccion", "",
         "No hay establecida ninguna dirección para buscar actualizaciones. Indíquela en Ayuda / Configuración, "
         "apartado Actualizaciones automáticas."},
        {"servidor que no responde", cerrado,
         QString("No se pudo conectar con el servidor '127.0.0.1:%1'.\r\n\r\n").arg(puerto) + cerrado},
        {"servidor con clave que no responde", conClave,
         QString("No se pudo conectar con el servidor '127.0.0.1:%1'.\r\n\r\n").arg(puerto)
             + QString(conClave).replace(":clave@", ":****@")},
        {"usuario con comilla", conComilla,
         QString("No se pudo conectar con el servidor '127.0.0.1:%1'.\r\n\r\n").arg(puerto)
             + QString(conComilla).replace(":clave123@", ":****@")},
        {"usuario con igual", conIgual,
         QString("No se pudo conectar con el servidor '127.0.0.1:%1'.\r\n\r\n").arg(puerto)
             + QString(conIgual).replace(":clave@", ":****@")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        buscarEn(c.direccion);
        EXPECT_EQ(paso, 1);
        EXPECT_EQ(ui->boxTexts(), QStringList{c.caja});
        // The log names the address and the error, without the password.
        const QByteArray log = leerFichero(platform::stateFolder() + "/ACTUALIZACIONES.LOG");
        if (!c.direccion.isEmpty()) {
            EXPECT_TRUE(log.contains(platform::encode(platform::hidePasswords(c.direccion)))) << log.toStdString();
        }
        EXPECT_FALSE(log.contains("clave")) << log.toStdString();
    }
}

// An update index far larger than any index (a server sending something
// else, or without end) is cut off at the limit, over FTP and over the web
// alike: the search says so and keeps no copy of it.
TEST_F(Asistente, IndiceDemasiadoGrandeSeCorta)
{
    QStringList lineas;
    ASSERT_TRUE(platform::readTextLines(pub + "/TRV180.IAV", lineas));
    for (int i = 0; i < 40000; ++i) lineas << QString("; relleno del indice de pruebas %1").arg(i);
    ASSERT_TRUE(platform::writeTextLines(pub + "/TRV180.IAV", lineas));
    ASSERT_GT(QFileInfo(pub + "/TRV180.IAV").size(), 1 << 20);
    for (const QString& direccion : {ftp + "/TRV180.IAV", http + "/TRV180.IAV"}) {
        SCOPED_TRACE(direccion.toStdString());
        buscarEn(direccion);
        EXPECT_EQ(paso, 1);
        EXPECT_EQ(ui->boxTexts(),
                  QStringList{"El archivo supera el tamaño máximo admitido (1048576 bytes).\r\n\r\n" + direccion});
        EXPECT_EQ(descargas(), QStringList());
    }
}

// The kept installer changes between step 2 and the step-3 button: it is
// not started, and the next Next fetches it again.
TEST_F(Asistente, InstaladorCambiadoAntesDeInstalarNoSeInicia)
{
    int pasoFinal = 0;
    ejecutar([&](F_ZKQ_FTP& w) {
        ASSERT_EQ(w.intPaso(), 3);
        QByteArray otro = instalador;
        otro.replace("instalado", "cambiado!");
        escribirFichero(guardado, otro);
        ui->clear();
        w.cmd_Click(1);
        pasoFinal = w.intPaso();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(pasoFinal, 2);
    EXPECT_FALSE(terminar);
    EXPECT_EQ(ui->boxTexts(), QStringList({"El instalador guardado '" + guardado + "' ha cambiado después de "
                                           "descargarse y comprobarse; no se ha iniciado. Se ha borrado; pulse "
                                           "Siguiente para descargarlo de nuevo."}));
    EXPECT_FALSE(QFileInfo::exists(guardado));
    EXPECT_EQ(iniciados(), QList<pid_t>());
}

// The exit button during the integrity check asks whether to cancel it;
// Yes stops the check and nothing starts.
TEST_F(Asistente, CancelarLaComprobacionNoInstala)
{
    int pasoFinal = 0;
    ejecutar([&](F_ZKQ_FTP& w) {
        ASSERT_EQ(w.intPaso(), 3);
        ui->clear();
        ui->queueAnswer(platform::MsgResult::Yes);
        // Clicks the exit button once the check shows its progress.
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (w.lblStatus()->text().endsWith('%') && w.cmdSalir()->isEnabled()) {
                vigia.stop();
                w.cmdSalir()->click();
            }
        });
        vigia.start(0);
        w.cmd_Click(1);
        pasoFinal = w.intPaso();
    });
    EXPECT_EQ(pasoFinal, 3);
    EXPECT_FALSE(terminar);
    EXPECT_EQ(ui->boxTexts(), QStringList({"¿Desea cancelar el proceso de comprobación de la integridad del archivo?"}));
    EXPECT_EQ(ui->boxes().value(0).title, QString());
    EXPECT_TRUE(QFileInfo::exists(guardado));
    EXPECT_EQ(iniciados(), QList<pid_t>());
}

// A program renamed over the kept installer's name right after its check
// (the wizard, in a child copy of this program, stopped there): the checked
// installer runs, the other program never does.
TEST_F(Asistente, ProgramaCambiadoTrasLaComprobacionNoSeInicia)
{
    QProcess hijo;
    iniciarHijo(hijo, "actualizar", "instalador_comprobado");
    if (HasFatalFailure()) return;
    // What is about to start is in a folder only this user can enter.
    EXPECT_EQ(modo(platform::stateFolder() + "/Instalador"), 0700u);
    const QString marcaIntruso = dir.filePath("intruso");
    const QString otro = trabajo + "/Descargas/otro.sh";
    escribirFichero(otro, "#!/bin/sh\necho intruso > '" + marcaIntruso.toUtf8() + "'\n");
    ASSERT_EQ(::chmod(QFile::encodeName(otro).constData(), 0755), 0);
    ASSERT_EQ(::rename(QFile::encodeName(otro).constData(), QFile::encodeName(guardado).constData()), 0);
    ::kill(pid_t(hijo.processId()), SIGCONT);
    // The child ends once every program it started has ended.
    ASSERT_TRUE(hijo.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAll().toStdString();
    EXPECT_EQ(leerFichero(marca), "instalado\n");
    EXPECT_FALSE(QFileInfo::exists(marcaIntruso));
}

// The same as another user would try it, while the wizard waits after the
// check, where the state folder is one its group may write (as a umask of
// 002 with a shared primary group makes it) and the downloads folder the
// shared work folder's: the other user cannot open the checked copy, and
// neither a link planted at the kept name nor a folder of their own put in
// the copy's folder's place starts their program: the checked one runs.
TEST_F(Asistente, OtroUsuarioTrasLaComprobacionNoCambiaLoQueSeInicia)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    const QString estado = platform::stateFolder();
    const QByteArray estadoC = QFile::encodeName(estado);
    struct stat antes {};
    ASSERT_EQ(::stat(estadoC.constData(), &antes), 0);
    ASSERT_TRUE(QDir().mkpath(trabajo));
    // The other user may pass the folders down to the work folder, no more.
    for (QString c = dir.path(); c.startsWith(QDir::cleanPath(testsupport::testRoot()) + "/"); c = QFileInfo(c).path())
        ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), modo(c) | S_IXOTH), 0);
    ASSERT_EQ(::chown(estadoC.constData(), ::geteuid(), grupo), 0);
    ASSERT_EQ(::chmod(estadoC.constData(), 0775), 0);
    const QString carpeta = estado + "/Instalador";
    const auto restaurar = [&] {
        platform::removeFolder(carpeta + ".suya");
        ::chown(estadoC.constData(), antes.st_uid, antes.st_gid);
        ::chmod(estadoC.constData(), antes.st_mode & 07777);
    };

    QProcess hijo;
    iniciarHijo(hijo, "actualizar", "instalador_comprobado");
    if (HasFatalFailure()) return restaurar();
    const QByteArray descargasC = QFile::encodeName(trabajo + "/Descargas");
    ASSERT_EQ(::chown(descargasC.constData(), ::geteuid(), grupo), 0);
    ASSERT_EQ(::chmod(descargasC.constData(), 02775), 0);
    const QString marcaIntruso = dir.filePath("intruso");
    const QByteArray suyo = "#!/bin/sh\necho intruso > '" + marcaIntruso.toUtf8() + "'\n";
    testsupport::HijoMiembro otro(1, 022, [&] {
        const QString nombre = QFileInfo(guardado).fileName();
        const auto escribirSuyo = [&](const QString& ruta) {
            QFile f(ruta);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(suyo) == suyo.size()
                   && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       | QFileDevice::ReadOther | QFileDevice::ExeOther);
        };
        QStringList hecho;
        const int fd = ::open(QFile::encodeName(carpeta + "/" + nombre).constData(), O_WRONLY);
        hecho << (fd < 0 && errno == EACCES ? "copia cerrada" : "copia abierta");
        if (fd >= 0) ::close(fd);
        const QString otroPrograma = trabajo + "/Descargas/suyo.sh";
        hecho << (escribirSuyo(otroPrograma) && QFile::remove(guardado) && QFile::link(otroPrograma, guardado)
                      ? "enlace puesto"
                      : "sin enlace");
        // The copy's folder moved aside and one of theirs in its place.
        hecho << (::rename(QFile::encodeName(carpeta).constData(), QFile::encodeName(carpeta + ".suya").constData()) == 0
                          && QDir().mkdir(carpeta) && escribirSuyo(carpeta + "/" + nombre)
                      ? "carpeta cambiada"
                      : "carpeta sin cambiar");
        return hecho.join(" | ");
    });
    const testsupport::ResultadoHijo r = otro.esperar();
    ::kill(pid_t(hijo.processId()), SIGCONT);
    const bool fin = hijo.waitForFinished(testsupport::kPlazoMs);
    restaurar();
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, "copia cerrada | enlace puesto | carpeta cambiada");
    ASSERT_TRUE(fin);
    EXPECT_EQ(hijo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAll().toStdString();
    EXPECT_EQ(leerFichero(marca), "instalado\n");
    EXPECT_FALSE(QFileInfo::exists(marcaIntruso));
}

// A download killed half-way (in a child copy of this program, stopped
// once it has written a block) leaves its unfinished file; the next run
// removes it, and nothing that the program did not leave.
TEST_F(Asistente, DescargaInterrumpidaSeLimpiaEnLaSiguiente)
{
    const QString temporal = platform::tempFolder();
    // The writer's unfinished files, by their kind of name.
    const auto inacabados = [](const QString& carpeta) {
        return QDir(carpeta).entryList({".zkq-*.tmp"}, QDir::Files | QDir::Hidden);
    };
    const QStringList antes = inacabados(temporal);
    QProcess hijo;
    iniciarHijo(hijo, "descargar", "descarga_recibiendo",
                {{"ZKQ_PRUEBA_HIJO_DIRECCION", ftp + "/instalar.sh"},
                 {"ZKQ_PRUEBA_HIJO_DESTINO", temporal + "/FTPINTERRUMPIDA.TMP"}});
    if (HasFatalFailure()) return;
    hijo.kill();
    ASSERT_TRUE(hijo.waitForFinished(testsupport::kPlazoMs));
    QStringList restos = inacabados(temporal);
    for (const QString& n : antes) restos.removeAll(n);
    ASSERT_EQ(restos.size(), 1);
    // A copy into the downloads folder killed the same way; files of
    // others, and the unfinished file of a writer that still runs.
    QDir().mkpath(trabajo + "/Descargas");
    const QString killed = ".zkq-00000000deadbeef.tmp";
    escribirFichero(trabajo + "/Descargas/" + killed, "a medias");
    escribirFichero(temporal + "/ajeno.tmp", "de otro");
    escribirFichero(trabajo + "/Descargas/ajeno.tmp", "de otro");
    platform::ReplacingFile vivoTemporal(temporal + "/vivo.txt"), vivoDescargas(trabajo + "/Descargas/vivo.txt");
    for (platform::ReplacingFile* f : {&vivoTemporal, &vivoDescargas}) {
        ASSERT_TRUE(f->open(QIODevice::WriteOnly));
        f->write("sigue");
        ASSERT_TRUE(f->flush());
    }
    ejecutar();
    EXPECT_EQ(paso, 3);
    EXPECT_FALSE(QFileInfo::exists(temporal + "/" + restos.first()));
    EXPECT_FALSE(QFileInfo::exists(trabajo + "/Descargas/" + killed));
    for (const QString& carpeta : {temporal, trabajo + "/Descargas"}) {
        SCOPED_TRACE(carpeta.toStdString());
        EXPECT_EQ(leerFichero(carpeta + "/ajeno.tmp"), "de otro");
    }
    // The writers at work keep their files and put them in place.
    for (platform::ReplacingFile* f : {&vivoTemporal, &vivoDescargas}) {
        ASSERT_TRUE(QFileInfo::exists(f->temporaryPath()));
        EXPECT_TRUE(f->commit()) << f->errorText().toStdString();
    }
    EXPECT_EQ(leerFichero(temporal + "/vivo.txt"), "sigue");
    EXPECT_EQ(leerFichero(trabajo + "/Descargas/vivo.txt"), "sigue");
}

// A folder the wizard needs and cannot make: its box names the folder and
// says why, and nothing is kept or started. The downloads folder's name is
// taken by a file; the installer's private copy is to be made in a state
// folder the user may not write (as a user without privileges, so that the
// suite run as root meets the same refusal).
TEST_F(Asistente, CarpetaQueNoSePuedeCrearDiceElMotivo)
{
    ASSERT_TRUE(QDir().mkpath(trabajo));
    escribirFichero(trabajo + "/Descargas", "no es una carpeta");
    ejecutar();
    EXPECT_EQ(paso, 2);
    const QString motivo = "No se pudo crear la carpeta de descargas: no se puede abrir la carpeta '" + trabajo
                           + "/Descargas': una parte de la ruta no es una carpeta.";
    EXPECT_EQ(ui->boxTexts(),
              QStringList({motivo + " No se ha guardado una copia del archivo de actualizaciones.", motivo}));
    EXPECT_EQ(leerFichero(trabajo + "/Descargas"), "no es una carpeta");
    EXPECT_EQ(iniciados(), QList<pid_t>());

    ASSERT_TRUE(QFile::remove(trabajo + "/Descargas"));
    ui->clear();
    const QString estado = platform::stateFolder();
    ASSERT_TRUE(testsupport::darAlHijo(dir.path()));
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        ejecutar([&](F_ZKQ_FTP& w) {
            if (w.intPaso() != 3) return;
            ui->clear();
            ::chmod(QFile::encodeName(estado).constData(), 0555);
            w.cmd_Click(1);
            ::chmod(QFile::encodeName(estado).constData(), 0700);
        });
        return QString("%1|%2|").arg(paso).arg(int(terminar)) + ui->boxTexts().join(" | ");
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, "3|0|No se pudo preparar el instalador para iniciarlo: no se puede crear la carpeta '" + estado
                               + "/Instalador': permiso denegado.");
    EXPECT_FALSE(QFileInfo::exists(marca));
    EXPECT_EQ(iniciados(), QList<pid_t>());
}

// In a work folder its group shares, the downloads folder the first
// member's update makes, under the usual umask, serves the next member's
// update: the installer is fetched and kept there again.
TEST_F(Asistente, DescargasDeUnMiembroSirvenAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    ASSERT_TRUE(QDir().mkpath(trabajo));
    testsupport::abrirPruebasATodos();
    ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
    const auto actualizar = [&] {
        // Each member's temporary folder is their own.
        QTemporaryDir propia(QStringLiteral("/tmp/zkq-miembro-XXXXXX"));
        qputenv("TMPDIR", QFile::encodeName(propia.path()));
        ejecutar();
        // What went wrong, if anything: the notice of a long download is
        // no failure.
        QStringList cajas = ui->boxTexts();
        cajas.removeIf([](const QString& c) { return c.startsWith("Dependiendo del tamaño"); });
        return QString("%1|").arg(paso) + cajas.join(" | ") + "|"
               + QCryptographicHash::hash(leerFichero(guardado), QCryptographicHash::Md5).toHex();
    };
    const QString bien = "3||" + QCryptographicHash::hash(instalador, QCryptographicHash::Md5).toHex();
    const testsupport::ResultadoHijo uno = testsupport::ejecutarComoMiembro(1, 022, actualizar);
    ASSERT_TRUE(uno.booTerminado) << uno.strFallo.toStdString();
    ASSERT_EQ(uno.strSalida, bien);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(trabajo + "/Descargas").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07770, mode_t(02770));
    EXPECT_EQ(st.st_gid, grupo);
    // The other member's update keeps its own download there.
    ASSERT_TRUE(QFile::remove(guardado));
    const testsupport::ResultadoHijo otro = testsupport::ejecutarComoMiembro(2, 022, actualizar);
    ASSERT_TRUE(otro.booTerminado) << otro.strFallo.toStdString();
    EXPECT_EQ(otro.strSalida, bien);
}

// Without its downloads folder the search still finds the new version but
// keeps no copy of the index for a later failed download to offer: it says
// so in its log, and in a box unless it runs silently.
TEST_F(Asistente, BusquedaSinCarpetaDeDescargasLoDice)
{
    const QString noGuardada = ". No se ha guardado una copia del archivo de actualizaciones.";
    const QString log = platform::stateFolder() + "/ACTUALIZACIONES.LOG";
    // What the search found, then its boxes.
    const auto buscar = [&](bool silenciosa) {
        ui->clear();
        bool hay = false;
        clsGesActualiz::fnMostrarAsistente() = [&](F_ZKQ_FTP& w) {
            w.show();
            if (silenciosa) {
                QString mensaje;
                w.ProcesoBusqueda(true, hay, mensaje);
            } else {
                w.cmd_Click(1);
                hay = w.intPaso() == 2;
            }
        };
        clsGesActualiz().GestionarActualizaciones(false, "C", ini, 1, 0, 0, trabajo, terminar, copia);
        return QStringList{hay ? "nueva versión" : "sin versión"} + ui->boxTexts();
    };

    ASSERT_TRUE(QDir().mkpath(trabajo));
    escribirFichero(trabajo + "/Descargas", "no es una carpeta");
    const QString aviso = "No se pudo crear la carpeta de descargas: no se puede abrir la carpeta '" + trabajo
                          + "/Descargas': una parte de la ruta no es una carpeta" + noGuardada;
    for (bool silenciosa : {false, true}) {
        SCOPED_TRACE(silenciosa ? "silent" : "shown");
        const QStringList esperado = silenciosa ? QStringList{"nueva versión"} : QStringList{"nueva versión", aviso};
        EXPECT_EQ(buscar(silenciosa), esperado);
        EXPECT_TRUE(leerFichero(log).contains(platform::encode(aviso))) << leerFichero(log).toStdString();
        EXPECT_EQ(leerFichero(trabajo + "/Descargas"), "no es una carpeta");
    }

    // A work folder the user may not write in.
    ASSERT_TRUE(QFile::remove(trabajo + "/Descargas"));
    ASSERT_TRUE(testsupport::darAlHijo(dir.path()));
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        ::chmod(QFile::encodeName(trabajo).constData(), 0555);
        const QStringList cajas = buscar(false);
        ::chmod(QFile::encodeName(trabajo).constData(), 0755);
        return cajas.join(" | ");
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, "nueva versión | No se pudo crear la carpeta de descargas: no se puede crear la carpeta '"
                               + trabajo + "/Descargas': permiso denegado" + noGuardada);
}

// The child's part of the tests above, run only when one of them starts
// this program again with ZKQ_PRUEBA_HIJO: "actualizar" runs the wizard's
// three steps over the parent's folders and waits for every program it
// started; "descargar" downloads one address to one file.
TEST(AsistenteEnHijo, DISABLED_Jugar)
{
    const QString modo = qEnvironmentVariable("ZKQ_PRUEBA_HIJO");
    if (modo.isEmpty()) GTEST_SKIP();
    qputenv("ZKQ_STATE_DIR", qgetenv("ZKQ_PRUEBA_HIJO_ESTADO"));
    platform::ScopedRecordingUi ui;
    if (modo == "descargar") {
        updates::clsZKQ_FTP ftp;
        QString error;
        int32_t estado = 0;
        EXPECT_TRUE(ftp.booDescargarFicheroFTP(qEnvironmentVariable("ZKQ_PRUEBA_HIJO_DIRECCION"),
                                               qEnvironmentVariable("ZKQ_PRUEBA_HIJO_DESTINO"), error, nullptr, estado));
        return;
    }
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    bool terminar = false, copia = false;
    clsGesActualiz::fnMostrarAsistente() = [](F_ZKQ_FTP& w) {
        w.show();
        w.cmd_Click(1);
        if (w.intPaso() == 2) w.cmd_Click(1);
        if (w.intPaso() == 3) w.cmd_Click(1);
    };
    clsGesActualiz().GestionarActualizaciones(false, "C", qEnvironmentVariable("ZKQ_PRUEBA_HIJO_INI"), 1, 0, 0,
                                              qEnvironmentVariable("ZKQ_PRUEBA_HIJO_TRABAJO"), terminar, copia);
    EXPECT_TRUE(terminar) << ui->boxTexts().join(" | ").toStdString();
    int estado = 0;
    while (::waitpid(-1, &estado, 0) > 0 || errno == EINTR) {
    }
}

} // namespace
