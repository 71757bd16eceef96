// The resize layout: the arithmetic as a table, then the widget resized.

#include "EntornoLista.h"

#include "lists/DisposicionLista.h"
#include "lists/ctrlLista.h"

#include <QPushButton>
#include <QTableView>

using lists::DisposicionLista;
using lists::Disponer;

TEST(DisposicionLista, AnchoBotoneraYAlto)
{
    // The control's design measures: list at 30, page bar 4110 x 390, top
    // buttons 315 high.
    const auto base = [] {
        DisposicionLista d;
        d.lngAnchoControl = 5610;
        d.lngAltoControl = 2970;
        d.lngIzquierdaLista = 30;
        d.lngAnchoBotonera = 4110;
        d.lngAltoBotonera = 390;
        d.lngAltoBuscar = 315;
        return d;
    };
    struct Caso {
        const char* nombre;
        DisposicionLista d;
        std::optional<int32_t> ancho, botonera, alto;
        int32_t altoAnterior;
    };
    std::vector<Caso> casos;
    casos.push_back({"design size", base(), 5610, 765, 2235, 2970});
    {
        auto d = base();
        d.lngAnchoControl = 7365;
        d.lngAltoControl = 4485;
        casos.push_back({"recipient list", d, 7365, 1643, 3750, 4485});
    }
    {
        auto d = base();
        d.lngAltoAnterior = 2970;
        d.lngAnchoControl = 8000;
        casos.push_back({"same height: width and page bar only", d, 8000, 1960, std::nullopt, 2970});
    }
    {
        auto d = base();
        d.VisibleBuscar = d.VisibleOrdenar = d.VisibleImprimir = false;
        casos.push_back({"no top buttons: their height goes to the list", d, 5610, 765, 2550, 2970});
    }
    {
        auto d = base();
        d.VisibleBuscar = d.VisibleImprimir = false;
        casos.push_back({"one top button keeps the strip", d, 5610, 765, 2235, 2970});
    }
    {
        auto d = base();
        d.booAjustarAlto = false;
        d.lngAltoAnterior = 100;
        casos.push_back({"height adjustment off", d, 5610, 765, std::nullopt, 100});
    }
    {
        auto d = base();
        d.booAjustarAncho = false;
        casos.push_back({"width adjustment off", d, std::nullopt, std::nullopt, 2235, 2970});
    }
    {
        auto d = base();
        d.lngAltoControl = 600;
        casos.push_back({"too low for the strips: the list keeps its height", d, 5610, 765, std::nullopt, 600});
    }
    for (const Caso& c : casos) {
        const auto r = Disponer(c.d);
        EXPECT_EQ(r.WidthLista, c.ancho) << c.nombre;
        EXPECT_EQ(r.lngIzquierdaBotonera, c.botonera) << c.nombre;
        EXPECT_EQ(r.HeightLista, c.alto) << c.nombre;
        EXPECT_EQ(r.lngAltoAnterior, c.altoAnterior) << c.nombre;
    }
}

namespace {
QRect enTwips(const QWidget* w) { return QRect(w->x() * 15, w->y() * 15, w->width() * 15, w->height() * 15); }
} // namespace

TEST(DisposicionLista, ElControlSeAjustaAlCambiarDeTamano)
{
    // Placed on a host screen, as the list screens do.
    QWidget host;
    host.resize(800, 600);
    lists::ctrlLista c(&host);
    c.setGeometry(0, 0, 7365 / 15, 4485 / 15);
    host.show();
    EXPECT_EQ(c.WidthLista(), 7365);
    EXPECT_EQ(c.HeightLista(), 3750);
    // The grid, 30 twips in from the left, ends at the control's right edge.
    EXPECT_EQ(enTwips(c.lsvLista()), QRect(30, 330, 7365 - 30, 3750));
    // The page bar centred under the list, 30 twips below it.
    EXPECT_EQ(enTwips(c.fraBotonera()).topLeft(), QPoint(1635, 330 + 3750 + 30));
    // The top buttons moved right with the list's width.
    EXPECT_EQ(c.boton("cmdImprimirLista")->x() * 15, 5115 + 7365 - 5535);
    // The pages are counted from the first height the control was given:
    // 3750 twips hold 16 rows, 15 when the columns are wider than the list.
    EXPECT_EQ(c.datos().lngAltoInicial, 3750);

    // A wider control of the same height: width and page bar only.
    c.HeightLista(3000);
    c.resize(9000 / 15, 4485 / 15);
    EXPECT_EQ(c.WidthLista(), 9000);
    EXPECT_EQ(c.HeightLista(), 3000);
    EXPECT_EQ(c.fraBotonera()->x() * 15, 2460);
    // Without the three buttons the list takes their height too; later
    // heights do not change the rows per page.
    c.VisibleBuscar(false);
    c.VisibleOrdenar(false);
    c.VisibleImprimir(false);
    c.resize(9000 / 15, 4725 / 15);
    EXPECT_EQ(c.HeightLista(), 4725 - 390 - 30);
    EXPECT_EQ(c.datos().lngAltoInicial, 3750);
    // While the height adjustment is off a resize leaves the height alone.
    c.booAjustarAlto = false;
    c.resize(9000 / 15, 6000 / 15);
    EXPECT_EQ(c.HeightLista(), 4725 - 390 - 30);
}

TEST(DisposicionLista, FilasPorPaginaDesdeLaAlturaDelHost)
{
    // The recipient list's columns are 12,200 twips together.
    struct Caso {
        int ancho, alto, filas;
    };
    for (const Caso& k : {Caso{7365, 4485, 15}, Caso{12300, 4485, 16}, Caso{7365, 4725, 16}, Caso{12300, 4725, 17}}) {
        listas_prueba::EntornoLista e(40, 0);
        QWidget host;
        host.resize(900, 600);
        lists::ctrlLista c(&host);
        c.datos().BDRead = &e.bdRead;
        c.datos().BDWrite = &e.bdWrite;
        ASSERT_TRUE(c.ConfigurarLista("LST03_ITEM"));
        c.setGeometry(0, 0, k.ancho / 15, k.alto / 15);
        host.show();
        c.CargarDatos(true, true);
        EXPECT_EQ(c.datos().lngFilasPorPagina(), k.filas) << k.ancho << "x" << k.alto;
        EXPECT_EQ(c.modelo().rowCount(), k.filas) << k.ancho << "x" << k.alto;
    }
}
