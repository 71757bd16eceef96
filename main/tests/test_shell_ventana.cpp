// The main window on a started program: its menus in both languages, the
// start notice and update offer once, the close refusals, and the closing
// steps of the whole-database commands (user database reopened, shared
// access back) on every road.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"
#include "shell/clsGestorRed.h"

#include "declarants/VentanaHija.h"
#include "recipients/F_PERCEPTOR_LISTA.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/Esperas.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using shell::Contexto;
using shell::Mdi;
namespace MAIN = shell::TRV180_MAIN;

namespace {

// Each test gets a program started for real through Main, not a bare window. Members are built in
// the order declared and destroyed in reverse, so ctx, which owns the window, goes first, while
// the program folder, the box recorder and the test links still exist. Keep ctx below them. mdi is
// only a borrowed pointer into ctx.objMdi.
class Ventana : public ::testing::Test {
protected:
    // If Main fails, the boxes it showed are printed as the reason and the test body does not run.
    // Boxes from a successful start are cleared, so each test counts only its own.
    void SetUp() override
    {
        // Both installation questions are answered with false here, so the start never waits for a
        // person.
        ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
        ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
        ASSERT_TRUE(MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
        ASSERT_TRUE(ctx.objMdi);
        mdi = ctx.objMdi.get();
        ui->clear();
    }
    // Runs after a failed SetUp too, and before the members are destroyed, so the notice closes
    // while ctx is still alive. topLevelWidgets() returns a list of its own, so closing windows
    // inside the loop does not disturb the iteration.
    void TearDown() override
    {
        // Close whatever modal notice the activation opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<shell::F_ESCUDO*>(w)) w->close();
    }
    // The action is dereferenced unchecked, so the name and index must exist in the window.
    QString caption(const char* nombre, int indice = -1) { return mdi->accion(nombre, indice)->text(); }
    // The null tests come first because closing the window releases objBDEscritura, and the backup
    // test expects the database to be closed for part of the command.
    bool usuarioAbierto() { return ctx.objBDEscritura && ctx.objBDEscritura->Dtb() && ctx.objBDEscritura->Dtb()->isOpen(); }
    // Another copy on the same work folder; connected shared when it can.
    bool otraCopiaConecta()
    {
        // The second manager is local, so it is gone when the function returns. Callers count on
        // that: the backup, restore and presentation loops ask for exclusive access again right
        // after a successful probe.
        shell::clsGestorRed otra;
        QString usuarios = ctx.strCarpetaTrabajo + QStringLiteral("/_Usuarios");
        if (!otra.booInicializar(usuarios)) return false;
        // Both managers must point at the same network database; otherwise they would not compete
        // for access and the probe would prove nothing.
        otra.strBD_RED = ctx.objGestorRed->strBD_RED;
        return otra.booConectarAccesoCompartido();
    }

    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
    shell::EnlacesDePrueba enlaces;
    Contexto ctx;
    Mdi* mdi = nullptr;
};

} // namespace

// Needs no started program: the setter is tried on a window over a fresh Contexto.
TEST(VentanaIdioma, LanguageValueIsNormalised)
{
    Contexto ctx;
    Mdi mdi(ctx);
    // Given value and expected result. Blanks are trimmed and case is ignored, so " e " gives "E".
    // Everything else falls back to "C", and the value is compared whole: "EU" gives "C" although
    // it begins with E.
    const std::pair<const char*, const char*> casos[] = {{" e ", "E"}, {"E", "E"}, {"X", "C"}, {"", "C"}, {"EU", "C"}};
    for (const auto& [dado, espera] : casos) {
        mdi.setStrIdioma(dado);
        EXPECT_EQ(mdi.strIdioma(), espera) << dado;
    }
}

TEST_F(Ventana, MenusInBothLanguages)
{
    // The tail from the last " (" on is not translated. It is read from the window before the
    // switch, so the comparisons fix only the part that changes with the language.
    const QString sufijo = mdi->windowTitle().mid(mdi->windowTitle().lastIndexOf(" ("));
    EXPECT_EQ(mdi->windowTitle(), "Retenciones - Modelos 180 y 115 - Ejercicio 2015" + sufijo);
    EXPECT_EQ(caption("MnuDec", 1), "&Abrir");
    EXPECT_EQ(mdi->menu("mnuUtil")->title(), "Utilidades");
    EXPECT_TRUE(mdi->accion("mnuIdCas")->isChecked());
    // Entries whose screens are not in this build are disabled; the
    // window's own are not.
    EXPECT_TRUE(mdi->accion("MnuHacerCopia")->isEnabled());
    // Compared with the link itself instead of a fixed value, so the check holds whether or not
    // the viewer is linked in.
    EXPECT_EQ(mdi->accion("MnuVisor")->isEnabled(), bool(shell::enlacesMenu().visor));
    EXPECT_TRUE(mdi->accion("mnuAyCons")->isEnabled());

    // Fired through the action, which also proves that the menu entry is connected to its handler;
    // further down the handler is called directly.
    mdi->accion("mnuIdEus")->trigger();
    EXPECT_EQ(mdi->strIdioma(), "E");
    EXPECT_EQ(mdi->windowTitle(), "Atxikipenak - 180 eta 115 ereduak - 2015 ekitaldia" + sufijo);
    EXPECT_EQ(caption("MnuDec", 1), "&Ireki");
    EXPECT_EQ(mdi->menu("mnuAyuda")->title(), "Laguntza");
    EXPECT_TRUE(mdi->accion("mnuIdEus")->isChecked());
    EXPECT_FALSE(mdi->accion("mnuIdCas")->isChecked());
    EXPECT_EQ(prog.leerIni("Opciones", "Idioma"), "E");

    // The language in use again: no caption changes, the INI is still written.
    prog.escribirIni("Opciones", "Idioma", "X");
    mdi->mnuIdEus_Click();
    EXPECT_EQ(mdi->windowTitle(), "Atxikipenak - 180 eta 115 ereduak - 2015 ekitaldia" + sufijo);
    EXPECT_EQ(prog.leerIni("Opciones", "Idioma"), "E");
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST_F(Ventana, NoticeAndUpdateOfferOnlyOnFirstActivation)
{
    // The offer is set by hand before the first activation. The "No" is queued in advance because
    // the question is asked while the test is waiting on the event loop.
    mdi->booNuevaActualizacion = true;
    mdi->strMensajeActualizacion = "¿Desea instalar la nueva versión?";
    ui->queueAnswer(platform::MsgResult::No);
    // Making the window active is what sets off the notice; showing it during the start was not
    // enough.
    QApplication::setActiveWindow(mdi);
    shell::F_ESCUDO* aviso = nullptr;
    // The notice comes up from the event loop, not inside the call above, so the top-level windows
    // are searched again on each poll until one is visible or the time limit passes.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<shell::F_ESCUDO*>(w); a && a->isVisible()) aviso = a;
            return aviso != nullptr;
        },
        testsupport::kPlazoMs));
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->lblTitulo(1)->text(), "I.R.P.F - Retenciones Modelos 180-115");
    EXPECT_EQ(aviso->lblTitulo(0)->text(), "P.F.E.Z - Atxikipenak. Ereduak: 180-115");
    EXPECT_EQ(aviso->lblMsg(2)->text(), "Este programa ha sido elaborado con la finalidad de facilitarle la confección "
                                        "de su declaración del I.R.P.F. - Retenciones modelos 180 y 115");
    EXPECT_TRUE(aviso->lblMsg(3)->text().startsWith("Conviene señalar"));
    // Every control shows whole inside the notice.
    for (QWidget* c : aviso->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(aviso->rect().contains(c->geometry())) << c->objectName().toStdString();
    // The order matters: the offer must not appear while the notice is still open, only once
    // Return has closed it.
    EXPECT_TRUE(ui->boxTexts().isEmpty());
    QTest::keyClick(aviso, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui->boxTexts().isEmpty(); }, testsupport::kPlazoMs));
    EXPECT_EQ(ui->boxTexts(), QStringList{"¿Desea instalar la nueva versión?"});

    // Later activations show nothing.
    ui->clear();
    // Activation has to be lost first. Setting the window that is already active is no change for
    // Qt and would send no event, so the check would prove nothing.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(mdi);
    // Pending events are run before looking, or a notice still waiting in the queue would be
    // missed.
    testsupport::vaciarEventos();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<shell::F_ESCUDO*>(w) && w->isVisible());
    EXPECT_TRUE(ui->boxTexts().isEmpty());
}

// Without texts from a caller the notice shows its own placeholders: "XXX" in the titles and "..."
// in the message.
TEST(Escudo, DefaultsWhenNothingIsSet)
{
    shell::F_ESCUDO aviso;
    aviso.show();
    EXPECT_EQ(aviso.lblTitulo(1)->text(), "Descripción Modelo - XXX");
    EXPECT_EQ(aviso.lblTitulo(0)->text(), "Ereduaren Deskripzioa - XXX");
    EXPECT_EQ(aviso.lblMsg(0)->text(), "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.");
}

TEST_F(Ventana, CloseRefusedWhileWorkIsOpen)
{
    // A child screen open.
    auto* hija = new QWidget;
    // One open child is enough to refuse the close. The screen manager still being there shows
    // that the refusal comes before anything is released.
    mdi->MostrarHija(hija);
    EXPECT_FALSE(mdi->close());
    EXPECT_TRUE(ctx.objGestorPantallas);
    // "Salir" says why nothing happens, in the program's language.
    mdi->MnuDec_Click(3);
    EXPECT_TRUE(mdi->isVisible());
    mdi->mnuIdEus_Click();
    mdi->MnuDec_Click(3);
    // Three boxes for three attempts: the plain close() above, "Salir" in Spanish, and "Salir"
    // again after the switch to Basque.
    EXPECT_EQ(ui->boxTexts(), (QStringList{"Cierre las ventanas abiertas antes de salir del programa.",
                                           "Cierre las ventanas abiertas antes de salir del programa.",
                                           "Programatik irten aurretik, itxi irekita dauden leihoak."}));
    mdi->mnuIdCas_Click();
    ui->clear();
    // The children must be gone, with their events run, so that the refusals below can come only
    // from the window being busy.
    mdi->areaMdi()->closeAllSubWindows();
    testsupport::vaciarEventos();

    // A side window being waited for (the query screen) refuses the close too.
    enlaces->consultas = [&](Contexto&, const QString&, const QString&, const QString&) {
        EXPECT_TRUE(mdi->booOcupado());
        EXPECT_FALSE(mdi->isEnabled());
        EXPECT_FALSE(mdi->close());
    };
    // The query command opens its screen only when a declarant is stored, so without these rows
    // the link would not be called.
    ASSERT_TRUE(ctx.objBDEscritura->Dtb()->exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'ZELVORA SL')"));
    ASSERT_TRUE(ctx.objBDEscritura->Dtb()->exec("INSERT INTO DECLARANTE (NIF) VALUES ('00000001R')"));
    mdi->mnuConsultas_Click();
    EXPECT_FALSE(mdi->booOcupado());
    EXPECT_TRUE(mdi->isEnabled());
    EXPECT_TRUE(ctx.objGestorPantallas);

    // So does a presentation, whose selection screen and print module may
    // run for minutes: the managers under it stay.
    bool presentada = false;
    enlaces->presentacion = [&](Contexto&, const shell::PeticionPresentacion&) {
        presentada = true;
        EXPECT_TRUE(mdi->booOcupado());
        EXPECT_FALSE(mdi->close());
        EXPECT_TRUE(ctx.objGestorPantallas);
    };
    mdi->mnuImpresion180_Click();
    EXPECT_TRUE(presentada);
    EXPECT_FALSE(mdi->booOcupado());
    EXPECT_TRUE(mdi->isVisible());

    // Otherwise the managers go with the window.
    EXPECT_TRUE(mdi->close());
    EXPECT_FALSE(ctx.objGestorPantallas);
    EXPECT_FALSE(ctx.objBDEscritura);
}

// The fresh database has no declarant. The flag shows that the command stops before its link, and
// that the user gets exactly one warning.
TEST_F(Ventana, QueryNeedsADeclarant)
{
    bool abierta = false;
    enlaces->consultas = [&](Contexto&, const QString&, const QString&, const QString&) { abierta = true; };
    mdi->mnuConsultas_Click();
    EXPECT_FALSE(abierta);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No hay ningún declarante grabado que consultar.");
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Exclamation);
}

TEST_F(Ventana, BackupClosingStepsOnEveryRoad)
{
    // One way the backup can end. ok is what the link returns, cancelado what it reports through
    // its output argument, and lanza makes it throw. cajas is compared only for "written" and
    // "cancelled"; the empty lists of the other two do not mean that no box appears.
    struct Caso {
        const char* que;
        bool ok, cancelado, lanza;
        QStringList cajas;
    };
    const QString ruta = "/copias/TRV180_2015.BAK";
    const Caso casos[] = {
        {"written", true, false, false,
         {"Se ha realizado la copia de seguridad en " + ruta}},
        {"cancelled", true, true, false, {}},
        {"failed", false, false, false, {}},
        {"thrown", true, false, true, {}},
    };
    for (const Caso& c : casos) {
        ui->clear();
        bool cerrada = true;
        enlaces->hacerCopia = [&](Contexto& cx, const shell::PeticionCopia& p, QString& r, bool& cancelado) {
            EXPECT_EQ(p.strClave, "COP_180_2015");
            EXPECT_EQ(p.colFicheros, QStringList{"TRV180W15.MDB"});
            // Noted from inside the link, since the user database is closed only for the length of
            // the copy. A missing Dtb counts as closed as well.
            cerrada = !(cx.objBDEscritura->Dtb() && cx.objBDEscritura->Dtb()->isOpen());
            // Exclusive: nobody else gets in meanwhile.
            EXPECT_FALSE(otraCopiaConecta());
            // Thrown after the access checks but before the path is handed back, so this road ends
            // with no result at all.
            if (c.lanza) throw std::runtime_error("disco lleno");
            r = ruta;
            cancelado = c.cancelado;
            return c.ok;
        };
        const bool hecha = mdi->MnuHacerCopia_Click();
        // Success needs all three: "cancelled" returns true from the link but sets cancelado, so
        // true && !true gives false, and the command must report that no copy was made.
        EXPECT_EQ(hecha, c.ok && !c.cancelado && !c.lanza) << c.que;
        EXPECT_TRUE(cerrada) << c.que;
        // Checked on every road, the exception included: the database is open again and another
        // copy can connect. The next case also starts from this state.
        EXPECT_TRUE(usuarioAbierto()) << c.que;
        EXPECT_TRUE(otraCopiaConecta()) << c.que;
        // Only the end of the failure text is fixed, a blank and the path, so its wording may
        // change. For an exception only the box title is checked.
        if (QString(c.que) == "failed") {
            ASSERT_EQ(ui->boxTexts().size(), 1);
            EXPECT_TRUE(ui->boxTexts()[0].endsWith(" " + ruta));
        } else if (QString(c.que) == "thrown") {
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes()[0].title, "Hacer Copia");
        } else {
            EXPECT_EQ(ui->boxTexts(), c.cajas) << c.que;
        }
    }
}

TEST_F(Ventana, ExclusiveAccessRefusedChangesNothing)
{
    // Unlike the probe in otraCopiaConecta, this manager lives until the test ends and holds
    // shared access throughout, so each request for exclusive access below must fail.
    shell::clsGestorRed otra;
    QString usuarios = ctx.strCarpetaTrabajo + QStringLiteral("/_Usuarios");
    ASSERT_TRUE(otra.booInicializar(usuarios));
    otra.strBD_RED = ctx.objGestorRed->strBD_RED;
    ASSERT_TRUE(otra.booConectarAccesoCompartido());

    // One counter for all three links. The four commands must leave it at zero, because access is
    // asked for before any work is handed over.
    int llamadas = 0;
    enlaces->hacerCopia = [&](Contexto&, const shell::PeticionCopia&, QString&, bool&) { return ++llamadas, true; };
    enlaces->recuperarCopia = [&](Contexto&, const shell::PeticionRestaurar&, bool&) { return ++llamadas, true; };
    enlaces->presentacion = [&](Contexto&, const shell::PeticionPresentacion&) { ++llamadas; };
    mdi->MnuHacerCopia_Click();
    mdi->MnuRecuperarCopia_Click();
    mdi->mnuImpresion180_Click();
    mdi->mnuImpresion115_Click();
    EXPECT_EQ(llamadas, 0);
    const QString seis =
        "No se puede acceder en exclusiva a la base de datos: otro usuario está trabajando con el programa. "
        "Inténtelo más tarde.";
    // The same message four times, once for each refused command, and none besides.
    EXPECT_EQ(ui->boxTexts(), QStringList(4, seis));
    EXPECT_TRUE(usuarioAbierto());
    EXPECT_TRUE(ctx.objGestorRed->booConectado());
}

TEST_F(Ventana, RestoreReopensAndReportsOnce)
{
    // A restore that works and one that fails must both end with exactly one box, the window
    // enabled, the database open and shared access given back.
    for (bool ok : {true, false}) {
        ui->clear();
        enlaces->recuperarCopia = [&](Contexto& cx, const shell::PeticionRestaurar& p, bool&) {
            EXPECT_EQ(p.colConsultas, (QStringList{"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"}));
            // The request carries a plain pointer to the converter that the context owns, not a
            // converter of its own.
            EXPECT_EQ(p.objConversorBD, cx.objConversionBD.get());
            EXPECT_FALSE(mdi->isEnabled());
            return ok;
        };
        mdi->MnuRecuperarCopia_Click();
        EXPECT_EQ(ui->boxTexts().size(), 1) << ok;
        EXPECT_TRUE(mdi->isEnabled());
        EXPECT_TRUE(usuarioAbierto());
        EXPECT_TRUE(otraCopiaConecta());
    }
}

TEST_F(Ventana, UpdateAskingForABackupClosesOnlyAfterOne)
{
    // The failed backup has to come first: the successful one closes the window and releases the
    // managers, leaving nothing for a second round.
    for (bool copiaOk : {false, true}) {
        // The update check asks for both things at once: end the program, and make a backup before
        // that. With copiaOk false the window stays visible with its managers; with true it
        // closes.
        enlaces->buscarActualizaciones = [](Contexto&, const QString&, bool& terminar, bool& copia) {
            terminar = copia = true;
        };
        enlaces->hacerCopia = [&](Contexto&, const shell::PeticionCopia&, QString& r, bool&) {
            r = "/copias/x";
            return copiaOk;
        };
        mdi->mnuBuscarAct_Click();
        EXPECT_EQ(mdi->isVisible(), !copiaOk) << copiaOk;
        EXPECT_EQ(bool(ctx.objGestorPantallas), !copiaOk) << copiaOk;
    }
}

TEST_F(Ventana, PresenterCommandLocksItsNif)
{
    ASSERT_TRUE(ctx.objBDEscritura->Dtb()->exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'ZELVORA SL')"));
    ASSERT_TRUE(ctx.objBDEscritura->Dtb()->exec(
        "INSERT INTO PRESENTADOR (NIF_PRES, COD_PRESENTADOR) VALUES ('00000001R', 'PRESENTADOR')"));
    // A second copy with shared access, alive for the whole test, so that its lock attempts meet
    // those of the program.
    shell::clsGestorRed otra;
    QString usuarios = ctx.strCarpetaTrabajo + QStringLiteral("/_Usuarios");
    ASSERT_TRUE(otra.booInicializar(usuarios));
    otra.strBD_RED = ctx.objGestorRed->strBD_RED;
    ASSERT_TRUE(otra.booConectarAccesoCompartido());

    QString visto;
    // The NIF is read from the collection handed to the screen, which shows that the stored
    // presenter was loaded before the link was called.
    enlaces->presentador = [&](Contexto& cx, QWidget*, const common::ColeccionPtr& r, const QString&) {
        cx.objGestorObjetos->RecuperarValor("PRESENTADOR", "NIF", visto, *r);
        // Held by this copy while the screen is open.
        EXPECT_FALSE(otra.booBloquear("PRESENTADOR", "00000001R"));
    };
    mdi->MnuPresentador_Click();
    EXPECT_EQ(visto, "00000001R");
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    // Released afterwards; held by the other copy, the screen stays shut.
    ASSERT_TRUE(otra.booBloquear("PRESENTADOR", "00000001R"));
    // Cleared so that the value left by the first call cannot pass for a second opening.
    visto.clear();
    mdi->MnuPresentador_Click();
    EXPECT_TRUE(visto.isEmpty());
    EXPECT_EQ(ui->boxTexts().size(), 1);
}

TEST(Atencion, CaptionsLinksAndMail)
{
    platform::ScopedRecordingUi ui;
    for (const char* idioma : {"C", "E"}) {
        shell::F_ATTCON p;
        p.strIdioma = idioma;
        p.show();
        const bool eus = QString(idioma) == "E";
        EXPECT_EQ(p.windowTitle(), eus ? "Kontsulten argibideak" : "Atención a consultas");
        EXPECT_EQ(p.Lbl(14)->text(), eus ? "Web estekak:" : "Enlaces Web:");
        // The form is built anew for each language but the recorder is shared, so the targets of
        // the first round must go before the second is compared.
        ui->clear();
        p.Click("img", 0);
        p.Click("Lbl", 16);
        p.Click("LblDat", 7);
        p.Click("Lbl", 5);
        EXPECT_EQ(ui->openedTargets(),
                  (QStringList{"http://" + p.LblDat(17)->text(), "http://" + p.LblDat(16)->text(),
                               "mailto:soporte@example.invalid"}));
        // Reads as "contains zerga exactly when Basque". In Basque !eus is false, so the text must
        // contain it; in Spanish !eus is true, so it must not.
        EXPECT_NE(p.LblDat(16)->text().contains("zerga"), !eus);
    }
    const std::pair<const char*, const char*> correos[] = {
        {"a@b.c (recomendado)", "a@b.c"}, {"sin arroba  ", "sin arroba  "}, {"x@y.z", "x@y.z"}, {"   ", ""}};
    for (const auto& [caption, espera] : correos) EXPECT_EQ(shell::F_ATTCON::strDireccionCorreo(caption), espera);
    EXPECT_EQ(shell::F_ATTCON::strDireccionWeb("https://sede.example.invalid"), "https://sede.example.invalid");
    EXPECT_EQ(shell::F_ATTCON::strDireccionWeb("www.example.invalid"), "http://www.example.invalid");
}

TEST_F(Ventana, RecipientListOpensAsAChildWindow)
{
    ASSERT_TRUE(mdi->accion("MnuDec", 1));
    // The declarant is filled by the program's own link before the list receives it, while the
    // recipient collection goes in empty.
    auto declarante = std::make_shared<common::Coleccion>();
    ASSERT_TRUE(shell::enlacesMenu().nuevoDeclarante(ctx, *declarante));
    auto perceptor = std::make_shared<common::Coleccion>();
    mdi->ListaPerceptores(declarante, perceptor);
    ASSERT_EQ(mdi->areaMdi()->subWindowList().size(), 1);
    QWidget* lista = mdi->areaMdi()->subWindowList()[0]->widget();
    EXPECT_TRUE(qobject_cast<recipients::F_PERCEPTOR_LISTA*>(lista));
    EXPECT_TRUE(lista->isVisible());
    // Open work keeps the window.
    EXPECT_FALSE(mdi->close());
}

TEST_F(Ventana, PresentationRunsWithExclusiveAccessAndGivesItBack)
{
    ASSERT_TRUE(mdi->accion("mnuImpresion180")->isEnabled());
    QStringList titulos;
    for (const bool modelo115 : {false, true}) {
        bool vista = false;
        // Whatever screen the run shows is closed by its user.
        QTimer cierre;
        QObject::connect(&cierre, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != mdi && !qobject_cast<shell::F_ESCUDO*>(w)) {
                    vista = true;
                    titulos << w->windowTitle();
                    EXPECT_FALSE(otraCopiaConecta());
                    EXPECT_FALSE(mdi->isEnabled());
                    w->close();
                }
        });
        cierre.start(50);
        // Plain calls, not one through a member-function pointer: GCC 12's
        // sanitizer build checks such a call's object in a stack slot it
        // writes only for virtual members, and reports a null object.
        if (modelo115)
            mdi->mnuImpresion115_Click();
        else
            mdi->mnuImpresion180_Click();
        cierre.stop();
        EXPECT_TRUE(mdi->isEnabled());
        EXPECT_TRUE(otraCopiaConecta());
        // Without this a run that showed no screen would pass unseen; the boxes are printed
        // because they would give the reason.
        EXPECT_TRUE(vista) << ui->boxTexts().join(" | ").toStdString();
    }
    // Each selection window titled with its own form.
    EXPECT_EQ(titulos, (QStringList{"Modelo 180 - Impresión e Internet", "Modelo 115 - Impresión y TerraPago"}));
}

TEST_F(Ventana, DeclarantListNeedsAPresenterFirst)
{
    int pantallas = 0;
    enlaces->presentador = [&](Contexto&, QWidget*, const common::ColeccionPtr&, const QString&) { ++pantallas; };
    common::ColeccionPtr recibido;
    enlaces->listaDeclarantes = [&](Contexto&, const common::ColeccionPtr& dec, bool sel, const QString&) -> QWidget* {
        EXPECT_FALSE(sel);
        recibido = dec;
        // The screen has no parent here; the window that asked for it puts it into a child frame.
        return new QWidget;
    };
    mdi->MnuDec_Click(1);
    // Both things happen on the first try: the message, then the presenter screen, which brings
    // the count to 1. No list window is opened.
    EXPECT_EQ(ui->boxTexts(), QStringList{"Antes de continuar debe introducir los datos del presentador."});
    EXPECT_EQ(pantallas, 1);
    EXPECT_TRUE(mdi->areaMdi()->subWindowList().isEmpty());
    // Without a stored presenter its own command opens the screen, no lock taken.
    ui->clear();
    mdi->MnuPresentador_Click();
    EXPECT_EQ(pantallas, 2);
    EXPECT_TRUE(ui->boxTexts().isEmpty());

    ASSERT_TRUE(ctx.objBDEscritura->Dtb()->exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'ZELVORA SL')"));
    ASSERT_TRUE(ctx.objBDEscritura->Dtb()->exec(
        "INSERT INTO PRESENTADOR (NIF_PRES, COD_PRESENTADOR) VALUES ('00000001R', 'PRESENTADOR')"));
    // With a presenter stored the same command goes straight to the list, and the link receives a
    // collection that already has its "NIF" entry.
    mdi->MnuDec_Click(1);
    EXPECT_EQ(mdi->areaMdi()->subWindowList().size(), 1);
    ASSERT_TRUE(recibido);
    EXPECT_TRUE(recibido->contains("NIF"));
}

// Screens are laid out by hand and have no size hint: their child-window
// frame must still show the whole screen, on both roads into the window.
TEST_F(Ventana, ChildWindowFramesShowTheWholeScreen)
{
    auto* lista = new QWidget;
    lista->resize(500, 300);
    mdi->MostrarHija(lista);
    auto* ficha = new QWidget;
    ficha->resize(420, 260);
    // The second road, used by the declarant screens, takes the context instead of the window.
    declarants::MostrarHija(ctx, ficha);
    for (QWidget* w : {lista, ficha}) {
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(marco);
        EXPECT_FALSE(marco->isMaximized());
        // The size given to the screen must survive being framed: the frame grows around it and
        // does not cut into it.
        EXPECT_EQ(w->size(), w == lista ? QSize(500, 300) : QSize(420, 260));
        // Its window menu shows a blank icon, not the toolkit's logo.
        const QImage icono = marco->windowIcon().pixmap(16, 16).toImage();
        ASSERT_FALSE(icono.isNull());
        // Every pixel must have alpha 0. The null test above comes first because an empty image
        // would pass this loop without one pixel being looked at.
        bool transparente = true;
        for (int y = 0; y < icono.height(); ++y)
            for (int x = 0; x < icono.width(); ++x) transparente = transparente && qAlpha(icono.pixel(x, y)) == 0;
        EXPECT_TRUE(transparente);
    }
    // A screen with an icon of its own keeps it on its frame.
    auto* conIcono = new QWidget;
    QPixmap rojo(16, 16);
    rojo.fill(Qt::red);
    conIcono->setWindowIcon(QIcon(rojo));
    mdi->MostrarHija(conIcono);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(conIcono->parentWidget())->windowIcon().pixmap(16, 16).toImage().pixel(8, 8),
              QColor(Qt::red).rgb());
    // Closed before the maximised case, so that only the windows still needed remain in the area.
    conIcono->close();
    // A screen that asks to open maximised does.
    auto* grande = new QWidget;
    grande->resize(300, 200);
    grande->setWindowState(Qt::WindowMaximized);
    mdi->MostrarHija(grande);
    auto* marcoGrande = qobject_cast<QMdiSubWindow*>(grande->parentWidget());
    EXPECT_TRUE(marcoGrande->isMaximized());
    // The next child comes up maximised too; back to normal it shows whole.
    auto* siguiente = new QWidget;
    siguiente->resize(380, 240);
    mdi->MostrarHija(siguiente);
    auto* marcoSiguiente = qobject_cast<QMdiSubWindow*>(siguiente->parentWidget());
    ASSERT_TRUE(marcoSiguiente);
    marcoSiguiente->showNormal();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(siguiente->size(), QSize(380, 240));
    siguiente->close();
    marcoGrande->showNormal();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(grande->size(), QSize(300, 200));
    // A screen that closes itself takes its frame along, on both roads.
    lista->close();
    delete ficha;
    // Deferred deletions are not carried out until control is back in the event loop, so they are
    // sent by hand. Deleting one object can post the deletion of another, hence several rounds.
    auto borrar = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    borrar();
    // Only the maximised screen may be left: the other four are closed or deleted by now, and
    // their frames must have gone with them.
    ASSERT_EQ(mdi->areaMdi()->subWindowList().size(), 1);
    EXPECT_EQ(mdi->areaMdi()->subWindowList().first()->widget(), grande);
    grande->close();
    borrar();
    EXPECT_TRUE(mdi->areaMdi()->subWindowList().isEmpty());
}

// The language switched while the declarant list is open, maximised as
// users keep it: the main window's caption and menus change at once (the
// list's own menu of the same name is not the main window's) and stay
// changed after the list closes.
TEST_F(Ventana, LanguageSwitchWithAListOpenChangesTheMainWindowAtOnce)
{
    const QString sufijo = mdi->windowTitle().mid(mdi->windowTitle().lastIndexOf(" ("));
    const QString vasco = "Atxikipenak - 180 eta 115 ereduak - 2015 ekitaldia" + sufijo;
    auto declarante = std::make_shared<common::Coleccion>();
    ASSERT_TRUE(shell::enlacesMenu().nuevoDeclarante(ctx, *declarante));
    bool seleccionar = false;
    mdi->ListaDeclarantes(declarante, seleccionar);
    ASSERT_EQ(mdi->areaMdi()->subWindowList().size(), 1);
    QMdiSubWindow* marco = mdi->areaMdi()->subWindowList().first();
    marco->showMaximized();
    // Qt adds the title of a maximised child to the main window's caption, so it is noted here to
    // build the expected text below. A list titled "X" gives the Basque caption followed by " -
    // [X]".
    const QString tituloLista = marco->widget()->windowTitle();

    mdi->mnuIdEus_Click();
    // The list's own empty menu stands in the bar meanwhile.
    ASSERT_EQ(mdi->menu("mnuOtrasOpciones")->parent(), mdi->menuBar());
    EXPECT_EQ(mdi->menu("mnuOtrasOpciones")->title(), "Beste aukera batzuk");
    EXPECT_EQ(mdi->windowTitle(), tituloLista.isEmpty() ? vasco : vasco + " - [" + tituloLista + "]");
    EXPECT_TRUE(marco->isMaximized());

    marco->widget()->close();
    // The list and its frame go through deferred deletion, so several rounds are run before the
    // area is expected to be empty.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(mdi->areaMdi()->subWindowList().isEmpty());
    EXPECT_EQ(mdi->windowTitle(), vasco);
    // The window's own menu must be back in the bar, not merely exist, and must still carry the
    // Basque title.
    ASSERT_TRUE(mdi->menuBar()->actions().contains(mdi->menu("mnuOtrasOpciones")->menuAction()));
    EXPECT_EQ(mdi->menu("mnuOtrasOpciones")->title(), "Beste aukera batzuk");
}

// Every child window opens wholly inside the main window's visible area, so
// its buttons can be reached; one larger than the area opens maximised. On
// both roads into the window, after others have opened (cascaded).
TEST_F(Ventana, ChildWindowsOpenInsideTheVisibleArea)
{
    const QSize visible = mdi->areaMdi()->viewport()->size();
    ASSERT_FALSE(visible.isEmpty());
    struct Caso {
        QSize tamano;
        bool maximizada;
    };
    // Sizes derive from the real area. If it were 800x500, half is 400x250 and the next 740x440,
    // both opening normal; 810x100 and 100x510 open maximised, since one side too large is enough.
    // The first two sizes come twice, so that the second window starts from a position moved by
    // the cascade.
    const Caso casos[] = {{visible / 2, false},
                          {visible / 2, false},
                          {visible - QSize(60, 60), false},
                          {visible - QSize(60, 60), false},
                          {QSize(visible.width() + 10, 100), true},
                          {QSize(100, visible.height() + 10), true}};
    for (bool porDeclarantes : {false, true}) {
        // Screens shown by the declarant road are kept and deleted by the test; those handed to
        // mdi->MostrarHija are not.
        std::vector<std::unique_ptr<QWidget>> propias;
        for (const Caso& c : casos) {
            auto* pantalla = new QWidget;
            pantalla->resize(c.tamano);
            if (porDeclarantes) {
                propias.emplace_back(pantalla);
                declarants::MostrarHija(ctx, pantalla);
            } else {
                mdi->MostrarHija(pantalla);
            }
            auto* marco = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget());
            ASSERT_TRUE(marco);
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.tamano.width()).arg(c.tamano.height()).arg(porDeclarantes).toStdString());
            EXPECT_EQ(marco->isMaximized(), c.maximizada);
            // The frame's geometry is relative to the area, so the area itself starts at 0,0. The
            // whole frame must fit, title bar and borders included, not only the screen in it.
            EXPECT_TRUE(QRect(QPoint(0, 0), visible).contains(marco->geometry()))
                << marco->geometry().x() << "," << marco->geometry().y() << " " << marco->width() << "x" << marco->height();
            // Maximised children would make the next ones open maximised too.
            if (c.maximizada) marco->showNormal();
        }
        // Frames are closed before the owned screens are deleted, and the deferred deletions run
        // last, so the second road starts in an empty area.
        mdi->areaMdi()->closeAllSubWindows();
        propias.clear();
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
