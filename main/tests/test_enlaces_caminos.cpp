// Links planted at every name each road writes: the presentations of the
// three forms, backup, restore, letters and the viewer. Each road's table
// was found by running it and listing its folders; the case that plants
// nothing checks the table is still whole (see platform/testsupport/EnlacesPlantados.h).

#include "CarpetaPrograma.h"
#include "platform/testsupport/EnlacesPlantados.h"
#include "test_ida_vuelta_entorno.h"

#include "backup/ClsConversionBD.h"
#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"
#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"
#include "shell/TRV180_MAIN.h"

#include "viewer/F_PANTALLA_VISOR.h"
#include "viewer/clsVisor.h"

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <iostream>

using enlaces::Caso;

namespace {

// ---- Presentations ----

const QStringList k180 = {
    "estado/TRV180_2015.INI", "estado/ZKQDAT.TXT", "estado/ZKQERR.TXT", "estado/ZKQMAR.TXT", "estado/ZKQPAR.TXT",
    "temporal/ZKQ/", "trabajo/Inprimaketak/PRESENTACION.PDF", "=trabajo/TRV180W15.MDB", "trabajo/TerraPago/",
};
// The same nine names as form 180, reached through the printing road. A name that ends in a slash
// is a folder, the others are files.
const QStringList k115 = {
    "estado/TRV180_2015.INI", "estado/ZKQDAT.TXT",  "estado/ZKQERR.TXT",
    "estado/ZKQMAR.TXT",      "estado/ZKQPAR.TXT",  "temporal/ZKQ/",
    "trabajo/Inprimaketak/PRESENTACION.PDF", "=trabajo/TRV180W15.MDB", "trabajo/TerraPago/",
};
// The batch road of form 10I writes fewer names: neither the work database, the TerraPago folder
// nor ZKQMAR.TXT is among them.
const QStringList k10I = {
    "estado/TRV180_2015.INI", "estado/ZKQDAT.TXT", "estado/ZKQERR.TXT", "estado/ZKQPAR.TXT",
    "temporal/ZKQ/", "trabajo/Inprimaketak/PRESENTACION.PDF",
};

// The base supplies the data and the presentation run, and WithParamInterface adds the planted
// case as the parameter. The forms differ only in their data, their road and their table of names.
class EnlacesPresentacion : public idavuelta::EntornoIdaVuelta, public ::testing::WithParamInterface<Caso> {
protected:
    // Plants the links of the current case, runs one presentation and hands its outcome to the
    // checker with the road's table. Callers load their data first, so the links are met by the
    // presentation and not by the preparation.
    void recorrer(const char* p_via, const QStringList& p_nombres)
    {
        const QString trabajo = platform::defaultWorkFolder();
        // The PDF goes where the program proposes it: the work folder's
        // print folder.
        opciones.strPDF = trabajo + QStringLiteral("/Inprimaketak/PRESENTACION.PDF");
        // The print folder has to exist before planting, because one of the names lies inside it.
        QDir().mkpath(trabajo + QStringLiteral("/Inprimaketak"));
        enlaces::Plantador plantador(enlaces::carpetasActuales(trabajo));
        plantador.plantar(GetParam());
        // A failed ASSERT inside plantar leaves only that function. Without this check the road
        // would run with its links half planted.
        if (HasFatalFailure()) return;
        const idavuelta::Resultado r = presentar(idavuelta::via(p_via));
        // With this variable set in the environment, the error file is printed after the run. It
        // doesn't change the checks.
        if (qEnvironmentVariableIsSet("ZKQ_DEPURAR"))
            std::cout << testsupport::readBytes(platform::stateFolder() + "/ZKQERR.TXT").toStdString() << std::endl;
        plantador.comprobar(r.booCorrecto, r.cajas, p_nombres);
    }
};

// These classes add nothing, but googletest ties parameters to the fixture class, so each form
// needs its own to be run with its own table of cases.
class Enlaces180 : public EnlacesPresentacion {};
class Enlaces115 : public EnlacesPresentacion {};
class Enlaces10I : public EnlacesPresentacion {};

TEST_P(Enlaces180, PresentacionPDF)
{
    datos180();
    recorrer("180_pdf", k180);
}
TEST_P(Enlaces115, PresentacionImpresa)
{
    datos115();
    recorrer("115_impresion", k115);
}
TEST_P(Enlaces10I, Lote)
{
    datos10I();
    recorrer("10I_lote", k10I);
}

// ---- The viewer, on the Internet file a presentation left, printed to a file ----

const QStringList kVisor = {
    "estado/VISOR.INI",
    "estado/VISOR/",
    "estado/VISOR/12345678Z_20160405120000.txt",
};

class EnlacesVisor : public EnlacesPresentacion {};

// A presentation without links leaves the Internet file first. The links are planted afterwards,
// so that only the viewer meets them.
TEST_P(EnlacesVisor, ImpresionAFichero)
{
    datos180();
    const idavuelta::Resultado r = presentar(idavuelta::via("180_internet"));
    ASSERT_TRUE(r.booCorrecto) << r.strTextoCajas().toStdString();
    // The path is handed to the file chooser below, so the test can't go on without it.
    ASSERT_FALSE(r.strInternet.isEmpty());
    // A fixed clock: the printed file's name holds the time.
    platform::setClock([] { return QDateTime(QDate(2016, 4, 5), QTime(12, 0, 0)); });
    viewer::clsVisor visor;
    visor.strIdioma = QStringLiteral("C");
    visor.strBDL = platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
    visor.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
    visor.strMascaraFicDisquete = QStringLiteral("*.*");
    visor.strMascaraFicInternet = QStringLiteral("*.180");
    visor.strFicheroConfiguracion = platform::joinPath(platform::stateFolder(), QStringLiteral("VISOR.INI"));
    visor.booImprimiraFic = true;
    ui->clear();
    enlaces::Plantador plantador(enlaces::carpetasActuales(platform::defaultWorkFolder()));
    plantador.plantar(GetParam());
    bool ok = false;
    // A condition and not an early return: the clock is shared by the whole process, and leaving
    // here would pass the fixed time on to later tests.
    if (!HasFatalFailure()) {
        ok = visor.booInicializar();
        viewer::F_PANTALLA_VISOR ventana(visor);
        // The answer is queued before the command, because the chooser takes it while Cmd_Click(4)
        // is running.
        ui->queueFile(r.strInternet);
        ventana.Cmd_Click(4);  // the search command, through the chooser
        ventana.Cmd_Click(7);  // print
        // Success also needs the name of a printed file, since the print command returns no result
        // that is looked at here.
        ok = ok && !ventana.strUltimoFicheroImpresion().isEmpty();
    }
    // The real clock comes back before the checks, so it is restored whatever they find.
    platform::setClock(nullptr);
    plantador.comprobar(ok, ui->boxTexts(), kVisor);
}

// Each table is expanded into its cases, and every case runs as a test of its own under the name
// nombreCaso gives it.
INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesVisor, ::testing::ValuesIn(enlaces::casos(kVisor)), enlaces::nombreCaso);
INSTANTIATE_TEST_SUITE_P(Caminos, Enlaces180, ::testing::ValuesIn(enlaces::casos(k180)), enlaces::nombreCaso);
INSTANTIATE_TEST_SUITE_P(Caminos, Enlaces115, ::testing::ValuesIn(enlaces::casos(k115)), enlaces::nombreCaso);
INSTANTIATE_TEST_SUITE_P(Caminos, Enlaces10I, ::testing::ValuesIn(enlaces::casos(k10I)), enlaces::nombreCaso);

// ---- Backup and restore, through the menu's entries ----

const QStringList kCopia = {
    "trabajo/Copia.ZKQ",
};
// Besides the database, a restore writes its INI file, a temporary folder and a folder with the
// copy of the database it replaces.
const QStringList kRestauracion = {
    "estado/estado.INI", "trabajo/TRV180W15.MDB", "trabajo/_TmpCs/", "trabajo/_bak/", "trabajo/_bak/TRV180W151.BAK",
};

// Acts on the window of that type once it is shown: at a turn of the event
// loop while it is up. A turn that comes before it (the busy wait's, after
// the chooser) looks again at the next one.
template <typename Ventana, typename F>
void alMostrarse(F accion)
{
    // Has to be called before the code that opens the window, because that call does not return
    // until the window closes. The timer then fires inside the window's own event loop. The action
    // runs once, on the first visible window of the type; until then each turn sets the next.
    QTimer::singleShot(0, [accion] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Ventana*>(w); v && v->isVisible()) {
                accion(*v);
                return;
            }
        alMostrarse<Ventana>(accion);
    });
}

// Fixture for the backup and restore roads: a work folder with one person and one declarant, and
// the real dialogs driven by timers. The folder is declared first, so it is destroyed last, after
// the context and the user interface.
class EnlacesCopia : public ::testing::TestWithParam<Caso> {
protected:
    void SetUp() override
    {
        bd = trabajo() + QStringLiteral("/TRV180W15.MDB");
        ASSERT_TRUE(QFile::copy(prog.file("TRV180W15VB.MDB"), bd));
        // QFile::copy carries over the permissions of its source, so write permission is given
        // here before the rows are inserted.
        QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        platform::sql::Database d;
        ASSERT_TRUE(d.open(bd));
        ASSERT_TRUE(d.execScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');"
                                 "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('12345678Z', 2015);"));
    }
    QString trabajo() const { return prog.trabajo(); }
    bool copiar()
    {
        shell::PeticionCopia copia;
        copia.strIdioma = "C";
        copia.strClave = "COP_180_2015";
        copia.strModelo = "180";
        copia.intEjercicio = 2015;
        copia.strCarpetaTrabajo = copia.strCarpetaSeleccionArchivos = trabajo();
        copia.colFicheros << "TRV180W15.MDB";
        // Set up before the road starts, since hacerCopia stays inside the dialog until its button
        // is pressed. The name typed ends in .dat, yet the table expects Copia.ZKQ: the road puts
        // its own extension.
        alMostrarse<backup::F_GUARDAR>([](backup::F_GUARDAR& f) {
            f.txtArchivo()->setText("Copia.dat");
            f.cmd(0)->click();
        });
        QString ruta;
        // Starts as true, so the backup counts as made only if the road itself clears it.
        bool cancelado = true;
        return shell::enlacesPorDefecto().hacerCopia(ctx, copia, ruta, cancelado) && !cancelado;
    }
    // Drives the restore the way the menu does: the tables to convert, the chooser, a question
    // answered with yes and the closing report. The converter is a local object passed by address,
    // so it has to live until recuperarCopia returns.
    bool restaurar()
    {
        backup::ClsConversionBD conv;
        {
            platform::sql::Database p;
            if (!p.open(prog.file("TRV180W15VB.MDB"), platform::sql::OpenMode::ReadOnly)) return false;
            // The list of tables comes from the template and not from the test, so a table added
            // there is included too. CONSULTAS is left out, and the T_ and LISTA_PERIODOS tables
            // are registered with the other flag value.
            for (const QString& t : p.tables())
                if (t != "CONSULTAS") conv.booAgregarTabla(t, !t.startsWith("T_") && !t.contains("LISTA_PERIODOS"));
        }
        shell::PeticionRestaurar r;
        r.strIdioma = "C";
        r.strClave = "COP_180_2015";
        r.strCarpetaTrabajo = r.strCarpetaSeleccionArchivos = trabajo();
        r.colConsultas << "RESUMEN_DECLARANTES" << "RESUMEN_PRESENTADOR";
        r.objConversorBD = &conv;
        r.colFicheros << "TRV180W15.MDB";
        r.strBDPlantilla = prog.file("TRV180W15VB.MDB");
        r.strBDLectura = prog.file("TRV180R15.MDB");
        r.strFIni = prog.estado() + QStringLiteral("/estado.INI");
        alMostrarse<backup::F_ELEGIR>([](backup::F_ELEGIR& f) {
            // Selecting a row in code does not emit itemClicked, so the signal is sent by hand for
            // the window to take the file as chosen.
            f.Archivo()->setCurrentRow(0);
            emit f.Archivo()->itemClicked(f.Archivo()->item(0));
            f.cmd(0)->click();
            // The wait for the report starts from inside the chooser's action, after its button,
            // because the report opens once the chooser has closed.
            alMostrarse<backup::F_INFORME_CS>([](backup::F_INFORME_CS& i) { i.Cmd(0)->click(); });
        });
        // Queued beforehand, because the question comes up while recuperarCopia is running.
        ui->queueAnswer(platform::MsgResult::Yes);
        bool cancelado = false;
        return shell::enlacesPorDefecto().recuperarCopia(ctx, r, cancelado) && !cancelado;
    }
    // The data restored are the backup's, whatever the links.
    QString nombreRestaurado() const
    {
        platform::sql::Database d;
        return d.open(bd, platform::sql::OpenMode::ReadOnly) ? d.scalar("SELECT NOMBRE FROM PERSONAS").toString()
                                                             : QString();
    }

    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
    shell::Contexto ctx;
    QString bd;
};

// A class of its own, because the restore is run with the cases of a different table.
class EnlacesRestauracion : public EnlacesCopia {};

TEST_P(EnlacesCopia, Copia)
{
    enlaces::Plantador plantador(enlaces::carpetasActuales(trabajo()));
    plantador.plantar(GetParam());
    if (HasFatalFailure()) return;
    const bool ok = copiar();
    plantador.comprobar(ok, ui->boxTexts(), kCopia);
}

TEST_P(EnlacesRestauracion, Restauracion)
{
    // The backup is made before any link is planted, so the links are met by the restore alone.
    ASSERT_TRUE(copiar()) << ui->boxTexts().join(" | ").toStdString();
    {
        platform::sql::Database d;
        ASSERT_TRUE(d.open(bd));
        // With both tables emptied, a name found after the restore can only have come from the
        // backup.
        d.execScript("DELETE FROM DECLARANTE; DELETE FROM PERSONAS;");
    }
    // Drops the boxes left by the backup, so that comprobar gets only those of the restore.
    ui->clear();
    enlaces::Plantador plantador(enlaces::carpetasActuales(trabajo()));
    plantador.plantar(GetParam());
    if (HasFatalFailure()) return;
    const bool ok = restaurar();
    plantador.comprobar(ok, ui->boxTexts(), kRestauracion);
    // The data are looked at only after a restore that succeeded. One that stopped at a link is
    // judged by comprobar alone.
    if (ok) {
        EXPECT_EQ(nombreRestaurado(), "ZELVORA SL");
    }
}

INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesCopia, ::testing::ValuesIn(enlaces::casos(kCopia)), enlaces::nombreCaso);
INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesRestauracion, ::testing::ValuesIn(enlaces::casos(kRestauracion)),
                         enlaces::nombreCaso);

// ---- The start road: installation, automatic backup, users folder and
// slot, both databases of the work folder and the network's access file ----

const QStringList kArranque = {
    "estado/TRV180_2015.INI", "trabajo/TRV180N15.MDB",   "trabajo/TRV180N15.MDB.acceso",
    "trabajo/TRV180W15.MDB",  "trabajo/TRV180_2015.AKV", "trabajo/_Usuarios/",
    "trabajo/_Usuarios/Usuario_0001.TXT",
};

// Runs the program's whole start and end in one process. Each run has its own context, while the
// folders and the recorded boxes belong to the fixture and last from one run to the next.
class EnlacesArranque : public ::testing::TestWithParam<Caso> {
protected:
    // One run of the program, from its start to its end.
    static bool arrancar()
    {
        shell::Contexto ctx;
        // The installation dialogs are replaced by refusals, so the start takes its default folder
        // and doesn't wait for anyone to answer.
        ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
        ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
        const bool ok = shell::TRV180_MAIN::Main(ctx);
        // The managers are released and the main window destroyed whether or not Main succeeded,
        // so a second start doesn't find anything of the first still open.
        shell::TRV180_MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
        return ok;
    }
    void recorrer()
    {
        enlaces::Plantador plantador(enlaces::carpetasActuales(prog.trabajo()));
        plantador.plantar(GetParam());
        if (HasFatalFailure()) return;
        const bool ok = arrancar();
        plantador.comprobar(ok, ui->boxTexts(), kArranque);
    }

    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
};

// Links planted before the first start, which installs the work folder.
TEST_P(EnlacesArranque, PrimerArranque) { recorrer(); }

// Links planted in a work folder in use, between two starts.
TEST_P(EnlacesArranque, SegundoArranque)
{
    // A start without links installs the folder first, so the second one finds its databases and
    // users folder in place and meets the links in files that already exist.
    ASSERT_TRUE(arrancar()) << ui->boxTexts().join(" | ").toStdString();
    ui->clear();
    recorrer();
}

INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesArranque, ::testing::ValuesIn(enlaces::casos(kArranque)), enlaces::nombreCaso);

// ---- Letters: the attached-documents module started from the menu ----

// The module writes only into the work folder's database, which it opens
// without following a link: no file name to plant.
const QStringList kEscritos = {};

class EnlacesEscritos : public ::testing::TestWithParam<Caso> {};

// With no names to plant, what is left is the case that plants nothing: the three letters must run
// without a box, and the checker must find the empty table complete.
TEST_P(EnlacesEscritos, Escritos)
{
    CarpetaPrograma prog;
    const QDir build(CarpetaPrograma::carpetaBuild());
    // QFile::copy does not create folders, so this path, which includes _AN, has to exist before
    // the module's files are copied into it.
    QDir(prog.path()).mkpath(QStringLiteral("_AN/_WMF"));
    for (const char* n : {"_AN/ANKW15", "_AN/ANR15.MDB", "_AN/ANW15.MDB"})
        ASSERT_TRUE(QFile::copy(build.filePath(QString::fromLatin1(n)), prog.file(QString::fromLatin1(n)))) << n;
    ASSERT_TRUE(QFile::copy(prog.file("TRV180W15VB.MDB"), prog.datos("TRV180W15.MDB")));
    // The copy keeps the template's permissions, and the module has to write into this database.
    QFile::setPermissions(prog.datos("TRV180W15.MDB"), QFile::ReadOwner | QFile::WriteOwner);
    shell::Contexto ctx;
    // The program's start is not run here, so the context is given by hand the one folder this
    // road needs.
    ctx.strCarpetaTrabajo = prog.trabajo();
    platform::ScopedRecordingUi ui;
    enlaces::Plantador plantador(enlaces::carpetasActuales(prog.trabajo()));
    plantador.plantar(GetParam());
    if (HasFatalFailure()) return;
    // The three letters follow one another on the same context and database. No result is
    // collected from the calls, so a failure shows as a box, which the next line takes as the road
    // having failed.
    for (const char* doc : {"REQUERIMIENTO", "RECTIFICACION", "RECURSO"}) shell::enlacesMenu().escrito(ctx, doc, "C");
    plantador.comprobar(ui->boxes().isEmpty(), ui->boxTexts(), kEscritos);
}

INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesEscritos, ::testing::ValuesIn(enlaces::casos(kEscritos)), enlaces::nombreCaso);

} // namespace
