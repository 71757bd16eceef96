// The selection screen, the sort dialog and the printed list, offscreen over
// the shipped definitions and a user database made from the template.

#include "PruebasPresentacion.h"

#include "submission/F_IMP_BASICA.h"
#include "submission/F_ORDEN.h"
#include "submission/F_SELECCION.h"
#include "submission/F_TERRAPAGO.h"
#include "submission/ListadoSeleccion.h"

#include "common/clsGesMSG.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace submission;
using namespace pruebas;

namespace {

// Runs the external pdftotext tool, whose final "-" sends the text to standard output, and waits
// up to 30 seconds. If the tool fails to run, the result is empty text, so a check that something
// is absent proves nothing unless a check that something is present goes with it.
QString pdfATexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Keeps the row order, so comparing the result with a list checks the order of the entries as well
// as their texts.
QStringList textosLista(const QListWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
    return r;
}

// Gives the internal field names, such as NUM_PERCEPTORES, in sort order. The dialog shows the
// titles instead, here "Número de perceptores".
QStringList nombresOrden(const clsGesPresentacion& g) {
    QStringList r;
    for (const auto& e : g.colOrden) r << e.value->strNombre;
    return r;
}

// Gives each test a new user database in its own temporary folder and a manager loaded with the
// LST04 query. Members are destroyed in reverse order, so g goes before the folder that holds its
// database and before the recorder of message boxes.
class SeleccionTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    clsGesPresentacion g;
    PresentacionFalsa presentacion;

    void SetUp() override {
        g.strBD = crearBaseUsuario(dir);
        g.strConsulta = QStringLiteral("LST04");
        g.strFicConfiguracion = dir.file(QStringLiteral("config.ini"));
        g.strModelo = QStringLiteral("180");
        g.strCaption = QStringLiteral("Presentación del modelo 180");
        g.objPresentacion = &presentacion;
        // Comes last because the load works from the values set above. A fatal failure here makes
        // gtest skip the test body, so the tests can take a loaded manager for granted.
        ASSERT_TRUE(g.booCargarConfiguracion(rutaPrograma(QStringLiteral("TRV180R15.MDB"))));
    }
    // The list of installed printers is set on the class, not on an object, and would outlive the
    // test. TearDown also runs when an ASSERT has left the test early, so a faked list does not
    // reach the next one.
    void TearDown() override { printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt); }

    // Rows count from 1, as in g.colDeclaraciones, while the tree counts from 0. The old selection
    // is cleared first, so exactly the given rows end up selected. Each row must exist, since
    // topLevelItem returns null outside the list.
    static void seleccionar(F_SELECCION& f, std::initializer_list<int> filas) {
        f.lstPresentacion()->clearSelection();
        for (int fila : filas) f.lstPresentacion()->topLevelItem(fila - 1)->setSelected(true);
    }
    // The row counts from 1 but the column from 0, and hidden columns are not counted: here 0 is
    // the NIF, 4 the amount and 6 the date.
    static QString celda(F_SELECCION& f, int fila, int columna) {
        return f.lstPresentacion()->topLevelItem(fila - 1)->text(columna);
    }
};

TEST(PosicionesFiltros, AnchurasYDesplazamientos) {
    // A width of 0 stands for the default of 1515. Each combo starts 100 after the end of the one
    // before: 180 + 1515 + 100 = 1795, then 1795 + 2000 + 100 = 3895, then 3895 + 1500 + 100 =
    // 5495.
    const std::vector<PosicionFiltro> p = lstPosicionesFiltros({0, 2000, 1500, 0});
    ASSERT_EQ(p.size(), 4u);
    const int izquierda[4] = {180, 1795, 3895, 5495};
    const int ancho[4] = {1515, 2000, 1500, 1515};
    // The labels sit 240 above their combos. The first is also moved 30 to the right, to 210, and
    // a label over a combo of default width is 90 wider than it, 1605 against 1515.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[size_t(i)].combo, QRect(izquierda[i], 480, ancho[i], 315)) << i;
        EXPECT_EQ(p[size_t(i)].etiqueta.topLeft(), QPoint(i == 0 ? 210 : izquierda[i], 240)) << i;
        EXPECT_EQ(p[size_t(i)].etiqueta.width(), i == 0 || i == 3 ? 1605 : ancho[i]) << i;
    }
}

TEST_F(SeleccionTest, ListaFiltrosYPresentacionEnOrdenDeLista) {
    F_SELECCION f;
    // The screen takes its caption, columns, rows and filters from the manager, so the manager has
    // to be set before show.
    f.objGesPresentacion = &g;
    f.show();
    EXPECT_EQ(f.windowTitle(), g.strCaption);
    EXPECT_EQ(f.cmd(0)->text(), QStringLiteral("&Ordenar"));
    // Visible columns only: the hidden destination code has no header.
    QTreeWidget* lista = f.lstPresentacion();
    ASSERT_EQ(lista->columnCount(), 7);
    EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("NIF"));
    EXPECT_EQ(lista->headerItem()->text(6), QStringLiteral("Fecha"));
    ASSERT_EQ(lista->topLevelItemCount(), 4);
    EXPECT_EQ(celda(f, 1, 1), QStringLiteral("ARRENDATARIO UNO SL"));
    EXPECT_EQ(celda(f, 1, 4), QStringLiteral("1.234,50"));
    EXPECT_EQ(celda(f, 2, 6), QStringLiteral("01/02/2016"));
    // The label names the sort order in force, by name and then by NIF, which is why the row
    // checks above can count on fixed positions.
    EXPECT_EQ(f.lbl(0)->text(), QStringLiteral("Nombre del declarante, NIF del declarante"));
    EXPECT_TRUE(f.cmd(1)->isEnabled());
    // The payment button stays hidden because booHabilitarFormaPago was not set;
    // CambioDeFormaDePago covers the other case.
    EXPECT_FALSE(f.cmd(3)->isVisible());
    // Filters: "(Todos)" chosen; the second one placed after the first.
    ASSERT_NE(f.cboSeleccion(1), nullptr);
    EXPECT_EQ(f.cboSeleccion(0)->currentText(), QStringLiteral("(Todos)"));
    // Positions are computed in units of 15 to the pixel and cut to whole pixels: 1795 / 15 gives
    // 119 and 2000 / 15 gives 133. The left edge of 1795 follows from a first filter of default
    // width.
    EXPECT_EQ(f.cboSeleccion(1)->geometry(), QRect(1795 / 15, 480 / 15, 2000 / 15, 315 / 15));
    EXPECT_EQ(f.lblCombo(1)->text(), QStringLiteral("Presentación"));
    // Opening the screen must not start a check by itself; the later counts rely on starting from
    // zero.
    EXPECT_EQ(presentacion.validadas.size(), 0);

    f.cboSeleccion(0)->setCurrentIndex(2);  // 2015
    EXPECT_EQ(lista->topLevelItemCount(), 3);

    // Rows selected from the bottom up reach the callbacks in list order.
    seleccionar(f, {3, 1});
    f.cmd(1)->click();
    ASSERT_EQ(presentacion.validadas.size(), 1);
    EXPECT_EQ(presentacion.validadas[0], (QStringList{celda(f, 1, 0), celda(f, 3, 0)}));
    // Button 1 presents in mode "P" (print) and button 2 in mode "I" (Internet). The mode is
    // handed to the presentation object, so one object serves both buttons.
    EXPECT_EQ(presentacion.modos, QStringList{"P"});
    EXPECT_EQ(presentacion.presentaciones, 1);
    EXPECT_TRUE(f.cmd(4)->isEnabled());  // controls given back

    // Nothing selected: still checked; the first finding is shown under
    // the window's caption and nothing is presented.
    f.lstPresentacion()->clearSelection();
    presentacion.errores = QStringList{"Seleccione al menos una declaración.", "otro"};
    f.cmd(2)->click();
    EXPECT_EQ(presentacion.validadas.last(), QStringList());
    // Two findings were returned but a single box appears, so the second one is dropped rather
    // than shown after the first.
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("Seleccione al menos una declaración."));
    EXPECT_EQ(ui->boxes()[0].title, g.strCaption);
    EXPECT_EQ(presentacion.presentaciones, 1);

    // A presentation that fails after changing the stored returns: the
    // filters and the list are reloaded all the same.
    presentacion.errores.clear();
    // The reload hangs on this flag and not on the result, which is why the two are set to
    // opposite values.
    presentacion.recargar = true;
    presentacion.resultado = false;
    presentacion.durante = [](clsGesPresentacion& gestor) {
        gestor.dtbW->exec(QStringLiteral("UPDATE DECLARANTE SET EJERCICIO = 2013 WHERE NIF = '44444444A'"));
    };
    seleccionar(f, {1});
    f.cmd(2)->click();
    // The filter on 2015 survives the reload: one of its 3 rows moved to 2013 and 2 remain. The
    // new year also shifts the entries, so 2015 is now at index 3, and a choice kept by index
    // would have landed on another year.
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(f.cboSeleccion(0)->count(), 4);  // (Todos), 2013, 2014, 2015

    // Without a presentation object.
    ui->clear();
    // The object is taken away while the screen is open, so the click must look at the manager
    // again and report the lack instead of using an address it kept.
    g.objPresentacion = nullptr;
    seleccionar(f, {1});
    f.cmd(1)->click();
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("No se ha establecido el objeto presentacion"));
    f.close();
}

TEST_F(SeleccionTest, CambioDeFormaDePago) {
    // Set before show, which decides whether the payment button is visible.
    g.booHabilitarFormaPago = true;
    F_SELECCION f;
    f.objGesPresentacion = &g;
    f.show();
    EXPECT_TRUE(f.cmd(3)->isVisible());
    f.cmd(3)->click();  // nothing selected: nothing happens
    seleccionar(f, {1, 2});
    f.cmd(3)->click();
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("Seleccione una sola declaración para cambiar su forma de pago."));
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Cambiar Forma de Pago"));
    EXPECT_EQ(presentacion.cambiosFP, 0);
    seleccionar(f, {2});
    f.cmd(3)->click();
    EXPECT_EQ(presentacion.cambiosFP, 1);
    // Reloaded, with the same row selected again.
    const QList<QTreeWidgetItem*> elegidas = f.lstPresentacion()->selectedItems();
    ASSERT_EQ(elegidas.size(), 1);
    // Index 1 is row 2 in the counting of seleccionar. The reload builds the rows again, so the
    // selection has to be restored on purpose.
    EXPECT_EQ(f.lstPresentacion()->indexOfTopLevelItem(elegidas[0]), 1);
    // "X" is neither "C" nor "E", and the title still comes out in Basque. The screen is already
    // open, so the language is read at the moment of the click.
    g.strIdioma(QStringLiteral("X"));
    seleccionar(f, {1, 2});
    f.cmd(3)->click();
    EXPECT_EQ(ui->boxes().last().title, QStringLiteral("Aldatu Ordainera"));
    f.close();
}

// A successful Internet presentation offers the online service; a print
// presentation never does.
TEST_F(SeleccionTest, InternetCorrectoOfreceElServicio) {
    F_SELECCION f;
    f.objGesPresentacion = &g;
    f.show();
    int vistas = 0;
    QString pregunta;
    // Answers "No" in each visible F_TERRAPAGO window and counts it. With no such window it does
    // nothing, so it can also be run to show that no prompt is open.
    auto responder = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* t = qobject_cast<F_TERRAPAGO*>(w);
            if (!t || !t->isVisible()) continue;
            ++vistas;
            pregunta = t->lblPregunta()->text();
            t->cmdNo()->click();
        }
    };
    seleccionar(f, {1});
    f.cmd(1)->click();
    // The print has already returned, so the responder is queued now and run by processEvents, to
    // look for a prompt left open.
    QTimer::singleShot(0, responder);
    QCoreApplication::processEvents();
    EXPECT_EQ(vistas, 0);
    seleccionar(f, {1});
    // Queued before the click, because the click does not return until the prompt has been
    // answered; the timer fires inside the prompt's own event loop.
    QTimer::singleShot(0, responder);
    f.cmd(2)->click();
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(pregunta, g.strTerraPagoPregunta);
    // Without this check, two empty texts would satisfy the comparison above.
    EXPECT_FALSE(pregunta.isEmpty());
    EXPECT_EQ(presentacion.modos, (QStringList{"P", "I"}));
    f.close();
}

TEST_F(SeleccionTest, ElGestorCerradoDesdeLaPresentacionCierraLaPantalla) {
    bool cierreRechazado = false;
    presentacion.durante = [&](clsGesPresentacion& gestor) {
        // Busy: the screen refuses to close, then the manager is closed.
        cierreRechazado = !gestor.frmSeleccion->close();
        // Runs while the click handler of that same screen is still on the stack. The manager lets
        // go of the screen at once, but the window object must last until the handler has
        // returned.
        gestor.Cerrar();
    };
    // A reload is requested as well, although the manager will be closed by then. The screen has
    // to pass over it without a message, as the last check of the test confirms.
    presentacion.recargar = true;
    presentacion.resultado = false;
    QPointer<F_SELECCION> pantalla;
    // booMostrarPantallaSeleccion waits until the screen is finished with, so the steps are queued
    // first and run inside that wait. An ASSERT in here leaves the lambda, not the test.
    QTimer::singleShot(0, [&] {
        pantalla = g.frmSeleccion.get();
        ASSERT_TRUE(pantalla);
        pantalla->lstPresentacion()->topLevelItem(0)->setSelected(true);
        pantalla->cmd(1)->click();
    });
    EXPECT_TRUE(g.booMostrarPantallaSeleccion());
    EXPECT_TRUE(cierreRechazado);
    EXPECT_TRUE(g.booCerrado());
    EXPECT_EQ(g.frmSeleccion, nullptr);
    // A window released with deleteLater is destroyed when its DeferredDelete event is delivered.
    // Sending those events by hand makes the check on the pointer certain at this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pantalla.isNull());
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();
}

TEST_F(SeleccionTest, SalirTerminaLaEspera) {
    // Queued beforehand, since the next call returns once button 4 has ended the wait.
    QTimer::singleShot(0, [&] { g.frmSeleccion->cmd(4)->click(); });
    EXPECT_TRUE(g.booMostrarPantallaSeleccion());
    ASSERT_NE(g.frmSeleccion, nullptr);
    // Leaving ends the wait and marks the screen inactive, but the object stays with the manager
    // until Cerrar.
    EXPECT_FALSE(g.frmSeleccion->booActivo);
    // The manager's own windows live until Cerrar.
    EXPECT_TRUE(g.frmImpresora && g.frmAvance && g.frmProgreso && g.frmAvisoCartaPago && g.frmCambiarFP);
    g.Cerrar();
    EXPECT_FALSE(g.frmImpresora || g.frmAvance || g.frmProgreso || g.frmAvisoCartaPago || g.frmCambiarFP ||
                 g.frmSeleccion || g.objGestorMensajes || g.dtbW);
}

TEST_F(SeleccionTest, LoQueLeyoLaPresentacionVuelveConLaPantallaAbierta) {
    // A database of some megabytes the run reads whole, through a
    // connection of this thread that outlives the run.
    platform::sql::Database leida;
    ASSERT_TRUE(leida.open(dir.file(QStringLiteral("LEIDA.MDB")), platform::sql::OpenMode::Shared, true));
    // printf pads each number with zeros to 200 characters, so 20000 rows hold 4,000,000 bytes of
    // text, well above the 2 MiB asked for below.
    ASSERT_TRUE(leida.execScript("CREATE TABLE T (A INTEGER PRIMARY KEY, B TEXT);"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                 "INSERT INTO T SELECT i, printf('%0200d', i) FROM n;"));
    // Asks SQLite how many bytes of page cache this one connection holds now. The final 0 means
    // that no counter is reset by asking.
    const auto cacheUsada = [&] {
        int actual = 0, pico = 0;
        sqlite3_db_status(leida.handle(), SQLITE_DBSTATUS_CACHE_USED, &actual, &pico, 0);
        return actual;
    };
    int cacheDeLaPresentacion = 0;
    presentacion.durante = [&](clsGesPresentacion&) {
        // Adding up the lengths makes SQLite go through the whole table, which fills the cache
        // with its pages.
        EXPECT_EQ(leida.scalar(QStringLiteral("SELECT sum(length(B)) FROM T")).toLongLong(), 20000 * 200);
        cacheDeLaPresentacion = cacheUsada();
    };
    F_SELECCION f;
    f.objGesPresentacion = &g;
    f.show();
    seleccionar(f, {1});
    f.cmd(1)->click();
    ASSERT_EQ(presentacion.presentaciones, 1);
    // Shows that the cache was really filled during the run. Without it, a low figure at the end
    // could simply mean that nothing had been read.
    ASSERT_GT(cacheDeLaPresentacion, 2 * 1024 * 1024);
    // The user leaves the screen open to present again: what the run read
    // is given back all the same.
    EXPECT_TRUE(f.isVisible());
    // The connection is still open here, so the drop cannot come from closing it: the memory must
    // be released as part of ending the run.
    EXPECT_LT(cacheUsada(), 256 * 1024);
}

TEST_F(SeleccionTest, DialogoDeOrden) {
    F_ORDEN orden;
    orden.objGesPresentacion = &g;
    orden.show();
    EXPECT_EQ(orden.windowTitle(), QStringLiteral("Definición de la ordenación de la lista"));
    EXPECT_EQ(orden.cmd(1)->text(), QStringLiteral(">>"));
    // The left list offers the columns that are not yet in the order, so the name and the NIF are
    // missing. The presentation date is missing too, because it may not be offered.
    const QStringList disponibles{"Ejercicio", "Número de perceptores", "Importe total", "Presentación"};
    EXPECT_EQ(textosLista(orden.lst(0)), disponibles);
    EXPECT_EQ(textosLista(orden.lst(1)), (QStringList{"Nombre del declarante", "NIF del declarante"}));

    // Buttons 0 and 2 move one entry, to the right and to the left; buttons 1 and 3 move the whole
    // list. A click without a selection must not count as a change.
    orden.cmd(0)->click();  // nothing selected
    orden.cmd(2)->click();
    EXPECT_FALSE(orden.booDatosModificados);

    orden.cmd(1)->click();
    EXPECT_TRUE(orden.booDatosModificados);
    EXPECT_EQ(orden.lst(0)->count(), 0);
    // The moved columns go after the two already there, in the order the left list showed them.
    // The manager's colOrden changes at once, with no step to accept it.
    EXPECT_EQ(nombresOrden(g),
              (QStringList{"NOMBRE", "NIF", "EJERCICIO", "NUM_PERCEPTORES", "IMPORTE_TOTAL", "DES_DESTINO"}));
    orden.cmd(3)->click();
    EXPECT_TRUE(g.colOrden.isEmpty());
    // The left list follows the order of the columns and not that of the moves: the NIF is back
    // before the name, although the sort order had the name first.
    EXPECT_EQ(textosLista(orden.lst(0)),
              (QStringList{"NIF del declarante", "Nombre del declarante", "Ejercicio", "Número de perceptores",
                           "Importe total", "Presentación"}));
    // One by one: the right list keeps the order of the moves.
    orden.lst(0)->setCurrentRow(2);
    orden.cmd(0)->click();
    orden.lst(0)->setCurrentRow(0);
    orden.cmd(0)->click();
    EXPECT_EQ(textosLista(orden.lst(1)), (QStringList{"Ejercicio", "NIF del declarante"}));
    orden.close();

    // A column that may not be offered stays on the right when the order
    // already has it, and can be removed there.
    g.colOrden.clear();
    g.colOrden.add(g.colCampos.item(QStringLiteral("FECHA")), QStringLiteral("FECHA"));
    F_ORDEN otra;
    otra.objGesPresentacion = &g;
    otra.show();
    EXPECT_EQ(textosLista(otra.lst(1)), QStringList{"Fecha de presentación"});
    EXPECT_FALSE(textosLista(otra.lst(0)).contains(QStringLiteral("Fecha de presentación")));
    otra.lst(1)->setCurrentRow(0);
    otra.cmd(2)->click();
    EXPECT_TRUE(g.colOrden.isEmpty());
    // Once removed, the date does not go back to the left list, so this dialog offers no way to
    // add it again.
    EXPECT_FALSE(textosLista(otra.lst(0)).contains(QStringLiteral("Fecha de presentación")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();
}

TEST_F(SeleccionTest, ListaImpresaEnPdf) {
    const QString pdf = dir.file(QStringLiteral("lista.pdf"));
    // The output file is set through a free function and outlives the fixture. TearDown restores
    // the printers but not this, so the test puts it back itself at the end.
    EstablecerFicheroSalidaListado(pdf);
    F_SELECCION f;
    f.objGesPresentacion = &g;
    f.show();

    // No printer installed: the list goes to a PDF file the user names,
    // directly or through the printer chooser's PDF entry; a cancelled name
    // prints nothing.
    EstablecerFicheroSalidaListado(QString());
    // An empty list means that no printer is installed; it differs from the std::nullopt of
    // TearDown, which drops the faked list.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    const QString elegido = dir.file(QStringLiteral("elegido.pdf"));
    // No file name has been queued in the recorder yet, so this click plays the part of a user who
    // cancels the file dialog.
    f.cmdImprimirLista()->click();
    EXPECT_FALSE(QFile::exists(elegido));
    for (const bool conSelector : {false, true}) {
        // With true, the chooser opens first and holds up the click on the print button, so its
        // own button 0 has to be pressed by a timer queued in advance.
        g.booPosibilidadElegirImpresora = conSelector;
        if (conSelector)
            QTimer::singleShot(0, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<F_IMP_BASICA*>(w); d && d->isVisible()) d->Cmd(0)->click();
            });
        // Removes the file of the previous round, which would otherwise let the second round pass
        // without printing.
        QFile::remove(elegido);
        ui->queueFile(elegido);
        f.cmdImprimirLista()->click();
        ASSERT_TRUE(testsupport::pdfCorrecto(elegido)) << conSelector;
        EXPECT_TRUE(testsupport::textoPdf(elegido).contains(QStringLiteral("Número de declaraciones: 4"))) << conSelector;
    }
    g.booPosibilidadElegirImpresora = false;
    EstablecerFicheroSalidaListado(pdf);

    // With a printer in the list and an output file set, the list is written to that file and no
    // name is asked for.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"Impresora de pruebas"});
    f.cmdImprimirLista()->click();
    QString texto = pdfATexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Lista de declaraciones para presentar")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Número de declaraciones: 4")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("O'NEILL COMERCIAL SL")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Destino")));  // the hidden column's heading

    // An empty list still has its heading and the count 0.
    QFile::remove(pdf);
    // The filter value is set on the column itself, past the combo box, to a year without returns.
    // Loading again empties the manager's collection, and the print has to follow it.
    g.colCampos.item(QStringLiteral("EJERCICIO"))->strValorSeleccion = QStringLiteral("1999");
    g.booCargarDeclaraciones();
    f.ImprimirLista();
    texto = pdfATexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Número de declaraciones: 0")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Importe total")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();
    EstablecerFicheroSalidaListado(QString());
}

// Lines wider than the page continue below and values wider than their
// column end in a mark: no figure is lost without a sign.
TEST(ListadoSeleccion, NadaSePierdeEnElMargen) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    clsGesPresentacion g;
    // Builds a column without a database. Both language fields get the same name, so the rows
    // below can use one key whatever the language. "I" aligns to the left and "D" to the right.
    auto col = [&](const char* nombre, int longitud, const char* alin, bool visible) {
        auto c = std::make_shared<clsCampoConsulta>();
        c->objGesPresentacion = &g;
        c->strNombre = c->strCampoTablaCas = c->strCampoTablaEus = QString::fromLatin1(nombre);
        c->strTitulo = QString::fromLatin1(nombre);
        c->lngLongitud = longitud;
        c->strAlinecion = QString::fromLatin1(alin);
        c->booVisible = visible;
        g.colCampos.add(c, c->strNombre);
    };
    col("NIF", 5, "I", true);
    col("NOMBRE", 200, "I", true);
    col("OCULTA", 10, "I", false);
    col("IMPORTE", 18, "D", true);
    auto fila = common::newColeccion();
    fila->add(QStringLiteral("11111111H"), QStringLiteral("NIF"));
    fila->add(QStringLiteral("ARRENDATARIO UNO SL"), QStringLiteral("NOMBRE"));
    // The hidden column does get a value in the row, so that its absence from the printed text
    // means something.
    fila->add(QStringLiteral("SECRETO"), QStringLiteral("OCULTA"));
    fila->add(QStringLiteral("98.765.432,10"), QStringLiteral("IMPORTE"));
    g.colDeclaraciones.add(QVariant::fromValue(fila));
    g.colDeclaraciones.add(QVariant::fromValue(common::newColeccion()));  // lacks every field

    const QStringList lineas = lstLineasListadoSeleccion(g.colCampos, g.colDeclaraciones, QStringLiteral("Titulo"),
                                                         QStringLiteral("Total"));
    ASSERT_EQ(lineas.size(), 12);
    // After 5 leading blanks, each column is preceded by one more. The NIF is cut to 4 characters
    // and a mark to fit 5; the 19 characters of the name are filled up with 181 blanks to 200; the
    // 13 of the amount get 5 blanks in front to reach 18.
    EXPECT_EQ(lineas[6], QStringLiteral("      1111\u2026 ARRENDATARIO UNO SL") + QString(181, u' ') +
                             QStringLiteral("      98.765.432,10"));
    EXPECT_EQ(lineas[7], QStringLiteral("     "));  // reported, printed as its leading blanks
    // The row without fields still counts towards the total.
    EXPECT_EQ(lineas[10], QStringLiteral("     Total: 2"));
    // One box for the whole row, although it lacks several fields.
    EXPECT_EQ(ui->boxes().size(), 1);

    const QString pdf = dir.file(QStringLiteral("ancha.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(booImprimirListadoSeleccion(printer, lineas));
    const QString texto = pdfATexto(pdf);
    // The amount stands at the end of a line of 231 characters, so it is the first thing to be
    // lost if long lines were not continued below. Finding it whole also shows that the break did
    // not split it.
    EXPECT_TRUE(texto.contains(QStringLiteral("98.765.432,10")));
    EXPECT_FALSE(texto.contains(QStringLiteral("SECRETO")));
}

// The form-115 list in Basque: captions, column titles, period names and
// the filter of periods from the Basque columns.
TEST(SeleccionEuskera, Modelo115) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    clsGesPresentacion g;
    g.strIdioma(QStringLiteral("E"));
    g.strBD = crearBaseUsuario(dir);
    g.strConsulta = QStringLiteral("LST05");
    g.strFicConfiguracion = dir.file(QStringLiteral("TRV115_2016.INI"));
    ASSERT_TRUE(g.booCargarConfiguracion(rutaPrograma(QStringLiteral("MI115/TRV115R16.MDB"))));
    F_SELECCION f;
    f.objGesPresentacion = &g;
    f.show();
    EXPECT_EQ(f.cmd(0)->text(), QStringLiteral("&Ordenatu"));
    EXPECT_EQ(f.lstPresentacion()->headerItem()->text(3), QStringLiteral("Aldia"));
    ASSERT_EQ(f.lstPresentacion()->topLevelItemCount(), 3);
    EXPECT_EQ(f.lbl(0)->text(), QStringLiteral("Ekitaldia, Aldia, Aitortzailearen IFZ"));
    QComboBox* periodos = f.cboSeleccion(1);
    ASSERT_NE(periodos, nullptr);
    EXPECT_EQ(periodos->itemText(0), QStringLiteral("(Guztiak)"));
    // Takes the Basque period name of the third row before the filter changes, since choosing a
    // period loads the collection again.
    const int febrero = periodos->findText(g.colDeclaraciones.item(3).value<common::ColeccionPtr>()->item(
        QStringLiteral("DES_PERIODO_EUS")).toString());
    // findText gives -1 when the text is absent, and index 0 is "(Guztiak)", so a real period has
    // to be above 0.
    ASSERT_GT(febrero, 0);
    periodos->setCurrentIndex(febrero);
    ASSERT_EQ(f.lstPresentacion()->topLevelItemCount(), 1);
    // The remaining row is now number 1 in the collection, which shows that the manager's data was
    // filtered along with the visible list.
    EXPECT_EQ(g.colDeclaraciones.item(1).value<common::ColeccionPtr>()->item(QStringLiteral("CONTADOR")).toString(),
              QStringLiteral("2"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(u'|').toStdString();
    f.close();
}

// An exclusive manager keeps others out of the user database until it
// closes.
TEST(GestorExclusivo, OtrosEsperanAlCierre) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString bd = crearBaseUsuario(dir);
    const QString def = rutaPrograma(QStringLiteral("TRV180R15.MDB"));
    clsGesPresentacion primero;
    primero.strBD = bd;
    primero.strConsulta = QStringLiteral("LST04");
    primero.strFicConfiguracion = dir.file(QStringLiteral("a.ini"));
    // Has to be set before the load, which is what opens the user database.
    primero.booExclusivo = true;
    ASSERT_TRUE(primero.booCargarConfiguracion(def));
    platform::sql::Database otro;
    EXPECT_FALSE(otro.open(bd, platform::sql::OpenMode::Shared, false, 100));
    primero.Cerrar();
    // The same call as before the close, now successful, so the refusal came from the exclusive
    // hold and not from the path or the mode. The manager object still exists, so it is Cerrar
    // that releases the database.
    EXPECT_TRUE(otro.open(bd, platform::sql::OpenMode::Shared, false, 100));
}

TEST(ListadoSeleccion, AjusteDeAncho) {
    // Continuation lines begin with 5 blanks, which leaves 3 of the 8 places for text. The first
    // line takes "abcdefgh" and "ij" goes below; "abc" fits and stays as it is.
    EXPECT_EQ(lstAjustarAncho({QStringLiteral("abcdefghij"), QStringLiteral("abc")}, 8),
              (QStringList{"abcdefgh", "     ij", "abc"}));
    // With 16 characters the rest is split again: 8 on the first line, then 3, 3 and 2.
    EXPECT_EQ(lstAjustarAncho({QStringLiteral("abcdefghijklmnop")}, 8),
              (QStringList{"abcdefgh", "     ijk", "     lmn", "     op"}));
}

} // namespace
