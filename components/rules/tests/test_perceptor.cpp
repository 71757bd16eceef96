// Form-180 recipient rules: identity, name, province and the amounts of
// the withholding by accrual year.

#include "EntornoReglas.h"

using namespace prueba;

namespace {

const char* kDeclarante = "B12345674";

// A recipient that passes every rule, with its leased property in ZELVORA.
common::ColeccionPtr perceptor(Entorno& e, Valores cambios)
{
    auto rec = e.registro("PERCEPTOR", {{"NIFPERC", "87654321X"},
                                        {"NOMBRE_PERCEPTOR", "ETXEBARRIA URIARTE MIKEL"},
                                        {"CODPROV_PERC", lng(48)},
                                        {"DESC_PROV_PERC", "ZELVORA"},
                                        {"MODALIDAD", lng(1)},
                                        {"BASERET", cur("1000")},
                                        {"PORCRET", cur("20")},
                                        {"RETINGR", cur("200")},
                                        {"SITUACION", lng(2)},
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

} // namespace

TEST(ReglasPerceptor, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
        bool importar = false;
        const char* idioma = "C";
    };
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"NIF incorrecto: se para", {{"NIFPERC", "87654321A"}, {"CODPROV_PERC", lng(0)}, {"MODALIDAD", lng(3)}},
         {"2 PERCEPTOR.NIFPERC"}},
        {"NIF del representante incorrecto: se para", {{"NIF_REP", "12345678A"}, {"MODALIDAD", lng(3)}},
         {"2 PERCEPTOR.NIF_REP"}},
        {"NIF del declarante: se para", {{"NIFPERC", kDeclarante}, {"MODALIDAD", lng(3)}}, {"74 PERCEPTOR.NIFPERC"}},
        {"NIF del representante: se para", {{"NIF_REP", "87654321X"}, {"MODALIDAD", lng(3)}},
         {"92 PERCEPTOR.NIFPERC"}},
        {"sin NIF ni representante: se para", {{"NIFPERC", ""}, {"MODALIDAD", lng(3)}}, {"92 PERCEPTOR.NIFPERC"}},
        {"nombre vacío: obligatorio, y sin regla de nombre", {{"NOMBRE_PERCEPTOR", "  "}},
         {"1 PERCEPTOR.NOMBRE_PERCEPTOR", "1 PERCEPTOR.NOMBRE_PERCEPTOR"}},
        {"nombre de dos palabras", {{"NOMBRE_PERCEPTOR", "ETXEBARRIA MIKEL"}}, {"4 PERCEPTOR.NOMBRE_PERCEPTOR"}},
        {"sin provincia en pantalla", {{"CODPROV_PERC", lng(0)}}, {"1 PERCEPTOR.DESC_PROV_PERC"}},
        {"sin provincia al importar", {{"CODPROV_PERC", lng(0)}}, {"1 PERCEPTOR.CODPROV_PERC"}, true},
        {"provincia solo en el otro idioma", {{"CODPROV_PERC", lng(31)}, {"DESC_PROV_PERC", "NAVARRA"}},
         {"2 PERCEPTOR.CODPROV_PERC"}, false, "E"},
        {"código y descripción distintos no se comparan", {{"CODPROV_PERC", lng(28)}}, {}},
        {"modalidad 3 en pantalla", {{"MODALIDAD", lng(3)}}, {"1 PERCEPTOR.MODALIDAD"}},
        {"modalidad 3 al importar", {{"MODALIDAD", lng(3)}}, {"18 PERCEPTOR.MODALIDAD"}, true},
        {"base en el límite", {{"BASERET", cur("10000000000")}}, {}},
        {"base sobre el límite", {{"BASERET", cur("10000000000.0001")}}, {"17 PERCEPTOR.BASERET"}},
        {"base bajo el límite negativo",
         {{"BASERET", cur("-10000000000.0001")}, {"PORCRET", cur("0")}, {"RETINGR", cur("0")}, {"EJERDEV", lng(2014)},
          {"SIGNOBASE", "N"}},
         {"72 PERCEPTOR.BASERET"}},
        {"base cero", {{"BASERET", cur("0")}, {"PORCRET", cur("0")}, {"RETINGR", cur("0")}},
         {"22 PERCEPTOR.BASERET", "10 PERCEPTOR.RETINGR"}},
        {"signo n", {{"SIGNOBASE", "n"}}, {}},
        {"signo +", {{"SIGNOBASE", "+"}}, {"73 PERCEPTOR.SIGNOBASE"}},
        {"ejercicio actual al 19", {{"PORCRET", cur("19")}, {"RETINGR", cur("190")}}, {"34 PERCEPTOR.PORCRET"}},
        {"ejercicio 2015 al 19,5", {{"EJERDEV", lng(2015)}, {"PORCRET", cur("19.5")}, {"RETINGR", cur("195")}}, {}},
        {"2012 al 21", {{"EJERDEV", lng(2012)}, {"PORCRET", cur("21")}}, {}},
        {"2012 al 20", {{"EJERDEV", lng(2012)}}, {"23 PERCEPTOR.PORCRET"}},
        {"2008 al 18", {{"EJERDEV", lng(2008)}, {"PORCRET", cur("18")}}, {}},
        {"2009 al 19", {{"EJERDEV", lng(2009)}, {"PORCRET", cur("19")}}, {"13 PERCEPTOR.PORCRET"}},
        {"2011 al 21", {{"EJERDEV", lng(2011)}, {"PORCRET", cur("21")}}, {"16 PERCEPTOR.PORCRET"}},
        {"2013 al 21", {{"EJERDEV", lng(2013)}, {"PORCRET", cur("21")}}, {}},
        {"2014 al 19", {{"EJERDEV", lng(2014)}, {"PORCRET", cur("19")}}, {"24 PERCEPTOR.PORCRET"}},
        {"2006 al 18", {{"EJERDEV", lng(2006)}, {"PORCRET", cur("18")}}, {"15 PERCEPTOR.PORCRET"}},
        {"2006 al 7,5", {{"EJERDEV", lng(2006)}, {"PORCRET", cur("7.5")}}, {}},
        {"2016 al 15", {{"EJERDEV", lng(2016)}, {"PORCRET", cur("15")}}, {"20 PERCEPTOR.EJERDEV"}},
        {"2016 al 20", {{"EJERDEV", lng(2016)}}, {"15 PERCEPTOR.PORCRET", "20 PERCEPTOR.EJERDEV"}},
        {"2004", {{"EJERDEV", lng(2004)}, {"PORCRET", cur("15")}}, {"21 PERCEPTOR.EJERDEV"}},
        {"2005", {{"EJERDEV", lng(2005)}, {"PORCRET", cur("15")}}, {}},
        {"año -1", {{"EJERDEV", lng(-1)}, {"PORCRET", cur("15")}}, {"21 PERCEPTOR.EJERDEV"}},
        {"base negativa sin porcentaje en 2014",
         {{"BASERET", cur("-1000")}, {"PORCRET", cur("0")}, {"RETINGR", cur("0")}, {"EJERDEV", lng(2014)}}, {}},
        {"base negativa en el ejercicio",
         {{"BASERET", cur("-1000")}, {"PORCRET", cur("0")}, {"RETINGR", cur("0")}}, {"19 PERCEPTOR.BASERET"}},
        {"base negativa al 21",
         {{"BASERET", cur("-1000")}, {"PORCRET", cur("21")}, {"RETINGR", cur("0")}, {"EJERDEV", lng(2014)}},
         {"14 PERCEPTOR.PORCRET", "1 PERCEPTOR.RETINGR"}},
        {"porcentaje cero con retención", {{"PORCRET", cur("0")}, {"RETINGR", cur("5")}},
         {"34 PERCEPTOR.PORCRET", "12 PERCEPTOR.RETINGR"}},
        {"retención igual a la base", {{"RETINGR", cur("1000")}}, {"10 PERCEPTOR.RETINGR"}},
        {"retención sin porcentaje de cero", {{"RETINGR", cur("0")}}, {"1 PERCEPTOR.RETINGR"}},
    };
    Entorno e;
    auto declarante = e.registro("DECLARANTE", {{"NIF", kDeclarante}});
    for (const Caso& c : casos) {
        platform::ScopedRecordingUi ui;
        auto lista = e.lista();
        const bool ok = e.val180.booValidarPerceptor(*perceptor(e, c.cambios), *declarante, c.idioma, *lista, c.importar);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
        EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
    }
}

TEST(ReglasPerceptor, RetencionNegativaSoloAvisa)
{
    Entorno e;
    auto lista = e.lista();
    EXPECT_TRUE(e.val180.booValidarPerceptor(*perceptor(e, {{"RETINGR", cur("-5")}}),
                                             *e.registro("DECLARANTE", {{"NIF", kDeclarante}}), "C", *lista, false));
    EXPECT_EQ(hallazgos(*lista), QStringList{"11 PERCEPTOR.RETINGR"});
    EXPECT_EQ(lista->lng_NumAvisos_Rapida(), 1);
    EXPECT_EQ(lista->lng_NumErroresGraves_Rapida(), 0);
}

TEST(ReglasPerceptor, LasComprobacionesPreviasQuedanAlPararse)
{
    Entorno e;
    auto lista = e.lista();
    // The ceiling finding of the first steps stays when the number stops the rule.
    EXPECT_FALSE(e.val180.booValidarPerceptor(
        *perceptor(e, {{"NIFPERC", "87654321A"}, {"RETINGR", cur("100000000000")}}),
        *e.registro("DECLARANTE", {{"NIF", kDeclarante}}), "C", *lista, false));
    EXPECT_EQ(hallazgos(*lista), (QStringList{"71 PERCEPTOR.RETINGR", "2 PERCEPTOR.NIFPERC"}));
}
