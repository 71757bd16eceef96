// Code lists and the design check of the database interface.

#include "DatosPrueba.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

using namespace prueba;
using data::clsInterfazAlmacDAO36;

namespace {

const char* kDefiniciones =
    "CREATE TABLE LISTA_PROVINCIAS (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
    "INSERT INTO LISTA_PROVINCIAS VALUES ('007', 'Illes Balears', 'Balear Uharteak');"
    "INSERT INTO LISTA_PROVINCIAS VALUES ('48', 'ZELVORA {$EJERCICIO$}', 'ZELVORA {$EJERCICIO-1$}');"
    "CREATE TABLE LISTA_SIGLAS (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
    "INSERT INTO LISTA_SIGLAS VALUES (' ab ', 'Avenida', 'Etorbidea');"
    "CREATE TABLE LISTA_TIPO_VIA (CODIGO TEXT, TVIAN TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
    "INSERT INTO LISTA_TIPO_VIA VALUES ('2', 'PZ', 'Plaza', 'Plaza');"
    "INSERT INTO LISTA_TIPO_VIA VALUES ('1', 'CL', 'Calle', 'Kalea');"
    "INSERT INTO LISTA_TIPO_VIA VALUES ('3', 'CL', 'Calleja', 'Kalexka');"
    "CREATE TABLE LISTA_REPETIDA (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
    "INSERT INTO LISTA_REPETIDA VALUES ('A', 'Uno', 'Bat');"
    "INSERT INTO LISTA_REPETIDA VALUES ('a', 'Dos', 'Bi');"
    "CREATE TABLE LISTA_MUNICIPIOS_ESP (COD_PROVINCIA TEXT, COD_MUNICIPIO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
    "INSERT INTO LISTA_MUNICIPIOS_ESP VALUES ('48', '020', 'Bilbao', 'Bilbo');"
    "INSERT INTO LISTA_MUNICIPIOS_ESP VALUES ('01', '059', 'Vitoria-Gasteiz', 'Gasteiz');"
    "INSERT INTO LISTA_MUNICIPIOS_ESP VALUES ('48', '013', 'Barakaldo {$EJERCICIO$}', 'Barakaldo');"
    "INSERT INTO LISTA_MUNICIPIOS_ESP VALUES ('20', NULL, 'Sin municipio', 'Udalerririk gabe');";

class ListasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruta = dir.file("TRV180R15.MDB");
        ASSERT_TRUE(crearBase(ruta, kDefiniciones));
        ASSERT_TRUE(bd.booConectar(ruta, false, true, 2015));
    }

    ColeccionPtr lista(const QString& nombre) { return col(listas.item(nombre)); }
    static QStringList item(const ColeccionPtr& lista, const QString& clave)
    {
        const ColeccionPtr i = col(lista->item(clave));
        QStringList valores;
        for (const auto& e : *i) valores << e.key + "=" + e.value.toString();
        return valores;
    }

    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QString ruta;
    clsInterfazAlmacDAO36 bd;
    Coleccion listas;
};

} // namespace

TEST_F(ListasTest, PlainListsKeyByCodeAndResolveTheYear)
{
    ASSERT_TRUE(bd.booAgregarLista(" provincias ", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS",
                                   listas));
    ASSERT_TRUE(bd.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", listas));
    EXPECT_EQ(listas.keyAt(1), QStringLiteral("PROVINCIAS"));

    EXPECT_EQ(item(lista("PROVINCIAS"), "K_7"),
              (QStringList{"CODIGO=7", "DES_CAS=Illes Balears", "DES_EUS=Balear Uharteak"}));
    EXPECT_EQ(item(lista("PROVINCIAS"), "K_48"),
              (QStringList{"CODIGO=48", "DES_CAS=ZELVORA 2015", "DES_EUS=ZELVORA 2014"}));
    EXPECT_EQ(item(lista("SIGLAS"), "K_AB"), (QStringList{"CODIGO=AB", "DES_CAS=Avenida", "DES_EUS=Etorbidea"}));

    // A reconnection without a year keeps the year already set.
    ASSERT_TRUE(bd.booConectar(ruta, false, true, 0));
    Coleccion otras;
    ASSERT_TRUE(bd.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS",
                                   otras));
    EXPECT_EQ(col(col(otras.item(1))->item("K_48"))->item("DES_CAS").toString(), QStringLiteral("ZELVORA 2015"));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(ListasTest, PlainListComesInCodeOrderWhateverTheStoredOrder)
{
    // No index on the code: without an order the rows would come as stored.
    ASSERT_TRUE(crearBase(ruta, "CREATE TABLE LISTA_DESORDEN (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);"
                                "INSERT INTO LISTA_DESORDEN VALUES ('CL', 'Calle', 'Kalea');"
                                "INSERT INTO LISTA_DESORDEN VALUES ('AV', 'Avenida', 'Etorbidea');"
                                "INSERT INTO LISTA_DESORDEN VALUES ('PZ', 'Plaza', 'Plaza');"
                                "INSERT INTO LISTA_DESORDEN VALUES ('BO', 'Bulevar', 'Bulebarra');"
                                "CREATE TABLE LISTA_NUMEROS (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);"
                                "INSERT INTO LISTA_NUMEROS VALUES (10, 'Diez', 'Hamar');"
                                "INSERT INTO LISTA_NUMEROS VALUES (9, 'Nueve', 'Bederatzi');"
                                "INSERT INTO LISTA_NUMEROS VALUES (2, 'Dos', 'Bi');"));
    ASSERT_TRUE(bd.booAgregarLista("DESORDEN", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_DESORDEN",
                                   listas));
    ASSERT_TRUE(bd.booAgregarLista("NUMEROS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_NUMEROS", listas));
    auto claves = [&](const QString& nombre) {
        QStringList l;
        const ColeccionPtr c = lista(nombre);
        for (int i = 1; i <= c->count(); ++i) l << c->keyAt(i);
        return l;
    };
    EXPECT_EQ(claves("DESORDEN"), (QStringList{"K_AV", "K_BO", "K_CL", "K_PZ"}));
    // A numeric column sorts by number, not as text.
    EXPECT_EQ(claves("NUMEROS"), (QStringList{"K_2", "K_9", "K_10"}));
}

TEST_F(ListasTest, ListKeyedByOrderComesInOrder)
{
    ASSERT_TRUE(bd.booAgregarLista("TIPO_VIA", "TVIAN", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_TIPO_VIA",
                                   listas, true));
    const ColeccionPtr tipos = lista("TIPO_VIA");
    ASSERT_EQ(tipos->count(), 3);
    EXPECT_EQ((QStringList{tipos->keyAt(1), tipos->keyAt(2), tipos->keyAt(3)}), (QStringList{"K_1", "K_2", "K_3"}));
    EXPECT_EQ(item(tipos, "K_3"), (QStringList{"CODIGO=CL", "DES_CAS=Calleja", "DES_EUS=Kalexka"}));
}

TEST_F(ListasTest, RepeatedCodeOrListNameAddsNothing)
{
    EXPECT_FALSE(bd.booAgregarLista("REPETIDA", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_REPETIDA",
                                    listas));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(resumen(ui->boxes()[0]),
              QStringLiteral("Crear Lista | Esta clave ya está asociada a un elemento de esta colección"));
    EXPECT_EQ(listas.count(), 0);

    ui->clear();
    ASSERT_TRUE(bd.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", listas));
    EXPECT_FALSE(bd.booAgregarLista(" siglas", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS",
                                    listas));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Agregar Lista"));
    EXPECT_TRUE(lista("SIGLAS")->contains("K_AB"));
    EXPECT_EQ(listas.count(), 1);
}

TEST_F(ListasTest, FilteredListGroupsByProvince)
{
    ASSERT_TRUE(bd.booAgregarLista_Extendida("MUNICIPIOS_ESP", "COD_MUNICIPIO", true, "TXT_CAS", "TXT_EUS", "TXT_CAS",
                                             "LISTA_MUNICIPIOS_ESP", listas, false, "COD_PROVINCIA", true));
    const ColeccionPtr municipios = lista("MUNICIPIOS_ESP");
    // Rows without a municipality are left out, so province 20 has no group.
    ASSERT_EQ(municipios->count(), 2);
    EXPECT_EQ((QStringList{municipios->keyAt(1), municipios->keyAt(2)}), (QStringList{"K_1", "K_48"}));
    const ColeccionPtr zelvora = col(municipios->item("K_48"));
    EXPECT_EQ((QStringList{zelvora->keyAt(1), zelvora->keyAt(2)}), (QStringList{"K_13", "K_20"}));
    // Upper case, and the year resolved as in the plain lists.
    EXPECT_EQ(item(zelvora, "K_13"),
              (QStringList{"CODIGO=13", "DES_CAS=BARAKALDO 2015", "DES_EUS=BARAKALDO", "COD_PROVINCIA=48"}));
    EXPECT_TRUE(col(municipios->item("K_1"))->contains("K_59"));
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(ListasTest, FilteredListWithARepeatedCodeFails)
{
    // "20" and "020" are the same municipality number in one province.
    ASSERT_TRUE(crearBase(ruta, "INSERT INTO LISTA_MUNICIPIOS_ESP VALUES ('48', '20', 'Otro', 'Beste')"));
    EXPECT_FALSE(bd.booAgregarLista_Extendida("MUNICIPIOS_ESP", "COD_MUNICIPIO", true, "TXT_CAS", "TXT_EUS",
                                              "TXT_CAS", "LISTA_MUNICIPIOS_ESP", listas, false, "COD_PROVINCIA", true));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(resumen(ui->boxes()[0]), QStringLiteral("booCrearListaConFiltro | Esta clave ya está asociada a un "
                                                      "elemento de esta colección"));
    EXPECT_EQ(ui->boxes()[1].text, QStringLiteral("Error al agregar el valor con clave"));
    EXPECT_EQ(ui->boxes()[1].title, platform::defaultTitle());
    EXPECT_EQ(listas.count(), 0);
}

// --------------------------------------------------------------- design check

namespace {

ColeccionPtr entrada(const QString& tabla, std::initializer_list<QString> campos)
{
    auto lista = common::newColeccion();
    for (const QString& c : campos) lista->add(c);
    return registro({{"TABLA", tabla}, {"CAMPOS", v(lista)}});
}

class DisenoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString ruta = dir.file("TRV180W15.MDB");
        ASSERT_TRUE(crearBase(ruta,
                              "CREATE TABLE PERSONA (NIF TEXT PRIMARY KEY, NOMBRE TEXT, FECHA_ALTA TEXT);"
                              "CREATE TABLE CONSULTAS (NOMBRE TEXT PRIMARY KEY, SQL TEXT);"
                              "INSERT INTO CONSULTAS VALUES ('LISTA_DONANTES', "
                              "'SELECT NIF, NOMBRE AS RAZON FROM PERSONA WHERE NIF = :pNIF');"));
        ASSERT_TRUE(bd.booConectar(ruta, false, false, 0));
    }

    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    clsInterfazAlmacDAO36 bd;
};

const QString kTitulo = QStringLiteral("Comprobación del diseño de la Base de Datos");

} // namespace

TEST_F(DisenoTest, PresentTablesQueriesAndColumnsPass)
{
    Coleccion diseno;
    EXPECT_EQ(bd.booValidarDisenoBaseDatos(diseno), QVariant(true));

    diseno.add(v(entrada("[PERSONA]", {"[NIF]", "[nombre]", "FECHA_ALTA"})));
    diseno.add(v(entrada("[lista_donantes]", {"[NIF]", "[RAZON]"})));
    EXPECT_EQ(bd.booValidarDisenoBaseDatos(diseno), QVariant(true));
    EXPECT_EQ(diseno.count(), 0);
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST_F(DisenoTest, StopsAtTheFirstMissingName)
{
    struct Caso {
        ColeccionPtr entrada;
        const char* texto;
    } casos[] = {
        {entrada("[PERSONA]", {"[NIF]", "[DOMICILIO]", "[OTRO]"}),
         "No existe el campo '[DOMICILIO]' en la Tabla '[PERSONA]' de la base de datos."},
        {entrada("[LISTA_DONANTES]", {"[NOMBRE]"}),
         "No existe el campo '[NOMBRE]' en la consulta '[LISTA_DONANTES]' de la base de datos."},
        {entrada("[PERCEPTOR]", {"[NIF]"}), "No existe la tabla ni la consulta '[PERCEPTOR]' en la base de datos."},
    };
    for (const Caso& c : casos) {
        ui->clear();
        Coleccion diseno;
        diseno.add(v(c.entrada));
        diseno.add(v(entrada("[PERSONA]", {"[NIF]"})));
        EXPECT_EQ(bd.booValidarDisenoBaseDatos(diseno), QVariant(false));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, kTitulo);
        EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(ui->boxes()[0].text, QString::fromUtf8(c.texto));
        // The failing entry is used up, the later ones are not looked at.
        EXPECT_EQ(diseno.count(), 1);
    }
    // The column after the missing one is not looked at.
    EXPECT_EQ(col(casos[0].entrada->item("CAMPOS"))->count(), 1);
}
