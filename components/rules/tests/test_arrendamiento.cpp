// Leased-property rules and the code-list look-ups behind them.

#include "EntornoReglas.h"

#include <array>
#include <optional>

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
    // The lists walked, and read through their indexes.
    for (const bool fijas : {false, true}) {
        std::optional<rules::clsGesVal180::ListasFijas> listas;
        if (fijas) listas.emplace(e.val180);
        for (const Caso& c : casos) {
            platform::ScopedRecordingUi ui;
            auto lista = e.lista();
            const bool ok = e.val180.booValidarArrendamiento(*inmueble(e, c.cambios), *declarante, "C", *lista);
            EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre << (fijas ? " (fijas)" : "");
            EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
            EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
        }
    }
}

class BusquedasEnListas : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(RecorridasYFijas, BusquedasEnListas, ::testing::Bool());

TEST_P(BusquedasEnListas, PorCodigoYPorDescripcion)
{
    Entorno e;
    std::optional<rules::clsGesVal180::ListasFijas> listas;
    if (GetParam()) listas.emplace(e.val180);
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

TEST_P(BusquedasEnListas, TipoDeViaSinDescripcionEnElIdioma)
{
    Entorno e;
    std::optional<rules::clsGesVal180::ListasFijas> listas;
    if (GetParam()) listas.emplace(e.val180);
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

TEST_P(BusquedasEnListas, ProvinciaSinMunicipiosAvisa)
{
    Entorno e;
    std::optional<rules::clsGesVal180::ListasFijas> listas;
    if (GetParam()) listas.emplace(e.val180);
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

// Lists an index must answer as a walk does: a description or code listed
// twice (the first counts), a code that is not a number (compared codes
// fail, the rest still answer), a missing entry (every search fails), and a
// list that grows while the lists are fixed.
TEST(ReglasArrendamiento, ListasIrregularesFijasComoAlRecorrerlas)
{
    Entorno e;
    auto lista = [](std::initializer_list<std::array<const char*, 3>> filas, bool tresCifras = false) {
        Coleccion l;
        int i = 0;
        for (const auto& f : filas) {
            ++i;
            const QString clave = tresCifras ? QStringLiteral("K_%1").arg(i, 3, 10, QLatin1Char('0'))
                                             : QStringLiteral("K_%1").arg(i);
            if (f[0]) l.add(QVariant::fromValue(entrada(f[0], f[1], f[2])), clave);
            else l.add(QString("hueco"), clave);
        }
        return l;
    };
    const Coleccion dobles = lista({{"20", "GIPUZKOA", "GIPUZKOA"}, {"48", "ZELVORA", "ZELVORA"},
                                    {"49", "ZELVORA", "ZELBORA"}, {"48", "OTRA", "BESTE"}});
    const Coleccion letras = lista({{"48", "ZELVORA", "ZELVORA"}, {"X1", "ALAVA", "ARABA"}});
    const Coleccion hueco = lista({{"48", "ZELVORA", "ZELVORA"}, {nullptr, "", ""}});
    const Coleccion vias = lista({{" CL ", "CALLE", "KALEA"}, {"CL", "CALLE 2", "KALEA 2"}, {"PZ", "PLAZA", ""}}, true);

    struct Resultado {
        bool ok, correcta;
        QString texto;
        int32_t codigo;
        bool operator==(const Resultado&) const = default;
    };
    auto provincia = [&](const Coleccion& l, const QString& desc, const QString& idioma) {
        Resultado r{false, false, {}, 0};
        r.ok = e.val180.booValidarProvincia(l, desc, r.correcta, idioma, r.codigo);
        return r;
    };
    auto arrendamiento = [&](const Coleccion& l, const QString& texto, int32_t codigo, bool porCodigo) {
        Resultado r{false, false, texto, codigo};
        r.ok = e.val180.booValidarProvinciaArrendamiento(l, r.texto, r.correcta, "C", r.codigo, porCodigo);
        return r;
    };
    auto via = [&](const QString& codigo, const QString& idioma) {
        Resultado r{false, false, {}, 0};
        r.ok = e.val180.booValidarTipoVia(vias, codigo, r.correcta, idioma, r.texto);
        return r;
    };
    // What each search answers with the lists walked.
    const auto buscar = [&] {
        return QList<Resultado>{
            provincia(dobles, "ZELVORA", "C"), provincia(dobles, "ZELBORA", "E"), provincia(dobles, "OTRA", "X"),
            provincia(letras, "ZELVORA", "C"), provincia(letras, "ALAVA", "C"), provincia(hueco, "ZELVORA", "C"),
            provincia(hueco, "ALAVA", "C"),
            arrendamiento(dobles, "", 48, true), arrendamiento(dobles, " zelvora ", 0, false),
            arrendamiento(letras, "", 48, true), arrendamiento(letras, "ZELVORA", 0, false),
            arrendamiento(hueco, "ZELVORA", 0, false), via("CL", "C"), via(" PZ", "E"), via("QQ", "C"),
        };
    };
    platform::ScopedRecordingUi ui;
    const QList<Resultado> recorridas = buscar();
    rules::clsGesVal180::ListasFijas listas(e.val180);
    const QList<Resultado> fijas = buscar();
    ASSERT_EQ(fijas.size(), recorridas.size());
    for (int i = 0; i < fijas.size(); ++i) EXPECT_TRUE(fijas[i] == recorridas[i]) << "búsqueda " << i;
    EXPECT_TRUE(recorridas[0] == (Resultado{true, true, {}, 48}));   // the first ZELVORA
    EXPECT_TRUE(recorridas[4] == (Resultado{false, true, {}, 0}));   // X1 is no number
    EXPECT_TRUE(recorridas[6] == (Resultado{false, false, {}, 0}));  // the walk stops at the gap
    EXPECT_TRUE(recorridas[12] == (Resultado{true, true, "CALLE", 0}));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A list that grows while fixed is read afresh.
    Coleccion crece = lista({{"20", "GIPUZKOA", "GIPUZKOA"}});
    EXPECT_FALSE(provincia(crece, "ZELVORA", "C").correcta);
    crece.add(QVariant::fromValue(entrada("48", "ZELVORA", "ZELVORA")), "K_2");
    EXPECT_TRUE(provincia(crece, "ZELVORA", "C") == (Resultado{true, true, {}, 48}));
}
