// The find dialog's search over the whole result.

#include "EntornoLista.h"

using listas_prueba::EntornoLista;
using lists::clsDatosLista;

TEST(BuscarLista, ModosDeComparacion)
{
    struct Caso {
        const char* texto;
        const char* valor;
        int modo;
        bool coincide;
    };
    const Caso casos[] = {
        {"elvo", "ZELVORA", 0, true},  {"zelvora  ", "ZELVORA", 1, true}, {"ZELV", "ZELVORA", 1, false},
        {" zel", "ZELVORA", 2, true},  {"ELV", "ZELVORA", 2, false},     {"x", "ZELVORA", 0, false},
        {"ZELVORA", "ZELVORA", 3, false}, {"ñandú", "ÑANDÚ S.L.", 2, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(clsDatosLista::intBuscarCadena(QString::fromUtf8(c.texto), QString::fromUtf8(c.valor), int16_t(c.modo)) > 0,
                  c.coincide)
            << c.texto << " " << c.modo;
}

TEST(BuscarLista, PrimeroSiguienteSinVueltaYOtraPagina)
{
    EntornoLista e(30, 10);
    for (int n : {4, 17, 25})
        ASSERT_TRUE(e.bdWrite.exec("UPDATE LST03 SET C050_NOMBRE = 'ZELVORA ' || C110_NUM_PERCEPCION WHERE C110_NUM_PERCEPCION = ?", {n}));
    e.lista.CargarDatos(true, true);
    int avisos = 0;
    e.lista.ItemSelChange = [&] { ++avisos; };
    ASSERT_TRUE(e.lista.Buscar("zelvora", "C050_NOMBRE", 2, false));
    EXPECT_EQ(e.lista.lngFilaActual(), 4);
    EXPECT_EQ(e.lista.lngPaginaActual(), 1);
    ASSERT_TRUE(e.lista.Buscar("zelvora", "C050_NOMBRE", 2, true));
    EXPECT_EQ(e.lista.lngFilaActual(), 17);
    EXPECT_EQ(e.lista.lngPaginaActual(), 2);  // the match's page is shown
    ASSERT_TRUE(e.lista.Buscar("zelvora", "C050_NOMBRE", 2, true));
    EXPECT_EQ(e.lista.lngFilaActual(), 25);
    // After the last match nothing moves; first starts over.
    EXPECT_FALSE(e.lista.Buscar("zelvora", "C050_NOMBRE", 2, true));
    EXPECT_EQ(e.lista.lngFilaActual(), 25);
    EXPECT_EQ(e.lista.lngPaginaActual(), 3);
    EXPECT_FALSE(e.lista.Buscar("nadie", "C050_NOMBRE", 0, false));
    EXPECT_EQ(e.lista.lngFilaActual(), 25);
    ASSERT_TRUE(e.lista.Buscar("ZELVORA 4", "C050_NOMBRE", 1, false));
    EXPECT_EQ(e.lista.lngFilaActual(), 4);
    // A search does not refresh the snapshots.
    EXPECT_EQ(avisos, 0);
}

TEST(BuscarLista, NumerosComoTexto)
{
    EntornoLista e(15, 10);
    e.lista.CargarDatos(true, true);
    ASSERT_TRUE(e.lista.Buscar("12", "C110_NUM_PERCEPCION", 1, false));
    EXPECT_EQ(e.lista.lngFilaActual(), 12);
    EXPECT_EQ(e.lista.lngPaginaActual(), 2);
}
