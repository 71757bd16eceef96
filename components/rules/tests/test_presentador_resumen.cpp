// Form-180 presenter and summary rules, with the province and postal-code
// look-ups on the shipped province list.

#include "EntornoReglas.h"

using namespace prueba;

namespace {

common::ColeccionPtr presentador(Entorno& e, Valores cambios)
{
    auto rec = e.registro("PRESENTADOR", {{"NIF", "12345678Z"},
                                          {"NOMBRE", "GARCIA LOPEZ JUAN"},
                                          {"SIGLAS", "CL"},
                                          {"VIA", "MAYOR"},
                                          {"DESCPROV", "ZELVORA"},
                                          {"MUNICIPIO", "BILBAO"},
                                          {"COD_POS", "48001"},
                                          {"NOMB_PERS", "GARCIA LOPEZ JUAN"},
                                          {"TIPO_CONTACTO", "P"},
                                          {"TELF_PERS", lng(944000000)}});
    for (const auto& [p, v] : cambios) e.objetos->AsignarValor("PRESENTADOR", p, v, *rec);
    return rec;
}

} // namespace

TEST(ReglasPresentador, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        const char* idioma;
        Valores cambios;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"correcto", "C", {}, {}},
        {"NIF incorrecto", "C", {{"NIF", "12345678A"}}, {"2 PRESENTADOR.NIF"}},
        {"provincia con un blanco detrás", "C", {{"DESCPROV", "ZELVORA "}}, {"2 PRESENTADOR.DESCPROV"}},
        {"provincia en minúsculas", "C", {{"DESCPROV", "Zelvora"}}, {"2 PRESENTADOR.DESCPROV"}},
        {"provincia solo en castellano, en euskera", "E", {{"DESCPROV", "NAVARRA"}, {"COD_POS", "31001"}},
         {"2 PRESENTADOR.DESCPROV"}},
        {"provincia en euskera", "E", {{"DESCPROV", "NAFARROA"}, {"COD_POS", "31001"}}, {}},
        {"código postal y provincia distintos no se comparan", "C", {{"COD_POS", "28001"}}, {}},
        {"código postal sin provincia", "C", {{"COD_POS", "99001"}}, {"68 PRESENTADOR.COD_POS"}},
        {"código postal que no empieza por cifras", "C", {{"COD_POS", "AB001"}}, {"68 PRESENTADOR.COD_POS"}},
        {"código postal 00", "C", {{"COD_POS", "00123"}}, {"68 PRESENTADOR.COD_POS"}},
        {"código postal de una cifra", "C", {{"COD_POS", "4"}}, {}},
        {"sin provincia ni código postal: solo el domicilio", "C", {{"DESCPROV", ""}, {"COD_POS", " "}},
         {"66 PRESENTADOR.DESCPROV", "66 PRESENTADOR.COD_POS"}},
        {"entidad como su propio contacto", "C",
         {{"NIF", "B12345674"}, {"NOMBRE", "ZUBIALDE SL"}, {"NOMB_PERS", "ANE"}, {"TELF_PERS", lng(12)}},
         {"7 PRESENTADOR.NOMB_PERS", "2 PRESENTADOR.TELF_PERS"}},
        {"contacto de una palabra", "C", {{"NOMB_PERS", "ANE"}}, {"3 PRESENTADOR.NOMB_PERS"}},
        {"nombre de dos palabras", "C", {{"NOMBRE", "GARCIA JUAN"}}, {"4 PRESENTADOR.NOMBRE"}},
    };
    Entorno e;
    for (const Caso& c : casos) {
        platform::ScopedRecordingUi ui;
        auto lista = e.lista();
        const bool ok = e.val180.booValidarPresentador(*presentador(e, c.cambios), c.idioma, *lista);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
        EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
    }
}

TEST(ReglasPresentador, ProvinciaPorDescripcion)
{
    Entorno e;
    const common::Coleccion& provincias = *e.listas->item("PROVINCIAS").value<common::ColeccionPtr>();
    bool correcta = false;
    int32_t codigo = 0;
    EXPECT_TRUE(e.val180.booValidarProvincia(provincias, "ZELVORA", correcta, "C", codigo));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(codigo, 48);
    codigo = 0;
    EXPECT_FALSE(e.val180.booValidarProvincia(provincias, "ZELVORA", correcta, "X", codigo));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(codigo, 0);

    // A list with a gap in its codes cannot be walked: false, and no box.
    platform::ScopedRecordingUi ui;
    common::Coleccion conHueco;
    auto uno = common::newColeccion();
    uno->add(QString("2"), "CODIGO");
    uno->add(QString("ALBACETE"), "DES_CAS");
    uno->add(QString("ALBACETE"), "DES_EUS");
    conHueco.add(QVariant::fromValue(uno), "K_2");
    EXPECT_FALSE(e.val180.booValidarProvincia(conHueco, "ALBACETE", correcta, "C", codigo));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(ReglasResumen180, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        Valores valores;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"sin importes ni respuesta", {{"RETEN_115", "_"}}, {"30 DEC_180.RETEN_115"}},
        {"sin importes y sí", {{"RETEN_115", "S"}}, {"31 DEC_180.$GENERAL"}},
        {"sin importes y no", {{"RETEN_115", "N"}}, {}},
        {"sin importes y s minúscula", {{"RETEN_115", "s"}}, {}},
        {"con importes y no", {{"RETEN_115", "N"}, {"IMP_RESUMEN_12", cur("100")}}, {"32 DEC_180.RETEN_115"}},
        {"un céntimo negativo y no", {{"RETEN_115", "N"}, {"IMP_RESUMEN_01", cur("-0.01")}},
         {"32 DEC_180.RETEN_115"}},
        {"con importes y sí", {{"RETEN_115", "S"}, {"IMP_RESUMEN_05", cur("100")}}, {}},
        {"con importes sin respuesta", {{"RETEN_115", "_"}, {"IMP_RESUMEN_05", cur("100")}}, {}},
        {"importe sobre el tope", {{"RETEN_115", "S"}, {"IMP_RESUMEN_02", cur("10000000000000")}},
         {"71 DEC_180.IMP_RESUMEN_02"}},
    };
    Entorno e;
    for (const Caso& c : casos) {
        auto lista = e.lista();
        auto rec = e.registro("DEC_180", c.valores);
        const bool ok = e.val180.booValidarDeclaracion(*rec, *lista);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
    }
    EXPECT_TRUE(e.val180.booSinImportes(*e.registro("DEC_180")));
    EXPECT_FALSE(e.val180.booSinImportes(*e.registro("DEC_180", {{"IMP_RESUMEN_12", cur("0.0001")}})));
}

TEST(ReglasPresentador, SinListaDeProvinciasAvisaYNoPasa)
{
    Entorno e;
    e.listas->remove("PROVINCIAS");
    platform::ScopedRecordingUi ui;
    auto lista = e.lista();
    EXPECT_FALSE(e.val180.booValidarPresentador(*presentador(e, {}), "C", *lista));
    // The failing look-ups run what they guard: both province findings.
    EXPECT_EQ(hallazgos(*lista), (QStringList{"2 PRESENTADOR.DESCPROV", "68 PRESENTADOR.COD_POS"}));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Validar Presentador");
    EXPECT_EQ(ui->boxes()[1].title, "Validar Presentador");
}
