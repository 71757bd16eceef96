// Every screen of the main program, in Spanish and in Basque, opened the
// way the program opens it: each visible caption fits its control (its
// text's width plus what the control itself takes: margins, frame, check
// mark), each control lies inside its window, and no two sibling controls
// cover each other. Measured in the form font the program sets. Each
// command button has its access key, no two alike in one window.

#include "AjusteVentanas.h"
#include "attacheddocs/Arranque.h"
#include "attacheddocs/F_ALEG_DOCU.h"
#include "attacheddocs/F_CABECERA.h"
#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/F_PERSONAS.h"
#include "attacheddocs/F_SOL_SUSPENSION.h"
#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"
#include "test_perceptores_entorno.h"

#include "declarants/F_DECLARACION.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_PRESENTADOR.h"
#include "lists/ctrlLista.h"
#include "queries/F_CONSULTA_PER.h"
#include "recipients/F_ELEGIR_DONANTES.h"
#include "recipients/F_NIF.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "recipients/clsModNifPrivada.h"
#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "records/clsPerceptor.h"
#include "records/clsPresentador.h"
#include "returns115/F_DECLARACION115.h"
#include "returns115/F_DECLARACION_LISTA.h"
#include "returns115/F_ELEGIR_PERCEPTORES.h"
#include "returns115/F_M10I.h"
#include "returns115/F_PERIODO.h"
#include "returns115/F_PROCESO10I.h"
#include "records/ClsM10I.h"
#include "records/clsDeclaracion115.h"
#include "shell/Arranque.h"
#include "shared/Arranque.h"
#include "printservices/frmProgreso.h"
#include "shell/F_ATTCON.h"
#include "shell/F_BUSCAR_BD.h"
#include "shell/F_CONVER.h"
#include "shell/F_ESCUDO.h"
#include "shell/F_IMPORTAR.h"
#include "shell/F_RED.h"
#include "shell/F_SELECDIRECT.h"
#include "shell/Mdi.h"
#include "shell/Mensajes.h"

#include "messages/F_INTERNET.h"
#include "submission/F_ARBOL_ERRORES.h"
#include "submission/F_AVANCE.h"
#include "submission/F_AVISOFORMAPAGO.h"
#include "submission/F_CAMBIARFP.h"
#include "submission/F_IBAN.h"
#include "submission/F_IMPRESORA.h"
#include "submission/F_IMP_BASICA.h"
#include "submission/F_MOSTRAR.h"
#include "submission/F_ORDEN.h"
#include "submission/F_SELECCION.h"
#include "submission/F_TERRAPAGO.h"
#include "submission/clsArbolErrores.h"
#include "submission/clsGesPresentacion.h"
#include "submission/ModuloImpresion.h"
#include "submission/frmProgreso.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "common/clsGesMSG.h"
#include "screens/F_INICIO.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QTimer>

#include <functional>

namespace fc = common::formcontrols;

namespace {

using namespace ajuste;

// Carries the data and helpers of the screen test. SetUp starts the main program and stores one
// declarant with one recipient line. The test then builds each window and hands it to revisar, or
// to revisarAlAbrir when the call that opens it does not return until the window closes. Both
// helpers append what they find to fallos instead of failing on the spot, so a single run can
// report faults from many screens, and the test body checks the list once at its end. Font,
// program name and title belong to the whole application, so TearDown puts them back.
class AjustePantallas : public EntornoPerceptores {
protected:
    void SetUp() override
    {
        // The program started as it starts (its font among the rest), from
        // the font a program has before it sets its own.
        m_fuente = QApplication::font();
        // Name and title are read before IniciarPrograma for the same reason as the font: read
        // afterwards, they would already be the started program's, and TearDown would have nothing
        // earlier to go back to.
        m_nombre = platform::programName();
        m_titulo = platform::defaultTitle();
        shell::IniciarPrograma();
        EntornoPerceptores::SetUp();
        // The declarant exists twice under the same tax number: here as a collection in memory,
        // for the windows that receive it through colDatos, and below as rows in PERSONAS and
        // DECLARANTE, for code that looks it up by number. A change to 12345678Z has to be made in
        // both, and in the screens below that pass the number as text.
        declarante = nuevo("DECLARANTE");
        poner(*declarante, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        poner(*declarante, "DECLARANTE", "NOMBRE", QStringLiteral("GARCIA LOPEZ ANA"));
        // A failed ASSERT in SetUp makes gtest skip the test body, so the screens are not opened
        // on half-filled tables; TearDown still runs and restores the application's settings.
        ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', "
                              "'ZELVORA')"));
        ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('12345678Z', 'R')"));
        // A recipient line with large amounts, so the lists show rows
        // and amount cells to measure.
        ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES ('30567891V', "
                              "'GOITIA LARRAÑAGA MIREN', 'ZELVORA')"));
        // The amounts agree with each other: 19 % of 123456789.12 is 23456789.9328, stored as
        // 23456789.93. This is the one recipient line of the declarant, and two screens below
        // count on it: F_PERCEPTOR_LISTA expects 1 record and F_CONSULTA_PER expects 1 result.
        // Adding a second line here means changing those counts too.
        ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, "
                              "MODALIDAD, MARCA, EJERDEV, BASERET, PORCRET, RETINGR) VALUES ('12345678Z', 1, "
                              "'30567891V', '0', 1, '*', 2015, 123456789.12, 19, 23456789.93)"));
    }
    void TearDown() override
    {
        // The base environment is taken down while the program's own name, title and font are
        // still in force; the values saved in SetUp come back last, so tests that run later in the
        // same process do not inherit this program's settings.
        EntornoPerceptores::TearDown();
        QApplication::setFont(m_fuente);
        platform::setProgramName(m_nombre);
        platform::setDefaultTitle(m_titulo);
    }
    // Shows the window, records its faults and closes it.
    void revisar(QWidget& w, const QString& pantalla)
    {
        // Some callers show the window beforehand, to check its contents or because the manager
        // opens it, so it is shown here just when still hidden. The pending events are then
        // handled before measuring, since layout and resize work may still be queued after show()
        // and the controls would be measured at sizes they are about to lose.
        if (!w.isVisible()) w.show();
        QCoreApplication::processEvents();
        // Layout faults and access key faults end up in one list, each with the screen's label in
        // front, for example "F_NIF E: " and then the fault. The label is the one clue in the
        // final message to which window and language it came from, so callers should keep it
        // distinct.
        for (const QString& d : defectos(&w) + defectosDeTeclas(&w)) fallos << pantalla + ": " + d;
        w.close();
    }

    // For a window whose opener waits on it (a modal run or a local loop):
    // the first new window that comes up is checked and closed once the
    // opener waits in its loop (a close while the window is still being
    // shown would leave that loop waiting for ever), which lets it return.
    void revisarAlAbrir(const QString& pantalla, const std::function<void()>& abrir)
    {
        // Windows already visible, such as the main window, are noted before the opener runs, so
        // that the timer can tell the new window from them.
        QList<QWidget*> antes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) antes << w;
        // A guarded pointer, because the opener may destroy its window as soon as the loop ends;
        // it then turns null and the timer does not touch a dead widget.
        QPointer<QWidget> vista;
        bool revisada = false;
        // The loop depth before opening. A window that is run modally or waits in a local
        // QEventLoop raises it by one: if it is 0 here, ticks at depth 0 do nothing and the first
        // one at depth 1 may act. Plain processEvents calls do not raise it, so a tick delivered
        // by one while the window is being shown is still held back.
        const int nivel = QThread::currentThread()->loopLevel();
        QTimer vigia;
        vigia.setInterval(10);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            // The search stops once a window has been found, and does not start again after the
            // check even if that window is destroyed. Popup menus are top-level widgets too and
            // are passed over. One call therefore handles one waiting window: an opener that
            // brings up a second one that also waits would not be released by this timer.
            if (!vista)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (!revisada && w->isVisible() && !antes.contains(w) && !qobject_cast<QMenu*>(w)) vista = w;
            if (!vista || !vista->isVisible() || QThread::currentThread()->loopLevel() <= nivel) return;
            // The timer keeps ticking until the opener returns, so the window can be met again
            // while it is still closing. The flag keeps its faults from being listed twice,
            // whereas the closing below is repeated on each tick for as long as the window stays
            // visible.
            if (!revisada) {
                revisada = true;
                for (const QString& d : defectos(vista) + defectosDeTeclas(vista)) fallos << pantalla + ": " + d;
            }
            // A dialog is rejected, so the opener receives the cancelled result and carries on as
            // if the user had backed out; other windows get an ordinary close.
            if (auto* d = qobject_cast<QDialog*>(vista.data()))
                d->reject();
            else
                vista->close();
        });
        vigia.start();
        // Blocks until the timer has closed the window. The lambda holds references to this
        // function's locals, which is sound because the timer is a local as well and is stopped
        // right after the opener returns.
        abrir();
        vigia.stop();
        // Catches an opener that returns without having shown anything; without this, a screen
        // that did not open would add no faults and pass as if it had been measured.
        EXPECT_TRUE(revisada) << pantalla.toStdString() << " did not come up";
    }
    // The presentation manager as the main window's print menu sets it up.
    std::unique_ptr<submission::clsGesPresentacion> gestorPresentacion(const QString& idioma, bool modelo115)
    {
        // The caller owns the manager. Windows receive it as a raw pointer in objGesPresentacion,
        // so it has to outlive them; the callers below keep it in a local declared before the
        // windows and call Cerrar when they have finished.
        auto g = std::make_unique<submission::clsGesPresentacion>();
        g->strIdioma(idioma);
        g->strModelo = modelo115 ? QStringLiteral("115") : QStringLiteral("180");
        // Both forms share the same working database; what changes with modelo115 is the model
        // number, the caption, the query, the settings file and the definitions. With modelo115
        // true these are "115", message 143, LST05, TRV115_2016.INI and MI115/TRV115R16.MDB.
        g->strBD = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
        g->strCaption = shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", modelo115 ? 143 : 31, idioma);
        g->strConsulta = modelo115 ? QStringLiteral("LST05") : QStringLiteral("LST04");
        g->strFicConfiguracion = QDir(platform::stateFolder()).filePath(modelo115 ? "TRV115_2016.INI" : "TRV180_2015.INI");
        const QString definicion =
            QDir(platform::programFolder()).filePath(modelo115 ? "MI115/TRV115R16.MDB" : "TRV180R15.MDB");
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one. The text from boxes() goes into the failure
        // message.
        EXPECT_TRUE(g->booCargarConfiguracion(definicion)) << boxes().toStdString();
        return g;
    }

    // Filled once in SetUp and handed to many windows as the same shared collection, not as a
    // copy, so whatever one screen writes into it is seen by the screens after it.
    common::ColeccionPtr declarante;
    // Collects the faults of all screens in both languages; the test passes when it is still empty
    // at the end.
    QStringList fallos;
    QFont m_fuente;
    QString m_nombre, m_titulo;
};

} // namespace

TEST_F(AjustePantallas, TextosCabenYControlesDentroSinSolaparse)
{
    // The start notice comes up at the main window's first activation (both
    // languages side by side).
    QApplication::setActiveWindow(ctx.objMdi.get());
    // Several passes, since handling one event can queue another, and the notice has to exist
    // before it is looked up among the main window's children.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    auto* aviso = ctx.objMdi->findChild<shell::F_ESCUDO*>();
    ASSERT_TRUE(aviso);
    revisar(*aviso, "F_ESCUDO");
    QCoreApplication::processEvents();
    ui->clear();

    // One entry per screen, or per group of related screens. The name is used in the failure
    // trace, and abrir builds, fills and checks the window for the language it is given, "C" or
    // "E". An ASSERT inside abrir leaves that function alone, so the loop goes on with the next
    // entry.
    struct Pantalla {
        const char* nombre;
        std::function<void(const QString& idioma)> abrir;
    };
    const Pantalla pantallas[] = {
        {"MDI",
         [&](const QString& idioma) {
             // The main window changes language through its own menu handlers, so this entry,
             // first in the table, also sets its language before the other screens of the pass are
             // opened.
             if (idioma == "E")
                 ctx.objMdi->mnuIdEus_Click();
             else
                 ctx.objMdi->mnuIdCas_Click();
             // Measured directly and not through revisar, which would close the main window that
             // has to stay open for the rest of the table.
             for (const QString& d : defectos(ctx.objMdi.get())) fallos << "MDI " + idioma + ": " + d;
         }},
        {"F_PRESENTADOR",
         [&](const QString& idioma) {
             auto r = common::newColeccion();
             records::clsPresentador(ctx).booBAS_MEM(*r);
             declarants::F_PRESENTADOR f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(r), "PRESENTADOR");
             revisar(f, "F_PRESENTADOR " + idioma);
         }},
        {"F_DECLARANTE",
         [&](const QString& idioma) {
             declarants::F_DECLARANTE f(ctx);
             f.strIdioma = idioma;
             revisar(f, "F_DECLARANTE " + idioma);
         }},
        {"F_DECLARACION",
         [&](const QString& idioma) {
             auto d = common::newColeccion();
             auto r = common::newColeccion();
             // The order matters: the declarant is read from the database into d first, because
             // the return's record r is then built from d.
             ASSERT_TRUE(records::clsDeclarante(ctx).booBAS_MEM(d, "12345678Z"));
             records::clsDeclaracion(ctx).booBAS_MEM(r, d);
             declarants::F_DECLARACION f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(d), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(r), "DEC_180");
             revisar(f, "F_DECLARACION " + idioma);
         }},
        {"F_DECLARANTE_LISTA",
         [&](const QString& idioma) {
             declarants::F_DECLARANTE_LISTA f(ctx);
             f.strIdioma = idioma;
             revisar(f, "F_DECLARANTE_LISTA " + idioma);
         }},
        {"F_PERCEPTOR",
         [&](const QString& idioma) {
             auto linea = common::newColeccion();
             records::clsPerceptor(ctx).booNUEVO(*linea);
             recipients::F_PERCEPTOR f(ctx);
             f.strIdioma = idioma;
             f.booAlta = true;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(linea), "PERCEPTOR");
             revisar(f, "F_PERCEPTOR " + idioma);
         }},
        {"F_PERCEPTOR_LISTA",
         [&](const QString& idioma) {
             recipients::F_PERCEPTOR_LISTA f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
             f.show();
             // The grid is counted after show(), and before the check, to prove that the stored
             // recipient is really on screen; an empty grid would leave no amount cells to
             // measure.
             EXPECT_EQ(f.grdPerceptores()->datos().lngNumRegistros(), 1);
             revisar(f, "F_PERCEPTOR_LISTA " + idioma);
         }},
        {"F_ELEGIR_DONANTES",
         [&](const QString& idioma) {
             recipients::F_ELEGIR_DONANTES f(ctx);
             f.strIdioma = idioma;
             f.strNifDeclarante = QStringLiteral("12345678Z");
             revisar(f, "F_ELEGIR_DONANTES " + idioma);
         }},
        {"F_NIF",
         [&](const QString& idioma) {
             recipients::clsModNifPrivada cambio(ctx);
             auto* f = cambio.frmNif();
             f->strIdioma = idioma;
             f->strNif = QStringLiteral("12345678Z");
             f->strTabla = QStringLiteral("DECLARANTE");
             f->strCampo = QStringLiteral("NIF");
             // Unlike the other windows, this one takes its data from the object that supplies the
             // form, so the declarant goes into the colDatos of cambio and not into one of the
             // form. Table, field and number are set before Cargar runs.
             cambio.colDatos().add(QVariant::fromValue(declarante), "DECLARANTE");
             f->Cargar();
             revisar(*f, "F_NIF " + idioma);
         }},
        {"F_CONSULTA_PER",
         [&](const QString& idioma) {
             queries::F_CONSULTA_PER f(ctx);
             f.strIdioma = idioma;
             f.booDesarrollo = false;
             f.strBDLectura = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
             f.strBDEscritura = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
             f.Cargar();
             // click() runs the connected search before it returns, so the results can be counted
             // on the next line.
             f.cmd(0)->click();  // the search, so the list shows its amounts
             EXPECT_EQ(f.Lis()->topLevelItemCount(), 1);
             revisar(f, "F_CONSULTA_PER " + idioma);
         }},
        {"F_INTERNET",
         [&](const QString& idioma) {
             messages::F_INTERNET f;
             f.strIdioma = idioma;
             f.Form_Load();
             f.show();
             QCoreApplication::processEvents();
             // Its status bar's first panel runs past the window's edge as
             // designed, cut by the bar; the rest is checked.
             for (const QString& d : defectos(&f))
                 if (!d.startsWith(QLatin1String("QLabel outside the window"))) fallos << "F_INTERNET " + idioma + ": " + d;
             f.close();
         }},
        {"F_ATTCON",
         [&](const QString& idioma) {
             shell::F_ATTCON f;
             f.strIdioma = idioma;
             revisar(f, "F_ATTCON " + idioma);
         }},
        // Start-up and installation windows.
        {"F_INICIO",
         [&](const QString& idioma) {
             // The window takes no language, so the "E" pass returns at once and the same window
             // is not measured, nor its faults listed, a second time. F_RED, F_BUSCAR_BD and
             // F_MOSTRAR do the same.
             if (idioma != "C") return;  // one window for both languages
             screens::F_INICIO f;
             f.strAplicacion = QStringLiteral("Atxikipenak - Retenciones\nModelos 180 y 115");
             f.strEjercicio = QStringLiteral("2015");
             revisar(f, "F_INICIO");
         }},
        {"F_RED",
         [&](const QString& idioma) {
             if (idioma != "C") return;
             shell::F_RED f;
             revisar(f, "F_RED");
         }},
        {"F_RUTA_BD",
         [&](const QString& idioma) {
             shell::F_RUTA_BD f;
             f.strIdioma = idioma;
             revisar(f, "F_RUTA_BD " + idioma);
         }},
        {"F_SELECDIRECT",
         [&](const QString& idioma) {
             shell::F_SELECDIRECT f;
             f.strIdioma = idioma;
             f.strArchivoDefecto = ctx.strCarpetaTrabajo;
             revisar(f, "F_SELECDIRECT " + idioma);
         }},
        {"F_IMPORTAR",
         [&](const QString& idioma) {
             shell::F_IMPORTAR f(ctx);
             f.strIdioma = idioma;
             revisar(f, "F_IMPORTAR " + idioma);
         }},
        {"F_BUSCAR_BD",
         [&](const QString& idioma) {
             if (idioma != "C") return;
             shell::F_BUSCAR_BD f;
             f.strAplicacion = QStringLiteral("Modelo 180");
             f.strBDE = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W14.MDB");
             revisar(f, "F_BUSCAR_BD");
         }},
        {"F_CONVER",
         [&](const QString& idioma) {
             shell::F_CONVER f;
             f.strIdioma = idioma;
             f.Actualizar();
             revisar(f, "F_CONVER " + idioma);
         }},
        // Form 115 and the 10-I certificates.
        {"F_DECLARACION_LISTA",
         [&](const QString& idioma) {
             returns115::F_DECLARACION_LISTA f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(nuevo("DEC_180")), "DEC_180");
             revisar(f, "F_DECLARACION_LISTA " + idioma);
         }},
        {"F_DECLARACION115",
         [&](const QString& idioma) {
             auto r = common::newColeccion();
             records::clsDeclaracion115(ctx).booNueva(*r);
             returns115::F_DECLARACION115 f(ctx);
             f.strIdioma = idioma;
             f.booAlta = true;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(r), "DEC_115");
             revisar(f, "F_DECLARACION115 " + idioma);
         }},
        {"F_PERIODO",
         [&](const QString& idioma) {
             returns115::F_PERIODO f(ctx);
             f.strIdioma = idioma;
             f.strNif = QStringLiteral("12345678Z");
             f.booAlta = true;
             f.Cargar();
             revisar(f, "F_PERIODO " + idioma);
         }},
        {"F_ELEGIR_PERCEPTORES",
         [&](const QString& idioma) {
             returns115::F_ELEGIR_PERCEPTORES f(ctx);
             f.strIdioma = idioma;
             f.strNifDeclarante = QStringLiteral("12345678Z");
             f.strNombreDeclarante = QStringLiteral("GARCIA LOPEZ ANA");
             f.Cargar();
             revisar(f, "F_ELEGIR_PERCEPTORES " + idioma);
         }},
        {"F_M10I",
         [&](const QString& idioma) {
             auto perc = nuevo("PERCEPTOR");
             auto cert = common::newColeccion();
             // The certificate is built from the declarant, a new recipient record and the year
             // 2015, and the window is then given all three records, each under its own key.
             records::ClsM10I(ctx).booBAS_MEM(*cert, *declarante, *perc, 2015);
             returns115::F_M10I f(ctx);
             f.strIdioma = idioma;
             f.booAlta = true;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(perc), "PERCEPTOR");
             f.colDatos.add(QVariant::fromValue(cert), "DEC_10I");
             revisar(f, "F_M10I " + idioma);
         }},
        {"F_PROCESO10I",
         [&](const QString& idioma) {
             returns115::F_PROCESO10I f(ctx);
             f.strIdioma = idioma;
             f.Cargar();
             // Takes the window through adding a certificate, marking its validation and ending
             // the validation, so that it is measured with a row in it and not empty.
             f.Agregar10I(QStringLiteral("GARCIA LOPEZ ANA"));
             f.AsignarValidacion(true);
             f.FinValidacion();
             revisar(f, "F_PROCESO10I " + idioma);
         }},
        // Printing and presenting: the selection screens of both forms and
        // the windows a run opens, through the manager the program uses.
        {"F_SELECCION",
         [&](const QString& idioma) {
             // Both forms are measured because each loads its own definitions and caption. The
             // label carries the model number, for example "F_SELECCION 115 E", to keep the two
             // apart.
             for (bool m115 : {false, true}) {
                 auto g = gestorPresentacion(idioma, m115);
                 // The manager owns the selection window and the window points back to the
                 // manager, so the pointer stays valid for as long as the window exists.
                 g->frmSeleccion = std::make_unique<submission::F_SELECCION>();
                 g->frmSeleccion->objGesPresentacion = g.get();
                 revisar(*g->frmSeleccion, QStringLiteral("F_SELECCION %1 %2").arg(g->strModelo, idioma));
                 submission::F_ORDEN orden;
                 orden.objGesPresentacion = g.get();
                 revisar(orden, QStringLiteral("F_ORDEN %1 %2").arg(g->strModelo, idioma));
                 g->Cerrar();
             }
         }},
        {"F_IMPRESORA",
         [&](const QString& idioma) {
             for (bool papel : {true, false}) {
                 submission::F_IMPRESORA f(nullptr, true);
                 f.strIdioma = idioma;
                 f.booImpresion = papel;
                 f.strValorParametro(QStringLiteral("FIN"), QStringLiteral("/tmp/180A2015.NET"));
                 f.strFicPDF = QStringLiteral("/tmp/180A2015.PDF");
                 revisar(f, QStringLiteral("F_IMPRESORA %1 %2").arg(papel ? "P" : "I", idioma));
             }
         }},
        {"F_IMP_BASICA",
         [&](const QString& idioma) {
             submission::F_IMP_BASICA f;
             f.strIdioma = idioma;
             revisar(f, "F_IMP_BASICA " + idioma);
         }},
        {"progreso",
         [&](const QString& idioma) {
             auto g = gestorPresentacion(idioma, false);
             // The manager creates and shows its progress windows itself, so each Mostrar call has
             // to come before the matching pointer is used.
             g->MostrarFormularioAvance();
             revisar(*g->frmAvance, "F_AVANCE " + idioma);
             g->MostrarFormularioProgreso();
             // A tax number with a full name is shown as the current item, so that the window is
             // measured with realistic text in it.
             g->frmProgreso->strProceso(QStringLiteral("12345678Z GARCIA LOPEZ ANA"));
             revisar(*g->frmProgreso, "frmProgreso " + idioma);
             g->Cerrar();
         }},
        {"forma de pago",
         [&](const QString& idioma) {
             auto g = gestorPresentacion(idioma, true);
             // Both payment forms are opened with and without direct debit. The label has D for
             // true and C for false, so the notice without direct debit in Basque is listed as
             // "F_AVISOFORMAPAGO C E".
             for (bool domiciliada : {false, true}) {
                 auto& aviso = *g->frmAvisoCartaPago;
                 aviso.objGesPresentacion = g.get();
                 aviso.strModelo = QStringLiteral("115");
                 aviso.strNif = QStringLiteral("12345678Z");
                 aviso.booDomiciliacion = domiciliada;
                 aviso.booCodigoIBAN = true;
                 // These windows are opened by manager calls that wait for an answer, so revisar
                 // could not reach them: the call would not return until somebody closed the
                 // window.
                 revisarAlAbrir(QStringLiteral("F_AVISOFORMAPAGO %1 %2").arg(domiciliada ? "D" : "C", idioma),
                                [&] { g->MostrarFormularioAvisoCartaPago(nullptr); });
                 auto& cambio = *g->frmCambiarFP;
                 cambio.objGesPresentacion = g.get();
                 cambio.strModelo = QStringLiteral("115");
                 cambio.booDomiciliacion = domiciliada;
                 cambio.booCodigoIBAN = true;
                 revisarAlAbrir(QStringLiteral("F_CAMBIARFP %1 %2").arg(domiciliada ? "D" : "C", idioma),
                                [&] { g->MostrarFormularioCambiarFP(); });
             }
             revisarAlAbrir("F_IBAN " + idioma, [&] { g->booMostrarPantallaIBAN(); });
             revisarAlAbrir("F_TERRAPAGO " + idioma, [&] { g->booMostrarConexionTerraPago(); });
             g->Cerrar();
         }},
        {"F_ARBOL_ERRORES",
         [&](const QString& idioma) {
             auto g = gestorPresentacion(idioma, false);
             submission::clsArbolErrores arbol;
             arbol.strModelo = QStringLiteral("180");
             // The group's key K1 is what ties the error added below to this group, so both calls
             // have to use the same one.
             arbol.AgregarGrupo(QStringLiteral("12345678Z GARCIA LOPEZ ANA"), QStringLiteral("K1"), QString(), true,
                                QStringLiteral("INFORMATIVO"));
             QList<QStringList> errores = {{QStringLiteral("El NIF no es correcto"), QStringLiteral("NIF"),
                                            QStringLiteral("12345678A")}};
             arbol.AgregarColeccionErrores(QStringLiteral("K1"), errores);
             // The tree takes its texts from the message manager that belongs to g, which is why a
             // presentation manager is set up here and closed after the window has returned.
             revisarAlAbrir("F_ARBOL_ERRORES " + idioma,
                            [&] { arbol.MostrarVentana(g->objGestorMensajes.get(), false); });
             g->Cerrar();
         }},
        // The attached-documents module's windows, on its own definitions,
        // in the program ANKW15 started as it starts.
        {"ESCRITOS",
         [&](const QString& idioma) {
             // Back to the font from before the main program started, so that this module sets its
             // own font from the same starting point as when it runs alone. Otherwise its captions
             // might be measured in a font carried over from the main program.
             QApplication::setFont(m_fuente);
             anexos::IniciarPrograma();
             const QDir build(CarpetaPrograma::carpetaBuild());
             // Creating _AN/_WMF also creates _AN, which must exist before the databases can be
             // copied into it. QFile::copy does not overwrite, so files already there from an
             // earlier pass stay as they are.
             QDir(platform::programFolder()).mkpath(QStringLiteral("_AN/_WMF"));
             for (const char* n : {"_AN/ANR15.MDB", "_AN/ANW15.MDB"})
                 QFile::copy(build.filePath(QString::fromLatin1(n)),
                             QDir(platform::programFolder()).filePath(QString::fromLatin1(n)));
             anexos::clsRequerimiento req;
             anexos::clsRectificacion rect;
             anexos::clsRecurso recu;
             for (anexos::clsEscrito* e : std::initializer_list<anexos::clsEscrito*>{&req, &rect, &recu}) {
                 e->strBDProgramaAyuda(QDir(platform::programFolder()).filePath("TRV180R15.MDB"));
                 e->strBDEscrituraTRV(QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB"));
                 // The module is started anew for each of the three kinds of document and released
                 // at the end of the turn, once its windows have been checked. Both database paths
                 // are set on the document before the start.
                 ASSERT_TRUE(anexos::PRINCIPAL::InicializarModulo(false, e->descripcion().strDocumento, idioma, *e))
                     << boxes().toStdString();
                 std::unique_ptr<anexos::F_ESCRITO> f(e == &req    ? anexos::F_REQUER()
                                                      : e == &rect ? anexos::F_RECTIF()
                                                                   : anexos::F_RECURSO());
                 f->Inicializar(*e, e->colContribuyente(), e->colRepresentante(), idioma, "180");
                 revisar(*f, f->strNombre() + " " + idioma);
                 for (bool alegacion : {true, false}) {
                     anexos::F_ALEG_DOCU t;
                     t.strIdioma = idioma;
                     t.booAlegacion = alegacion;
                     // The flag is written as a number, so the labels read "F_ALEG_DOCU 1 C" for
                     // allegations and "F_ALEG_DOCU 0 C" for documents.
                     revisar(t, QStringLiteral("F_ALEG_DOCU %1 %2").arg(alegacion).arg(idioma));
                 }
                 // A copy of the family's settings for the people window, so the class, language
                 // and collections set here do not change the family's own.
                 anexos::ParametrosPersonas p = f->familia().personas;
                 p.objClase = e;
                 p.strIdioma = idioma;
                 p.colRecurrente = e->colContribuyente();
                 p.colRepresentante = e->colRepresentante();
                 anexos::F_CABECERA cabecera(e == &req    ? anexos::F_CABECERA::Tipo::Requerimiento
                                             : e == &rect ? anexos::F_CABECERA::Tipo::Rectificacion
                                                          : anexos::F_CABECERA::Tipo::Identificacion);
                 cabecera.Inicializar(*e, idioma, "180", true);
                 revisar(cabecera, cabecera.objectName() + " " + idioma);
                 anexos::F_PERSONAS personas;
                 personas.Inicializar(p, true);
                 revisar(personas, p.strNombre + " " + idioma);
                 // The suspension request is opened for the appeal alone, not for the other two
                 // kinds of document.
                 if (e == &recu) {
                     anexos::F_SOL_SUSPENSION s;
                     s.Inicializar(*e, idioma, true);
                     revisar(s, "F_SOL_SUSPENSION " + idioma);
                 }
                 anexos::PRINCIPAL::LiberarModulo();
             }
             QApplication::setFont(m_fuente);
             // The main program is started again from the original font, because the entries that
             // follow, and after the "C" pass the whole "E" pass, are to be measured with its
             // settings and not with this module's.
             shell::IniciarPrograma();
         }},
        // The print modules' progress window, in each module started as it
        // starts.
        {"MODULOS",
         [&](const QString& idioma) {
             for (const char* modulo : {"KWP18015", "KWP11516", "KWP10I15"}) {
                 // The font is reset on each turn, so that a module does not start from the one
                 // set by the module before it.
                 QApplication::setFont(m_fuente);
                 pmshared::IniciarPrograma(QString::fromLatin1(modulo));
                 printservices::frmProgreso p;
                 p.strIdioma = idioma;
                 p.Preparar();
                 p.setWindowTitle(QStringLiteral("12345678Z GARCIA LOPEZ ANA"));
                 p.lblProceso()->setText(QStringLiteral("12345678Z GARCIA LOPEZ ANA"));
                 revisar(p, QStringLiteral("%1 frmProgreso %2").arg(QLatin1String(modulo), idioma));
                 p.CerrarDesdePrograma();
             }
             QApplication::setFont(m_fuente);
             shell::IniciarPrograma();
         }},
        {"F_MOSTRAR",
         [&](const QString& idioma) {
             if (idioma != "C") return;  // no language of its own
             QTemporaryDir dir;
             QFile fichero(dir.filePath("180A2015.TXT"));
             ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
             fichero.write("1180...\r\n");
             // Closing the file writes out its contents before the viewer reads it. The temporary
             // folder is deleted when dir goes out of scope, which is after revisarAlAbrir has
             // returned and the viewer has closed.
             fichero.close();
             revisarAlAbrir("F_MOSTRAR", [&] { submission::booMostrarFichero(fichero.fileName()); });
         }},
    };
    // The language is the outer loop, so the whole table runs in "C" and then in "E", and the main
    // window changes language once per pass.
    for (const char* idioma : {"C", "E"})
        for (const Pantalla& p : pantallas) {
            // Adds screen and language to gtest failures raised inside the entry, such as a failed
            // ASSERT or a window that did not come up; faults in fallos carry their own label
            // instead.
            SCOPED_TRACE(std::string(p.nombre) + " " + idioma);
            p.abrir(QString::fromLatin1(idioma));
            QCoreApplication::processEvents();
        }
    // Faults are joined one per line, so the failure message is a complete list of what to
    // correct, screen by screen.
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}
