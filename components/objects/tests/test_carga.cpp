// Loading the definitions table: order, grouping, the box-item index and
// the partial loads after a failure.

#include "DefinicionesPrueba.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

using namespace prueba;
using objects::clsgestorObjetos;

namespace {

QStringList nombresObjetos(const clsgestorObjetos& g)
{
    QStringList r;
    for (int i = 1; i <= g.lngNumObjetos(); ++i) r << g.strNombreObjeto(i);
    return r;
}

QStringList propiedades(const clsgestorObjetos& g, const QString& objeto)
{
    common::Coleccion lista;
    g.ObtenerListaPropiedades(objeto, lista);
    QStringList r;
    for (const auto& e : lista) r << e.value.toString();
    return r;
}

} // namespace

TEST(CargaObjetos, ObjectsAscendingAndPropertiesByNumericOrden)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    // Stored out of order, ORDEN as text: "10" must come after "2".
    d.fila("PERCEPTOR", "10", "DIEZ");
    d.fila("DECLARANTE", "2", "NIF");
    d.fila("PERCEPTOR", "2", "DOS");
    d.fila("PERCEPTOR", "1", "UNO");
    d.fila("PERCEPTOR", "9", "NUEVE");
    d.fila("DECLARANTE", "1", "NOMBRE");
    d.fila("D'ARTAGNAN", "1", "ESPADA");

    clsgestorObjetos g;
    EXPECT_TRUE(d.cargar(g));
    EXPECT_EQ(nombresObjetos(g), QStringList({"D'ARTAGNAN", "DECLARANTE", "PERCEPTOR"}));
    EXPECT_EQ(propiedades(g, "PERCEPTOR"), QStringList({"UNO", "DOS", "NUEVE", "DIEZ"}));
    EXPECT_EQ(propiedades(g, "DECLARANTE"), QStringList({"NOMBRE", "NIF"}));
    // A name with an apostrophe reaches its rows like any other.
    EXPECT_EQ(propiedades(g, "D'ARTAGNAN"), QStringList({"ESPADA"}));
    // Objects and properties are found without regard to case.
    EXPECT_EQ(g.strTipoMemoria("perceptor", "nueve"), "STR");
    EXPECT_EQ(g.strNombreObjeto(0), "");
    EXPECT_EQ(g.strNombreObjeto(4), "");
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST(CargaObjetos, EmptyTableLoadsNothingAndSucceeds)
{
    platform::ScopedRecordingUi ui;
    Definiciones d("MI_OBJETOS");
    clsgestorObjetos g;
    EXPECT_EQ(g.lngNumObjetos(), 0);
    EXPECT_TRUE(d.cargar(g));
    EXPECT_EQ(g.lngNumObjetos(), 0);
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST(CargaObjetos, MissingTableShowsTheReadersBoxAndFails)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("A", "1", "X");
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    ASSERT_EQ(g.lngNumObjetos(), 1);

    // The earlier definitions are dropped also when the load fails; a
    // table name cannot reach the statement as SQL.
    EXPECT_FALSE(g.booCargarGestorObjetos(d.db(), "NO_EXISTE\"; DROP TABLE OBJETOS; --"));
    EXPECT_EQ(g.lngNumObjetos(), 0);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Consulta Base Datos");
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Information);
    EXPECT_TRUE(d.db().hasTable("OBJETOS"));
}

TEST(CargaObjetos, TableNameIsFoundWithoutRegardToCase)
{
    platform::ScopedRecordingUi ui;
    Definiciones d("MI_OBJETOS");
    d.fila("A", "1", "X");
    clsgestorObjetos g;
    EXPECT_TRUE(g.booCargarGestorObjetos(d.db(), "mi_objetos"));
    EXPECT_EQ(g.lngNumObjetos(), 1);
}

TEST(CargaObjetos, ReloadStartsEmpty)
{
    platform::ScopedRecordingUi ui;
    Definiciones primera, segunda;
    primera.fila("SOLO_PRIMERA", "1", "X", {{"PARTIDA", "5"}});
    primera.fila("COMUN", "1", "Y");
    segunda.fila("COMUN", "1", "Z", {{"PARTIDA", "5"}});
    segunda.fila("ANTES", "1", "W");  // loaded first: it may take the place the first table's object left

    clsgestorObjetos g;
    ASSERT_TRUE(primera.cargar(g));
    // The definition asked last is not the one that answers after a reload.
    EXPECT_EQ(propiedades(g, "COMUN"), QStringList({"Y"}));
    ASSERT_TRUE(segunda.cargar(g));
    EXPECT_EQ(nombresObjetos(g), QStringList({"ANTES", "COMUN"}));
    EXPECT_EQ(propiedades(g, "COMUN"), QStringList({"Z"}));
    // The index was rebuilt too: box 5 belongs to the second table's row.
    QString objeto, propiedad;
    EXPECT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(5, objeto, propiedad));
    EXPECT_EQ(objeto, "COMUN");
    EXPECT_EQ(propiedad, "Z");
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST(CargaObjetos, RepeatedPropertyNameStopsThatObjectOnly)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("A", "1", "UNO");
    d.fila("A", "2", "DOS");
    d.fila("A", "3", "uno");  // the same name in another case
    d.fila("A", "4", "CUATRO");
    d.fila("B", "1", "X");

    clsgestorObjetos g;
    EXPECT_FALSE(d.cargar(g));
    EXPECT_EQ(propiedades(g, "A"), QStringList({"UNO", "DOS"}));
    EXPECT_EQ(propiedades(g, "B"), QStringList({"X"}));
    EXPECT_EQ(cajas(*ui),
              QStringList({caja("Cargar Propiedad", common::runTimeErrorText(common::rterr::DuplicateKey)),
                           caja(platform::defaultTitle(), "Error al cargar el objeto 'A'.")}));
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(ui->boxes()[1].icon, platform::MsgIcon::None);
}

TEST(CargaObjetos, BoxItemIndex)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("A", "1", "SIN_PARTIDA", {{"PARTIDA", ""}});
    d.fila("A", "2", "CERO", {{"PARTIDA", "0"}});
    d.fila("A", "3", "Negativa", {{"PARTIDA", " -3 "}});
    d.fila("A", "4", "BASE", {{"PARTIDA", "7"}});
    d.fila("A", "5", "LETRAS", {{"PARTIDA", "X1"}});
    d.fila("B", "1", "OTRA_BASE", {{"PARTIDA", "7"}});
    d.fila("B", "2", "SIGUE", {{"PARTIDA", "8"}});

    clsgestorObjetos g;
    EXPECT_FALSE(d.cargar(g));
    EXPECT_EQ(cajas(*ui),
              QStringList({caja("Partida", common::runTimeErrorText(common::rterr::TypeMismatch)),
                           caja("Agregar Indice", "Hay dos propiedades con el mismo número de partida '7'"),
                           caja(platform::defaultTitle(), "Error al cargar el objeto 'B'.")}));

    QString objeto = "x", propiedad = "y";
    EXPECT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(-3, objeto, propiedad));
    EXPECT_EQ(objeto, "A");
    EXPECT_EQ(propiedad, "Negativa");  // as the table writes it
    EXPECT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(7, objeto, propiedad));
    EXPECT_EQ(propiedad, "BASE");  // the first one keeps the number
    // All rows of B are read after the refused entry.
    EXPECT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(8, objeto, propiedad));
    EXPECT_EQ(objeto, "B");
    EXPECT_EQ(propiedades(g, "B"), QStringList({"OTRA_BASE", "SIGUE"}));
    EXPECT_FALSE(g.booExisteNumeroPartida(0));
    EXPECT_TRUE(g.booExisteNumeroPartida(-3));

    ui->clear();
    objeto = "x";
    propiedad = "y";
    EXPECT_FALSE(g.booObtenerObjetoyPropiedadPorPartida(99, objeto, propiedad));
    EXPECT_EQ(objeto, "");
    EXPECT_EQ(propiedad, "");
    EXPECT_FALSE(g.booExisteNumeroPartida(99));
    EXPECT_TRUE(cajas(*ui).isEmpty());
}

TEST(CargaObjetos, AnUnloadedManagerAnswersAsForAnUnknownObject)
{
    platform::ScopedRecordingUi ui;
    clsgestorObjetos g;
    EXPECT_EQ(g.lngContador("A", "X"), 0);
    EXPECT_EQ(cajas(*ui), QStringList({caja("Contador", common::runTimeErrorText(common::rterr::InvalidArgument))}));
    EXPECT_EQ(g.VersionMajor(), 1);
    EXPECT_EQ(g.VersionMinor(), 0);
    EXPECT_EQ(g.VersionRevision(), 0);
}
