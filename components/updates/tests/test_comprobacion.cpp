// The update settings, the "is a search due" rule, the automatic check at
// start-up with its marker and notice, the download by address and the
// wizard's search. Index files are local files reached through "file://"
// addresses: no test needs the network.

#include "updates/F_ZKQ_FTP.h"
#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsGesMsgDll.h"
#include "updates/clsZKQ_FTP.h"
#include "updates/frmAviso.h"

#include "common/BFG_FINI.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using updates::clsGesActualiz;

// The moment the clock is pinned to in the tests below. The expected "10/03/2016" and "09:30:15"
// come from it, and the last-search dates in the INI are chosen by their distance from that day.
const QDateTime kAhora(QDate(2016, 3, 10), QTime(9, 30, 15));

QString leer(const QString& ini, const char* clave)
{
    // A missing key comes back as "<ninguna>", so a test can tell a key that was never written
    // from one holding an empty value.
    return platform::profile::readString(ini, "Actualizacion", clave, "<ninguna>");
}

TEST(BusquedaDebida, TablaDeFechasYPeriodos)
{
    // The day is passed in, so this table does not depend on the clock. A search is due when the
    // days between the two dates, taken without sign, reach the period: 3 March gives 7 of 7 and
    // is due, 4 March gives 6 and is not. A date that cannot be read counts as due, so a spoilt
    // setting leads to a search and does not silence it.
    const QDate hoy(2016, 3, 10);
    struct Caso {
        const char* fecha;
        int32_t periodo;
        bool debida;
    };
    const Caso casos[] = {
        {"10/03/2016", 0, true},   // period 0: every start
        {"10/03/2016", 7, false},  // searched today
        {"03/03/2016", 7, true},   // exactly 7 days back
        {"04/03/2016", 7, false},  // 6 days back
        {"20/03/2016", 7, true},   // 10 days ahead: the difference counts either way
        {"15/03/2016", 7, false},  // 5 days ahead
        {"3/3/2016", 7, true},     // day and month without zeros
        {"no es fecha", 7, true},
        {"31/02/2016", 7, true},   // no such day
        {"2016/03/03", 7, true},   // another form is no date
        {"10/03/2016", -5, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(clsGesActualiz::booBusquedaDebida(c.fecha, c.periodo, hoy), c.debida) << c.fecha << " " << c.periodo;
}

TEST(AjustesActualizacion, LeerYGuardar)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("TRV180_2015.INI");
    // The clock must be pinned before the first load, because a file without values takes the
    // current date and time as those of the last search.
    platform::ScopedClock reloj(kAhora);
    clsGesActualiz g;
    // Nothing written: search off, period 0, date and time now.
    g.CargarParametrosINI(ini);
    EXPECT_FALSE(g.booAutomat);
    EXPECT_EQ(g.lngPeriodo, 0);
    EXPECT_EQ(g.strUltimaF, QString("10/03/2016"));
    EXPECT_EQ(g.strUltimaH, QString("09:30:15"));
    // Loading only reads: the defaults are not written back to the INI.
    EXPECT_FALSE(QFile::exists(ini));
    struct Caso {
        const char* automatica;
        const char* periodo;
        bool on;
        int32_t dias;
    };
    // The switch is on for "S" alone, with blanks trimmed and case ignored, so "si" is off. The
    // period takes the number at the front of the text ("15 dias" is 15, "x" is 0) and rounds a
    // half to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const Caso casos[] = {{" s ", "7", true, 7}, {"S", "15 dias", true, 15}, {"n", "x", false, 0},
                          {"si", "2.5", false, 2}, {"S", "3.5", true, 4}};
    for (const Caso& c : casos) {
        platform::profile::writeString(ini, "Actualizacion", "Automatica", c.automatica);
        platform::profile::writeString(ini, "Actualizacion", "Periodo", c.periodo);
        // The same object loads every case, so a value left over from the previous one would show:
        // "x" has to bring the 15 before it down to 0.
        g.CargarParametrosINI(ini);
        EXPECT_EQ(g.booAutomat, c.on) << c.automatica;
        EXPECT_EQ(g.lngPeriodo, c.dias) << c.periodo;
    }
    g.booAutomat = true;
    g.lngPeriodo = 30;
    g.strUltimaF = "01/02/2016";
    g.strUltimaH = "08:00:00";
    // The saved values are read straight from the file, not through another load, so a mistake
    // shared by loading and saving could not hide.
    g.GuardarParametrosINI(ini);
    EXPECT_EQ(leer(ini, "Automatica"), QString("S"));
    EXPECT_EQ(leer(ini, "Periodo"), QString("30"));
    EXPECT_EQ(leer(ini, "FechaUltimaComprobacion"), QString("01/02/2016"));
    EXPECT_EQ(leer(ini, "HoraUltimaComprobacion"), QString("08:00:00"));
}

// The test servers over a folder (tests/data/servidores.py); its HTTP
// address, or empty when it did not start.
QString IniciarServidor(QProcess& servidor, const QString& carpeta, QString* ftp = nullptr)
{
    servidor.setProgram("/usr/bin/python3");
    servidor.setArguments({QStringLiteral(ZKQ_TEST_DATA "/servidores.py"), carpeta});
    servidor.start();
    // Waits up to 10 seconds for the process and 20 for its first output. That first line is what
    // tells the ports, so it must have arrived before an address can be built.
    if (!servidor.waitForStarted(10000) || !servidor.waitForReadyRead(20000)) return QString();
    // The line has four fields separated by blanks; the second is the FTP port and the fourth the
    // HTTP port. Any other shape is treated as a server that did not start.
    const QList<QByteArray> puertos = servidor.readLine().trimmed().split(' ');
    if (puertos.size() != 4) return QString();
    if (ftp) *ftp = "ftp://127.0.0.1:" + QString::fromLatin1(puertos[1]);
    return "http://127.0.0.1:" + QString::fromLatin1(puertos[3]);
}

// A program folder's INI with the automatic search on, and an index file
// published beside it.
class Comprobacion : public ::testing::Test {
public:
    // Also called in the middle of a test to put the INI and the index back to their starting
    // state, so it must bear being repeated. The "pub" folder is made before the server that
    // publishes it, and the server's address is known only after it has started, which is why the
    // "Archivo" key is written last.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("TRV180_2015.INI");
        trabajo = dir.filePath("trabajo");
        indice = dir.filePath("pub/TRV180.IAV");
        QDir().mkpath(dir.filePath("pub"));
        escribir("Automatica", "S");
        escribir("Periodo", "7");
        // Nine days before the pinned date with a period of 7, so a search is due unless a test
        // changes it.
        escribir("FechaUltimaComprobacion", "01/03/2016");
        escribir("HoraUltimaComprobacion", "07:00:00");
        publicar(2, 0, 0);
        // The index is served over HTTP on 127.0.0.1: a local file is no
        // address the download takes.
        if (servidor.state() == QProcess::NotRunning) http = IniciarServidor(servidor, dir.filePath("pub"));
        ASSERT_FALSE(http.isEmpty()) << "python3-pyftpdlib is needed";
        platform::profile::writeString(ini, "GesAct", "Archivo", http + "/TRV180.IAV");
        // The notice would wait for a user in exec(). This replacement counts it, marks the chosen
        // option if there is one and presses Accept directly.
        clsGesActualiz::fnMostrarAviso() = [this](updates::frmAviso& a) {
            ++avisos;
            if (opcionAviso >= 0) a.opt(opcionAviso)->setChecked(true);
            a.cmdAceptar_Click();
        };
    }
    void TearDown() override
    {
        // The hook is shared by the whole program and the one set in SetUp captures this fixture,
        // so it must be replaced before the fixture is destroyed.
        clsGesActualiz::fnMostrarAviso() = [](updates::frmAviso& a) { a.exec(); };
        servidor.kill();
        servidor.waitForFinished(5000);
    }
    void escribir(const char* clave, const QString& valor)
    {
        platform::profile::writeString(ini, "Actualizacion", clave, valor);
    }
    void publicar(int mayor, int menor, int revision)
    {
        // Writes an index with the marks the reader looks for: the CHECK value, the three version
        // numbers, the installer's address and date, and the news in Spanish (INF/C) and Basque
        // (INF/E). The ".invalid" domain is reserved and never resolves, so the installer cannot
        // be fetched by accident.
        ASSERT_TRUE(platform::writeTextLines(
            indice, {"[CURRENT VERSION]", QString("CHECK=") + updates::kCheckIndice, QString("APPMAJOR=%1").arg(mayor),
                     QString("APPMINOR=%1").arg(menor), QString("APPREVISION=%1").arg(revision),
                     "FILE=ftp://servidor.invalid/inst.exe", "DATE=01/03/2016", "[INF/C]", "Novedades", "[INF/E]",
                     "Berriak"}));
    }
    void comprobar(const QString& idioma = "C")
    {
        // Both outputs start with values that a search without result must replace, so a call that
        // forgot to set them would be noticed.
        hay = true;
        mensaje = "sin tocar";
        // The running version is 1.0.0, older than the 2.0.0 that SetUp publishes.
        clsGesActualiz().ComprobarActualizaciones(false, idioma, ini, 1, 0, 0, trabajo, hay, mensaje);
    }
    QTemporaryDir dir;
    QString ini, trabajo, indice, http;
    QProcess servidor;
    platform::ScopedClock reloj{kAhora};
    platform::ScopedRecordingUi ui;
    int avisos = 0;
    // The option to mark in the notice; -1 accepts it with nothing marked.
    int opcionAviso = -1;
    bool hay = false;
    QString mensaje;
};

TEST_F(Comprobacion, VersionNuevaEncontrada)
{
    comprobar();
    EXPECT_TRUE(hay);
    EXPECT_EQ(mensaje, QString("Tiene disponible una nueva versión de la aplicación\r\n\r\nVersión: 2.0\r\n\r\n"
                               "Fecha de publicación: 01/03/2016\r\n\r\n"
                               "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?"));
    // "S" in the marker says that the search came back. Left at "N", it would bring up the notice
    // at the next start.
    EXPECT_EQ(leer(ini, "CheckAuto"), QString("S"));
    EXPECT_EQ(leer(ini, "FechaUltimaComprobacion"), QString("10/03/2016"));
    EXPECT_EQ(leer(ini, "HoraUltimaComprobacion"), QString("09:30:15"));
    // The index is kept in the work folder's downloads.
    EXPECT_TRUE(QFile::exists(trabajo + "/Descargas/TRV180.IAV"));
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(avisos, 0);
    // In Basque.
    escribir("FechaUltimaComprobacion", "01/03/2016");
    // The date had to go back to 1 March first: the search above stored today's, and with 0 days
    // of 7 gone this call would not have searched at all.
    comprobar("E");
    EXPECT_TRUE(mensaje.startsWith("Aplikazioaren bertsio berria duzu erabilgarri.\r\n\r\nBertsioa: 2.0"));
}

// Versions compare by major, then minor, then revision: one combined
// number would make 1.100.0 the same as 2.0.0.
TEST_F(Comprobacion, VersionesComparadasPorPartes)
{
    struct Caso {
        int32_t mayor, menor, revision;
        bool nueva;
    };
    // The published version is 2.0.0. With weights of 10000, 100 and 1, both 1.100.0 and 1.99.100
    // would add up to 20000, the same as 2.0.0, and 1.255.255 would reach 35755 and look newer.
    // Compared part by part, the three are older.
    const Caso casos[] = {{1, 100, 0, true}, {1, 255, 255, true}, {2, 0, 0, false}, {2, 0, 1, false}, {1, 99, 100, true}};
    for (const Caso& c : casos) {
        escribir("FechaUltimaComprobacion", "01/03/2016");
        // Starts as the opposite of what is expected, so an output left untouched fails the case.
        hay = !c.nueva;
        clsGesActualiz().ComprobarActualizaciones(false, "C", ini, c.mayor, c.menor, c.revision, trabajo, hay, mensaje);
        EXPECT_EQ(hay, c.nueva) << c.mayor << "." << c.menor << "." << c.revision;
    }
}

TEST_F(Comprobacion, SinVersionNuevaOSinRespuestaTerminaCallada)
{
    // The last field says whether the search counts as done. The date moves on when a valid index
    // was read, even if it offers nothing new; with a damaged index, no address or no answer it
    // stays, so the search remains due.
    struct Caso {
        const char* nombre;
        std::function<void(Comprobacion&)> preparar;
        bool fechaGuardada;
    };
    const Caso casos[] = {
        {"misma version", [](Comprobacion& t) { t.publicar(1, 0, 0); }, true},
        {"version anterior", [](Comprobacion& t) { t.publicar(0, 9, 0); }, true},
        {"indice danado", [](Comprobacion& t) { ASSERT_TRUE(platform::writeTextLines(t.indice, {"[CURRENT VERSION]", "CHECK=0000"})); }, false},
        {"sin direccion", [](Comprobacion& t) { platform::profile::writeString(t.ini, "GesAct", "Archivo", ""); }, false},
        {"no hay fichero", [](Comprobacion& t) { QFile::remove(t.indice); }, false},
        {"servidor que no contesta",
         [](Comprobacion& t) { platform::profile::writeString(t.ini, "GesAct", "Archivo", "ftp://127.0.0.1:9/TRV180.IAV"); },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes what the previous case did to the INI and the index. The server keeps running and
        // its address is reused.
        SetUp();
        c.preparar(*this);
        comprobar();
        EXPECT_FALSE(hay);
        // The text is filled in even when there is nothing to offer, with the version and date
        // parts left blank. The flag is what tells the caller whether there is an update.
        EXPECT_EQ(mensaje, QString("Tiene disponible una nueva versión de la aplicación\r\n\r\n\r\n\r\n"
                                   "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?"));
        // The marker ends as "S" in the failed cases too: it records that the search returned, not
        // that it succeeded.
        EXPECT_EQ(leer(ini, "CheckAuto"), QString("S"));
        EXPECT_EQ(leer(ini, "FechaUltimaComprobacion"), QString(c.fechaGuardada ? "10/03/2016" : "01/03/2016"));
        EXPECT_TRUE(ui->boxes().isEmpty());
    }
}

TEST_F(Comprobacion, ApagadaONoDebidaNoTocaNada)
{
    for (const char* automatica : {"N", ""}) {
        escribir("Automatica", automatica);
        // The whole file is compared byte by byte, so a marker or a date written before finding
        // the search switched off would be caught.
        const QByteArray antes = [&] { QFile f(ini); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        comprobar();
        EXPECT_FALSE(hay);
        EXPECT_TRUE(mensaje.isEmpty());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
    }
    escribir("Automatica", "S");
    // Now the search is on but not yet due. The absent marker and the absent downloads folder show
    // that it never began.
    escribir("FechaUltimaComprobacion", "05/03/2016");  // 5 days of 7
    comprobar();
    EXPECT_FALSE(hay);
    EXPECT_EQ(leer(ini, "CheckAuto"), QString("<ninguna>"));
    EXPECT_FALSE(QFile::exists(trabajo + "/Descargas"));
}

TEST_F(Comprobacion, BusquedaQueNoVolvioMuestraElAviso)
{
    // Retry (nothing chosen, or retry chosen): the search runs.
    for (int opcion : {-1, 0}) {
        // The marker is read with blanks trimmed and case ignored, so " n " means a search that
        // never came back.
        escribir("CheckAuto", " n ");
        escribir("FechaUltimaComprobacion", "01/03/2016");
        opcionAviso = opcion;
        // The count starts again for each option, since the notice must appear exactly once per
        // start.
        avisos = 0;
        comprobar();
        EXPECT_EQ(avisos, 1);
        EXPECT_TRUE(hay);
        EXPECT_EQ(leer(ini, "CheckAuto"), QString("S"));
    }
    // Switch off: no search, the marker stays.
    escribir("CheckAuto", "N");
    escribir("FechaUltimaComprobacion", "01/03/2016");
    // Switching off stores "N" in "Automatica" and ends there. As no search runs, neither the
    // marker nor the date is touched.
    opcionAviso = 1;
    comprobar();
    EXPECT_FALSE(hay);
    EXPECT_TRUE(mensaje.isEmpty());
    EXPECT_EQ(leer(ini, "Automatica"), QString("N"));
    EXPECT_EQ(leer(ini, "CheckAuto"), QString("N"));
    EXPECT_EQ(leer(ini, "FechaUltimaComprobacion"), QString("01/03/2016"));
}

TEST(AvisoBusquedaFallida, OpcionesYTextos)
{
    updates::clsGesMsgDll eus;
    eus.strIdioma = "E";
    // Fills the store from the program's own message table, in both languages, so the captions
    // checked below are those the program shows.
    for (const auto& m : clsGesActualiz::mensajes())
        updates::B_MAIN::CargarMensaje(&eus, "GESACTS", QString::number(m.codigo), QString::fromUtf8(m.cas),
                                       QString::fromUtf8(m.eus));
    {
        updates::frmAviso a(&eus);
        EXPECT_EQ(a.windowTitle(), QString("Egunerapenen kudeaketa"));
        EXPECT_EQ(a.findChild<QPushButton*>("cmdAceptar")->text(), QString("&Onartu"));
        EXPECT_EQ(a.opt(1)->text(), QString("Automatiko bilaketaren aukera desaktibatu"));
        a.show();
        // Closing the window does not go through cmdAceptar_Click, so intOpcion keeps its initial
        // 0.
        a.close();  // the close box: retry
        EXPECT_EQ(a.intOpcion, 0);
    }
    updates::frmAviso b(nullptr);
    // Without a store the title is emptied, while the captions keep their Spanish text.
    EXPECT_TRUE(b.windowTitle().isEmpty());
    b.opt(1)->setChecked(true);
    b.cmdAceptar_Click();
    EXPECT_EQ(b.intOpcion, 1);
}

// A controller that keeps every report.
struct Registro : updates::iControladorDescarga {
    // State and bytes of each report, in the order received.
    QList<QPair<int, int>> informes;
    void ControlProceso(int32_t e, int32_t b) override { informes.append({e, b}); }
};

TEST(Descarga, EstadosYFallos)
{
    QTemporaryDir dir;
    platform::ScopedRecordingUi ui;
    const QString origen = dir.filePath("remoto.bin"), destino = dir.filePath("local.bin");
    QFile o(origen);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    // More than the 4096-byte buffer the download asks for, so the body cannot arrive in a single
    // block.
    o.write(QByteArray(5000, 'x'));
    o.close();
    // An existing read-only local file is replaced.
    QFile d(destino);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write("viejo");
    d.close();
    // Removing a file needs write permission on its folder, not on the file, so a read-only one
    // must not stop the download.
    QFile::setPermissions(destino, QFile::ReadOwner);
    QProcess servidor;
    const QString http = IniciarServidor(servidor, dir.path());
    ASSERT_FALSE(http.isEmpty()) << "python3-pyftpdlib is needed";
    updates::clsZKQ_FTP ftp;
    Registro r;
    // The caller's text must survive a success, because the download sets the message only when it
    // fails.
    QString error = "del llamador";
    int32_t estado = 0;
    ASSERT_TRUE(ftp.booDescargarFicheroFTP(http + "/remoto.bin", destino, error, &r, estado));
    EXPECT_EQ(estado, 5);
    EXPECT_EQ(error, QString("del llamador"));
    EXPECT_EQ(QFileInfo(destino).size(), 5000);
    // Four opening reports with 0 bytes, at least one for a block received and the closing one
    // make six. A block is reported before it is counted, so the full 5000 appears only in the
    // last report.
    ASSERT_GE(r.informes.size(), 6);
    EXPECT_EQ(r.informes.mid(0, 4), (QList<QPair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(r.informes.last(), (QPair<int, int>{5, 5000}));
    // No remote file: the texts without a store carry "$".
    EXPECT_FALSE(ftp.booDescargarFicheroFTP(http + "/no.bin", destino, error, nullptr, estado));
    EXPECT_EQ(estado, 5);
    // The server's error answer makes the transfer fail with no more specific cause, so the
    // general text is used, followed by the address.
    EXPECT_EQ(error, "$No se pudo conectar con el archivo.\r\n\r\n" + http + "/no.bin");
    // Nothing but the addresses the settings offer: a local file is never
    // copied.
    for (const QString& otra : {QUrl::fromLocalFile(origen).toString(), QString("dict://127.0.0.1/x"), QString(),
                                QString(http).replace("http://", "")}) {
        QFile::remove(destino);
        EXPECT_FALSE(ftp.booDescargarFicheroFTP(otra, destino, error, nullptr, estado));
        // The empty address and the one without a scheme are refused with the same text as "file:"
        // and "dict:". The check comes before the local file is opened, so nothing is created.
        EXPECT_EQ(error, "$La dirección del archivo no es FTP, HTTP ni HTTPS.\r\n\r\n" + otra);
        EXPECT_FALSE(QFile::exists(destino) && QFileInfo(destino).size() > 0);
    }
    servidor.kill();
    servidor.waitForFinished(5000);
    // Failures come back as text. The download shows a box of its own only to confirm a
    // cancellation.
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// A link planted at the local name: the download replaces the link, never
// touches what it points to (its mode neither), and the file it makes is
// this user's alone.
TEST(Descarga, EnlaceEnElNombreLocal)
{
    QTemporaryDir dir;
    platform::ScopedRecordingUi ui;
    ASSERT_TRUE(testsupport::writeBytes(dir.filePath("remoto.bin"), QByteArray(5000, 'x')));
    const QString victima = dir.filePath("victima.txt"), destino = dir.filePath("local.bin");
    ASSERT_TRUE(testsupport::writeBytes(victima, "de otro"));
    // The mode is set explicitly, so that the comparison below does not depend on the process's
    // umask.
    ASSERT_EQ(::chmod(QFile::encodeName(victima).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(victima, destino));
    QProcess servidor;
    const QString http = IniciarServidor(servidor, dir.path());
    ASSERT_FALSE(http.isEmpty()) << "python3-pyftpdlib is needed";
    updates::clsZKQ_FTP ftp;
    QString error;
    int32_t estado = 0;
    EXPECT_TRUE(ftp.booDescargarFicheroFTP(http + "/remoto.bin", destino, error, nullptr, estado)) << error.toStdString();
    // stat() is asked about the link's old target and lstat() about the local name itself. A link
    // still in place would therefore show up as a link and not as the file behind it.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(victima).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(testsupport::readBytes(victima), QByteArray("de otro"));
    ASSERT_EQ(::lstat(QFile::encodeName(destino).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 5000);
    servidor.kill();
    servidor.waitForFinished(5000);
}

// A server that sends more than announced (by the index, or by its own
// answer) is stopped there; one that sends less is refused. Either way no
// file is left.
TEST(Descarga, TamanoAnunciado)
{
    QTemporaryDir dir;
    platform::ScopedRecordingUi ui;
    ASSERT_TRUE(testsupport::writeBytes(dir.filePath("remoto.bin"), QByteArray(200000, 'x')));
    QProcess servidor;
    QString ftp;
    const QString http = IniciarServidor(servidor, dir.path(), &ftp);
    ASSERT_FALSE(http.isEmpty()) << "python3-pyftpdlib is needed";
    const QString mayor = "$El servidor envía un archivo mayor que el anunciado.\r\n\r\n";
    const QString menor = "$El servidor ha enviado menos datos de los anunciados.\r\n\r\n";
    struct Caso {
        QString direccion;
        int64_t maximo;
        QString error;  // "" for a download that succeeds
    };
    // The first two cases set a limit of 1000 for a file of 200000 bytes. The "/largo/" path sends
    // more than its answer announces and "/medio/" sends less, so they fail even with no limit
    // given (-1). The last two match the size exactly: reaching the limit is allowed, passing it
    // is not.
    const Caso casos[] = {
        {ftp + "/remoto.bin", 1000, mayor},
        {http + "/remoto.bin", 1000, mayor},
        {http + "/largo/remoto.bin", -1, mayor},
        {http + "/largo/remoto.bin", 200000, mayor},
        {http + "/medio/remoto.bin", -1, menor},
        {http + "/remoto.bin", 200000, ""},
        {ftp + "/remoto.bin", 200000, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direccion.toStdString() + " " + std::to_string(c.maximo));
        const QString destino = dir.filePath("local.bin");
        updates::clsZKQ_FTP descarga;
        descarga.lngTamanoMaximo = c.maximo;
        Registro r;
        QString error;
        int32_t estado = 0;
        const bool ok = descarga.booDescargarFicheroFTP(c.direccion, destino, error, &r, estado);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(QFileInfo(destino).size(), 200000);
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error + c.direccion);
        // The data goes to a temporary file that takes the final name only after a complete
        // transfer, so a failure leaves nothing at that name.
        EXPECT_FALSE(QFileInfo::exists(destino));
        // Stopped at the limit, not at the server's end.
        ASSERT_FALSE(r.informes.isEmpty());
        if (c.maximo >= 0) {
            // A block that would pass the limit is refused before it is written or counted, so the
            // bytes reported at the end stay within it.
            EXPECT_LE(r.informes.last().second, c.maximo);
        }
        // The unfinished file must be gone as well. Its name begins with a dot, which is why
        // hidden files have to be asked for.
        EXPECT_EQ(QDir(dir.path()).entryList({".zkq-*"}, QDir::Files | QDir::Hidden), QStringList());
    }
    servidor.kill();
    servidor.waitForFinished(5000);
}

// An address as a user writes it, with blanks and Spanish letters in its
// folders and file name, reaches the file over FTP and HTTP; one already
// written with "%XX" is taken as it is. A box shows the address as written,
// with its password hidden.
TEST(Descarga, DireccionConBlancosYLetrasEspanolas)
{
    QTemporaryDir dir;
    platform::ScopedRecordingUi ui;
    const QByteArray contenido = "#!/bin/sh\necho instalado\n";
    ASSERT_TRUE(testsupport::writeBytes(dir.filePath("Año 2015/instalador ñ.sh"), contenido));
    QProcess servidor;
    QString ftp;
    const QString http = IniciarServidor(servidor, dir.path(), &ftp);
    ASSERT_FALSE(http.isEmpty()) << "python3-pyftpdlib is needed";
    // The same FTP server with a user and password in the address. That part goes to the transfer
    // as written, including its "%20", and is masked when the address is shown.
    const QString conClave = QString(ftp).replace("ftp://", "ftp://anonymous:se%20creta@");
    const QString destino = dir.filePath("local.bin");
    // In the path a blank becomes "%20" and "ñ", two bytes in UTF-8, becomes "%C3%B1", so "/Año
    // 2015/" is requested as "/A%C3%B1o%202015/". The addresses that already contain such codes
    // would break if their "%" were encoded again as "%25". The "?v=1" ends the path and is passed
    // on unchanged.
    for (const QString& direccion : {http + "/Año 2015/instalador ñ.sh", ftp + "/Año 2015/instalador ñ.sh",
                                     conClave + "/Año 2015/instalador ñ.sh", http + "/A%C3%B1o%202015/instalador ñ.sh",
                                     http + "/Año%202015/instalador%20%C3%B1.sh?v=1"}) {
        SCOPED_TRACE(direccion.toStdString());
        // Removed between addresses, so the previous copy cannot pass for a new download.
        QFile::remove(destino);
        updates::clsZKQ_FTP descarga;
        QString error;
        int32_t estado = 0;
        EXPECT_TRUE(descarga.booDescargarFicheroFTP(direccion, destino, error, nullptr, estado)) << error.toStdString();
        EXPECT_EQ(testsupport::readBytes(destino), contenido);
    }
    updates::clsZKQ_FTP descarga;
    QString error;
    int32_t estado = 0;
    EXPECT_FALSE(descarga.booDescargarFicheroFTP(conClave + "/Año 2015/no está.sh", destino, error, nullptr, estado));
    // The message shows the blanks and accents as typed, not the encoded form that was requested,
    // and just the password is replaced.
    EXPECT_EQ(error, "$No se pudo conectar con el archivo.\r\n\r\n" + QString(ftp).replace("ftp://", "ftp://anonymous:****@")
                         + "/Año 2015/no está.sh");
    EXPECT_TRUE(ui->boxes().isEmpty());
    servidor.kill();
    servidor.waitForFinished(5000);
}

TEST(Descarga, DireccionEnModoPruebas)
{
    const QString ini = QDir(platform::windowsFolder()).filePath("ZKQFTP.INI");
    // The INI lives in a folder shared with other tests, so it is removed both before and after.
    // Without it the address must come back unchanged.
    QFile::remove(ini);
    const QString d = "ftp://Produccion.invalid/Ruta/TRV180.IAV";
    EXPECT_EQ(updates::clsZKQ_FTP::strDireccionPruebas(d), d);
    platform::profile::writeString(ini, "FTP_TRV", "PRODUCCION", "ftp://produccion.invalid");
    platform::profile::writeString(ini, "FTP_TRV", "PRUEBAS", "ftp://Pruebas.invalid");
    // The production root is found whatever its case, while "/Ruta/" keeps its own. An address on
    // another server, as in the next check, is not altered.
    EXPECT_EQ(updates::clsZKQ_FTP::strDireccionPruebas(d), QString("ftp://Pruebas.invalid/Ruta/TRV180.IAV"));
    EXPECT_EQ(updates::clsZKQ_FTP::strDireccionPruebas("ftp://otro.invalid/x"), QString("ftp://otro.invalid/x"));
    QFile::remove(ini);
}

// The wizard from the menu: the search on screen, the report in the
// store's language, the backup request.
TEST_F(Comprobacion, AsistenteBuscaMuestraInformeYPideCopia)
{
    // Both outputs start as the opposite of what is expected at the end.
    bool terminar = true, copia = false;
    QString informe;
    int paso = 0;
    // Takes the place of the wizard's exec() and drives it by button index: 1 goes forward and 0
    // goes back. What is checked later is copied out here, while the wizard is open.
    clsGesActualiz::fnMostrarAsistente() = [&](updates::F_ZKQ_FTP& w) {
        w.show();
        EXPECT_EQ(w.windowTitle(), QString("Egunerapenen kudeaketa"));
        EXPECT_EQ(w.cmd(1)->text(), QString("&Hurrengoa"));
        w.cmd_Click(1);
        paso = w.intPaso();
        informe = w.txtVersion()->toPlainText();
        EXPECT_TRUE(w.cmd(1)->isEnabled());  // Next fetches the installer
        w.cmd_Click(0);
        EXPECT_EQ(w.intPaso(), 1);
        w.cmd_Click(2);
    };
    clsGesActualiz().GestionarActualizaciones(false, "E", ini, 1, 0, 0, trabajo, terminar, copia);
    // The previous hook refers to this test's local variables, so it cannot be left in place once
    // they are gone. TearDown restores only the notice's hook.
    clsGesActualiz::fnMostrarAsistente() = [](updates::F_ZKQ_FTP& w) { w.exec(); };
    EXPECT_EQ(paso, 2);
    // The language "E" selects the text under [INF/E] of the published index.
    EXPECT_EQ(informe, QString("Berriak"));
    EXPECT_FALSE(terminar);
    EXPECT_TRUE(copia);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes().first().text.startsWith("Gogora ezazu segurtasun kopia"));
    EXPECT_EQ(ui->boxes().first().title, QString("Zelvorako Foru Kontzelua"));
    EXPECT_EQ(leer(ini, "FechaUltimaComprobacion"), QString("10/03/2016"));
}

TEST_F(Comprobacion, AsistenteSinDescargaOfreceLaCopiaGuardada)
{
    // A first search keeps a copy of the index; then the server is gone.
    comprobar();
    ASSERT_TRUE(hay);
    // The server has nothing at this path, so the download fails, while the index fetched by the
    // search above is still in the downloads folder.
    platform::profile::writeString(ini, "GesAct", "Archivo", http + "/nada/TRV180.IAV");
    for (auto respuesta : {platform::MsgResult::No, platform::MsgResult::Yes}) {
        ui->clear();
        escribir("FechaUltimaComprobacion", "01/03/2016");
        // The answer must be queued before the wizard runs, because the question appears during
        // its search.
        ui->queueAnswer(respuesta);
        int paso = 0;
        clsGesActualiz::fnMostrarAsistente() = [&](updates::F_ZKQ_FTP& w) {
            w.show();
            w.cmd_Click(1);
            paso = w.intPaso();
            QFile log(w.strFicheroLog());
            EXPECT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(log.readAll().contains("Error en Descarga del archivo de Actualizaciones"));
            w.cmd_Click(0);
        };
        bool terminar = false, copia = false;
        clsGesActualiz().GestionarActualizaciones(false, "C", ini, 1, 0, 0, trabajo, terminar, copia);
        ASSERT_GE(ui->boxes().size(), 1);
        EXPECT_TRUE(ui->boxes().first().text.startsWith("No se puede recuperar el archivo de actualizaciones.\r\n\r\n"
                                                        "¿Desea utilizar el archivo recuperado anteriormente? "));
        // Yes carries on to step 2 with the kept index; No leaves the wizard at step 1.
        EXPECT_EQ(paso, respuesta == platform::MsgResult::Yes ? 2 : 1);
        EXPECT_FALSE(copia);
        // The server was not reached: the search does not count as done.
        EXPECT_EQ(leer(ini, "FechaUltimaComprobacion"), QString("01/03/2016"));
    }
    clsGesActualiz::fnMostrarAsistente() = [](updates::F_ZKQ_FTP& w) { w.exec(); };
}

// The kept index names the installer and its digest, and every user of a
// shared work folder may write the downloads folder: a copy another user
// made, or one others may write into, is never offered, as it could have an
// installer of theirs started by whoever answers Yes.
TEST_F(Comprobacion, AsistenteNoOfreceUnaCopiaQueOtroPudoEscribir)
{
    struct Caso {
        const char* nombre;
        mode_t modo;
        bool ajena;
    };
    // The first two files belong to this user, but their modes let the group (0664) or others
    // (0646) write. The third has an acceptable mode, 0644, and is ruled out by its owner alone.
    const Caso casos[] = {{"propia de 0664", 0664, false}, {"propia de 0646", 0646, false}, {"de otro usuario", 0644, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Only the superuser can give a file away. Nothing runs as that
        // user, so as root the case needs no folder that user reaches.
        if (c.ajena && !testsupport::booHijoCambiaDeUsuario()
            && testsupport::booOmitirCaso(testsupport::Usuarios::Otro, c.nombre))
            continue;
        // Each case fetches the index again from its good address, so the mode set by the previous
        // case is not carried over.
        platform::profile::writeString(ini, "GesAct", "Archivo", http + "/TRV180.IAV");
        escribir("FechaUltimaComprobacion", "01/03/2016");
        comprobar();
        ASSERT_TRUE(hay);
        const QByteArray guardada = QFile::encodeName(QDir(trabajo).filePath("Descargas/TRV180.IAV"));
        ASSERT_EQ(::chmod(guardada.constData(), c.modo), 0);
        if (c.ajena) {
            ASSERT_EQ(::chown(guardada.constData(), 65534, 65534), 0);
        }
        platform::profile::writeString(ini, "GesAct", "Archivo", http + "/nada/TRV180.IAV");
        ui->clear();
        // Yes is queued on purpose: if the copy were offered, the wizard would accept it and reach
        // step 2. Staying at step 1 therefore shows that it was turned down, and the search
        // through the box texts confirms that the question never appeared.
        ui->queueAnswer(platform::MsgResult::Yes);
        int paso = 0;
        clsGesActualiz::fnMostrarAsistente() = [&](updates::F_ZKQ_FTP& w) {
            w.show();
            w.cmd_Click(1);
            paso = w.intPaso();
            w.cmd_Click(2);
        };
        bool terminar = false, copia = false;
        clsGesActualiz().GestionarActualizaciones(false, "C", ini, 1, 0, 0, trabajo, terminar, copia);
        EXPECT_EQ(paso, 1);
        EXPECT_TRUE(ui->boxTexts().filter("recuperado anteriormente").isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    }
    clsGesActualiz::fnMostrarAsistente() = [](updates::F_ZKQ_FTP& w) { w.exec(); };
}

} // namespace
