// Pick lists: which entries show and which row is chosen (plain), and the
// modal windows driven as a user would.

#include "PantallasPrueba.h"
#include "screens/F_LISTA.h"
#include "screens/FlexGrid.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using common::Coleccion;
using screens::F_LISTA;

namespace {

// Each entry is itself a collection with three keyed fields, stored as a shared pointer inside a
// QVariant. The entry key joins the code with the count before the add, so a repeated code still
// gets its own key: codes 1, 2, 1 become K_10, K_21 and K_12.
Coleccion lista(std::initializer_list<std::array<QString, 3>> entradas)
{
    Coleccion l;
    for (const auto& e : entradas) {
        auto r = common::newColeccion();
        r->add(e[0], "CODIGO");
        r->add(e[1], "DES_CAS");
        r->add(e[2], "DES_EUS");
        l.add(QVariant::fromValue(r), "K_" + e[0] + QString::number(l.count()));
    }
    return l;
}

// Builds a hide or show list: bare codes without keys, kept as QVariant so that a test can mix
// texts and numbers.
Coleccion codigos(std::initializer_list<QVariant> c)
{
    Coleccion l;
    for (const auto& v : c) l.add(v);
    return l;
}

// Neither in code order nor in name order, so a test can tell the list's own order from a sorted
// one. The third entry has a tab inside its Spanish description only, and the last code is in
// lower case; the tests on cutting and on letter case rest on these two.
const Coleccion kProvincias = lista({{"48", "ZELVORA", "ZELVORA"},
                                     {"01", "ARVENTA", "ARBENTA"},
                                     {"20", "BRISCA\tDETALLE", "BRISKA"},
                                     {"aa", "MINUSCULA", "MINUSKULA"}});

// Measures a text as 100 per character, so widths do not depend on fonts. The longest description,
// 14 characters with its tab, gives 1400, which is below the 3500 that the tests expect as the
// narrowest column.
int32_t porLetra(const QString& t)
{
    return int32_t(t.size() * 100);
}

// Shows the pick list through the manager and runs the action on the
// window once it is up; a window left open is cancelled.
struct Resultado {
    // What the call returned: true when the user accepted, false when the window was cancelled.
    bool ok;
    // Both are passed in by reference, so they hold whatever the call left in them.
    QString codigo, descripcion;
};
// The call that shows the window does not return until it closes, so the action is queued
// beforehand and runs inside the window's own event loop. The captures by reference stay valid for
// the same reason.
Resultado desplegar(const Coleccion& l, const std::function<void(F_LISTA*)>& accion, const QString& codigo = "",
                    const QString& idioma = "C", bool extendida = false, const Coleccion* ocultar = nullptr,
                    const Coleccion* mostrar = nullptr, int32_t ancho = 0, const QString& titulo = "Provincias",
                    bool ordenable = true, const QString& opcion1 = "")
{
    screens::clsGestorPantallas g;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<F_LISTA*>(QApplication::activeModalWidget());
        // Leaves only this lambda, not the test: without a window the action is skipped and the
        // failure is recorded.
        ASSERT_NE(w, nullptr);
        accion(w);
        // Without this an action that only looks at the window would leave it open, and the test
        // would hang.
        if (w->isVisible()) w->reject();
    });
    Resultado r;
    r.codigo = codigo;
    // A text no entry has, so a cancel that empties the description can be told from one that
    // leaves it alone.
    r.descripcion = "previa";
    r.ok = g.booDesplegarListaDescripciones(l, idioma, r.codigo, r.descripcion, titulo, ancho, 0, ordenable, opcion1,
                                            "  ", extendida, ocultar, mostrar);
    return r;
}

} // namespace

// Works on the function that prepares the rows, without any window; the width of a text comes from
// the function passed in last.
TEST(ListaContenido, ShownEntriesAndSelectedRow)
{
    using screens::PrepararContenidoLista;
    // Current code in other case selects its entry; rows in list order.
    auto c = PrepararContenidoLista(kProvincias, "DES_CAS", "AA", nullptr, nullptr, porLetra);
    // A row is the code, a tab and the description. A tab inside the description is kept here; it
    // is cut only when the choice is handed back.
    EXPECT_EQ(c.filas, (QStringList{"48\tZELVORA", "01\tARVENTA", "20\tBRISCA\tDETALLE", "aa\tMINUSCULA"}));
    // Rows count from 0: "AA" finds "aa" in the fourth row.
    EXPECT_EQ(c.filaSeleccionada, 3);
    EXPECT_EQ(c.anchoDescripcion, 3500);

    // The hide list compares exactly: "AA" does not hide "aa".
    const Coleccion ocultar = codigos({"AA", "01"});
    c = PrepararContenidoLista(kProvincias, "DES_EUS", "", &ocultar, nullptr, porLetra);
    EXPECT_EQ(c.filas, (QStringList{"48\tZELVORA", "20\tBRISKA", "aa\tMINUSKULA"}));
    // Positions count from 1 in the full list, not in the shown rows. With "01" hidden, the shown
    // rows are entries 1, 3 and 4.
    EXPECT_EQ(c.posiciones, (QList<int>{1, 3, 4}));
    // With no current code the first row is selected.
    EXPECT_EQ(c.filaSeleccionada, 0);

    // The show list alone decides, even over the hide list; a hidden entry
    // still widens the column.
    const Coleccion mostrar = codigos({"01", "48"});
    const Coleccion ocultar48 = codigos({"48"});
    // "48" is in both lists and still shows, and it is also the current code.
    c = PrepararContenidoLista(kProvincias, "DES_CAS", "48", &ocultar48, &mostrar, porLetra);
    EXPECT_EQ(c.filas, (QStringList{"48\tZELVORA", "01\tARVENTA"}));
    EXPECT_EQ(c.anchoDescripcion, 3500);
    // Only MINUSCULA measures 9000 here, and its code "aa" is not in the show list, so the width
    // can come only from an entry that is not shown.
    c = PrepararContenidoLista(kProvincias, "DES_CAS", "48", &ocultar48, &mostrar,
                               [](const QString& t) { return int32_t(t.contains("MINUS") ? 9000 : 10); });
    EXPECT_EQ(c.anchoDescripcion, 9000);

    // Two entries with the current code: the later one wins.
    const Coleccion dobles = lista({{"1", "A", "A"}, {"2", "B", "B"}, {"1", "C", "C"}});
    // Rows 0 and 2 both carry code "1"; row 2 is expected.
    EXPECT_EQ(PrepararContenidoLista(dobles, "DES_CAS", "1", nullptr, nullptr, porLetra).filaSeleccionada, 2);
    // Numeric codes in a show list of texts compare by value.
    EXPECT_TRUE(screens::booEntradaVisible(QVariant(48), nullptr, &mostrar));
    // 20 is in the list of provinces but not in this show list of "01" and "48".
    EXPECT_FALSE(screens::booEntradaVisible(QVariant(20), nullptr, &mostrar));
}

// Follows a choice from the click to the values handed back, then the three ways to cancel. Every
// run ends without a message box.
TEST(ListaVentana, AcceptSortedEntryAndCancel)
{
    platform::ScopedRecordingUi ui;
    Resultado r = desplegar(kProvincias, [](F_LISTA* w) {
        // The window puts a blank before the title it is given.
        EXPECT_EQ(w->windowTitle(), " Provincias");
        EXPECT_EQ(w->cmd(0)->text(), "&Aceptar");
        EXPECT_EQ(w->opt(1)->text(), "Ordenar por descripción");
        EXPECT_EQ(w->grdLista()->Rows(), 4);
        EXPECT_EQ(w->grdLista()->RowSel(), 0);
        // Sorting by description gives ARVENTA, BRISCA, MINUSCULA, ZELVORA. The selection is on
        // row 0 afterwards, and row 2 is "aa", the code expected at the end.
        QTest::mouseClick(w->opt(1), Qt::LeftButton);
        EXPECT_EQ(w->grdLista()->TextMatrix(0, 1), "ARVENTA");
        EXPECT_EQ(w->grdLista()->RowSel(), 0);
        // Choose the third row by clicking it, then Enter.
        w->grdLista()->setCurrentCell(2, 1);
        // The click landed in column 1, yet the selection runs from column 0 to column 1: a whole
        // row is always chosen, never one cell.
        EXPECT_EQ(w->grdLista()->Col(), 0);
        EXPECT_EQ(w->grdLista()->ColSel(), 1);
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.codigo, "aa");
    EXPECT_EQ(r.descripcion, "MINUSCULA");

    // A description holding a tab gives its part before the tab.
    r = desplegar(kProvincias, [](F_LISTA* w) { QTest::mouseClick(w->cmd(0), Qt::LeftButton); }, "20");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.codigo, "20");
    EXPECT_EQ(r.descripcion, "BRISCA");

    // Cancel button, Escape and closing the window must all act alike. The call starts with code
    // "48" and a description already filled in, so the empty values prove that cancelling clears
    // both.
    for (int modo = 0; modo < 3; ++modo) {
        r = desplegar(kProvincias, [modo](F_LISTA* w) {
            if (modo == 0) QTest::mouseClick(w->cmd(1), Qt::LeftButton);
            if (modo == 1) QTest::keyClick(w, Qt::Key_Escape);
            if (modo == 2) w->close();
        }, "48");
        EXPECT_FALSE(r.ok) << modo;
        EXPECT_EQ(r.codigo, "") << modo;
        EXPECT_EQ(r.descripcion, "") << modo;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// The list opens with "Ordenar por código" ticked, so its rows come in code
// order whatever the list's own (the municipalities come by name); the
// current code stays chosen. The keys choose among the rows as shown.
TEST(ListaVentana, RowsOpenInTheOrderTicked)
{
    platform::ScopedRecordingUi ui;
    // Codes of different lengths show that the order is by number: as texts they would come out as
    // 101, 13, 20, 3, while the expected rows are 3, 13, 20, 101.
    const Coleccion municipios = lista({{"13", "ABANTO Y CIERVANA", "ABANTO-ZIERBENA"},
                                        {"20", "BILBAO", "BILBO"},
                                        {"3", "AMOREBIETA", "ZORNOTZA"},
                                        {"101", "ZIERBENA", "ZIERBENA"}});
    // Reads column 0 from top to bottom, that is, the codes in the order the user sees.
    auto codigosMostrados = [](F_LISTA* w) {
        QStringList c;
        for (int r = 0; r < w->grdLista()->Rows(); ++r) c << w->grdLista()->TextMatrix(r, 0);
        return c;
    };
    struct Caso {
        const char* actual;
        bool ordenable;
        QStringList filas;
        // The row selected on opening, before any key is pressed.
        int seleccionada;
        const char* elegido;  // after Down and Enter
    };
    // In the second case "20" stands in row 2 once sorted, so Down reaches row 3 and Enter returns
    // "101". In the third the list cannot be sorted and keeps its own order, so Down from row 0
    // gives "20".
    const Caso casos[] = {
        {"", true, {"3", "13", "20", "101"}, 0, "13"},
        {"20", true, {"3", "13", "20", "101"}, 2, "101"},
        {"", false, {"13", "20", "3", "101"}, 0, "20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.actual) + (c.ordenable ? " ordenable" : ""));
        const Resultado r = desplegar(municipios, [&](F_LISTA* w) {
            if (c.ordenable) {
                EXPECT_TRUE(w->opt(0)->isChecked());
            }
            EXPECT_EQ(codigosMostrados(w), c.filas);
            EXPECT_EQ(w->grdLista()->RowSel(), c.seleccionada);
            // The keys go to the grid itself, as they would for a user who has moved into it.
            w->grdLista()->setFocus();
            QTest::keyClick(w->grdLista(), Qt::Key_Down);
            QTest::keyClick(w->grdLista(), Qt::Key_Return);
        }, c.actual, "C", false, nullptr, nullptr, 0, "Municipios", c.ordenable);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.codigo, c.elegido);
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::cajas(*ui).join(" | ").toStdString();
}

// Two kinds of empty window that behave differently: a list with no entries cannot be accepted,
// while one whose entries are all filtered out can.
TEST(ListaVentana, EmptyAndAllHiddenLists)
{
    platform::ScopedRecordingUi ui;
    const Coleccion vacia;
    Resultado r = desplegar(vacia, [](F_LISTA* w) {
        // An empty list still has one row, but the grid and the accept button are disabled. The
        // action closes nothing, so the helper cancels and the result is false.
        EXPECT_EQ(w->grdLista()->Rows(), 1);
        EXPECT_FALSE(w->grdLista()->isEnabled());
        EXPECT_FALSE(w->cmd(0)->isEnabled());
    }, "", "C", false, nullptr, nullptr, 0, "");
    EXPECT_FALSE(r.ok);

    // No entry has this code, so no row is shown.
    const Coleccion mostrar = codigos({"99"});
    r = desplegar(kProvincias, [](F_LISTA* w) {
        // An empty title is replaced by the window's default one.
        EXPECT_EQ(w->windowTitle(), " Zelvorako Foru Kontzelua");
        EXPECT_EQ(w->grdLista()->Rows(), 0);
        EXPECT_TRUE(w->cmd(0)->isEnabled());
        QTest::mouseClick(w->cmd(0), Qt::LeftButton);
    }, "", "C", false, nullptr, &mostrar, 0, "");
    // Accepting with no row counts as accepted, with an empty code; a caller cannot take true to
    // mean that something was chosen.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.codigo, "");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(ListaVentana, SizeLanguageAndExtendedPanel)
{
    platform::ScopedRecordingUi ui;
    desplegar(kProvincias, [](F_LISTA* w) {
        // Outer size: the window's frame included.
        const int marco = w->frameGeometry().width() - w->width();
        EXPECT_EQ(w->frameGeometry().width(), screens::twips::px(8500));
        // The height was passed as 0, so the window keeps its designed one, measured without the
        // frame.
        EXPECT_EQ(w->height(), screens::twips::px(4470));
        // The grid and the buttons follow the extra width.
        const int extra = screens::twips::px(8500) - marco - screens::twips::px(5400);
        EXPECT_EQ(w->grdLista()->width(), screens::twips::px(5295) + extra);
        EXPECT_EQ(w->cmd(1)->x(), screens::twips::px(4170) + extra);
        // A list that cannot be sorted does not show the order buttons.
        EXPECT_FALSE(w->opt(0)->isVisible());
        EXPECT_EQ(w->cmd(1)->text(), "&Utzi");
        EXPECT_EQ(w->grdLista()->TextMatrix(0, 1), "ZELVORA");
        // Language "E" takes the descriptions from DES_EUS: code "01" reads ARBENTA here and
        // ARVENTA in Spanish.
        EXPECT_EQ(w->grdLista()->TextMatrix(1, 1), "ARBENTA");
    }, "", "E", false, nullptr, nullptr, 8500, "Probintziak", false);

    desplegar(kProvincias, [](F_LISTA* w) {
        // The text passed as opcion1 replaces the usual caption of the first order button.
        EXPECT_EQ(w->opt(0)->text(), "Por código");
        // The panel shows the whole description, with the part after the tab that the returned
        // value leaves out.
        EXPECT_EQ(w->lblDescripcion()->text(), "BRISCA\tDETALLE");
        QTest::mouseClick(w->opt(1), Qt::LeftButton);
        // Sorting again moves the selection from "20" to the first row, and the panel follows it.
        EXPECT_EQ(w->lblDescripcion()->text(), "ARVENTA");
        QTest::mouseClick(w->lblDescripcion(), Qt::LeftButton);
    }, "20", "C", true, nullptr, nullptr, 0, "Provincias", true, "Por código");
    // Clicking the panel shows the description in a message box without a title, hence nothing
    // before the bar.
    EXPECT_EQ(prueba::cajas(*ui), QStringList{"|ARVENTA"});
}

// Long descriptions (the property's situation) wrap within the list's
// width: no horizontal scroll bar, and each row is tall enough for its
// lines.
TEST(ListaVentana, LongDescriptionsWrapWithinTheList)
{
    platform::ScopedRecordingUi ui;
    const Coleccion situaciones = lista(
        {{"1", "CON REFERENCIA CATASTRAL, EN ESPAÑA SALVO ARABA/ALAVA, GIPUZKOA, ZELVORA Y NAVARRA", "1"},
         {"2", "CON REFERENCIA CATASTRAL, EN ARABA/ALAVA, GIPUZKOA, ZELVORA O NAVARRA", "2"},
         {"3", "SIN REFERENCIA CATASTRAL", "3"},
         {"4", "EN EL EXTRANJERO", "4"}});
    // The checks below run inside the action; without this flag the test would pass if the action
    // never ran.
    bool visto = false;
    desplegar(situaciones, [&](F_LISTA* w) {
        visto = true;
        screens::FlexGrid* g = w->grdLista();
        // Lets pending layout work finish, so that the widths and heights read below are the final
        // ones.
        QCoreApplication::processEvents();
        EXPECT_LE(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width());
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        for (int r = 0; r < g->rowCount(); ++r) {
            SCOPED_TRACE(r);
            // Measures the text wrapped to slightly less than the column's width. The height of
            // 10000 is only room to wrap in; the result is the height the lines really take.
            const QRect texto = g->fontMetrics().boundingRect(QRect(0, 0, g->columnWidth(1) - 8, 10000),
                                                               Qt::TextWordWrap, g->TextMatrix(r, 1));
            EXPECT_GE(g->rowHeight(r), texto.height());
        }
    }, "2", "C", false, nullptr, nullptr, 8500, "Situación", true);
    EXPECT_TRUE(visto);
}
