// Start-up steps of the update check and the import-marks table, the
// marks table after a restore, and the menu's update search: the program
// reaches its main window whatever the update index or the marks table
// hold. Index files are served over HTTP on 127.0.0.1.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"
#include "shell/F_ESCUDO.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "updates/F_ZKQ_FTP.h"
#include "updates/clsActualizacion.h"
#include "updates/clsGesActualiz.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using shell::Contexto;
namespace MAIN = shell::TRV180_MAIN;

namespace {

// Answers both installation dialogs with false, so Main never waits for a user over the network
// question or the folder request. It must run before Main.
void instalacionLocal(Contexto& ctx)
{
    ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
    ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
}

// Closes the F_ESCUDO windows that a start may have left open. They are found through Qt's list of
// top-level widgets, so no pointer to them is needed.
void cerrarAvisos()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<shell::F_ESCUDO*>(w)) w->close();
}

// Gives the column names as they stand in the database file, read over a separate read-only
// connection. A file that does not open yields the marker "<no abre>", which a comparison shows as
// a mismatch distinct from an empty column list.
QStringList columnas(const QString& bd, const QString& tabla)
{
    platform::sql::Database db;
    if (!db.open(bd, platform::sql::OpenMode::ReadOnly)) return {"<no abre>"};
    return db.columns(tabla);
}

// ASSERT needs a function returning void, which is why this is a helper. A failure here marks the
// test as failed but returns only from this function; the caller goes on.
void ejecutar(const QString& bd, const QString& sql)
{
    platform::sql::Database db;
    ASSERT_TRUE(db.open(bd, platform::sql::OpenMode::Shared));
    ASSERT_TRUE(db.execScript(sql)) << db.lastError().message.toStdString();
}

} // namespace

TEST(ArranqueActualizaciones, BusquedaAutomaticaLlegaALaVentanaPrincipal)
{
    CarpetaPrograma prog;
    // The clock is fixed because the search depends on elapsed days: from 01/01/2016 to 10/03/2016
    // there are 69, well over the period of 7.
    platform::ScopedClock reloj(QDateTime(QDate(2016, 3, 10), QTime(9, 0)));
    const QString indice = prog.file("TRV180.IAV");
    prog.escribirIni("Actualizacion", "Automatica", "S");
    prog.escribirIni("Actualizacion", "Periodo", "7");
    prog.escribirIni("Actualizacion", "FechaUltimaComprobacion", "01/01/2016");
    // The index is served over HTTP on 127.0.0.1, as an update server would.
    QProcess servidor;
    // Port 0 lets the system pick a free port, which the script prints at once; without the flush
    // the line would stay in the pipe's buffer. The socket is already listening by then. Requests
    // run on a daemon thread while the main one blocks on stdin, so the script also ends when that
    // pipe closes.
    servidor.start("/usr/bin/python3",
                   {"-c",
                    "import functools, http.server, sys, threading\n"
                    "h = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])\n"
                    "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)\n"
                    "print(s.server_address[1], flush=True)\n"
                    "threading.Thread(target=s.serve_forever, daemon=True).start()\n"
                    "sys.stdin.read()\n",
                    QFileInfo(indice).absolutePath()});
    ASSERT_TRUE(servidor.waitForStarted(10000));
    ASSERT_TRUE(servidor.waitForReadyRead(20000)) << servidor.readAllStandardError().toStdString();
    const QString puerto = QString::fromLatin1(servidor.readLine().trimmed());
    prog.escribirIni("GesAct", "Archivo", "http://127.0.0.1:" + puerto + "/TRV180.IAV");
    // Version 1 and 1 here is what must come out as "Versión: 1.1" in the window's message. The
    // server reads the file at each request, so it can be written after the server has started.
    ASSERT_TRUE(platform::writeTextLines(
        indice, {"[CURRENT VERSION]", QString("CHECK=") + updates::kCheckIndice, "APPMAJOR=1", "APPMINOR=1",
                 "DATE=01/03/2016", "[INF/C]", "Novedades", "[INF/E]", "Berriak"}));
    struct Caso {
        const char* nombre;
        bool publicado;
        bool nueva;
    };
    // The order matters: the second case deletes the index the first one needs. The server keeps
    // running, so that request gets a 404, not a refused connection.
    for (const Caso c : {Caso{"version nueva publicada", true, true}, Caso{"indice que no responde", false, false}}) {
        SCOPED_TRACE(c.nombre);
        if (!c.publicado) QFile::remove(indice);
        // The first case moves this date to 10/03/2016; left there, no days would have elapsed and
        // the second start would have no search due.
        prog.escribirIni("Actualizacion", "FechaUltimaComprobacion", "01/01/2016");
        // Declared before ctx so that it outlives it and still records any box shown while ctx is
        // destroyed.
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
        ASSERT_TRUE(ctx.objMdi);
        EXPECT_TRUE(ctx.objMdi->isVisible());
        EXPECT_EQ(ctx.objMdi->booNuevaActualizacion, c.nueva);
        EXPECT_EQ(ctx.objMdi->strMensajeActualizacion.contains("Versión: 1.1"), c.nueva);
        EXPECT_TRUE(ui->boxTexts().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(prog.leerIni("Actualizacion", "CheckAuto"), QString("S"));
        // The date advances only when the index was read; after a failed search it stays at
        // 01/01/2016.
        EXPECT_EQ(prog.leerIni("Actualizacion", "FechaUltimaComprobacion"), QString(c.nueva ? "10/03/2016" : "01/01/2016"));
        cerrarAvisos();
        MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
    }
    servidor.kill();
    servidor.waitForFinished(5000);
}

TEST(ArranqueMarcas, TablaDeMarcasComprobadaAlArrancar)
{
    CarpetaPrograma prog;
    const QString bd = prog.datos("TRV180W15.MDB");
    {
        platform::ScopedRecordingUi ui;
        Contexto ctx;
        instalacionLocal(ctx);
        ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
        cerrarAvisos();
        MAIN::LiberarGestores(ctx);
    }
    struct Caso {
        const char* nombre;
        const char* antes;
        // Empty means that the start must ask nothing; otherwise it is the answer to the one
        // question expected.
        std::optional<platform::MsgResult> respuesta;
        QStringList despues;
    };
    const Caso casos[] = {
        {"sin tabla: se crea", "DROP TABLE MARCAS_IMPORTACION", std::nullopt, {"IDENTIFICADOR"}},
        {"sin campo, No: queda como estaba",
         "DROP TABLE MARCAS_IMPORTACION; CREATE TABLE MARCAS_IMPORTACION (OTRO TEXT)", platform::MsgResult::No,
         {"OTRO"}},
        {"sin campo, Si: se rehace", "", platform::MsgResult::Yes, {"IDENTIFICADOR"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (*c.antes) ejecutar(bd, c.antes);
        platform::ScopedRecordingUi ui;
        // Queued before Main because the question comes up during the start itself.
        if (c.respuesta) ui->queueAnswer(*c.respuesta);
        Contexto ctx;
        instalacionLocal(ctx);
        ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(ctx.objMdi && ctx.objMdi->isVisible());
        if (c.respuesta) {
            ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
            EXPECT_EQ(ui->boxes().first().text, QString("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?"));
        } else {
            EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        }
        cerrarAvisos();
        MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
        EXPECT_EQ(columnas(bd, "MARCAS_IMPORTACION"), c.despues);
    }
}

TEST(ArranqueMarcas, RestauracionYBusquedaDesdeElMenu)
{
    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
    shell::EnlacesDePrueba enlaces;
    Contexto ctx;
    instalacionLocal(ctx);
    ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
    cerrarAvisos();
    shell::Mdi* mdi = ctx.objMdi.get();
    // The restored database predates the marks table: it is there again
    // once the restore has reopened the database.
    const QString bd = prog.datos("TRV180W15.MDB");
    // Stands in for the restore: it drops the table and reports success, so the table can only
    // reappear through what the menu handler does afterwards.
    enlaces->recuperarCopia = [&](Contexto&, const shell::PeticionRestaurar&, bool&) {
        ejecutar(bd, "DROP TABLE MARCAS_IMPORTACION");
        return true;
    };
    // Drops the boxes recorded so far, so that the count below covers the restore alone.
    ui->clear();
    mdi->MnuRecuperarCopia_Click();
    EXPECT_EQ(ui->boxTexts().size(), 1);  // the restore's own success message
    EXPECT_EQ(columnas(bd, "MARCAS_IMPORTACION"), QStringList({"IDENTIFICADOR"}));

    // The menu's update search opens the wizard on the program's INI and
    // work folder; leaving it changes nothing.
    ASSERT_TRUE(mdi->accion("mnuBuscarAct")->isEnabled());
    // Puts the default search link in place, so that the click follows the program's own path to
    // the wizard.
    enlaces->buscarActualizaciones = shell::enlacesPorDefecto().buscarActualizaciones;
    int abiertos = 0;
    // Replaces the showing of the wizard, whose exec would block the test waiting for a user. The
    // checks run on the wizard as already prepared by the caller.
    updates::clsGesActualiz::fnMostrarAsistente() = [&](updates::F_ZKQ_FTP& w) {
        ++abiertos;
        EXPECT_EQ(w.strArchivoINI, ctx.strFicheroINI);
        EXPECT_EQ(w.strCarpetaTrabajo, ctx.strCarpetaTrabajo);
        EXPECT_FALSE(w.booPruebas);  // the test program carries no revision number
    };
    ui->clear();
    mdi->mnuBuscarAct_Click();
    // The hook is shared beyond this test and the lambda above refers to local variables, so it is
    // replaced before they go out of scope.
    updates::clsGesActualiz::fnMostrarAsistente() = [](updates::F_ZKQ_FTP& w) { w.exec(); };
    EXPECT_EQ(abiertos, 1);
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    MAIN::LiberarGestores(ctx);
}
