// The form-115 and 10-I screens driven offscreen through their widgets,
// with recorded boxes and fake presentation runs; what they store is read
// back from SQLite.

#include "ProgramaArrancado.h"

#include "returns115/EnlacesPresentacion.h"
#include "returns115/F_DECLARACION115.h"
#include "returns115/F_DECLARACION_LISTA.h"
#include "returns115/F_ELEGIR_PERCEPTORES.h"
#include "returns115/F_M10I.h"
#include "returns115/F_PERIODO.h"
#include "returns115/F_PROCESO10I.h"

#include "presentation/ClsPresentacion.h"
#include "shell/Mensajes.h"

#include "common/BFG_FINI.h"
#include "platform/Clock.h"
#include "screens/FlexGrid.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QHeaderView>
#include <QTreeView>

using common::Coleccion;
using common::ColeccionPtr;
using screens::ctlTextBox;
namespace r115 = returns115;

namespace {

constexpr const char* kNif = "B48000004";

// Gives the screen tests one declarant, both as database rows and as the collection decl that the
// screens take through colDatos. The helpers act as the user (escribir, abrir) or go straight to
// the table (declaracion, fila), so that what a screen stores is checked without the screen's own
// code.
class Pantallas115 : public ProgramaArrancado {
protected:
    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        persona(kNif, "ZELVORA ALOKAIRUAK SL");
        sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES (?, 'O')", {QString::fromLatin1(kNif)});
        decl = nuevo("DECLARANTE");
        poner(*decl, "DECLARANTE", "NIF", QString::fromLatin1(kNif));
        poner(*decl, "DECLARANTE", "NOMBRE", QStringLiteral("ZELVORA ALOKAIRUAK SL"));
    }
    // The presentation runs are installed through free functions and so outlive a test, while the
    // lambdas hold references to the test's local variables. They are taken out here, before the
    // program goes down, or a later test could call into variables that are gone.
    void TearDown() override
    {
        r115::EstablecerPresentacion115({});
        r115::EstablecerPresentacionM10I({});
        ProgramaArrancado::TearDown();
    }
    // Inserts past the record class, so the test chooses the counter itself. The amounts are
    // fixed: an untouched return reads back through fila with "190|190" at its end.
    void declaracion(int contador, int ejercicio, const char* periodo, const char* nif = kNif)
    {
        sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR, NUM_ARR_DIN, IMPORTE_ARR, "
            "IMPORTE_RETEN, IMPORTE_TOTAL) VALUES (?, ?, ?, ?, 1, 1000, 190, 190)",
            {QString::fromLatin1(nif), ejercicio, QString::fromLatin1(periodo), contador});
    }
    // Types as a user does. The selected text is replaced by the first key; an empty text sends no
    // key at all, so Backspace has to delete the selection. Moving to siguiente makes the box lose
    // the focus, which ends the edit before the test reads totals or stores.
    void escribir(ctlTextBox* caja, const QString& texto, ctlTextBox* siguiente)
    {
        caja->Enfocar();
        caja->txt()->selectAll();
        if (texto.isEmpty()) QTest::keyClick(caja->txt(), Qt::Key_Backspace);
        QTest::keyClicks(caja->txt(), texto);
        siguiente->Enfocar();
    }
    // A widget reports hasFocus only in the active window, and offscreen no window manager
    // activates one, so it is done by hand. Without it the key and focus checks would depend on
    // the platform plugin.
    void abrir(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    QString mensaje(const char* grupo, int n, const char* idioma = "C")
    {
        return shell::TRV180_MAIN::strObtenerMensaje(ctx, grupo, n, idioma);
    }
    // Reads one return as a single text, for example "B48000004|2016|1T|190|190", so one
    // comparison covers key and amounts. IFNULL is needed because a NULL amount would turn the
    // whole joined text into NULL.
    QString fila(int contador)
    {
        return valor("SELECT NIF || '|' || EJERCICIO || '|' || PERIODO || '|' || IFNULL(IMPORTE_RETEN, '') || '|' || "
                     "IFNULL(IMPORTE_TOTAL, '') FROM DECLARACION_115 WHERE CONTADOR = ?",
                     {contador})
            .toString();
    }
    ColeccionPtr decl;
};

// ---- 10-I batch progress -----------------------------------------------------

TEST_F(Pantallas115, LineasDelProceso10I)
{
    const QString cuarenta(40, QLatin1Char('N'));
    struct Caso {
        int numero;
        QString nombre, esperado;
    };
    // The number has at least four digits and grows past that (10000 stays whole). The name is
    // trimmed and filled with blanks to 40, so ANE gets 37 and B gets 39; a name of 42 characters
    // is not cut.
    const Caso casos[] = {
        {1, "  ANE  ", "0001.ANE" + QString(37, ' ') + " ..."},
        {10, cuarenta, "0010." + cuarenta + " ..."},
        {3, cuarenta + "XY", "0003." + cuarenta + "XY ..."},
        {10000, "B", "10000.B" + QString(39, ' ') + " ..."},
    };
    for (const Caso& c : casos) EXPECT_EQ(r115::strLineaProceso10I(c.numero, c.nombre), c.esperado) << c.numero;
}

TEST_F(Pantallas115, ProcesoDeUnLoteConUnFalloEsperaAlUsuario)
{
    // A fake batch run drives the window as the 10-I run does.
    QStringList recibidos;
    // The expectations inside the lambda count for nothing if it is never called or leaves early;
    // this flag, set on its last lines, proves that it ran through.
    bool volvio = false;
    r115::EstablecerPresentacionM10I([&](presentation::ClsPresentacion& p, Coleccion& datos, const QString& tipo,
                                         bool&) {
        EXPECT_EQ(tipo, "C");
        // The language comes from the presentation object. Certificados10I is called with E below,
        // so the Basque caption of the button shows that the language was passed along.
        auto w = r115::AbrirProceso10I(ctx, p.strIdioma);
        EXPECT_TRUE(w->booActivo);
        EXPECT_EQ(w->cmdSalir()->text(), "&Irten");
        // Flips after each recipient: the first line is marked correct and the second failed,
        // which gives one of each result and sets the window's error mark.
        bool correcto = true;
        for (const auto& e : datos) {
            const ColeccionPtr r = e.value.value<ColeccionPtr>();
            recibidos << r->item("NIF_PER").toString();
            // The two calls go in pairs: the first adds the recipient's line, ending in an
            // ellipsis, and the second appends the result text to it. The texts checked below are
            // therefore the line's end.
            w->Agregar10I(r->item("NOMBRE").toString());
            w->AsignarValidacion(correcto);
            correcto = !correcto;
        }
        w->FinValidacion();
        EXPECT_TRUE(w->cmdSalir()->isEnabled());
        EXPECT_EQ(w->lst10I()->count(), 2);
        EXPECT_TRUE(w->lst10I()->item(0)->text().endsWith(" ... " + mensaje("VAL", 14, "E")));
        EXPECT_TRUE(w->lst10I()->item(1)->text().endsWith(" ... " + mensaje("VAL", 15, "E")));
        // The user reads the lines, then leaves.
        QTimer::singleShot(0, w->cmdSalir(), [b = w->cmdSalir()] { b->click(); });
        // The failed second recipient leads to the waiting branch, which returns when the window
        // is closed. The click had to be queued beforehand, since nothing after EsperarCierre runs
        // until then.
        if (w->booMarcaError)
            w->EsperarCierre();
        else
            w->Cerrar();
        EXPECT_FALSE(w->booActivo);
        volvio = true;
        return true;
    });
    Coleccion perceptores;
    // The same three keys come out of colPerceptoresElegidos in the recipient dialog, so the batch
    // is built here as that dialog would hand it over.
    for (const char* nif : {"12345678Z", "00000002W"}) {
        auto r = common::newColeccion();
        r->add(QString::fromLatin1(nif), "NIF_PER");
        r->add(QStringLiteral("0"), "COD_REP");
        r->add(QStringLiteral("PERCEPTOR ") + nif, "NOMBRE");
        perceptores.add(QVariant::fromValue(r));
    }
    r115::Certificados10I(ctx, perceptores, "E");
    EXPECT_TRUE(volvio);
    EXPECT_EQ(recibidos, QStringList({"12345678Z", "00000002W"}));
}

TEST_F(Pantallas115, SinEjecucionInstaladaLosComandosLoDicen)
{
    // An empty function counts as no run installed: the command must answer with one box and must
    // not call it.
    r115::EstablecerPresentacionM10I({});
    Coleccion perceptores;
    r115::Certificados10I(ctx, perceptores, "C");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes().first().text.contains("no está disponible"));
}

// ---- Period dialog -------------------------------------------------------------

TEST_F(Pantallas115, PeriodoNuevoSeEligePorLaFecha)
{
    struct Caso {
        int mes;
        const char* periodo;
    };
    // The preselected quarter is (month - 1) / 3 + 1 in whole numbers: month 1 gives 1, month 5
    // gives 2 and month 12 gives 4.
    for (const Caso& c : {Caso{1, "PRIMER TRIMESTRE"}, Caso{5, "SEGUNDO TRIMESTRE"}, Caso{12, "CUARTO TRIMESTRE"}}) {
        // Fixes the program's date for this round of the loop; the dialog has to be loaded while
        // the clock object is alive.
        platform::ScopedClock reloj(QDateTime(QDate(2016, c.mes, 15), QTime(10, 0)));
        r115::F_PERIODO f(ctx);
        f.strNif = kNif;
        f.booAlta = true;
        f.Cargar();
        EXPECT_EQ(f.CboEjercicio()->currentText(), "2016");
        EXPECT_EQ(f.CboPeriodo()->currentText(), c.periodo) << c.mes;
        // Four quarters and then twelve months. Other tests pick by position in this list: index 1
        // is 2T, index 2 is 3T and index 15 is 12M.
        EXPECT_EQ(f.CboPeriodo()->count(), 16);
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar);
        EXPECT_EQ(f.lngEjercicio, 2016);
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
}

TEST_F(Pantallas115, CambioDePeriodoMueveSoloEsaDeclaracion)
{
    // Return 5 is the one moved, 6 already holds the target period, and 7 shares year and period
    // with 5 but belongs to another declarant. An update with too wide a condition would show in 6
    // or 7.
    declaracion(5, 2016, "1T");
    declaracion(6, 2016, "2T");
    declaracion(7, 2016, "1T", "B48000012");
    // Opens the dialog for an existing return: booAlta is not set, and the counter says which row
    // to change. Cargar comes last because it reads these members and then blanks the ones that
    // give the result.
    auto dialogo = [&](int contador, const char* periodo) {
        auto f = std::make_unique<r115::F_PERIODO>(ctx);
        f->strNif = kNif;
        f->strPeriodo = QString::fromLatin1(periodo);
        f->lngEjercicio = 2016;
        f->lngContador = contador;
        f->Cargar();
        return f;
    };
    {
        auto f = dialogo(5, "1T");
        EXPECT_EQ(f->CboPeriodo()->currentText(), "PRIMER TRIMESTRE");
        EXPECT_EQ(f->strPeriodo, "");  // handed back only on accept
        f->CboPeriodo()->setCurrentIndex(1);  // 2T, where return 6 already is
        // The answer is queued before the click, because the question is asked inside cmd_Click.
        ui->queueAnswer(platform::MsgResult::No);
        f->cmd_Click(0);
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().text, mensaje("CLS", 12));
        // A year of 0 tells the caller that nothing was accepted. After No the dialog stays
        // usable, so the same object is accepted again below.
        EXPECT_EQ(f->lngEjercicio, 0);
        EXPECT_EQ(fila(5), "B48000004|2016|1T|190|190");
        ui->clear();
        ui->queueAnswer(platform::MsgResult::Yes);
        f->cmd_Click(0);
        EXPECT_TRUE(f->booAceptar);
        EXPECT_EQ(f->strPeriodo, "2T");
        // Yes allows two returns of one declarant in the same period: 5 and 6 are now both 2T and
        // differ just by their counter.
        EXPECT_EQ(fila(5), "B48000004|2016|2T|190|190");
    }
    EXPECT_EQ(fila(6), "B48000004|2016|2T|190|190");
    EXPECT_EQ(fila(7), "B48000012|2016|1T|190|190");

    // Accept without changing: the return itself is left out of the check.
    ui->clear();
    {
        auto f = dialogo(6, "2T");
        // With return 5 gone, return 6 is this declarant's one 2T row. A box at this point would
        // mean that the dialog had taken the return for its own duplicate.
        sql("DELETE FROM DECLARACION_115 WHERE CONTADOR = 5");
        f->cmd_Click(0);
        EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
        EXPECT_EQ(f->strPeriodo, "2T");
    }
    // A return deleted meanwhile: the update changes no row, the dialog
    // reports it and hands nothing back.
    ui->clear();
    {
        auto f = dialogo(6, "2T");
        // The row goes after the dialog was loaded, so the dialog still believes in it and it is
        // the update itself that has to notice.
        sql("DELETE FROM DECLARACION_115 WHERE CONTADOR = 6");
        f->CboPeriodo()->setCurrentIndex(2);
        f->cmd_Click(0);
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().title, "Update Periodo Ejercicio");
        EXPECT_EQ(f->lngEjercicio, 0);
        // The failed change must not have added a 3T row in place of the missing one.
        EXPECT_EQ(cuenta("DECLARACION_115", "PERIODO = '3T'"), 0);
    }
    // Another exercise: nothing preselected, accept refuses.
    ui->clear();
    declaracion(8, 2015, "4T");
    {
        r115::F_PERIODO f(ctx);
        f.strNif = kNif;
        f.strPeriodo = "4T";
        f.lngEjercicio = 2015;
        f.lngContador = 8;
        f.Cargar();
        // The stored year 2015 is not among those offered, so the box has no selection (-1).
        // Accepting then gives a box and leaves the row alone, and no year is guessed for the
        // user.
        EXPECT_EQ(f.CboEjercicio()->currentIndex(), -1);
        f.cmd_Click(0);
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().title, "Cmd Click");
        EXPECT_EQ(fila(8), "B48000004|2015|4T|190|190");
        f.cmd_Click(1);
        EXPECT_FALSE(f.booAceptar);
        EXPECT_EQ(f.lngEjercicio, 0);
        EXPECT_EQ(f.strPeriodo, "");
    }
}

// ---- Return list and entry screen ---------------------------------------------

class Lista115 : public Pantallas115 {
protected:
    // Language and collections are set before abrir, because the list is filled when it is shown.
    // Rows inserted after that do not appear by themselves, so tests insert first and open
    // afterwards.
    std::unique_ptr<r115::F_DECLARACION_LISTA> lista(const char* idioma = "C")
    {
        auto l = std::make_unique<r115::F_DECLARACION_LISTA>(ctx);
        l->strIdioma = QString::fromLatin1(idioma);
        l->colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
        l->colDatos.add(QVariant::fromValue(nuevo("DEC_180")), "DEC_180");
        abrir(*l);
        return l;
    }
    // Gives the counter of the selected return, or 0 for none. Rows count from 1, row 0 being the
    // header, and the range is checked before Datos is read. Tests compare counters because a
    // return's row changes when the list is sorted or reloaded.
    int seleccionado(r115::F_DECLARACION_LISTA& l)
    {
        const int fila = l.controlador().lngFilaSeleccionada();
        if (fila <= 0 || fila > l.controlador().lngFilas()) return 0;
        return l.controlador().Datos()->item(fila).value<ColeccionPtr>()->item("CONTADOR").toInt();
    }
};

TEST_F(Lista115, ListaVaciaYOrden)
{
    {
        auto l = lista();
        EXPECT_TRUE(l->booActivo);
        EXPECT_EQ(l->lblDat(0)->text(), " ZELVORA ALOKAIRUAK SL");
        // With no returns there is nothing to change, delete, move or sort, so just the command
        // for a new return can be used.
        for (int i : {1, 2, 3, 5}) EXPECT_FALSE(l->cmd(i)->isEnabled()) << i;
        EXPECT_TRUE(l->cmd(0)->isEnabled());
        EXPECT_EQ(l->intOrden(), 2);
    }
    declaracion(3, 2016, "2T");
    declaracion(4, 2016, "1T");
    // A return of another declarant in the same period: it must not be listed, hence two rows and
    // not three.
    declaracion(9, 2016, "1T", "B48000012");
    auto l = lista();
    ASSERT_EQ(l->controlador().lngFilas(), 2);
    EXPECT_TRUE(l->cmd(1)->isEnabled());
    // By exercise and period: 1T (counter 4) first.
    EXPECT_EQ(l->grdDEclaraciones()->TextMatrix(1, 0).trimmed(), "4");
    EXPECT_EQ(l->grdDEclaraciones()->TextMatrix(1, 4).trimmed(), "PRIMER TRIMESTRE");
    // Columns 4 and 5 hold the period's name in the two languages, and width 0 hides the one not
    // in use. The Basque list below expects the reverse.
    EXPECT_GT(l->grdDEclaraciones()->ColWidth(4), 0);
    EXPECT_EQ(l->grdDEclaraciones()->ColWidth(5), 0);
    // Row 2 is counter 3 under the first order. After the change of order it is in row 1, and the
    // selection has to follow the return and not the row number.
    l->grdDEclaraciones()->setCurrentCell(2, 0);
    l->cmd_Click(5);
    l->mnuOrdenar_Click(1);
    EXPECT_EQ(BFG_FINI::StrLeerINI(ctx.strFicheroINI, "Configuracion", "OrdenLstDeclaraciones", ""), "1");
    EXPECT_EQ(l->grdDEclaraciones()->TextMatrix(1, 0).trimmed(), "3");
    EXPECT_EQ(seleccionado(*l), 3);  // the same return stays selected
    // The order command opened this popup menu; it is closed so that it does not stay over the
    // window opened next.
    l->mnuOrdenarPor()->close();

    // A second list starts with order 1 instead of the default 2, which shows that it reads the
    // choice that the first one wrote to the INI file.
    auto vasca = lista("E");
    EXPECT_EQ(vasca->intOrden(), 1);
    EXPECT_EQ(vasca->grdDEclaraciones()->ColWidth(4), 0);
    EXPECT_GT(vasca->grdDEclaraciones()->ColWidth(5), 0);
}

TEST_F(Lista115, NuevaDeclaracionDesdeLaLista)
{
    auto l = lista();
    // Cancelling the period dialog changes nothing.
    int pantallas = 0;
    // The two hooks stand in for showing the dialogs modally. The list builds the dialog and
    // passes it in, the lambda plays the user, and the list carries on with the outcome when the
    // lambda returns.
    l->MostrarPeriodo = [](r115::F_PERIODO& f) {
        f.Cargar();
        f.cmd_Click(1);
    };
    l->MostrarDeclaracion = [&](r115::F_DECLARACION115&) { ++pantallas; };
    l->cmd_Click(0);
    EXPECT_EQ(pantallas, 0);

    l->MostrarPeriodo = [](r115::F_PERIODO& f) {
        f.Cargar();
        f.CboPeriodo()->setCurrentIndex(2);  // 3T
        f.cmd_Click(0);
    };
    l->MostrarDeclaracion = [&](r115::F_DECLARACION115& f) {
        abrir(f);
        EXPECT_TRUE(f.booAlta);
        EXPECT_EQ(f.LblDato(0)->text(), "2016");
        EXPECT_EQ(f.LblDato(1)->text(), "TERCER TRIMESTRE");
        // The dates follow from the period: the third quarter runs from 1 July to 30 September.
        EXPECT_EQ(f.LblDato(2)->text(), "1/7/2016");
        EXPECT_EQ(f.LblDato(3)->text(), "30/9/2016");
        EXPECT_FALSE(f.txt(6)->Enabled());  // the total is protected
        escribir(f.txt(0), "2", f.txt(1));
        escribir(f.txt(1), "1000", f.txt(2));
        escribir(f.txt(2), "100,5", f.txt(3));
        escribir(f.txt(3), "1", f.txt(4));
        escribir(f.txt(4), "500", f.txt(5));
        // The last box is left for box 0 so that its value counts too; the total is then 100,5 +
        // 20,25 = 120,75 although nothing was typed into box 6.
        escribir(f.txt(5), "20,25", f.txt(0));
        // The withholdings plus the payments on account.
        EXPECT_EQ(f.txt(6)->Text(), "120,75");
        f.chk(0)->setChecked(true);
        f.cmd(0)->click();
        EXPECT_TRUE(f.booAceptado) << boxes().toStdString();
        EXPECT_FALSE(f.booActivo);
    };
    l->cmd_Click(0);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    // Amounts are typed with a decimal comma and stored as numbers, so SQLite gives them back with
    // a point. The table was empty, so the return got counter 1.
    EXPECT_EQ(fila(1), "B48000004|2016|3T|100.5|120.75");
    // The joined text is S from the ticked box, 2 for the number typed first and 1000 for the
    // rent.
    EXPECT_EQ(valor("SELECT COMPLEMENTARIA || NUM_ARR_DIN || IMPORTE_ARR FROM DECLARACION_115").toString(), "S21000");
    EXPECT_EQ(l->controlador().lngFilas(), 1);
    EXPECT_EQ(seleccionado(*l), 1);
}

TEST_F(Lista115, ModificarBorrarYCambiarPeriodo)
{
    declaracion(3, 2016, "1T");
    declaracion(4, 2016, "2T");
    declaracion(5, 2016, "3T");
    auto l = lista();
    l->grdDEclaraciones()->setCurrentCell(2, 0);  // counter 4
    ASSERT_EQ(seleccionado(*l), 4);

    // Change: the stored return is shown; a changed box and accept update it,
    // and the account a presentation stored for it, which the screen does
    // not show, stays.
    sql("UPDATE DECLARACION_115 SET CODIBAN = 'ES7620950001121234567890', ENTIDAD = '2095', SUCURSAL = '0001', "
        "DIGCONTROL = '12', NUMCUENTA = '1234567890' WHERE CONTADOR = 4");
    // Shows whether the entry screen was opened at all; the expectations in the hook would
    // otherwise be skipped unnoticed.
    bool abierta = false;
    l->MostrarDeclaracion = [&](r115::F_DECLARACION115& f) {
        abrir(f);
        abierta = true;
        EXPECT_FALSE(f.booAlta);
        EXPECT_EQ(f.txt(2)->Text(), "190,00");
        // While the entry screen is open the list's commands wait.
        l->cmd_Click(2);
        // A delete would put its question in a box, so having none shows that the click was
        // ignored while the entry screen was open.
        EXPECT_TRUE(ui->boxes().isEmpty());
        escribir(f.txt(2), "200", f.txt(0));
        f.cmd(0)->click();
    };
    l->cmd_Click(1);
    EXPECT_TRUE(abierta);
    // Just the withholding was typed, yet the total is 200 as well: it is worked out again before
    // the return is stored.
    EXPECT_EQ(fila(4), "B48000004|2016|2T|200|200");
    EXPECT_EQ(valor("SELECT CODIBAN || '|' || ENTIDAD || SUCURSAL || DIGCONTROL || NUMCUENTA FROM DECLARACION_115 "
                    "WHERE CONTADOR = 4")
                  .toString(),
              "ES7620950001121234567890|20950001121234567890");
    EXPECT_EQ(cuenta("DECLARACION_115"), 3);
    EXPECT_EQ(seleccionado(*l), 4);

    // Delete: No keeps it, Yes removes exactly that one.
    ui->queueAnswer(platform::MsgResult::No);
    l->cmd_Click(2);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, mensaje("PAN", 77));
    EXPECT_EQ(ui->boxes().first().title, mensaje("PAN", 78));
    EXPECT_EQ(cuenta("DECLARACION_115"), 3);
    EXPECT_EQ(seleccionado(*l), 4);
    ui->clear();
    ui->queueAnswer(platform::MsgResult::Yes);
    l->cmd_Click(2);
    EXPECT_EQ(cuenta("DECLARACION_115"), 2);
    EXPECT_EQ(cuenta("DECLARACION_115", "CONTADOR IN (3, 5)"), 2);
    // Row 2 of three was deleted, and the selection goes to the row above it, counter 3.
    EXPECT_EQ(seleccionado(*l), 3);

    // Change period, on the program's open connection: the moved return
    // stays selected.
    ui->clear();
    l->grdDEclaraciones()->setCurrentCell(2, 0);  // counter 5, 3T
    l->MostrarPeriodo = [](r115::F_PERIODO& f) {
        f.Cargar();
        EXPECT_EQ(f.CboPeriodo()->currentText(), "TERCER TRIMESTRE");
        f.CboPeriodo()->setCurrentIndex(15);  // 12M
        f.cmd_Click(0);
    };
    l->cmd_Click(3);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(fila(5), "B48000004|2016|12M|190|190");
    EXPECT_EQ(seleccionado(*l), 5);
    // The period dialog works on the program's shared write connection and must leave it open, or
    // the next command would have none.
    EXPECT_TRUE(ctx.objBDEscritura->Dtb());

    // A return deleted behind the list's back is not opened with defaults.
    sql("DELETE FROM DECLARACION_115 WHERE CONTADOR = 5");
    // The list still shows return 5 from its last load. The command reads the table again, reports
    // the missing row and reloads, which leaves counter 3 alone in the list.
    abierta = false;
    l->cmd_Click(1);
    EXPECT_FALSE(abierta);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(l->controlador().lngFilas(), 1);
}

TEST_F(Lista115, ImprimirGuardaYEntregaLaDeclaracionALaEjecucion)
{
    declaracion(2, 2016, "2T");
    // Without a registered run: stored, and the user is told.
    r115::EstablecerPresentacion115({});
    {
        Coleccion datos;
        auto r = common::newColeccion();
        records::clsDeclaracion115 d(ctx);
        // The return is loaded through the record class, so the entry screen starts from stored
        // values and its save is an update of counter 2.
        ASSERT_TRUE(d.booBAS_MEM(*r, *decl, 2016, "2T", 2));
        r115::F_DECLARACION115 f(ctx);
        f.colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
        f.colDatos.add(QVariant::fromValue(r), "DEC_115");
        abrir(f);
        escribir(f.txt(2), "250", f.txt(0));
        f.cmd_Click(2);
        ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
        EXPECT_TRUE(ui->boxes().first().text.contains("no está disponible"));
        // The return is stored before the run is looked for, so the 250 is in the table although
        // nothing was printed, and the screen stays open for the user to go on.
        EXPECT_EQ(fila(2), "B48000004|2016|2T|250|250");
        EXPECT_TRUE(f.booActivo);
        EXPECT_TRUE(f.cmd(0)->isEnabled());
    }
    // A new return printed and then accepted is stored once.
    ui->clear();
    // Both start with values that a call would not leave, an empty type and counter -1, so a run
    // that was not called can be told from one that was.
    QString tipoRecibido;
    int contadorRecibido = -1;
    r115::EstablecerPresentacion115([&](presentation::ClsPresentacion& p, Coleccion& datos, const QString& tipo,
                                        bool&) {
        tipoRecibido = tipo;
        contadorRecibido = datos.item("DEC_115").value<ColeccionPtr>()->item("CONTADOR").toInt();
        // The test puts just the declarant and the return into colDatos; the third collection has
        // to be added by the screen before it hands the data over.
        EXPECT_TRUE(datos.contains("OTROS_115"));
        EXPECT_EQ(p.strIdioma, "C");
        return true;
    });
    auto r = common::newColeccion();
    records::clsDeclaracion115(ctx).booNueva(*r);
    // A new return has no year or period of its own here; they are filled in by hand, as the list
    // does with the result of the period dialog.
    poner(*r, "DEC_115", "EJERCICIO", QVariant::fromValue<qint32>(2016));
    poner(*r, "DEC_115", "PERIODO", QStringLiteral("3T"));
    r115::F_DECLARACION115 f(ctx);
    f.booAlta = true;
    f.colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
    f.colDatos.add(QVariant::fromValue(r), "DEC_115");
    abrir(f);
    escribir(f.txt(0), "1", f.txt(1));
    escribir(f.txt(1), "1000", f.txt(2));
    // Enter moves on to the next box, as Tab does; it neither stores nor
    // closes.
    f.txt(1)->Enfocar();
    QTest::keyClick(f.txt(1)->txt(), Qt::Key_Return);
    EXPECT_TRUE(f.txt(2)->txt()->hasFocus());
    EXPECT_TRUE(f.booActivo);
    EXPECT_EQ(cuenta("DECLARACION_115", "PERIODO = '3T'"), 0);
    escribir(f.txt(2), "190", f.txt(0));
    f.cmd_Click(3);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(tipoRecibido, "I");
    // The counter was already set when the run got the data, so the return was stored first: 2 was
    // the highest, hence 3.
    EXPECT_EQ(contadorRecibido, 3);
    // Printing stored the new return, so booAlta has to fall to false. The accept below then
    // updates row 3; left true, it would insert a second 3T return.
    EXPECT_FALSE(f.booAlta);
    f.cmd_Click(0);
    EXPECT_TRUE(f.booAceptado);
    EXPECT_EQ(cuenta("DECLARACION_115", "PERIODO = '3T'"), 1);

    // A monthly return is refused for printing: stored, not handed over.
    ui->clear();
    // Emptied so that the type left by the previous print does not pass for a call: it must still
    // be empty after the refusal.
    tipoRecibido.clear();
    auto m = common::newColeccion();
    records::clsDeclaracion115(ctx).booNueva(*m);
    poner(*m, "DEC_115", "EJERCICIO", QVariant::fromValue<qint32>(2016));
    poner(*m, "DEC_115", "PERIODO", QStringLiteral("05M"));
    r115::F_DECLARACION115 mensual(ctx);
    mensual.booAlta = true;
    mensual.colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
    mensual.colDatos.add(QVariant::fromValue(m), "DEC_115");
    abrir(mensual);
    EXPECT_EQ(mensual.LblDato(1)->text(), "MAYO");
    escribir(mensual.txt(0), "1", mensual.txt(1));
    escribir(mensual.txt(1), "1000", mensual.txt(2));
    escribir(mensual.txt(2), "190", mensual.txt(0));
    mensual.cmd_Click(2);
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(ui->boxes().first().text, mensaje("VAL", 9));
    EXPECT_EQ(ui->boxes().first().title, mensual.windowTitle());
    EXPECT_TRUE(tipoRecibido.isEmpty());
    EXPECT_FALSE(mensual.booAceptado);
    // The save comes before the refusal: the return has counter 4, after the 3 above, while
    // booAceptado stays false because the user has not accepted the screen.
    EXPECT_EQ(cuenta("DECLARACION_115", "PERIODO = '05M' AND CONTADOR = 4"), 1);
}

TEST_F(Lista115, DesdeLaVentanaPrincipalYVueltaALosDeclarantes)
{
    ASSERT_TRUE(ctx.objMdi);
    declaracion(2, 2016, "2T");
    ctx.objMdi->ListaDeclaraciones(decl, nuevo("DEC_180"));
    QCoreApplication::processEvents();
    r115::F_DECLARACION_LISTA* l = nullptr;
    // The window that ListaDeclaraciones opens is not returned, so it is looked for by type among
    // the subwindows, once the pending events have run.
    for (QMdiSubWindow* w : ctx.objMdi->areaMdi()->subWindowList())
        if (auto* x = qobject_cast<r115::F_DECLARACION_LISTA*>(w->widget())) l = x;
    ASSERT_TRUE(l) << boxes().toStdString();
    EXPECT_TRUE(l->booActivo);
    EXPECT_EQ(l->controlador().lngFilas(), 1);
    // QPointer turns null when the object is destroyed, which lets the test check the deletion
    // without touching freed memory.
    QPointer<r115::F_DECLARACION_LISTA> vigilada(l);
    l->cmd_Click(4);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // Qt leaves deleteLater requests pending when processEvents is called outside a running event
    // loop, so they are delivered explicitly. Without this the closed list could still exist at
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(vigilada);
    bool declarantes = false;
    for (QMdiSubWindow* w : ctx.objMdi->areaMdi()->subWindowList())
        if (w->widget() && w->widget()->objectName() == "F_DECLARANTE_LISTA") declarantes = true;
    EXPECT_TRUE(declarantes);
}

// ---- Recipient selection and the 10-I certificate screen -----------------------

TEST_F(Pantallas115, EleccionDePerceptores)
{
    {
        r115::F_ELEGIR_PERCEPTORES vacio(ctx);
        vacio.strNifDeclarante = kNif;
        vacio.Cargar();
        EXPECT_EQ(vacio.lvPerceptores()->model()->rowCount(), 0);
        vacio.cmd_Click(2);
        // With no rows there is nothing to tick, so the button keeps its select-all caption and
        // does not switch to the other state.
        EXPECT_EQ(vacio.Cmd(2)->text(), mensaje("PAN", 75));
        vacio.cmd_Click(0);
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().text, mensaje("PAN", 39));
        EXPECT_FALSE(vacio.booAceptado);
    }
    ui->clear();
    perceptor(kNif, 1, "12345678Z", "ZUBIZARRETA ANE");
    perceptor(kNif, 2, "00000002W", "ARANA JON");
    // Same tax number and code with another name in the query's result:
    // two rows of one key, both listed.
    sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) VALUES (?, 3, '00000002W', '1')",
        {QString::fromLatin1(kNif)});
    sql("DROP VIEW IF EXISTS LISTA_PERCEPTORES");
    sql("UPDATE CONSULTAS SET SQL = 'SELECT R.NIFPERC AS NIF_PERCEPTOR, ''0'' AS COD, P.NOMBRE || R.NUM_PERCEPCION "
        "AS NOMBRE FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC WHERE R.NIFDECL_PERC = :P1' "
        "WHERE NOMBRE = 'LISTA_PERCEPTORES'");
    r115::F_ELEGIR_PERCEPTORES f(ctx);
    f.strIdioma = "E";
    f.strNifDeclarante = kNif;
    f.strNombreDeclarante = "ZELVORA ALOKAIRUAK SL";
    f.Cargar();
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(f.Lbl()->text(), mensaje("GRP", 2, "E") + "  B48000004 - ZELVORA ALOKAIRUAK SL");
    QAbstractItemModel* lista = f.lvPerceptores()->model();
    ASSERT_EQ(lista->rowCount(), 3);
    // Sorted by name, first row selected, nothing ticked.
    EXPECT_EQ(lista->index(0, 1).data().toString(), "ARANA JON2");
    EXPECT_EQ(lista->index(1, 1).data().toString(), "ARANA JON3");
    EXPECT_EQ(f.lvPerceptores()->currentIndex().row(), 0);
    EXPECT_TRUE(f.lvPerceptores()->selectionModel()->isRowSelected(0, {}));
    // Counts the ticks in the model, which is where both the button and a click on a row put them.
    auto marcadas = [&] {
        int n = 0;
        for (int i = 0; i < lista->rowCount(); ++i)
            n += lista->index(i, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return n;
    };
    f.cmd_Click(2);
    EXPECT_EQ(f.Cmd(2)->text(), mensaje("PAN", 76, "E"));
    EXPECT_EQ(marcadas(), 3);
    f.cmd_Click(2);
    EXPECT_EQ(f.Cmd(2)->text(), mensaje("PAN", 75, "E"));
    EXPECT_EQ(marcadas(), 0);
    // Ticked from the bottom up on purpose: the result follows the order of the list, not that of
    // the ticks, so row 1 comes back before row 2.
    lista->setData(lista->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    lista->setData(lista->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    f.cmd_Click(0);
    ASSERT_TRUE(f.booAceptado);
    ASSERT_EQ(f.colNifsSeleccionados.count(), 2);
    // Collections count from 1: field 3 is the name and field 1 the tax number. Getting JON3 and
    // not JON2 shows that rows with an equal key are kept apart.
    EXPECT_EQ(f.colNifsSeleccionados.item(1).value<ColeccionPtr>()->item(3).toString(), "ARANA JON3");
    EXPECT_EQ(f.colNifsSeleccionados.item(2).value<ColeccionPtr>()->item(1).toString(), "12345678Z");
}

// The shipped stored query reads the name the line keeps (one index walked
// in order) where it joined the persons and sorted: the same rows in the
// same order, and the choice hands back exactly the rows ticked, in the
// order a header click gave them.
TEST_F(Pantallas115, EleccionLasFilasDeLaConsultaYLasMarcadasTrasOrdenar)
{
    const QString d = QString::fromLatin1(kNif);
    struct Linea {
        int num;
        const char* nif;
        const char* cod;
        const char* nombre;
    } lineas[] = {
        // A second line of a recipient is no row of its own; another
        // representative code is.
        {1, "12345678Z", "0", "GARCIA LOPEZ ANA"}, {2, "12345678Z", "0", ""}, {3, "12345678Z", "1", ""},
        {4, "00000002W", "0", "GARCÍA LÓPEZ ANA"}, {5, "00000003A", "0", "garcia lopez ana"},
        {6, "00000004G", "0", "GARCIA LOPEZ ANA"}, {7, "00000005M", "0", "ÑUÑEZ SOLA EVA"},
        {8, "00000006Y", "0", "NUÑEZ SOLA EVA"},   {9, "00000007F", "0", "ZUBIA ETXEA JON"},
    };
    for (const Linea& l : lineas) {
        if (*l.nombre) persona(l.nif, l.nombre);
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) VALUES (?, ?, ?, ?)",
            {d, l.num, l.nif, l.cod});
    }
    // A person renamed after the lines were made, and one without a name.
    sql("UPDATE PERSONAS SET NOMBRE = 'ABAD ZELAIA MIKEL' WHERE NIF = '00000007F'");
    sql("UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = '00000006Y'");
    // Another declarant's line with the same recipient is not listed.
    declarante("B48000012", "ZELVORA BESTE SL");
    sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) VALUES ('B48000012', 1, "
        "'00000002W', '0')");

    // Runs a query for the declarant and returns each row as "tax number|code|name". A NULL name
    // is marked, since as text it would look the same as an empty one.
    auto filas = [&](const QString& texto) {
        auto st = bd().prepare(texto);
        st.bind(1, d);
        QStringList r;
        while (st.next()) r << st.value(0).toString() + "|" + st.value(1).toString() + "|" + st.value(2).toString()
                                   + (st.isNull(2) ? "(null)" : "");
        // next() also ends the loop on an error, so a short list would pass for a complete one if
        // the error were not checked afterwards.
        EXPECT_FALSE(st.error()) << st.error().message.toStdString();
        return r;
    };
    // The plain form of the query, with join, DISTINCT and sort, is the reference that the stored
    // one has to match row by row and in order.
    const QStringList esperadas = filas(
        "SELECT DISTINCT R.NIFPERC AS NIF_PERCEPTOR, R.COD_REPRESENTADO AS COD_REPRESENTADO, P.NOMBRE AS NOMBRE FROM "
        "PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC WHERE R.NIFDECL_PERC = ?1 ORDER BY P.NOMBRE, "
        "R.NIFPERC, R.COD_REPRESENTADO");
    ASSERT_EQ(esperadas.size(), 8);
    const QString guardada = valor("SELECT SQL FROM CONSULTAS WHERE NOMBRE = 'LISTA_PERCEPTORES'").toString();
    // The stored text names its parameter :P1; it becomes ?1 so that the bind by position in filas
    // reaches it.
    EXPECT_EQ(filas(QString(guardada).replace(":P1", "?1")), esperadas) << guardada.toStdString();

    r115::F_ELEGIR_PERCEPTORES f(ctx);
    f.strNifDeclarante = kNif;
    f.strNombreDeclarante = "ZELVORA ALOKAIRUAK SL";
    f.Cargar();
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    QAbstractItemModel* lista = f.lvPerceptores()->model();
    ASSERT_EQ(lista->rowCount(), 8);
    // The sorted column carries the mark, + for ascending and - for descending. It moves with the
    // sort, so the name's header loses it after the clicks below.
    EXPECT_EQ(lista->headerData(1, Qt::Horizontal).toString(), mensaje("PAN", 74) + " +");
    // The name's rows: the nameless one first (a blank), then by the texts.
    EXPECT_EQ(lista->index(0, 0).data().toString(), "00000006Y");
    EXPECT_EQ(lista->index(0, 1).data().toString(), " ");
    EXPECT_EQ(lista->index(1, 1).data().toString(), "ABAD ZELAIA MIKEL");
    // By tax number, descending (the second click), ties as they were:
    // the two codes of 12345678Z as the name order left them.
    f.lvPerceptores()->header()->sectionClicked(0);
    // sectionClicked is the header's signal; calling it emits it as a mouse click would. The first
    // emission sorts ascending, this second one turns the order round.
    f.lvPerceptores()->header()->sectionClicked(0);
    EXPECT_EQ(lista->headerData(0, Qt::Horizontal).toString(), mensaje("PAN", 73) + " -");
    EXPECT_EQ(lista->headerData(1, Qt::Horizontal).toString(), mensaje("PAN", 74));
    QStringList nifs;
    for (int i = 0; i < lista->rowCount(); ++i) nifs << lista->index(i, 0).data().toString();
    EXPECT_EQ(nifs, QStringList({"12345678Z", "12345678Z", "00000007F", "00000006Y", "00000005M", "00000004G",
                                 "00000003A", "00000002W"}));
    // In the sorted list these rows are 12345678Z, 00000006Y and 00000002W. A dialog that still
    // used the order of the query would hand back other recipients.
    for (int fila : {0, 3, 7}) lista->setData(lista->index(fila, 0), Qt::Checked, Qt::CheckStateRole);
    f.cmd_Click(0);
    ASSERT_TRUE(f.booAceptado);
    QStringList devueltas;
    for (const auto& e : f.colNifsSeleccionados) {
        const ColeccionPtr r = e.value.value<ColeccionPtr>();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->count(), 3);
        devueltas << r->item("NIF_PERCEPTOR").toString() + "|" + r->item("COD_REPRESENTADO").toString() + "|"
                         + r->item("NOMBRE").toString();
    }
    // Code 0 in the first entry shows that equal tax numbers kept their earlier order, 0 before 1.
    // The recipient without a name comes back with an empty text, not with the blank shown in the
    // list.
    EXPECT_EQ(devueltas,
              QStringList({"12345678Z|0|GARCIA LOPEZ ANA", "00000006Y|0|", "00000002W|0|GARCÍA LÓPEZ ANA"}));
    // Turns the chosen rows into the batch for the certificates: the keys are renamed and the
    // declarant's number and name, taken from the dialog's members, are added to each entry.
    const Coleccion lote = f.colPerceptoresElegidos();
    ASSERT_EQ(lote.count(), 3);
    const ColeccionPtr primero = lote.item(1).value<ColeccionPtr>();
    EXPECT_EQ(primero->item("NIF_PER").toString(), "12345678Z");
    EXPECT_EQ(primero->item("COD_REP").toString(), "0");
    EXPECT_EQ(primero->item("NOMBRE").toString(), "GARCIA LOPEZ ANA");
    EXPECT_EQ(primero->item("NIF_DEC").toString(), kNif);
    EXPECT_EQ(primero->item("NOMBRE_DEC").toString(), "ZELVORA ALOKAIRUAK SL");
}

TEST_F(Pantallas115, CertificadoSeGuardaYSeImprime)
{
    perceptor(kNif, 1, "12345678Z", "ZUBIZARRETA ANE");
    sql("UPDATE PERCEPTOR SET COD_REPRESENTADO = '0', MODALIDAD = 1, BASERET = 1000, RETINGR = 190, EJERDEV = 0");
    auto perc = nuevo("PERCEPTOR");
    poner(*perc, "PERCEPTOR", "NIFPERC", QStringLiteral("12345678Z"));
    poner(*perc, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("0"));
    poner(*perc, "PERCEPTOR", "NOMBRE_PERCEPTOR", QStringLiteral("ZUBIZARRETA ANE"));
    // Opens the certificate screen with the three collections it works on. alta tells it whether
    // accept adds a row or changes the stored one.
    auto abrirCertificado = [&](bool alta) {
        auto f = std::make_unique<r115::F_M10I>(ctx);
        f->booAlta = alta;
        auto cert = common::newColeccion();
        // The result is not checked, because in the first call no certificate is stored yet. The
        // collection is then filled from the recipient's line, which is where the 190,00 and
        // 1.000,00 below come from; later it holds the stored certificate.
        records::ClsM10I(ctx).booBAS_MEM(*cert, *decl, *perc, 2015);
        f->colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
        f->colDatos.add(QVariant::fromValue(perc), "PERCEPTOR");
        f->colDatos.add(QVariant::fromValue(cert), "DEC_10I");
        abrir(*f);
        return f;
    };
    // Stays empty until the run is called, so looking for DEC_10I in it tells whether something
    // was printed.
    Coleccion impreso;
    r115::EstablecerPresentacionM10I([&](presentation::ClsPresentacion&, Coleccion& datos, const QString& tipo, bool&) {
        EXPECT_EQ(tipo, "I");
        impreso = datos;
        return true;
    });
    {
        auto f = abrirCertificado(true);
        EXPECT_EQ(f->txt(0)->Text(), "2015");
        EXPECT_EQ(f->txt(1)->Text(), "12345678Z");
        EXPECT_EQ(f->txt(14)->Text(), "190,00");
        EXPECT_EQ(f->txt(15)->Text(), "1.000,00");
        for (int i : {0, 1, 2, 3, 4, 14, 15, 16, 17}) EXPECT_FALSE(f->txt(i)->Enabled()) << i;
        EXPECT_TRUE(f->txt(18)->Enabled());
        // A start without an end: the finding names the end date, which
        // gets the focus; nothing is stored or printed.
        escribir(f->txt(18), "01/02/2015", f->txt(19));
        f->txt(18)->Enfocar();
        QTest::keyClick(f->txt(18)->txt(), Qt::Key_Return);
        EXPECT_TRUE(f->txt(19)->txt()->hasFocus());
        EXPECT_TRUE(f->booActivo);
        // The Return key left the focus on the end date, where the finding is expected to put it.
        // Moving it back first makes the later focus check mean something.
        f->txt(18)->Enfocar();
        f->cmd(2)->click();
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().title, "Zelvorako Foru Kontzelua");
        EXPECT_TRUE(f->txt(19)->txt()->hasFocus());
        EXPECT_FALSE(impreso.contains("DEC_10I"));
        ui->clear();
        // With the end date typed the same print command goes through, so the missing date was
        // what held it back.
        escribir(f->txt(19), "31/01/2016", f->txt(18));
        // Print hands the certificate over without storing it.
        f->cmd(2)->click();
        ASSERT_TRUE(impreso.contains("DEC_10I")) << boxes().toStdString();
        EXPECT_EQ(impreso.item("DEC_10I").value<ColeccionPtr>()->item("PERIODO").toString(), "0A");
        // Unlike the form-115 screen, which stores before printing, this one leaves the table
        // alone until accept.
        EXPECT_EQ(cuenta("M10I"), 0);
        f->cmd(0)->click();
        EXPECT_TRUE(f->booAceptar) << boxes().toStdString();
        EXPECT_FALSE(f->booActivo);
    }
    EXPECT_EQ(cuenta("M10I", "M10I_DEC_NIF = 'B48000004' AND M10I_PER_NIF = '12345678Z' AND EJERCICIO = 2015"), 1);
    {
        // Opened as a change this time: the start date shown comes from the stored certificate, so
        // it has to contain the month saved above.
        auto f = abrirCertificado(false);
        EXPECT_TRUE(f->txt(18)->Text().contains("02")) << f->txt(18)->Text().toStdString();
        escribir(f->txt(18), "01/03/2015", f->txt(19));
        f->cmd(0)->click();
        EXPECT_TRUE(f->booAceptar) << boxes().toStdString();
    }
    // The second accept updated the row, found by declarant, recipient and year; an insert would
    // make two.
    EXPECT_EQ(cuenta("M10I"), 1);
    EXPECT_EQ(valor("SELECT FECINI FROM M10I").toString().contains("03"), true);
}

// ---- Captions ----------------------------------------------------------------

TEST_F(Pantallas115, LasEtiquetasCabenEnLosDosIdiomas)
{
    // Caption lengths differ between the languages, so each screen is built and measured once for
    // each of them.
    for (const char* idioma : {"C", "E"}) {
        std::vector<std::unique_ptr<QWidget>> pantallas;
        auto lista = std::make_unique<r115::F_DECLARACION_LISTA>(ctx);
        lista->strIdioma = idioma;
        lista->colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
        // The entry and certificate screens get their collections before they are shown, because
        // they read their data from colDatos.
        auto entrada = std::make_unique<r115::F_DECLARACION115>(ctx);
        entrada->strIdioma = idioma;
        auto r = common::newColeccion();
        records::clsDeclaracion115(ctx).booNueva(*r);
        entrada->colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
        entrada->colDatos.add(QVariant::fromValue(r), "DEC_115");
        auto periodo = std::make_unique<r115::F_PERIODO>(ctx);
        periodo->strIdioma = idioma;
        auto eleccion = std::make_unique<r115::F_ELEGIR_PERCEPTORES>(ctx);
        eleccion->strIdioma = idioma;
        auto m10i = std::make_unique<r115::F_M10I>(ctx);
        m10i->strIdioma = idioma;
        m10i->colDatos.add(QVariant::fromValue(decl), "DECLARANTE");
        m10i->colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
        m10i->colDatos.add(QVariant::fromValue(nuevo("DEC_10I")), "DEC_10I");
        auto proceso = std::make_unique<r115::F_PROCESO10I>(ctx);
        proceso->strIdioma = idioma;
        // The order of these calls matters: the recipient dialog must be the fourth, since it is
        // fetched below as pantallas[3] and cast without a check.
        pantallas.push_back(std::move(lista));
        pantallas.push_back(std::move(entrada));
        pantallas.push_back(std::move(periodo));
        pantallas.push_back(std::move(eleccion));
        pantallas.push_back(std::move(m10i));
        pantallas.push_back(std::move(proceso));
        for (auto& p : pantallas) {
            p->show();
            for (QWidget* w : p->findChildren<QWidget*>()) {
                QString texto;
                // Labels and buttons, check boxes among them, are the widgets measured here; the
                // rest are skipped.
                if (auto* l = qobject_cast<QLabel*>(w))
                    texto = l->text();
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    texto = b->text();
                else
                    continue;
                // The ampersand marks the shortcut letter and is not drawn, so it must not count
                // in the width.
                texto.remove('&');
                // Blank captions and widgets hidden on purpose are left out. isVisibleTo asks
                // about the widget within its window, not about the window itself.
                if (texto.trimmed().isEmpty() || !w->isVisibleTo(p.get())) continue;
                const QFontMetrics fm(w->font());
                // Room for what is drawn around the text: 12 pixels for a button, and 24 more for
                // the square of a check box, which is a button too. A check box text of 100 pixels
                // thus needs 136.
                const int margen = qobject_cast<QAbstractButton*>(w) ? 12 : 0;
                const int extra = qobject_cast<QCheckBox*>(w) ? 24 : 0;
                auto* l = qobject_cast<QLabel*>(w);
                if (l && l->wordWrap()) {
                    // A wrapping label may use several lines, so its height is what counts: the
                    // text is laid out at the label's own width in a rectangle high enough not to
                    // limit it.
                    const QRect caja = fm.boundingRect(QRect(0, 0, w->width(), 10000), Qt::TextWordWrap, texto);
                    EXPECT_LE(caja.height(), w->height()) << idioma << " " << texto.toStdString();
                } else {
                    EXPECT_LE(fm.horizontalAdvance(texto) + margen + extra, w->width())
                        << idioma << " " << p->objectName().toStdString() << " " << texto.toStdString();
                }
            }
            p->close();
        }
        // The select-all button also takes the caption of its other state.
        auto* todos = static_cast<r115::F_ELEGIR_PERCEPTORES*>(pantallas[3].get())->Cmd(2);
        EXPECT_LE(QFontMetrics(todos->font()).horizontalAdvance(mensaje("PAN", 76, idioma).remove('&')) + 12,
                  todos->width());
        // Boxes raised while the screens were shown with blank data are dropped, so none is
        // carried into the round for the next language.
        ui->clear();
    }
}

} // namespace
