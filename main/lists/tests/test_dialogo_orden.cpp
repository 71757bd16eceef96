// The sort dialog: its two lists, the moves and what Accept hands back.

#include "EntornoLista.h"

#include "lists/frmListaOrdenar.h"

#include <QListWidget>
#include <QPushButton>

using lists::clsOrdenDialogo;

namespace {

std::vector<lists::clsControlLista> columnas()
{
    std::vector<lists::clsControlLista> def;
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
const QStringList kOrdenables = {"NIF perceptor", "Apellidos y nombre", "Ejercicio"};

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
    EXPECT_EQ(d.Disponibles(), QStringList({"Apellidos y nombre", "Ejercicio", "NIF perceptor"}));
    EXPECT_TRUE(d.Elegidos().empty());
    d.Aceptar();
    EXPECT_TRUE(d.booAceptar);
    EXPECT_TRUE(d.Orden->empty());
}

TEST(DialogoOrden, OrdenPrevioMovimientosYAceptar)
{
    auto orden = std::make_shared<lists::Orden>(lists::Orden{{"C050_NOMBRE", "DESC"}, {"C110_NUM_PERCEPCION", "ASC"}});
    clsOrdenDialogo d;
    d.Cargar(columnas(), kOrdenables, orden);
    // The field that is not sortable is not shown (and is dropped on Accept).
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-"}));
    EXPECT_EQ(d.Disponibles(), QStringList({"Ejercicio", "NIF perceptor"}));
    d.TodosDentro(0);  // menu closed without a choice
    EXPECT_EQ(d.Disponibles().size(), 2);
    d.TodosDentro(clsOrdenDialogo::kDesc);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-", "Ejercicio-", "NIF perceptor-"}));
    d.ReordenarLista(3, 1);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"NIF perceptor-", "Apellidos y nombre-", "Ejercicio-"}));
    d.ReordenarLista(1, 3);
    EXPECT_EQ(textos(d.Elegidos()), QStringList({"Apellidos y nombre-", "Ejercicio-", "NIF perceptor-"}));
    d.SoltarEnElegidos("NIF perceptor", -1);  // below the last entry: nothing
    d.InvertirSentido({2});
    d.SeleccionadosFuera({1});
    EXPECT_EQ(d.Disponibles(), QStringList({"Ejercicio"}));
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
    f.ElegirSentido = [] { return clsOrdenDialogo::kAsc; };
    f.lvCampos()->item(0)->setSelected(true);
    f.cmdOrden(1)->click();
    ASSERT_EQ(f.lvOrden()->count(), 2);
    EXPECT_EQ(f.lvOrden()->item(1)->text(), QStringLiteral("Ejercicio"));
    // Cancel leaves the order untouched.
    f.cmdOrdenar(1)->click();
    EXPECT_FALSE(f.booAceptar());
    EXPECT_EQ(orden->size(), 1u);

    lists::frmListaOrdenar g(0, columnas(), kOrdenables, orden);
    g.ElegirSentido = [] { return clsOrdenDialogo::kAsc; };
    g.cmdOrden(0)->click();
    g.cmdOrdenar(0)->click();
    EXPECT_TRUE(g.booAceptar());
    EXPECT_EQ(lists::clsOrdenLista::strClausula(*orden),
              QStringLiteral("C050_NOMBRE DESC,C100_EJERDEV ASC,C020_NIF_PERCEPTOR ASC"));
}
