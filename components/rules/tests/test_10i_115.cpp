// 10-I certificate rules and form-115 return rules.

#include "EntornoReglas.h"

using namespace prueba;
using common::Coleccion;

namespace {

// The recipient's and the certificate's records keyed by object name.
Coleccion certificado(Entorno& e, const char* representado, Valores cambios)
{
    auto cert = e.registro("DEC_10I", {{"FECINI", "01/01/2015"},
                                       {"FECFIN", "31/12/2015"},
                                       {"RETEN", cur("190")},
                                       {"IMPINT", cur("1000")}});
    for (const auto& [p, v] : cambios) e.objetos->AsignarValor("DEC_10I", p, v, *cert);
    Coleccion datos;
    datos.add(QVariant::fromValue(e.registro("PERCEPTOR", {{"COD_REPRESENTADO", representado}})), "PERCEPTOR");
    datos.add(QVariant::fromValue(cert), "DEC_10I");
    return datos;
}

} // namespace

TEST(Reglas10I, TablaDeCasos)
{
    struct Caso {
        const char* nombre;
        const char* representado;
        Valores cambios;
        QStringList esperados;
    };
    const Valores sinImportes = {{"RETEN", cur("0")}, {"IMPINT", cur("0")}};
    const Caso casos[] = {
        {"correcto", "", {}, {}},
        {"representado 0", "0", {}, {}},
        {"representado no numérico", "ABC", {}, {}},
        {"representado", " 2", {{"IMPINT", cur("-5")}, {"FECFIN", ""}}, {"87 PERCEPTOR.$GENERAL"}},
        {"representado sin importes", "1", sinImportes, {"87 PERCEPTOR.$GENERAL", "86 DEC_10I.$GENERAL"}},
        {"sin fechas", "", {{"FECINI", " "}, {"FECFIN", ""}}, {}},
        {"sin fecha de fin", "", {{"FECINI", "99/99/2015"}, {"FECFIN", "  "}}, {"66 DEC_10I.FECFIN"}},
        {"sin fecha de inicio", "", {{"FECINI", ""}}, {"66 DEC_10I.FECINI"}},
        {"inicio igual al fin", "", {{"FECFIN", "01/01/2015"}}, {"85 DEC_10I.FECFIN"}},
        {"inicio después del fin", "", {{"FECINI", "02-02-2015"}, {"FECFIN", "01.02.2015"}}, {"85 DEC_10I.FECFIN"}},
        {"las dos fechas incorrectas", "", {{"FECINI", "31/02/2015"}, {"FECFIN", "xx"}}, {"2 DEC_10I.FECINI"}},
        {"fecha de fin incorrecta", "", {{"FECFIN", "32/12/2015"}}, {"2 DEC_10I.FECFIN"}},
        {"sin importes", "", sinImportes, {"86 DEC_10I.$GENERAL"}},
        {"hallazgo de fechas y sin importes", "", {{"FECFIN", ""}, {"RETEN", cur("0")}, {"IMPINT", cur("0")}},
         {"66 DEC_10I.FECFIN", "86 DEC_10I.$GENERAL"}},
        {"hallazgo de fechas: sin signos ni relaciones", "", {{"FECFIN", ""}, {"RETEN", cur("2000")}},
         {"66 DEC_10I.FECFIN"}},
        {"retenciones igual al íntegro", "", {{"RETEN", cur("1000")}}, {"81 DEC_10I.RETEN"}},
        {"sin retenciones ni íntegro", "", {{"RETEN", cur("0")}, {"IMPINT", cur("0")}, {"INGCTA", cur("5")},
                                            {"VALOR", cur("10")}}, {}},
        {"ingresos a cuenta sobre la valoración", "", {{"INGCTA", cur("10.0001")}, {"VALOR", cur("10")}},
         {"82 DEC_10I.INGCTA"}},
        {"ingresos a cuenta igual a la valoración", "", {{"INGCTA", cur("10")}, {"VALOR", cur("10")}},
         {"82 DEC_10I.INGCTA"}},
        {"dos importes negativos", "", {{"IMPINT", cur("-1")}, {"VALOR", cur("-1")}},
         {"80 DEC_10I.IMPINT", "80 DEC_10I.VALOR"}},
    };
    Entorno e;
    for (const Caso& c : casos) {
        platform::ScopedRecordingUi ui;
        auto lista = e.lista();
        const bool ok = e.val180.booValidarM10I(certificado(e, c.representado, c.cambios), "C", *lista);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
        EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
    }
}

TEST(Reglas10I, UnFalloNoDejaPasarElCertificado)
{
    Entorno e;
    Coleccion datos = certificado(e, "", {});
    datos.remove("DEC_10I");
    platform::ScopedRecordingUi ui;
    auto lista = e.lista();
    // Without the certificate's record nothing was checked: the rule must
    // not answer true.
    EXPECT_FALSE(e.val180.booValidarM10I(datos, "C", *lista));
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().title, "booValidarM10I");
}

TEST(Reglas115, TablaDeGrupos)
{
    struct Caso {
        const char* nombre;
        Valores valores;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"vacía", {}, {"33 DEC_115.$GENERAL"}},
        {"vacía con ejercicio y contador", {{"EJERCICIO", lng(2015)}, {"CONTADOR", lng(7)}}, {"33 DEC_115.$GENERAL"}},
        {"vacía y sin periodo", {{"PERIODO", ""}}, {"1 DEC_115.PERIODO", "33 DEC_115.$GENERAL"}},
        {"dinero 0,0,10", {{"IMPORTE_RETEN", cur("10")}}, {"88 DEC_115.NUM_ARR_DIN"}},
        {"dinero 1,0,0", {{"NUM_ARR_DIN", lng(1)}}, {"88 DEC_115.IMPORTE_ARR"}},
        {"dinero 2,1000,0", {{"NUM_ARR_DIN", lng(2)}, {"IMPORTE_ARR", cur("1000")}}, {"88 DEC_115.IMPORTE_RETEN"}},
        {"dinero 1,1000,1000",
         {{"NUM_ARR_DIN", lng(1)}, {"IMPORTE_ARR", cur("1000")}, {"IMPORTE_RETEN", cur("1000")}},
         {"90 DEC_115.IMPORTE_RETEN"}},
        {"dinero 1,1000,999.99",
         {{"NUM_ARR_DIN", lng(1)}, {"IMPORTE_ARR", cur("1000")}, {"IMPORTE_RETEN", cur("999.99")}}, {}},
        {"dinero con base negativa",
         {{"NUM_ARR_DIN", lng(1)}, {"IMPORTE_ARR", cur("-100")}, {"IMPORTE_RETEN", cur("5")}},
         {"90 DEC_115.IMPORTE_RETEN"}},
        {"especie 3,500,100 y dinero a 0",
         {{"NUM_ARR_ESP", lng(3)}, {"VALOR_RET", cur("500")}, {"IMPORTE_ING_CTA", cur("100")}}, {}},
        {"especie 3,500,600",
         {{"NUM_ARR_ESP", lng(3)}, {"VALOR_RET", cur("500")}, {"IMPORTE_ING_CTA", cur("600")}},
         {"91 DEC_115.IMPORTE_ING_CTA"}},
        {"especie 0,500,0", {{"VALOR_RET", cur("500")}}, {"88 DEC_115.NUM_ARR_ESP"}},
        {"especie 1,0,5", {{"NUM_ARR_ESP", lng(1)}, {"IMPORTE_ING_CTA", cur("5")}}, {"88 DEC_115.VALOR_RET"}},
        {"especie 4,10,0", {{"NUM_ARR_ESP", lng(4)}, {"VALOR_RET", cur("10")}}, {"88 DEC_115.IMPORTE_ING_CTA"}},
        {"los dos grupos incompletos", {{"NUM_ARR_DIN", lng(1)}, {"NUM_ARR_ESP", lng(1)}},
         {"88 DEC_115.IMPORTE_ARR", "88 DEC_115.VALOR_RET"}},
        {"importe sobre el tope",
         {{"NUM_ARR_DIN", lng(1)}, {"IMPORTE_ARR", cur("10000000000000")}, {"IMPORTE_RETEN", cur("5")}},
         {"71 DEC_115.IMPORTE_ARR"}},
    };
    Entorno e;
    for (const Caso& c : casos) {
        platform::ScopedRecordingUi ui;
        auto lista = e.lista();
        auto rec = e.registro("DEC_115", {{"PERIODO", "1T"}});
        for (const auto& [p, v] : c.valores) e.objetos->AsignarValor("DEC_115", p, v, *rec);
        const bool ok = e.val115.booValidarDeclaracion(*rec, *lista);
        EXPECT_EQ(hallazgos(*lista), c.esperados) << c.nombre;
        EXPECT_EQ(ok, c.esperados.isEmpty()) << c.nombre;
        EXPECT_TRUE(ui->boxes().isEmpty()) << c.nombre << cajas(*ui).join("\n").toStdString();
    }
    EXPECT_TRUE(e.val115.booSinImportes(*e.registro("DEC_115", {{"EJERCICIO", lng(2015)}, {"PERIODO", "2T"}})));
    EXPECT_FALSE(e.val115.booSinImportes(*e.registro("DEC_115", {{"NUM_ARR_ESP", lng(1)}})));
    EXPECT_FALSE(e.val115.booSinImportes(*e.registro("DEC_115", {{"IMPORTE_RETEN", cur("-0.0001")}})));
}
