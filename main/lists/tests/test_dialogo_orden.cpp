// The sort dialog: its two lists, the moves and what Accept hands back.

#include "EntornoLista.h"

#include "lists/frmListaOrdenar.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using lists::clsOrdenDialogo;

namespace {

// Fixture columns for the tests here. The fields and labels are what matters: the dialog shows the
// labels, while the order it hands back is written with the field names.
std::vector<lists::clsControlLista> columnas()
{
    std::vector<lists::clsControlLista> def;
    // Widths are kept as text because the rows are arrays of C strings; toInt() turns them into
    // numbers below. The labels go through fromUtf8 because "Número" is not plain ASCII.
    const char* datos[][3] = {{"C020_NIF_PERCEPTOR", "NIF perceptor", "1200"},
                              {"C050_NOMBRE", "Apellidos y nombre", "3400"},
                              {"C100_EJERDEV", "Ejercicio", "1000"},
                              {"C110_NUM_PERCEPCION", "Número", "0"}};
    for (auto& d : datos) {
        lists::clsControlLista c;
        c.strOrigenDato = QString::fromUtf8(d[0]);
        c.strEtiqueta = QString::fromUtf8(d[1]);
        c.lngAncho = QString::fromLatin1(d[2]).toInt();
        def.push_back(c);
    }
    return def;
}
// Labels, not field names, so they have to match strEtiqueta exactly. "Número" is left out on
// purpose: it makes C110_NUM_PERCEPCION the column that exists but cannot be sorted by.
const QStringList kOrdenables = {"NIF perceptor", "Apellidos y nombre", "Ejercicio"};

// Folds text and direction into one string, so a single list comparison checks both the sequence
// and the directions. Anything other than kDesc gets "+".
QStringList textos(const std::vector<clsOrdenDialogo::Elegido>& v)
{
    QStringList l;
    for (const auto& e : v) l << e.texto + (e.imagen == clsOrdenDialogo::kDesc ? "-" : "+");
    return l;
}

} // namespace

TEST(DialogoOrden, SinOrdenPrevioYAceptarVacio)
{
    clsOrdenDialogo d;
    d.Cargar(columnas(), kOrdenables, nullptr);
    // The available entries come out sorted by label, not in column order: "NIF perceptor" is the
    // first column but the last entry.
    EXPECT_EQ(d.Disponibles(), QStringList({"Apellidos y nombre", "Ejercicio", "NIF perceptor"}));
    EXPECT_TRUE(d.Elegidos().empty());
    d.Aceptar();
    EXPECT_TRUE(d.booAceptar);
    // A null order was handed in, yet Orden can be dereferenced here: with no order to rewrite,
    // the dialog supplies an empty one of its own.
    EXPECT_TRUE(d.Orden->empty());
}

TEST(DialogoOrden, OrdenPrevioMovimientosYAceptar)
{
    // Kept in a shared pointer so that the test can look at the same object after Accept.
    auto orden = std::make_shared<lists::Orden>(lists::Orden{{"C050_NOMBRE", "DESC"}, {"C110_NUM_PERCEPCION", "ASC"}});
    clsOrdenDialogo d;
    d.Cargar(columnas(), kOrdenables, orden);
    // The field that is not sortable is not shown (and is dropped on Accept).
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-"}));
    EXPECT_EQ(d.Disponibles(), QStringList({"Ejercicio", "NIF perceptor"}));
    d.TodosDentro(0);  // menu closed without a choice
    EXPECT_EQ(d.Disponibles().size(), 2);
    // The remaining entries are appended after those already chosen, in the order they were
    // listed, and all take the one direction given.
    d.TodosDentro(clsOrdenDialogo::kDesc);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-", "Ejercicio-", "NIF perceptor-"}));
    // Positions count from 1 here: from, then to. It is a move and not a swap: taking the third
    // entry to the first place pushes the other two down, where a swap would have left "Ejercicio"
    // in the middle.
    d.ReordenarLista(3, 1);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"NIF perceptor-", "Apellidos y nombre-", "Ejercicio-"}));
    d.ReordenarLista(1, 3);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-", "Ejercicio-", "NIF perceptor-"}));
    d.SoltarEnElegidos("NIF perceptor", -1);  // below the last entry: nothing
    // These two take indexes that count from 0, unlike ReordenarLista. Index 2 is "NIF perceptor",
    // which turns ascending; index 1 is "Ejercicio", which goes out. The inversion has to come
    // first, as after the removal there is no index 2.
    d.InvertirSentido({2});
    d.SeleccionadosFuera({1});
    EXPECT_EQ(d.Disponibles(), QStringList({"Ejercicio"}));
    // The same -1 that did nothing for an entry already chosen appends one that comes from the
    // available list. It enters ascending; the descending direction it had before is not
    // remembered.
    d.SoltarEnElegidos("Ejercicio", -1);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-", "NIF perceptor+", "Ejercicio+"}));
    d.Aceptar();
    // The order handed in is rewritten in place.
    ASSERT_EQ(orden->size(), 3u);
    EXPECT_EQ(lists::clsOrdenLista::strClausula(*orden),
              QStringLiteral("C050_NOMBRE DESC,C020_NIF_PERCEPTOR ASC,C100_EJERDEV ASC"));
}

TEST(DialogoOrden, VentanaConBotonesYTextosEnEuskera)
{
    auto orden = std::make_shared<lists::Orden>(lists::Orden{{"C050_NOMBRE", "DESC"}});
    lists::frmListaOrdenar f(100, columnas(), kOrdenables, orden);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Ordenatu honela ..."));
    EXPECT_EQ(f.cmdOrdenar(0)->text(), QStringLiteral("&Onartu"));
    // Replaces the question for the direction with a fixed answer, so the click below does not
    // wait for a user.
    f.ElegirSentido = [] { return clsOrdenDialogo::kAsc; };
    // Row 0 is "Ejercicio": "Apellidos y nombre" is already in the order, so it is missing from
    // the available list.
    f.lvCampos()->item(0)->setSelected(true);
    f.cmdOrden(1)->click();
    ASSERT_EQ(f.lvOrden()->count(), 2);
    EXPECT_EQ(f.lvOrden()->item(1)->text(), QStringLiteral("Ejercicio"));
    // Cancel leaves the order untouched.
    f.cmdOrdenar(1)->click();
    EXPECT_FALSE(f.booAceptar());
    // The dialog was showing two chosen entries when it was cancelled, so its edits stay apart
    // from the shared order until Accept.
    EXPECT_EQ(orden->size(), 1u);

    // Starts from the same order, which must still hold only C050_NOMBRE for the clause expected
    // below.
    lists::frmListaOrdenar g(0, columnas(), kOrdenables, orden);
    g.ElegirSentido = [] { return clsOrdenDialogo::kAsc; };
    g.cmdOrden(0)->click();
    g.cmdOrdenar(0)->click();
    EXPECT_TRUE(g.booAceptar());
    EXPECT_EQ(lists::clsOrdenLista::strClausula(*orden),
              QStringLiteral("C050_NOMBRE DESC,C100_EJERDEV ASC,C020_NIF_PERCEPTOR ASC"));
}

namespace {

// A drop of the text on the list, over row p_fila (-1: below the last
// entry), as the mouse ends a drag there.
void soltar(QListWidget* p_lista, const QString& p_texto, int p_fila)
{
    // Both points depend on the list's layout, so the window has to be shown first. For -1 the
    // point is 3 pixels above the bottom edge, which is free space only while the entries do not
    // fill the list.
    const QPoint punto = p_fila >= 0 ? p_lista->visualItemRect(p_lista->item(p_fila)).center()
                                     : QPoint(5, p_lista->viewport()->height() - 3);
    // The events hold only a pointer to this object, so it must outlive all three. sendEvent
    // delivers at once, which makes a local variable enough and lets the result be read right
    // after each call.
    QMimeData datos;
    datos.setText(p_texto);
    // The drag enters the list (which makes it the drop target), moves
    // over it and is released.
    QDragEnterEvent entrar(punto, Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p_lista->viewport(), &entrar);
    EXPECT_TRUE(entrar.isAccepted());
    QDragMoveEvent mover(punto, Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p_lista->viewport(), &mover);
    EXPECT_TRUE(mover.isAccepted());
    QDropEvent soltar(QPointF(punto), Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p_lista->viewport(), &soltar);
    // Never a move: the list the drag came from keeps its entries to the
    // dialog.
    EXPECT_EQ(soltar.dropAction(), Qt::CopyAction);
}

// Reads the widget itself, not the dialog's logic. An entry whose user data is neither direction
// gets no suffix, so available entries compare as bare text.
QStringList entradas(QListWidget* p_lista)
{
    QStringList l;
    for (int i = 0; i < p_lista->count(); ++i)
        l << p_lista->item(i)->text()
                 + (p_lista->item(i)->data(Qt::UserRole).toInt() == clsOrdenDialogo::kDesc ? "-"
                    : p_lista->item(i)->data(Qt::UserRole).toInt() == clsOrdenDialogo::kAsc ? "+"
                                                                                              : "");
    return l;
}

} // namespace

TEST(DialogoOrden, ArrastrarYSoltarEntreYDentroDeLasListas)
{
    // All three sortable columns are already chosen, so the available list starts empty.
    auto orden = std::make_shared<lists::Orden>(
        lists::Orden{{"C020_NIF_PERCEPTOR", "ASC"}, {"C050_NOMBRE", "DESC"}, {"C100_EJERDEV", "ASC"}});
    lists::frmListaOrdenar f(0, columnas(), kOrdenables, orden);
    f.show();
    QListWidget* ord = f.lvOrden();
    QListWidget* cam = f.lvCampos();
    ASSERT_EQ(entradas(ord), QStringList({"NIF perceptor+", "Apellidos y nombre-", "Ejercicio+"}));

    // The drag carries the entry's text.
    std::unique_ptr<QMimeData> arrastre(ord->model()->mimeData({ord->model()->index(2, 0)}));
    EXPECT_EQ(arrastre->text(), QStringLiteral("Ejercicio"));

    // Third onto first, then first onto third: each keeps its direction.
    soltar(ord, "Ejercicio", 0);
    EXPECT_EQ(entradas(ord), QStringList({"Ejercicio+", "NIF perceptor+", "Apellidos y nombre-"}));
    // The dragged entry ends up on the row it is dropped on in both directions: going down from
    // row 0 to row 2 it lands last, not just before the entry that was there.
    soltar(ord, "Ejercicio", 2);
    EXPECT_EQ(entradas(ord), QStringList({"NIF perceptor+", "Apellidos y nombre-", "Ejercicio+"}));
    // Below the last entry: nothing.
    soltar(ord, "NIF perceptor", -1);
    EXPECT_EQ(entradas(ord), QStringList({"NIF perceptor+", "Apellidos y nombre-", "Ejercicio+"}));

    // Out to the available list, and back in at the end as ascending.
    soltar(cam, "Apellidos y nombre", -1);
    EXPECT_EQ(entradas(cam), QStringList({"Apellidos y nombre"}));
    EXPECT_EQ(entradas(ord), QStringList({"NIF perceptor+", "Ejercicio+"}));
    // Within the available list, or a text neither list holds: nothing.
    soltar(cam, "Apellidos y nombre", 0);
    soltar(ord, "Apellidos", 0);
    EXPECT_EQ(entradas(cam), QStringList({"Apellidos y nombre"}));
    soltar(ord, "Apellidos y nombre", 0);
    // The drop was over row 0, but an entry coming from the available list goes to the end
    // whatever the row, and ascending although it left as descending.
    EXPECT_EQ(entradas(ord), QStringList({"NIF perceptor+", "Ejercicio+", "Apellidos y nombre+"}));
    EXPECT_EQ(cam->count(), 0);

    f.cmdOrdenar(0)->click();
    ASSERT_TRUE(f.booAceptar());
    EXPECT_EQ(lists::clsOrdenLista::strClausula(*orden),
              QStringLiteral("C020_NIF_PERCEPTOR ASC,C100_EJERDEV ASC,C050_NOMBRE ASC"));
}

TEST(DialogoOrden, CabeceraDeDisponiblesInvierteSuOrden)
{
    lists::frmListaOrdenar f(100, columnas(), kOrdenables, nullptr);
    f.show();
    QHeaderView* cab = f.cabecera(f.lvCampos());
    ASSERT_TRUE(cab);
    EXPECT_EQ(cab->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Izena"));
    EXPECT_EQ(entradas(f.lvCampos()), QStringList({"Apellidos y nombre", "Ejercicio", "NIF perceptor"}));
    // Near the left edge and at half height, so the click falls inside the first section. The
    // point is used again for the other list's header.
    const QPoint enLaCabecera(10, cab->height() / 2);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, enLaCabecera);
    EXPECT_TRUE(f.logica().booDisponiblesDescendente());
    EXPECT_EQ(entradas(f.lvCampos()), QStringList({"NIF perceptor", "Ejercicio", "Apellidos y nombre"}));
    // An entry put back keeps to the descending order.
    f.lvCampos()->item(1)->setSelected(true);
    f.ElegirSentido = [] { return clsOrdenDialogo::kAsc; };
    f.cmdOrden(1)->click();
    // The entry just moved in is the only one chosen, so row 0 is "Ejercicio"; the next button
    // sends the selected entry back.
    f.lvOrden()->item(0)->setSelected(true);
    f.cmdOrden(2)->click();
    EXPECT_EQ(entradas(f.lvCampos()), QStringList({"NIF perceptor", "Ejercicio", "Apellidos y nombre"}));
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, enLaCabecera);
    EXPECT_FALSE(f.logica().booDisponiblesDescendente());
    EXPECT_EQ(entradas(f.lvCampos()), QStringList({"Apellidos y nombre", "Ejercicio", "NIF perceptor"}));
    // The chosen list's header sorts nothing.
    f.ElegirSentido = [] { return clsOrdenDialogo::kDesc; };
    // Fills the chosen list in the order the available one has now, ascending again. A header that
    // sorted would turn this round and put "NIF perceptor" first.
    f.cmdOrden(0)->click();
    QTest::mouseClick(f.cabecera(f.lvOrden())->viewport(), Qt::LeftButton, {}, enLaCabecera);
    EXPECT_EQ(entradas(f.lvOrden()), QStringList({"Apellidos y nombre-", "Ejercicio-", "NIF perceptor-"}));
}
