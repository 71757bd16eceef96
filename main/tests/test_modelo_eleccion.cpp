// The 10-I choice's own light list against the report list it replaces
// (common::clsListView over a QTreeWidget, loaded as the choice loaded it):
// the same rows in the same order after the load and after every header
// click, the same captions, the current row kept on its recipient.

#include "recipients/ModeloEleccion.h"

#include "common/clsListView.h"
#include "platform/RecordingUi.h"

#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using common::clsListView;
using recipients::ModeloEleccion;

// The rows' positions among the loaded ones (from 1), top to bottom.
QStringList ordenViejo(const QTreeWidget& t)
{
    QStringList r;
    for (int i = 0; i < t.topLevelItemCount(); ++i) r << t.topLevelItem(i)->data(0, clsListView::kRoleTag).toString();
    return r;
}
QStringList ordenNuevo(const ModeloEleccion& m)
{
    QStringList r;
    for (const ModeloEleccion::Fila& f : m.Filas()) r << QString::number(f.origen + 1);
    return r;
}

TEST(ModeloEleccion, MismasFilasYOrdenQueLaListaDeInformesTrasCadaClic)
{
    platform::ScopedRecordingUi ui;
    // Names equal but for accents, case, a blank; empty ones; names that
    // part only after their eighth character; tax numbers that repeat, so
    // rows tie on both columns and keep the query's order.
    const QStringList nombres = {"GARCIA LOPEZ ANA", "GARCÍA LÓPEZ ANA", "garcia lopez ana", " GARCIA LOPEZ ANA",
                                 "GARCIA  LOPEZ ANA", "GARCIA LOPEZ ANA ", "GARCIA LOPEZ ANE", "ÑUÑEZ SOLA EVA",
                                 "NUÑEZ SOLA EVA", "", " ", "ÁLAVA ZELVORA SL", "ALAVA ZELVORA SL", "ZELVORA ASESORES SL"};
    const QStringList nifs = {"B48000004", "00000002W", "12345678Z", "00000002W", "b48000004", "", "12345678Z"};
    const int n = 70;

    QTreeWidget viejo;
    clsListView lista;
    lista.Conectar(&viejo, true, true, false);
    ASSERT_TRUE(lista.booAgregarColumna("Nif", 100));
    ASSERT_TRUE(lista.booAgregarColumna("Nombre", 300));
    lista.booPermitirOrdenar(false);
    std::vector<clsListView::FilaNueva> filasViejas;
    std::vector<ModeloEleccion::Fila> filasNuevas;
    for (int i = 0; i < n; ++i) {
        const QString nif = nifs[i % nifs.size()], nombre = nombres[(i * 5) % nombres.size()];
        filasViejas.push_back({{nif, nombre}, nif + "_" + QString::number(i), QString::number(i + 1)});
        filasNuevas.push_back({{nif, nombre}, i, false});
    }
    ASSERT_TRUE(lista.booAgregarFilas(filasViejas, true));
    lista.PermitirOrdenarPorColumna(viejo.header()->visualIndex(1) + 1, true);

    ModeloEleccion modelo;
    modelo.PonerTitulos("Nif", "Nombre");
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), "Nombre");
    modelo.Cargar(filasNuevas, 1);
    QTreeView vista;
    vista.setModel(&modelo);
    vista.setSelectionMode(QAbstractItemView::SingleSelection);
    vista.setSelectionBehavior(QAbstractItemView::SelectRows);

    auto iguales = [&](const std::string& caso) {
        EXPECT_EQ(ordenNuevo(modelo), ordenViejo(viejo)) << caso;
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(modelo.headerData(c, Qt::Horizontal).toString(), viejo.headerItem()->text(c)) << caso;
        for (int r : {0, 1, n / 2, n - 1})
            for (int c = 0; c < 2; ++c)
                EXPECT_EQ(modelo.index(r, c).data().toString(), viejo.topLevelItem(r)->text(c)) << caso;
    };
    iguales("load");
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), "Nombre +");

    // The current row, on the recipient loaded 10th, stays on it.
    const int decimo = int(std::find_if(modelo.Filas().begin(), modelo.Filas().end(),
                                        [](const ModeloEleccion::Fila& f) { return f.origen == 9; })
                           - modelo.Filas().begin());
    vista.setCurrentIndex(modelo.index(decimo, 0));
    std::string caso = "load";
    for (int c : {1, 1, 0, 0, 0, 1, 0, 1, 1}) {
        caso += " " + std::to_string(c);
        lista.ColumnClick(c);
        modelo.OrdenarPorColumna(c, true);
        iguales(caso);
        ASSERT_TRUE(vista.currentIndex().isValid()) << caso;
        EXPECT_EQ(modelo.Filas()[size_t(vista.currentIndex().row())].origen, 9) << caso;
        EXPECT_TRUE(vista.selectionModel()->isRowSelected(vista.currentIndex().row(), {})) << caso;
    }

    // A box ticked by the view, then all of them, then none.
    ASSERT_TRUE(modelo.setData(modelo.index(3, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(modelo.index(3, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(modelo.index(3, 1).data(Qt::CheckStateRole).isValid());
    EXPECT_TRUE(modelo.flags(modelo.index(3, 0)) & Qt::ItemIsUserCheckable);
    modelo.MarcarTodas(true);
    EXPECT_TRUE(std::all_of(modelo.Filas().begin(), modelo.Filas().end(), [](const auto& f) { return f.marcada; }));
    modelo.MarcarTodas(false);
    EXPECT_TRUE(std::none_of(modelo.Filas().begin(), modelo.Filas().end(), [](const auto& f) { return f.marcada; }));
}

} // namespace
