// The widget over a real table: columns, page bar and clicks.

#include "EntornoLista.h"

#include "lists/ctrlLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TEST(ControlLista, ColumnasPaginasYClic)
{
    listas_prueba::EntornoLista e(20, 17);
    lists::ctrlLista c;
    c.datos().BDRead = &e.bdRead;
    c.datos().BDWrite = &e.bdWrite;
    c.datos().FilasPagina = 17;
    c.Idioma("E");
    ASSERT_TRUE(c.ConfigurarLista("LST03_ITEM"));
    EXPECT_EQ(c.lblNReg(0)->text(), QStringLiteral("Erregistro kop.:"));
    c.CargarDatos(true, true);
    auto& m = c.modelo();
    // Ten columns with a list column (two have width -1), then "CLAVE".
    ASSERT_EQ(m.columnCount(), 11);
    EXPECT_EQ(m.headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CLAVE"));
    EXPECT_TRUE(c.lsvLista()->isColumnHidden(8));  // width 0
    EXPECT_EQ(m.data(m.index(0, 9), Qt::DisplayRole).toInt(), 1);   // C110_NUM_PERCEPCION
    EXPECT_EQ(m.data(m.index(16, 10), Qt::DisplayRole).toInt(), 17);
    EXPECT_EQ(c.lblNReg(1)->text(), QStringLiteral("20"));
    EXPECT_EQ(c.txtPag()->text(), QStringLiteral("1 / 2"));
    c.boton("cmdSiguiente")->click();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(c.txtPag()->text(), QStringLiteral("2 / 2"));
    int avisos = 0;
    QObject::connect(&c, &lists::ctrlLista::ItemSelChange, [&] { ++avisos; });
    emit c.lsvLista()->clicked(m.index(1, 0));
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(c.datos().lngFilaActual(), 19);
    ASSERT_TRUE(c.datos().colElementoSeleccionado);
    EXPECT_EQ((*c.datos().colElementoSeleccionado)["C110_NUM_PERCEPCION"].toInt(), 19);
}

// A row is one line, 225 twips high, as the pages are counted from the
// list's height: a page of the recipient list's screen (its list 3750
// twips high, its columns wider than it) fills the list below the header
// instead of showing half its rows.
TEST(ControlLista, UnaFilaEsUnaLineaYLaPaginaCabeEnLaLista)
{
    listas_prueba::EntornoLista e(40);
    lists::ctrlLista c;
    c.datos().BDRead = &e.bdRead;
    c.datos().BDWrite = &e.bdWrite;
    c.datos().FilasPagina = 0;
    ASSERT_TRUE(c.ConfigurarLista("LST03_ITEM"));
    c.resize(7335 / 15, 4500 / 15);
    c.datos().lngAltoInicial = 3750;
    c.WidthLista(7335);
    c.HeightLista(3750);
    c.CargarDatos(true, true);
    const int32_t filas = c.datos().lngFilasPorPagina();
    ASSERT_EQ(c.modelo().rowCount(), filas);
    for (int r = 0; r < filas; ++r) EXPECT_EQ(c.lsvLista()->rowHeight(r), 225 / 15) << r;
    EXPECT_LE(filas * 225, 3750 - 250);
}
