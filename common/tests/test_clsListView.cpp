#include "common/clsListView.h"

#include "platform/Folders.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "platform/testsupport/TestFolders.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using common::clsListView;
using common::Coleccion;

namespace {

Coleccion rowOf(const QStringList& values)
{
    Coleccion c;
    for (const QString& v : values) c.add(v);
    return c;
}

QStringList column(QTreeWidget& tree, int c)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out << tree.topLevelItem(i)->text(c);
    return out;
}

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setDefaultTitle("Programa");
        tree.setObjectName("lsvLista");
    }
    // Three shown columns, five keyed rows.
    void fill(bool sorted = false)
    {
        lv.Conectar(&tree, true, sorted, true);
        ASSERT_TRUE(lv.booAgregarColumna("Codigo"));
        ASSERT_TRUE(lv.booAgregarColumna("Nombre"));
        ASSERT_TRUE(lv.booAgregarColumna("Ciudad"));
        const QList<QStringList> rows = {{"3", "Caro", "Bilbao"}, {"1", "Ane", "Irun"}, {"5", "Eneko", "Bilbao"},
                                         {"2", "Bea", "Eibar"},   {"4", "Dani", "Getxo"}};
        for (const QStringList& r : rows) ASSERT_TRUE(lv.booAgregarFila(rowOf(r), "R" + r[0]));
    }

    platform::ScopedRecordingUi ui;
    QTreeWidget tree;
    clsListView lv;
};

} // namespace

TEST_F(ListViewTest, HiddenColumnsAndKeys)
{
    lv.Conectar(&tree);
    EXPECT_EQ(lv.strFicheroConfiguracion, platform::joinPath(platform::stateFolder(), "lsvLista.INI"));
    ASSERT_TRUE(lv.booAgregarColumna("Uno", 100, 1));
    ASSERT_TRUE(lv.booAgregarColumna("Oculta", -1, -1, false));
    ASSERT_TRUE(lv.booAgregarColumna("Tres", -1, 1, true, 0, "12"));
    EXPECT_EQ(tree.columnCount(), 2);
    EXPECT_EQ(tree.headerItem()->text(1), "Tres");
    EXPECT_EQ(tree.columnWidth(0), 100);
    // Alignment 1 on the first shown column is left; on another, right.
    EXPECT_EQ(tree.headerItem()->data(0, clsListView::kRoleAlineacion).toInt(), 0);
    EXPECT_EQ(tree.headerItem()->data(1, clsListView::kRoleAlineacion).toInt(), 1);

    ASSERT_TRUE(lv.booAgregarFila(rowOf({"a", "dropped", ""}), "K1"));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "a");
    EXPECT_EQ(tree.topLevelItem(0)->text(1), " ");  // an empty cell shows one blank
    EXPECT_EQ(tree.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    QStringList keys;
    for (const auto& e : lv.colColumnas()) keys << e.key;
    EXPECT_EQ(keys, (QStringList{"K_0", "K_1", "K_2"}));
    lv.Clear();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    ASSERT_TRUE(lv.booAgregarColumna("Cuatro"));
    EXPECT_EQ(lv.colColumnas().keyAt(4), "K_3");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(ListViewTest, RowFailures)
{
    fill();
    EXPECT_FALSE(lv.booAgregarFila(rowOf({"9", "x", "y"}), "R1"));  // key taken
    EXPECT_EQ(tree.topLevelItemCount(), 5);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Fila");
    ui->clear();
    EXPECT_FALSE(lv.booAgregarFila(rowOf({"6", "Fermin", "Tolosa", "surplus", "more"}), "R6"));
    EXPECT_EQ(ui->boxes().size(), 1);
    ASSERT_EQ(tree.topLevelItemCount(), 6);  // the row stays with its cells
    EXPECT_EQ(tree.topLevelItem(5)->text(2), "Tolosa");
    ui->clear();

    lv.AlineacionColumna(7, 1);
    lv.AnchoColumna(0, 10);
    QStringList titles;
    for (const auto& b : ui->boxes()) titles << b.title;
    EXPECT_EQ(titles, (QStringList{"Alineacion Columna", "Alineacion Columna", "Ancho Columna", "Ancho Columna"}));
}

TEST_F(ListViewTest, NumericDetection)
{
    lv.Conectar(&tree);
    ASSERT_TRUE(lv.booAgregarColumna("Valor"));
    platform::ScopedDecimalSeparator regional(",");
    const QList<std::pair<QString, QString>> cases = {
        {"1234,5", "1.234,50"}, {"-7", "-7,00"}, {"1234567,125", "1.234.567,13"}, {"0", "0"},
        {"0,75", "0,75"},       {"12a", "12a"},  {"01/02/2015", "01/02/2015"}};
    for (const auto& [in, shown] : cases) {
        ASSERT_TRUE(lv.booAgregarFila(rowOf({in}), QString(), QString(), false, QString(), true));
        EXPECT_EQ(tree.topLevelItem(tree.topLevelItemCount() - 1)->text(0), shown) << in.toStdString();
    }
    ASSERT_TRUE(lv.booAgregarFila(rowOf({"1234,5"})));
    EXPECT_EQ(tree.topLevelItem(tree.topLevelItemCount() - 1)->text(0), "1234,5");
}

TEST_F(ListViewTest, SortingByClicksAndHeaderMarks)
{
    fill(true);
    EXPECT_EQ(column(tree, 0), (QStringList{"1", "2", "3", "4", "5"}));
    lv.ColumnClick(1);
    EXPECT_EQ(column(tree, 1), (QStringList{"Ane", "Bea", "Caro", "Dani", "Eneko"}));
    EXPECT_EQ(tree.headerItem()->text(1), "Nombre +");
    EXPECT_EQ(tree.headerItem()->text(0), "Codigo");
    lv.ColumnClick(1);
    EXPECT_EQ(column(tree, 1), (QStringList{"Eneko", "Dani", "Caro", "Bea", "Ane"}));
    EXPECT_EQ(tree.headerItem()->text(1), "Nombre -");
    lv.ColumnClick(2);  // a new column keeps the order
    EXPECT_EQ(column(tree, 2), (QStringList{"Irun", "Getxo", "Eibar", "Bilbao", "Bilbao"}));
    EXPECT_EQ(column(tree, 0).mid(3), (QStringList{"5", "3"}));  // equal texts keep their order
    EXPECT_EQ(tree.headerItem()->text(1), "Nombre");
    EXPECT_EQ(tree.headerItem()->text(2), "Ciudad -");
    // A new row lands in its place.
    ASSERT_TRUE(lv.booAgregarFila(rowOf({"6", "Fermin", "Hondarribia"}), "R6"));
    EXPECT_EQ(column(tree, 2), (QStringList{"Irun", "Hondarribia", "Getxo", "Eibar", "Bilbao", "Bilbao"}));

    // On an unsorted list a click changes the state only.
    QTreeWidget plain;
    clsListView unsorted;
    unsorted.Conectar(&plain);
    unsorted.booAgregarColumna("A");
    unsorted.booAgregarColumna("B");
    unsorted.booAgregarFila(rowOf({"2", "x"}));
    unsorted.booAgregarFila(rowOf({"1", "y"}));
    unsorted.ColumnClick(1);
    EXPECT_EQ(unsorted.intSortKey(), 1);
    EXPECT_EQ(column(plain, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(plain.headerItem()->text(1), "B");
}

// A column the user dragged to another place: a click on its header sorts
// by it and marks it, as before the drag, and the layout saved keeps it as
// the sort column; the other columns keep theirs. The clicks are the
// header's own, at the place each column is shown. The list's first column
// stays first (Qt moves no tree's first column), as on the screens.
TEST(ListViewColumnasMovidas, UnClicOrdenaPorLaColumnaPulsadaDondeEsteMostrada)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    struct Caso {
        const char* nombre;
        bool oculta;             // a declared column between Codigo and Nombre that is not shown
        int desde, hasta;        // the drag: a shown column from one place to another
        QList<int> clics;        // the columns clicked (the control's numbers, from 0)
        int ordenada;            // the column sorted at the end, from 0
        QStringList codigos;     // the rows' codes at the end, top to bottom
        const char* marca;       // its header then
    };
    // Rows whose names, towns and provinces each sort in another order.
    const QList<QStringList> filas = {{"1", "Caro", "Irun", "GIPUZKOA"},   {"2", "Ane", "Bilbao", "BIZKAIA"},
                                      {"3", "Eneko", "Agurain", "ARABA"},  {"4", "Bea", "Tolosa", "ZELVORA"},
                                      {"5", "Dani", "Eibar", "NAFARROA"}};
    const QList<Caso> casos = {
        {"the town dragged before the name, clicked", false, 2, 1, {2}, 2, {"3", "2", "5", "1", "4"}, "Ciudad +"},
        {"the town dragged, clicked twice", false, 2, 1, {2, 2}, 2, {"4", "1", "5", "2", "3"}, "Ciudad -"},
        {"the name, now shown third, clicked", false, 2, 1, {1}, 1, {"2", "4", "1", "5", "3"}, "Nombre +"},
        {"the province dragged second, then the name", false, 3, 1, {3, 1}, 1, {"2", "4", "1", "5", "3"}, "Nombre +"},
        {"the province dragged second, clicked", false, 3, 1, {3}, 3, {"3", "2", "1", "5", "4"}, "Provincia +"},
        {"a column not shown, the town dragged last, clicked", true, 2, 3, {2}, 2, {"3", "2", "5", "1", "4"}, "Ciudad +"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTreeWidget tree;
        tree.setObjectName("lsvLista");
        tree.resize(600, 300);
        clsListView lv;
        lv.Conectar(&tree, true, true, true);
        ASSERT_TRUE(lv.booAgregarColumna("Codigo", 60));
        if (c.oculta) {
            ASSERT_TRUE(lv.booAgregarColumna("Oculta", -1, -1, false));
        }
        for (const char* t : {"Nombre", "Ciudad", "Provincia"}) ASSERT_TRUE(lv.booAgregarColumna(t, 120));
        for (const QStringList& f : filas) {
            QStringList v = f;
            if (c.oculta) v.insert(1, "x");
            ASSERT_TRUE(lv.booAgregarFila(rowOf(v), "R" + f[0]));
        }
        QObject::connect(tree.header(), &QHeaderView::sectionClicked, [&](int s) { lv.ColumnClick(s); });
        tree.show();
        QHeaderView* h = tree.header();
        h->moveSection(c.desde, c.hasta);
        ASSERT_EQ(h->visualIndex(c.desde), c.hasta);
        for (int s : c.clics) {
            const QPoint p(h->sectionViewportPosition(s) + h->sectionSize(s) / 2, h->height() / 2);
            ASSERT_EQ(h->logicalIndexAt(p), s);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
        }
        EXPECT_EQ(lv.intSortKey(), c.ordenada);
        EXPECT_EQ(column(tree, 0), c.codigos);
        for (int s = 0; s < tree.columnCount(); ++s)
            EXPECT_EQ(tree.headerItem()->text(s).endsWith(" +") || tree.headerItem()->text(s).endsWith(" -"), s == c.ordenada)
                << s;
        EXPECT_EQ(tree.headerItem()->text(c.ordenada), c.marca);
        QString fichero = dir.file("columnas.ini");
        lv.GuardarConfiguracion(fichero);
        EXPECT_EQ(platform::profile::readString(fichero, "Configuracion", "SortKey", ""), QString::number(c.ordenada));
    }
}

// The order of a sorted list, as it has always been: by the texts' UTF-16
// character codes (an accented or lower-case letter after every plain
// capital, a blank before any letter, "Ñ" after "Z"), rows of equal texts
// in the order they were added, in both directions; keys still lead to
// their rows after each sort, and a row added to the sorted list goes after
// the rows equal to it. The expected orders are those of a plain stable sort
// by code units (Python's sorted on the UTF-16 bytes).
TEST_F(ListViewTest, OrdenDeNombresConAcentosMayusculasBlancosEIguales)
{
    lv.Conectar(&tree, true, false, true);
    ASSERT_TRUE(lv.booAgregarColumna("Codigo"));
    ASSERT_TRUE(lv.booAgregarColumna("Nombre"));
    const QList<QPair<QString, QString>> filas = {
        {"K01", "GARCIA LOPEZ ANA"},  {"K02", "GARCÍA LÓPEZ ANA"},  {"K03", "garcia lopez ana"},
        {"K04", " GARCIA LOPEZ ANA"}, {"K05", "GARCIA  LOPEZ ANA"}, {"K06", "GARCIA LOPEZ ANA"},
        {"K07", "GARCIA LOPEZ ANA "}, {"K08", "Garcia Lopez Ana"},  {"K09", "ÑUÑEZ SOLA EVA"},
        {"K10", "NUÑEZ SOLA EVA"},    {"K11", "NUNEZ SOLA EVA"},    {"K12", "RUIZ SOLA EVA"},
        {"K13", "ruiz sola eva"},     {"K14", ""},                  {"K15", "ÁLAVA ZELVORA SL"},
        {"K16", "ALAVA ZELVORA SL"},  {"K17", "GARCIA LOPEZ ANA"},  {"K18", "Çelik"},
        {"K19", "ZELVORA ASESORES SL"}, {"K20", "zelvora asesores sl"}};
    for (const auto& f : filas) ASSERT_TRUE(lv.booAgregarFila(rowOf({f.first, f.second}), f.first));
    const QStringList ascendente = {"K14", "K04", "K16", "K05", "K01", "K06", "K17", "K07", "K02", "K08",
                                    "K11", "K10", "K12", "K19", "K03", "K13", "K20", "K15", "K18", "K09"};
    QStringList descendente = {"K09", "K18", "K15", "K20", "K13", "K03", "K19", "K12", "K10", "K11",
                               "K08", "K02", "K07", "K01", "K06", "K17", "K05", "K16", "K04", "K14"};
    lv.booPermitirOrdenar(true);
    lv.OrdenarPorColumna(2, false);
    EXPECT_EQ(column(tree, 0), ascendente);
    // Each key leads to its row wherever the sort put it.
    auto filaDe = [&](const QString& clave) {
        tree.clearSelection();
        lv.SeleccionarFilaPorKey(clave);
        return lv.strKeyElementoSeleccionado() == clave ? lv.lngElementoSeleccionado() : -1;
    };
    const QStringList algunas = {"K01", "K09", "K14", "K17"};
    for (const QString& k : algunas) EXPECT_EQ(filaDe(k), ascendente.indexOf(k) + 1) << k.toStdString();
    lv.ColumnClick(1);
    EXPECT_EQ(column(tree, 0), descendente);
    for (const QString& k : algunas) EXPECT_EQ(filaDe(k), descendente.indexOf(k) + 1) << k.toStdString();
    // Added while sorted: after the equal names, as a sort would put it.
    ASSERT_TRUE(lv.booAgregarFila(rowOf({"K21", "GARCIA LOPEZ ANA"}), "K21"));
    descendente.insert(descendente.indexOf("K17") + 1, "K21");
    EXPECT_EQ(column(tree, 0), descendente);
    EXPECT_EQ(filaDe("K21"), descendente.indexOf("K21") + 1);
    // The same order from the same list sorted again.
    lv.ColumnClick(1);
    lv.ColumnClick(1);
    EXPECT_EQ(column(tree, 0), descendente);
}

// The rows added at once and sorted once come out as the rows added one by
// one and sorted twice (switching sorting on, then a header click): the same
// order, texts, keys, tags, boxes, alignments and captions, whatever the
// sort before and whether the click is on the same column.
TEST(ListViewUnaCarga, LaMismaListaQueFilaAFilaConDosOrdenaciones)
{
    platform::ScopedRecordingUi ui;
    const QStringList nombres = {"GARCIA LOPEZ ANA", "GARCÍA LÓPEZ ANA", "garcia lopez ana", " GARCIA LOPEZ ANA",
                                 "GARCIA  LOPEZ ANA", "GARCIA LOPEZ ANA ", "Garcia Lopez Ana", "ÑUÑEZ SOLA EVA",
                                 "NUÑEZ SOLA EVA", "NUNEZ SOLA EVA", "", "ÁLAVA ZELVORA SL", "ALAVA ZELVORA SL",
                                 "Çelik", "ZELVORA ASESORES SL"};
    // Tax numbers that repeat, so that rows tie on both columns.
    const QStringList nifs = {"B48000004", "00000002W", "12345678Z", "00000002W", "b48000004", ""};
    struct Caso {
        int antes;           // a click on this column before sorting is on (0: none)
        int columna;         // the column of the click once it is on
    } casos[] = {{0, 2}, {1, 2}, {0, 1}, {1, 1}, {2, 1}, {2, 2}};
    for (const Caso& c : casos) {
        QTreeWidget viejo, nuevo;
        clsListView lvViejo, lvNuevo;
        for (auto [lv, tree] : {std::pair {&lvViejo, &viejo}, std::pair {&lvNuevo, &nuevo}}) {
            lv->Conectar(tree, true, false, false);
            ASSERT_TRUE(lv->booAgregarColumna("Nif"));
            ASSERT_TRUE(lv->booAgregarColumna("Oculta", -1, -1, false));
            ASSERT_TRUE(lv->booAgregarColumna("Nombre", -1, 1));
            if (c.antes) lv->OrdenarPorColumna(c.antes, true);
        }
        std::vector<clsListView::FilaNueva> filas;
        for (int i = 0; i < 60; ++i) {
            const QStringList celdas = {nifs[i % nifs.size()], "x", nombres[(i * 7) % nombres.size()]};
            const QString clave = "K" + QString::number(i);
            ASSERT_TRUE(lvViejo.booAgregarFila(rowOf(celdas), clave, QString(), false, QString::number(i + 1)));
            viejo.topLevelItem(viejo.topLevelItemCount() - 1)->setCheckState(0, Qt::Unchecked);
            filas.push_back({celdas, clave, QString::number(i + 1)});
        }
        ASSERT_TRUE(lvNuevo.booAgregarFilas(filas, true));
        lvViejo.booPermitirOrdenar(true);
        lvViejo.OrdenarPorColumna(c.columna, true);
        lvNuevo.PermitirOrdenarPorColumna(c.columna, true);
        const std::string caso = std::to_string(c.antes) + "/" + std::to_string(c.columna);
        ASSERT_EQ(nuevo.topLevelItemCount(), 60) << caso;
        EXPECT_EQ(column(nuevo, 0), column(viejo, 0)) << caso;
        EXPECT_EQ(column(nuevo, 1), column(viejo, 1)) << caso;
        EXPECT_EQ(lvNuevo.intSortKey(), lvViejo.intSortKey()) << caso;
        EXPECT_EQ(lvNuevo.intSortOrder(), lvViejo.intSortOrder()) << caso;
        EXPECT_TRUE(lvNuevo.booOrdenada()) << caso;
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(nuevo.headerItem()->text(col), viejo.headerItem()->text(col)) << caso;
        for (int i = 0; i < 60; ++i) {
            const QTreeWidgetItem* n = nuevo.topLevelItem(i);
            const QTreeWidgetItem* v = viejo.topLevelItem(i);
            for (int role : {int(clsListView::kRoleKey), int(clsListView::kRoleTag), int(clsListView::kRoleSubItems),
                             int(Qt::CheckStateRole)})
                EXPECT_EQ(n->data(0, role), v->data(0, role)) << caso << " row " << i << " role " << role;
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(n->textAlignment(col), v->textAlignment(col)) << caso << " row " << i;
        }
        // Each key leads to its row.
        for (const QString k : {"K0", "K17", "K59"}) {
            nuevo.clearSelection();
            lvNuevo.SeleccionarFilaPorKey(k);
            EXPECT_EQ(lvNuevo.strKeyElementoSeleccionado(), k) << caso;
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(ListViewTest, UnaCargaConUnaClaveRepetidaNoAgregaNada)
{
    fill(true);
    std::vector<clsListView::FilaNueva> filas = {{{"6", "Fede", "Tolosa"}, "R6", ""}, {{"7", "Gorka", "Irun"}, "R3", ""}};
    EXPECT_FALSE(lv.booAgregarFilas(filas));
    EXPECT_EQ(lv.lngElementos(), 5);
    ASSERT_EQ(ui->boxes().size(), 1);
    filas[1].clave = "R6";
    EXPECT_FALSE(lv.booAgregarFilas(filas));
    EXPECT_EQ(lv.lngElementos(), 5);
    // Added while sorted, each goes where a sort puts it.
    filas[1].clave = "R7";
    filas[0].celdas[0] = "0";
    ASSERT_TRUE(lv.booAgregarFilas(filas));
    EXPECT_EQ(column(tree, 0), QStringList({"0", "1", "2", "3", "4", "5", "7"}));
}

TEST_F(ListViewTest, SelectionAndTheRowAfterADelete)
{
    fill();
    EXPECT_EQ(lv.lngElementos(), 5);
    EXPECT_EQ(lv.lngSigSel_AlBorrar(), 0);  // nothing selected
    EXPECT_EQ(lv.strSigKey_AlBorrar(), "");
    const struct {
        int selected, next;
    } cases[] = {{3, 4}, {5, 4}, {1, 2}};
    for (const auto& c : cases) {
        tree.clearSelection();
        lv.SeleccionarFila(c.selected);
        EXPECT_EQ(lv.lngSigSel_AlBorrar(), c.next) << c.selected;
    }

    // Delete row 3 and select the row that followed it, by key.
    tree.clearSelection();
    lv.SeleccionarFila(3);
    EXPECT_EQ(lv.strKeyElementoSeleccionado(), "R5");
    const QString next = lv.strSigKey_AlBorrar();
    EXPECT_EQ(next, "R2");
    delete tree.topLevelItem(2);
    tree.clearSelection();
    lv.SeleccionarFilaPorKey(next);
    EXPECT_EQ(lv.lngElementoSeleccionado(), 3);
    EXPECT_EQ(lv.strKeyElementoSeleccionado(), "R2");
    lv.SeleccionarFilaPorKey("R5");  // gone: nothing changes
    EXPECT_EQ(lv.strKeyElementoSeleccionado(), "R2");
    ASSERT_TRUE(lv.booAgregarFila(rowOf({"5", "Eneko", "Bilbao"}), "R5"));  // its key is free again

    tree.clearSelection();
    lv.SeleccionarFilaPorKey(" ", true);
    EXPECT_EQ(lv.lngElementoSeleccionado(), 1);
    lv.SeleccionarFila(2);
    Coleccion selected;
    ASSERT_TRUE(lv.booElementosSeleccionados(selected));
    ASSERT_TRUE(lv.booElementosSeleccionados(selected));  // appends
    EXPECT_EQ(selected.count(), 4);
    EXPECT_EQ(selected[3].toInt(), 1);
    lv.SeleccionarTodos();
    Coleccion all;
    lv.booElementosSeleccionados(all);
    EXPECT_EQ(all.count(), 5);
    tree.topLevelItem(1)->setCheckState(0, Qt::Checked);
    Coleccion checked;
    ASSERT_TRUE(lv.booElementosCheckeados(checked));
    ASSERT_EQ(checked.count(), 1);
    EXPECT_EQ(checked[1].toInt(), 2);

    // A single row, or an empty list.
    lv.Clear();
    lv.booAgregarFila(rowOf({"1", "a", "b"}), "ONLY");
    lv.SeleccionarFila(1);
    EXPECT_EQ(lv.lngSigSel_AlBorrar(), 0);
    lv.Clear();
    lv.SeleccionarFilaPorKey("", true);
    EXPECT_EQ(lv.lngElementoSeleccionado(), 0);
}

TEST_F(ListViewTest, SingleSelectionReplaces)
{
    lv.Conectar(&tree, true, false, false);
    lv.booAgregarColumna("A");
    for (const char* v : {"a", "b", "c"}) lv.booAgregarFila(rowOf({v}));
    lv.SeleccionarFila(1);
    lv.SeleccionarFila(3);
    Coleccion selected;
    lv.booElementosSeleccionados(selected);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[1].toInt(), 3);
}

TEST_F(ListViewTest, IniLayoutRoundTrip)
{
    testsupport::TempDir dir;
    fill(true);
    tree.setColumnWidth(0, 80);
    tree.setColumnWidth(1, 150);
    tree.setColumnWidth(2, 60);
    lv.OrdenarPorColumna(2, false);
    lv.OrdenarPorColumna(2, true);  // descending by the second column
    QString file = dir.file("layout.ini");
    lv.GuardarConfiguracion(file);
    EXPECT_EQ(platform::profile::sections(file),
              (QStringList{"Configuracion", "Columna1", "Columna2", "Columna3"}));
    EXPECT_EQ(platform::profile::keys(file, "Configuracion"), (QStringList{"Sorted", "SortKey", "SortOrder", "Columnas"}));
    EXPECT_EQ(platform::profile::readString(file, "Configuracion", "Sorted", ""), "S");
    EXPECT_EQ(platform::profile::readString(file, "Configuracion", "SortKey", ""), "1");
    EXPECT_EQ(platform::profile::readString(file, "Configuracion", "SortOrder", ""), "1");
    EXPECT_EQ(platform::profile::readString(file, "Configuracion", "Columnas", ""), "3");
    EXPECT_EQ(platform::profile::readString(file, "Columna2", "Ancho", ""), "150");

    // A fresh list takes the layout back.
    QTreeWidget other;
    other.setObjectName("lsvOtra");
    clsListView back;
    back.Conectar(&other);
    back.booAgregarColumna("Codigo");
    back.booAgregarColumna("Nombre");
    back.booAgregarColumna("Ciudad");
    for (const QStringList& r : QList<QStringList>{{"1", "Ane", "x"}, {"2", "Bea", "y"}}) back.booAgregarFila(rowOf(r));
    back.CargarConfiguracion(file);
    EXPECT_EQ(other.columnWidth(1), 150);
    EXPECT_EQ(other.columnWidth(2), 60);
    EXPECT_TRUE(back.booOrdenada());
    EXPECT_EQ(back.intSortKey(), 1);
    EXPECT_EQ(back.intSortOrder(), 1);
    EXPECT_EQ(other.headerItem()->text(1), "Nombre -");
    EXPECT_EQ(column(other, 1), (QStringList{"Bea", "Ane"}));

    // A named list uses its own sections; the default file is written back.
    clsListView named;
    named.strNombre = "Perceptores";
    named.Conectar(&tree);
    QString empty;
    named.GuardarConfiguracion(empty);
    EXPECT_EQ(empty, named.strFicheroConfiguracion);
    EXPECT_EQ(platform::profile::sections(empty).value(0), "Perceptores - Configuracion");
    EXPECT_EQ(platform::profile::sections(empty).value(1), "Perceptores - Columna1");
}

// The options of a build whose layout keeps only the widths and whose
// bold rows are dark blue.
TEST_F(ListViewTest, OptionsWidthsOnlyAndDarkBlueBold)
{
    testsupport::TempDir dir;
    lv.booGuardarOrden = false;
    lv.booNegritaAzul = true;
    fill(true);
    lv.OrdenarPorColumna(2, false);
    ASSERT_TRUE(lv.booAgregarFila(rowOf({"6", "Fede", "Tolosa"}), "R6", QString(), true));
    QString file = dir.file("layout.ini");
    lv.GuardarConfiguracion(file);
    EXPECT_EQ(platform::profile::keys(file, "Configuracion"), QStringList{"Columnas"});
    QTreeWidgetItem* bold = nullptr;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (tree.topLevelItem(i)->text(0) == "6") bold = tree.topLevelItem(i);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->font(2).bold());
    EXPECT_EQ(bold->foreground(2).color(), QColor(0, 0, 128));
    EXPECT_NE(tree.topLevelItem(0)->foreground(0).color(), QColor(0, 0, 128));
}

TEST_F(ListViewTest, LoadingRules)
{
    testsupport::TempDir dir;
    fill(true);
    tree.setColumnWidth(0, 70);
    QString missing = dir.file("none.ini");
    lv.CargarConfiguracion(missing);
    EXPECT_EQ(tree.columnWidth(0), 70);

    QString file = dir.file("l.ini");
    ASSERT_TRUE(platform::profile::writeString(file, "Configuracion", "Sorted", "N"));
    ASSERT_TRUE(platform::profile::writeString(file, "Columna1", "Ancho", "0"));
    ASSERT_TRUE(platform::profile::writeString(file, "Columna2", "Ancho", "120,75"));
    {
        platform::ScopedDecimalSeparator regional(",");
        lv.CargarConfiguracion(file);
    }
    EXPECT_EQ(tree.columnWidth(0), 70);   // 0 keeps the width
    EXPECT_EQ(tree.columnWidth(1), 120);  // the comma ends the leading number
    EXPECT_TRUE(lv.booOrdenada());        // loading never switches sorting off
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(ListViewTest, ReconnectingKeepsDeclaredColumns)
{
    fill();
    QTreeWidget second;
    second.setObjectName("lsvSegunda");
    lv.Conectar(&second);
    EXPECT_EQ(lv.colColumnas().count(), 3);
    EXPECT_EQ(second.columnCount(), 0);
    EXPECT_EQ(lv.strFicheroConfiguracion, platform::joinPath(platform::stateFolder(), "lsvLista.INI"));
    EXPECT_EQ(lv.lngElementos(), 0);
}

// --- Printing -------------------------------------------------------------

namespace {

class ImprimirTest : public ListViewTest {
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        lv.Conectar(&tree);
        lv.booAgregarColumna("Nombre", -1, -1, true, 0, "10");
        lv.booAgregarColumna("Oculta", -1, -1, true, 0, "");
        lv.booAgregarColumna("Importe", -1, 1, true, 0, "5");
        lv.booAgregarFila(rowOf({"Ane Etxeberria", "x", "12"}), "A");
        lv.booAgregarFila(rowOf({QString::fromUtf8("Begoña"), "y", "1234567"}), "B");
        widths.add(10);
        widths.add(0);
        widths.add(5);
    }
    QStringList listing(const Coleccion* w, const Coleccion* titles = nullptr)
    {
        const QString file = dir.file("listado.txt");
        lv.Imprimir("Mi listado", w, 1, "Courier New", 9, titles, file);
        QString text;
        EXPECT_TRUE(platform::readTextFile(file, text));
        EXPECT_TRUE(text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }

    testsupport::TempDir dir;
    Coleccion widths;
    platform::ScopedClock clock{QDateTime(QDate(2015, 3, 7), QTime(9, 5, 3))};
};

} // namespace

// The listing of three columns with widths 10, 0 and 5.
TEST_F(ImprimirTest, ListingToATextFile)
{
    Coleccion titles;
    titles.add("Modelo 180");
    const QString rule = "     " + QString(27, '-');
    const QStringList expected = {
        rule,
        "",
        "          Modelo 180",
        "          Listado     : Mi listado",
        "          Fecha       : 07/03/2015",
        "          Hora        : 09:05:03",
        "",
        rule,
        "          Nombre     Impor      ",
        rule,
        "",
        "          Ane Etxebe    12 ",
        QString::fromUtf8("          Begoña     12345 "),
        "",
        rule,
    };
    EXPECT_EQ(listing(&widths, &titles), expected);
    // Windows-1252 and CR LF on disk.
    const QByteArray bytes = testsupport::readBytes(dir.file("listado.txt"));
    EXPECT_TRUE(bytes.contains("Bego\xf1" "a"));
    EXPECT_TRUE(bytes.contains("\r\n          Nombre"));
    // Without widths each header's tag gives them: the same listing.
    EXPECT_EQ(listing(nullptr, &titles), expected);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(ImprimirTest, NoWidthsLeaveEveryColumnOut)
{
    QTreeWidget bare;
    clsListView plain;
    plain.Conectar(&bare);
    plain.booAgregarColumna("A");
    plain.booAgregarColumna("B");
    plain.booAgregarFila(rowOf({"1", "2"}));
    const QString file = dir.file("bare.txt");
    plain.Imprimir("T", nullptr, 1, "Courier New", 9, nullptr, file);
    QStringList lines;
    ASSERT_TRUE(platform::readTextLines(file, lines));
    EXPECT_EQ(lines[0], "     " + QString(10, '-'));
    EXPECT_EQ(lines[7], QString(15, ' '));   // five blanks and a header line of its own ten
    EXPECT_EQ(lines[10], QString(10, ' '));  // the row
}

TEST_F(ImprimirTest, SortMarkCountsAndMissingWidthsFail)
{
    lv.booPermitirOrdenar(true);
    lv.OrdenarPorColumna(1, false);
    Coleccion wide;
    wide.add(8);
    wide.add(0);
    wide.add(9);
    EXPECT_EQ(listing(&wide).value(7), "          Nombre + Importe        ");

    Coleccion short1;
    short1.add(10);  // columns 2 and 3 have no width
    const QStringList lines = listing(&short1);
    EXPECT_EQ(lines.value(10), "          Ane Etxebe ");
    // One box per use of a missing width: the header (2) and every row (2 each).
    ASSERT_EQ(ui->boxes().size(), 6);
    EXPECT_EQ(ui->boxes()[0].title, "Imprimir");
}

TEST_F(ImprimirTest, AFileThatCannotBeOpenedPrintsNothing)
{
    const QString file = dir.file("no/such/folder/listado.txt");
    lv.Imprimir("T", &widths, 1, "Courier New", 9, nullptr, file);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Imprimir");
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(ImprimirTest, PrinterOutputReadBackFromPdf)
{
    const QString pdf = dir.file("listado.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    Coleccion titles;
    titles.add("Modelo 180");
    // Enough rows to run onto a second page.
    for (int i = 0; i < 80; ++i) lv.booAgregarFila(rowOf({QString("Fila %1").arg(i), "", QString::number(i)}));
    lv.Imprimir("Mi listado", &widths, 2, "Courier New", 9, &titles, QString(), &printer);
    EXPECT_TRUE(ui->boxes().isEmpty());
    ASSERT_TRUE(QFileInfo::exists(pdf));

    QProcess check;
    check.start("qpdf", {"--check", pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    ASSERT_EQ(text.exitCode(), 0);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Modelo 180"));
    // The bold title block: pdftotext spaces bold glyphs its own way.
    EXPECT_TRUE(out.contains(QRegularExpression("Listado +: Mi listado")));
    EXPECT_TRUE(out.contains(QRegularExpression("Fecha +: 07/03/2015")));
    EXPECT_TRUE(out.contains("Nombre     Impor"));
    EXPECT_TRUE(out.contains("Ane Etxebe    12"));
    EXPECT_TRUE(out.contains(QString::fromUtf8("Begoña     12345")));
    EXPECT_TRUE(out.contains("Fila 79       79"));
    EXPECT_EQ(out.count(QChar('\f')), 2);  // two pages, the listing header once
    EXPECT_EQ(out.count("Listado"), 1);
}
