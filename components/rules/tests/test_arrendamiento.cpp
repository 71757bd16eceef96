// Leased-property rules and the code-list look-ups behind them.

#include "EntornoReglas.h"

using namespace prueba;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

// A property in ZELVORA (situation 2) that passes every rule.
common::ColeccionPtr inmueble(Entorno& e, Valores cambios)
{
    auto rec = e.registro("PERCEPTOR", {{"SITUACION", lng(2)},
                                        {"REFERENCIA_CAT", "U1234567E"},
                                        {"CODPROV_ARREN", lng(48)},
                                        {"TIPO_VIA", "CALLE"},
                                        {"DESC_PROV_ARREN", "ZELVORA"},
                                        {"MUNICIPIO", "BILBAO"},
                                        {"MUNICIPIO_COD", "48020"},
                                        {"CP", "48001"},
                                        {"VIA", "MAYOR"}});
    for (const auto& [p, v] : cambios) e.objetos->AsignarValor("PERCEPTOR", p, v, *rec);
    return rec;
}

const Coleccion& lista(Entorno& e, const char* nombre)
{
    return *e.listas->item(nombre).value<ColeccionPtr>();
}

ColeccionPtr entrada(const QString& codigo, const QString& cas, const QString& eus)
{
    auto item = common::newColeccion();
    item->add(codigo, "CODIGO");
    item->add(cas, "DES_CAS");
    item->add(eus, "DES_EUS");
    return item;
}

} // namespace

TEST(ReglasArrendamiento, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    const Valores gipuzkoa = {{"CODPROV_ARREN", lng(20)}, {"DESC_PROV_ARREN", "GIPUZKOA"},
                              {"MUNICIPIO", "DONOSTIA/SAN SEBASTIAN"}, {"MUNICIPIO_COD", "20069"}, {"CP", "20001"}};
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"situación 0: sin referencia", {{"SITUACION", lng(0)}, {"REFERENCIA_CAT", ""}}, {}},
        {"situación desconocida: no se mira la referencia", {{"SITUACION", lng(9)}, {"REFERENCIA_CAT", ""}},
         {"2 PERCEPTOR.SITUACION=9"}},
        {"situación 3 con referencia en blanco", {{"SITUACION", lng(3)}, {"REFERENCIA_CAT", "   "}}, {}},
        {"situación 3 con referencia", {{"SITUACION", lng(3)}, {"REFERENCIA_CAT", "ab12"}},
         {"25 PERCEPTOR.REFERENCIA_CAT=AB12"}},
        {"situación 1 sin referencia", {{"SITUACION", lng(1)}, {"REFERENCIA_CAT", " "}},
         {"1 PERCEPTOR.REFERENCIA_CAT", "27 PERCEPTOR.DESC_PROV_ARREN=48"}},
        {"ZELVORA: nueve caracteres que empiezan por cifra", {{"REFERENCIA_CAT", "12345678E"}},
         {"2 PERCEPTOR.REFERENCIA_CAT=12345678E"}},
        {"ZELVORA: número fijo con letra de control errónea", {{"REFERENCIA_CAT", "U1234567A"}},
         {"2 PERCEPTOR.REFERENCIA_CAT=U1234567A"}},
        {"ZELVORA: número fijo de ocho caracteres", {{"REFERENCIA_CAT", "1234567E"}}, {}},
        {"ZELVORA: número fijo en minúsculas", {{"REFERENCIA_CAT", " u1234567e"}}, {}},
        {"situación 2 fuera de ZELVORA: basta con la referencia", gipuzkoa, {}},
        {"situación 2 en provincia no listada",
         {{"CODPROV_ARREN", lng(28)}, {"DESC_PROV_ARREN", "MADRID"}, {"MUNICIPIO", "MADRID"},
          {"MUNICIPIO_COD", "28079"}, {"CP", "28001"}},
         {"26 PERCEPTOR.DESC_PROV_ARREN=28"}},
        {"situación 1 en provincia listada", {{"SITUACION", lng(1)}}, {"27 PERCEPTOR.DESC_PROV_ARREN=48"}},
        {"código de provincia 0 con descripción encontrada", {{"SITUACION", lng(4)}, {"CODPROV_ARREN", lng(0)}},
         {"2 PERCEPTOR.CODPROV_ARREN=0"}},
        {"tipo de vía desconocido", {{"TIPO_VIA", "QQQQQ"}}, {"2 PERCEPTOR.TIPO_VIA=QQQQQ"}},
        {"provincia vacía: sin búsqueda de municipio", {{"DESC_PROV_ARREN", " "}},
         {"1 PERCEPTOR.DESC_PROV_ARREN", "2 PERCEPTOR.MUNICIPIO_COD=48020"}},
        {"provincia desconocida", {{"DESC_PROV_ARREN", "ATLANTIDA"}, {"MUNICIPIO_COD", ""}},
         {"2 PERCEPTOR.DESC_PROV_ARREN=ATLANTIDA"}},
        {"provincia en minúsculas", {{"DESC_PROV_ARREN", " zelvora "}}, {}},
        {"municipio vacío", {{"MUNICIPIO", ""}, {"MUNICIPIO_COD", ""}},
         {"1 PERCEPTOR.MUNICIPIO", "2 PERCEPTOR.MUNICIPIO"}},
        {"municipio en minúsculas", {{"MUNICIPIO", "bilbao"}}, {}},
        {"municipio con un acento de más", {{"MUNICIPIO", "BILBÁO"}, {"MUNICIPIO_COD", ""}},
         {"2 PERCEPTOR.MUNICIPIO"}},
        {"municipio de otra provincia", {{"MUNICIPIO", "MADRID"}},
         {"2 PERCEPTOR.MUNICIPIO", "2 PERCEPTOR.MUNICIPIO_COD=48020"}},
        {"código de municipio de otro municipio", {{"MUNICIPIO_COD", "48013"}}, {"2 PERCEPTOR.MUNICIPIO_COD=48013"}},
        {"código de municipio 00000", {{"MUNICIPIO_COD", "00000"}}, {}},
        {"código de municipio de cuatro cifras", {{"MUNICIPIO_COD", "4802"}}, {"28 PERCEPTOR.MUNICIPIO_COD=4802"}},
        {"código de municipio de seis cifras", {{"MUNICIPIO_COD", "480200"}}, {"28 PERCEPTOR.MUNICIPIO_COD=480200"}},
        {"código de municipio con letra", {{"MUNICIPIO_COD", "48A20"}}, {"28 PERCEPTOR.MUNICIPIO_COD=48A20"}},
        {"código postal 00000", {{"CP", "00000"}}, {}},
        {"código postal en blanco", {{"CP", "  "}}, {}},
        {"código postal que empieza por 00", {{"CP", "00123"}}, {"68 PERCEPTOR.CP=00123"}},
        {"código postal sin provincia", {{"CP", "60123"}}, {"68 PERCEPTOR.CP=60123"}},
        {"código postal de cuatro cifras", {{"CP", "4800"}}, {"29 PERCEPTOR.CP=4800"}},
        {"código postal con letra", {{"CP", "48A01"}}, {"29 PERCEPTOR.CP=48A01"}},
        {"vía en blanco", {{"VIA", "   "}}, {}},
        {"vía vacía", {{"VIA", ""}}, {"1 PERCEPTOR.VIA"}},
    };
    Entorno e;
    auto declarante = e.registro("DECLARANTE");
    for (const Caso& c : casos) {
        platform::ScopedRecordingUi ui;
        auto lista = e.lista();
        const bool ok = e.val180.booValidarArrendamiento(*inmueble(e, c.cambios), *declarante, "C", *lista);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
        EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
    }
}

TEST(ReglasArrendamiento, BusquedasPorCodigoYPorDescripcion)
{
    Entorno e;
    bool correcta = false;

    QString situacion;
    int32_t codigo = 3;
    EXPECT_TRUE(e.val180.booValidarSituacion(lista(e, "SITUACION"), situacion, correcta, "C", codigo, true));
    EXPECT_EQ(situacion, "SIN REFERENCIA CATASTRAL");
    EXPECT_TRUE(e.val180.booValidarSituacion(lista(e, "SITUACION"), situacion, correcta, "E", codigo, true));
    EXPECT_EQ(situacion, "ERREFERENTZIA KATASTRALIK GABE");
    // Any code other than "C" reads the Basque text by code...
    EXPECT_TRUE(e.val180.booValidarSituacion(lista(e, "SITUACION"), situacion, correcta, "X", codigo, true));
    EXPECT_EQ(situacion, "ERREFERENTZIA KATASTRALIK GABE");
    // ...and finds nothing by description.
    situacion = "SIN REFERENCIA CATASTRAL";
    codigo = 0;
    EXPECT_FALSE(e.val180.booValidarSituacion(lista(e, "SITUACION"), situacion, correcta, "X", codigo, false));
    situacion = " sin referencia catastral ";
    EXPECT_TRUE(e.val180.booValidarSituacion(lista(e, "SITUACION"), situacion, correcta, "C", codigo, false));
    EXPECT_EQ(codigo, 3);

    QString provincia = "zelvora";
    int32_t codProvincia = 7;
    EXPECT_TRUE(e.val180.booValidarProvinciaArrendamiento(lista(e, "PROVINCIAS"), provincia, correcta, "E",
                                                          codProvincia, false));
    EXPECT_EQ(codProvincia, 48);
    provincia = "NINGUNA";
    EXPECT_FALSE(e.val180.booValidarProvinciaArrendamiento(lista(e, "PROVINCIAS"), provincia, correcta, "C",
                                                           codProvincia, false));
    EXPECT_EQ(codProvincia, 0);  // cleared before searching
    codProvincia = 31;
    EXPECT_TRUE(e.val180.booValidarProvinciaArrendamiento(lista(e, "PROVINCIAS"), provincia, correcta, "E",
                                                          codProvincia, true));
    EXPECT_EQ(provincia, "NAFARROA");

    QString municipio;
    int32_t codMunicipio = 48020;
    EXPECT_TRUE(e.val180.booValidarMunicipioArrendamiento(lista(e, "MUNICIPIOS_ESP"), municipio, 48, correcta, "C",
                                                          codMunicipio, true));
    EXPECT_EQ(municipio, "BILBAO");
    municipio = "barakaldo";
    EXPECT_TRUE(e.val180.booValidarMunicipioArrendamiento(lista(e, "MUNICIPIOS_ESP"), municipio, 48, correcta, "C",
                                                          codMunicipio, false));
    EXPECT_EQ(codMunicipio, 48013);

    EXPECT_TRUE(e.val180.booValidarCodProvincia_Situacion_2(lista(e, "PROV_SITUACION_2"), " 48"));
    EXPECT_TRUE(e.val180.booValidarCodProvincia_Situacion_2(lista(e, "PROV_SITUACION_2"), "01"));
    EXPECT_FALSE(e.val180.booValidarCodProvincia_Situacion_2(lista(e, "PROV_SITUACION_2"), "1"));
    EXPECT_FALSE(e.val180.booValidarCodProvincia_Situacion_2(lista(e, "PROV_SITUACION_2"), "28"));
}

TEST(ReglasArrendamiento, TipoDeViaSinDescripcionEnElIdioma)
{
    Entorno e;
    Coleccion tipos;
    tipos.add(QVariant::fromValue(entrada("CALLE", "CALLE", "KALEA")), "K_001");
    tipos.add(QVariant::fromValue(entrada("TRAVE", "TRAVESIA", "")), "K_002");
    bool correcta = false;
    QString descripcion = "x";
    EXPECT_TRUE(e.val180.booValidarTipoVia(tipos, " CALLE ", correcta, "E", descripcion));
    EXPECT_EQ(descripcion, "KALEA");
    EXPECT_FALSE(e.val180.booValidarTipoVia(tipos, "TRAVE", correcta, "E", descripcion));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(descripcion, "");
    EXPECT_FALSE(e.val180.booValidarTipoVia(tipos, "PLAZA", correcta, "C", descripcion));
    EXPECT_FALSE(correcta);
}

TEST(ReglasArrendamiento, ProvinciaSinMunicipiosAvisa)
{
    Entorno e;
    platform::ScopedRecordingUi ui;
    bool correcta = true;
    QString municipio = "BILBAO";
    int32_t codigo = 5;
    EXPECT_FALSE(e.val180.booValidarMunicipioArrendamiento(lista(e, "MUNICIPIOS_ESP"), municipio, 99, correcta, "C",
                                                           codigo, false));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(codigo, 0);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, "booValidarMunicipioArrendamiento");
}

TEST(ReglasArrendamiento, SinListasFallaConAviso)
{
    Entorno e;
    e.listas->remove("SITUACION");
    platform::ScopedRecordingUi ui;
    auto lista = e.lista();
    EXPECT_FALSE(e.val180.booValidarArrendamiento(*inmueble(e, {}), *e.registro("DECLARANTE"), "C", *lista));
    EXPECT_EQ(hallazgos(*lista), QStringList{"2 PERCEPTOR.SITUACION=2"});
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().title, "Validar Arrendamiento");
}
