// The control's top strip (record count and the three buttons in their
// slots), the page bar that gives its height to a one-page list, and the
// properties kept with the host screen.

#include "EntornoLista.h"

#include "lists/ctrlLista.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cmath>

namespace {

// Pixels of a place in twips, as the control rounds them.
int px(int twips) { return twips / 15; }

struct Anfitrion {
    QWidget host;
    lists::ctrlLista* c;
    Anfitrion(int ancho = 5610, int alto = 2970)
    {
        host.resize(900, 700);
        c = new lists::ctrlLista(&host);
        c->setGeometry(0, 0, px(ancho), px(alto));
        host.show();
    }
};

} // namespace

TEST(BarraSuperior, BotonesEnSusPlazas)
{
    struct Caso {
        const char* nombre;
        bool ordenar, imprimir;
        int buscar, orden;  // twips; -1 hidden
    };
    const Caso casos[] = {
        {"all shown", true, true, 4095, 4605},
        {"print hidden: sort rightmost, find in the middle", true, false, 4605, 5115},
        {"sort hidden: find in the middle", false, true, 4605, -1},
        {"sort and print hidden: find rightmost", false, false, 5115, -1},
    };
    for (const Caso& k : casos) {
        lists::ctrlLista c;
        c.VisibleImprimir(k.imprimir);
        c.VisibleOrdenar(k.ordenar);
        EXPECT_EQ(c.boton("cmdBuscar")->x(), px(k.buscar)) << k.nombre;
        if (k.orden >= 0) {
            EXPECT_EQ(c.boton("cmdOrden")->x(), px(k.orden)) << k.nombre;
        }
        EXPECT_EQ(c.boton("cmdOrden")->isVisibleTo(&c), k.ordenar) << k.nombre;
        EXPECT_EQ(c.boton("cmdImprimirLista")->isVisibleTo(&c), k.imprimir) << k.nombre;
    }

    // A list 500 twips wider moves the buttons and their slots with it.
    lists::ctrlLista c;
    c.WidthLista(5535 + 500);
    EXPECT_EQ(c.colPosicionesBotones().value("BUSCAR"), QStringLiteral("4595"));
    EXPECT_EQ(c.colPosicionesBotones().value("ORDENAR"), QStringLiteral("5105"));
    EXPECT_EQ(c.colPosicionesBotones().value("IMPRIMIR"), QStringLiteral("5615"));
    EXPECT_EQ(c.boton("cmdBuscar")->x(), px(4595));
    EXPECT_EQ(c.boton("cmdImprimirLista")->x(), px(5615));
    c.VisibleImprimir(false);
    EXPECT_EQ(c.boton("cmdBuscar")->x(), px(5105));
    EXPECT_EQ(c.boton("cmdOrden")->x(), px(5615));
    c.VisibleImprimir(true);
    EXPECT_EQ(c.boton("cmdBuscar")->x(), px(4595));
    EXPECT_EQ(c.boton("cmdOrden")->x(), px(5105));
    // Showing or hiding find moves nothing.
    c.VisibleBuscar(false);
    c.VisibleBuscar(true);
    EXPECT_EQ(c.boton("cmdBuscar")->x(), px(4595));
}

TEST(BarraSuperior, SinNadaQueMostrarDesapareceYVuelve)
{
    Anfitrion a;
    lists::ctrlLista& c = *a.c;
    EXPECT_EQ(c.HeightLista(), 2235);
    const int altoControl = c.height();
    c.VisibleBuscar(false);
    c.VisibleOrdenar(false);
    c.VisibleImprimir(false);
    // The record count still shows: the strip stays.
    EXPECT_FALSE(c.booSinBarraSuperior);
    EXPECT_EQ(c.lsvLista()->y(), px(330));
    c.VisibleNReg(false);
    EXPECT_TRUE(c.booSinBarraSuperior);
    EXPECT_FALSE(c.franumreg()->isVisibleTo(&c));
    EXPECT_EQ(c.lsvLista()->y(), px(330) - px(315));
    EXPECT_EQ(c.fraBotonera()->y(), px(330) - px(315) + px(2235 + 30));
    EXPECT_EQ(c.height(), altoControl - px(315));
    EXPECT_EQ(c.HeightLista(), 2235);
    // One part back: the list moves down and the control grows 415 twips.
    c.VisibleNReg(true);
    EXPECT_FALSE(c.booSinBarraSuperior);
    EXPECT_EQ(c.lsvLista()->y(), px(330));
    EXPECT_EQ(c.height(), altoControl - px(315) + px(315) + int(std::lround(100 / 15.0)));
    EXPECT_TRUE(c.booAjustarAlto);
    EXPECT_TRUE(c.booAjustarAncho);
}

TEST(BarraSuperior, TextoYNumeroDeRegistros)
{
    listas_prueba::EntornoLista e(19, 17);
    Anfitrion a(7365, 4485);
    lists::ctrlLista& c = *a.c;
    c.datos().BDRead = &e.bdRead;
    c.datos().BDWrite = &e.bdWrite;
    c.datos().FilasPagina = 17;
    ASSERT_TRUE(c.ConfigurarLista("LST03_ITEM"));
    c.CargarDatos(true, true);
    EXPECT_EQ(c.strNumRegistros(), QStringLiteral("Núm. Registros:"));
    EXPECT_EQ(c.lblNReg(1)->text(), QStringLiteral("19"));
    EXPECT_TRUE(c.lblNReg(1)->isVisibleTo(&c));
    // A host's own caption: the count follows 50 twips after its end.
    c.strNumRegistros(QStringLiteral("Perceptores de este declarante:"));
    EXPECT_EQ(c.lblNReg(0)->text(), QStringLiteral("Perceptores de este declarante:"));
    EXPECT_EQ(c.lblNReg(1)->x(), c.lblNReg(0)->x() + c.lblNReg(0)->width() + 3);
}

TEST(BarraSuperior, BotoneraOcultaDaSuAlturaALaLista)
{
    listas_prueba::EntornoLista e(19, 17);
    Anfitrion a(7365, 4485);
    lists::ctrlLista& c = *a.c;
    c.datos().BDRead = &e.bdRead;
    c.datos().BDWrite = &e.bdWrite;
    c.datos().FilasPagina = 17;
    ASSERT_TRUE(c.ConfigurarLista("LST03_ITEM"));
    ASSERT_EQ(c.HeightLista(), 3750);

    // 19 records fit one page of 17 + 2: no page bar, the list 390 twips
    // higher.
    c.CargarDatos(true, true);
    EXPECT_TRUE(c.booBotoneraOculta);
    EXPECT_FALSE(c.fraBotonera()->isVisibleTo(&c));
    EXPECT_EQ(c.HeightLista(), 3750 + 390);
    EXPECT_EQ(c.lsvLista()->height(), px(3750 + 390));
    EXPECT_EQ(c.modelo().rowCount(), 19);
    // Loading again keeps it (the height is given once).
    c.CargarDatos(true);
    EXPECT_EQ(c.HeightLista(), 3750 + 390);

    // A twentieth record: two pages, the bar and its height come back.
    e.agregar(20, QStringLiteral("NOMBRE 0980"));
    c.CargarDatos(true);
    EXPECT_FALSE(c.booBotoneraOculta);
    EXPECT_TRUE(c.fraBotonera()->isVisibleTo(&c));
    EXPECT_EQ(c.HeightLista(), 3750);
    EXPECT_EQ(c.fraBotonera()->y(), c.lsvLista()->y() + px(3750 + 30));
    EXPECT_EQ(c.txtPag()->text(), QStringLiteral("1 / 2"));
    EXPECT_EQ(c.lblNReg(1)->text(), QStringLiteral("20"));
    c.CargarDatos(true);
    EXPECT_EQ(c.HeightLista(), 3750);

    // While the bar is hidden a taller control keeps no room for it, so
    // the list has the same height as with the bar shown once it comes
    // back.
    ASSERT_TRUE(e.bdWrite.exec(QStringLiteral("DELETE FROM LST03 WHERE C110_NUM_PERCEPCION = 20")));
    c.CargarDatos(true);
    ASSERT_TRUE(c.booBotoneraOculta);
    c.resize(c.width(), px(4785));
    EXPECT_EQ(c.HeightLista(), 4785 - 315 - 30);
    e.agregar(20, QStringLiteral("NOMBRE 0980"));
    c.CargarDatos(true);
    EXPECT_EQ(c.HeightLista(), 4785 - 315 - 390 - 30);
}

TEST(BarraSuperior, PropiedadesGuardadasYLeidas)
{
    lists::ctrlLista c;
    // Only what differs from the defaults is kept (the list's design size
    // differs from the property defaults).
    EXPECT_EQ(c.GuardarPropiedades().keys(), QStringList({"HeightLista", "WidthLista"}));
    c.VisibleImprimir(false);
    c.datos().FilasPagina = 20;
    c.BackColor(Qt::red);
    c.ForeColor(Qt::blue);
    c.MousePointer(11);
    c.Index(2);
    c.HeightLista(3990);
    const QVariantMap guardadas = c.GuardarPropiedades();
    EXPECT_EQ(guardadas.keys(), QStringList({"BackColor", "FilasPagina", "ForeColor", "HeightLista", "MousePointer",
                                             "VisibleImprimir", "WidthLista", "index"}));

    lists::ctrlLista d;
    d.LeerPropiedades(guardadas);
    EXPECT_EQ(d.GuardarPropiedades(), guardadas);
    EXPECT_EQ(d.datos().lngAltoInicial, 3990);
    EXPECT_EQ(d.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(d.fraBotonera()->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(d.franumreg()->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(d.lsvLista()->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_FALSE(d.boton("cmdImprimirLista")->isVisibleTo(&d));
    EXPECT_EQ(d.boton("cmdBuscar")->x(), px(4605));
    // Light grey whatever BackColor is (painted: the grab lays it out).
    EXPECT_EQ(d.grab().toImage().pixelColor(1, 1), QColor(0xE0, 0xE0, 0xE0));

    // Nothing of the strip shown: read back, the strip is removed.
    lists::ctrlLista s;
    const int alto = s.height();
    s.LeerPropiedades({{"VisibleBuscar", false}, {"VisibleOrdenar", false}, {"VisibleImprimir", false},
                       {"VisibleNReg", false}});
    EXPECT_TRUE(s.booSinBarraSuperior);
    EXPECT_EQ(s.height(), alto - px(315));
}

TEST(BarraSuperior, ElBordeDeLaListaSeRepinta)
{
    Anfitrion a;
    a.c->lsvLista()->setFrameStyle(QFrame::NoFrame);
    QPaintEvent pintar(a.c->rect());
    QCoreApplication::sendEvent(a.c, &pintar);
    EXPECT_EQ(a.c->lsvLista()->frameStyle(), QFrame::Box | QFrame::Plain);
}
