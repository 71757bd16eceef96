// The form-180 content rules on the shipped definitions: which findings each
// rule writes, with which text, number and reference, and what it stores back.

#include "PresentacionPrueba.h"

#include "common/RunTimeError.h"
#include "platform/RecordingUi.h"
#include "validation/clsValNIF.h"

#include <gtest/gtest.h>

using namespace prueba;
using common::Coleccion;
using common::Currency;
using form180rules::clsValidaciones180;
using form180rules::TipoNif;

namespace {

// Feeds small records to the form-180 rules and compares the codes they write, in order, with an
// expected list. Cases are mostly tables: a builder makes a record that passes, a row overrides a
// few properties, and the rule runs against the fixture, which collects the findings. The
// fixture's codigos() hands back those codes and empties the list, so one case cannot leak into
// the next. Rules also write back into the record, converting amounts and normalizing the accrual
// year, so the later amount rules depend on the earlier ones having run.
const char* kNifPersona = "12345678Z";
// The three numbers carry correct control characters, so a test can make one wrong by changing
// only the last character. For the person, 12345678 mod 23 is 14, which gives Z; for the
// foreigner, X counts as 0 and 0 mod 23 gives T. The entity's digits sum to 26 under its own
// scheme, and 30 - 26 gives 4.
const char* kNifExtranjero = "X0000000T";
const char* kNifEntidad = "B12345674";

// Reads a property back after a rule has run, going through the object definitions as the rules'
// data does. The object must be present in the collection, because the pointer taken from its item
// is dereferenced unchecked.
template <typename T>
T valor(PresentacionPrueba& p, const Coleccion& col, const char* objeto, const char* propiedad)
{
    // Value-initialized, so a read that stores nothing compares as zero and not as an
    // indeterminate value.
    T v{};
    p.objetos.RecuperarValor(objeto, propiedad, v, *col.item(objeto).value<common::ColeccionPtr>());
    return v;
}

} // namespace

// The count decides the name findings further down, so its separators matter. A run of blanks and
// commas counts as one cut: "GARCIA LOPEZ, ANE" is 3 words, not 4, and " ,  , " is 0. Tabs,
// hyphens and full stops do not cut.
TEST(Validaciones180Comunes, WordsAreCutAtBlanksAndCommasOnly)
{
    const std::pair<const char*, int> casos[] = {
        {"", 0},           {"GARCIA LOPEZ, ANE", 3}, {" , A,,B  ", 2}, {"ETXE-BERRI", 1},
        {"A\tB", 1},       {"J.M.", 1},              {" ,  , ", 0},    {"A, B C", 3},
    };
    for (const auto& [texto, palabras] : casos)
        EXPECT_EQ(clsValidaciones180::lngNumeroPalabras(texto), palabras) << texto;
}

TEST(Validaciones180Comunes, MandatoryDataByTagWithDescriptionAndCallersReference)
{
    // Declared before the fixture, so it is destroyed after it and still records any message box
    // raised while the fixture lives. Tests that expect findings only also check that no box was
    // shown.
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    // This number must reappear as the finding's numero, whereas the reference comes from the
    // call's own argument.
    p.reglas.lngNumeroDeclaracionProceso = 3;
    Coleccion col = p.valores({{"PRESENTADOR", {}}});
    // Refers to the inner collection that col keeps alive. The second check below reuses it after
    // the definition has changed, with the same values, so only the definition can explain the
    // different result.
    const Coleccion& pres = *col.item("PRESENTADOR").value<common::ColeccionPtr>();
    // Two missing properties tagged "0", in definition order.
    EXPECT_FALSE(p.reglas.booValidarDatosObligatorios(p.objetos, pres, "PRESENTADOR", "REF-0", "0"));
    // The size is asserted, not just expected, because the lines below index the list and must not
    // run when it is shorter.
    ASSERT_EQ(p.hallazgos.size(), 2);
    EXPECT_EQ(p.hallazgos[0].codigo, "095");
    EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("095", "GRV", "C") + p.objetos.strDescripcion("PRESENTADOR", "NIF_PRES", "C"));
    EXPECT_EQ(p.hallazgos[1].texto, p.strMensaje("095", "GRV", "C") + p.objetos.strDescripcion("PRESENTADOR", "NOMBRE_PRES", "C"));
    EXPECT_EQ(p.hallazgos[0].numero, 3);
    EXPECT_EQ(p.hallazgos[0].referencia, "REF-0");
    // Called only to empty the list; without it the check for record "8" below would still see the
    // two findings above.
    p.codigos();
    // A declarant lacking its record-"1" data is not reported by the "8" check.
    Coleccion dec = p.valores({{"DECLARANTE", {{"NIF_DECL_8", kNifPersona}, {"NOMB_PERS_DECL", "ANE"},
                                               {"REFERENCIA_DECL", "R1"}}}});
    EXPECT_TRUE(p.reglas.booValidarDatosObligatorios(p.objetos, *dec.item("DECLARANTE").value<common::ColeccionPtr>(),
                                                     "DECLARANTE", "R1", "8"));
    EXPECT_TRUE(p.codigos().isEmpty());
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A definition that changed is listed again: without NOMBRE_PRES only
    // NIF_PRES is reported, and nothing asks for the property it lost.
    p.objetos.Objetos().item("PRESENTADOR")->Propiedades().remove("NOMBRE_PRES");
    // Same call as the first one, now with one finding instead of two: the property list has to be
    // taken from the current definitions and not from a copy made during the earlier call. The
    // removal affects this fixture for the rest of the test, so it comes last.
    EXPECT_FALSE(p.reglas.booValidarDatosObligatorios(p.objetos, pres, "PRESENTADOR", "REF-0", "0"));
    EXPECT_EQ(p.codigos(), QStringList{"095"});
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Validaciones180Comunes, ExerciseOfEveryRecordType)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    p.reglas.strReferencia = "REF";
    Coleccion col = p.valores({{"PRESENTADOR", {{"EJERCICIO_0", lng(2015)}}}, {"PERCEPTOR", {{"EJERCICIO_2", lng(0)}}}});
    EXPECT_TRUE(p.reglas.booValidarEjercicio(2015, col, "PRESENTADOR", "0"));
    // Records "6" and "8" carry no exercise: their property holds the year served.
    EXPECT_TRUE(p.reglas.booValidarEjercicio(2015, col, "PRESENTADOR", "6"));
    // The stored exercise 0 differs from 2015, so this is the one call here that produces a
    // finding.
    EXPECT_FALSE(p.reglas.booValidarEjercicio(2015, col, "PERCEPTOR", "2"));
    ASSERT_EQ(p.hallazgos.size(), 1);
    EXPECT_EQ(p.hallazgos[0].codigo, "834");
    EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("834", "GRV", "C"));
    EXPECT_EQ(p.hallazgos[0].referencia, "REF");
    // An object missing from the collection is a failure of the step, not a finding.
    EXPECT_FALSE(p.reglas.booValidarEjercicio(2015, col, "DECLARANTE", "1"));
    // False alone does not tell a finding from a failure. The message box does: the mismatch above
    // showed none, and this call shows exactly one.
    EXPECT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(ui->boxes()[0].title, "Validar Ejercicio");
}

// The kind passed in selects the code, so the same wrong number is reported differently for each
// role. The finding text ends with the number itself, which lets the user locate the record.
TEST(Validaciones180Comunes, TaxNumberFindingByKind)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    // Kinds are built from plain integers to reach 5 as well, which must give the same code as 3.
    const std::pair<int, const char*> tipos[] = {{0, "811"}, {1, "802"}, {2, "810"}, {3, "812"}, {8, "833"}, {5, "812"}};
    for (const auto& [tipo, codigo] : tipos) {
        validation::clsValNIF nif;
        // The digits belong to Z, so the letter A makes the number wrong by its control character
        // alone.
        nif.strValor("12345678A");
        EXPECT_FALSE(p.reglas.booValidarNIF(nif, TipoNif(tipo)));
        ASSERT_EQ(p.hallazgos.size(), 1);
        EXPECT_EQ(p.hallazgos[0].codigo, codigo);
        EXPECT_TRUE(p.hallazgos[0].texto.endsWith(" : " + nif.strValor())) << p.hallazgos[0].texto.toStdString();
        // Emptied on each turn because the assertion above requires exactly one finding per kind.
        p.hallazgos.clear();
    }
    for (const char* bueno : {kNifPersona, kNifEntidad, kNifExtranjero}) {
        validation::clsValNIF nif;
        nif.strValor(bueno);
        EXPECT_TRUE(p.reglas.booValidarNIF(nif, TipoNif::Perceptor)) << bueno;
    }
    EXPECT_TRUE(p.hallazgos.isEmpty());
}

// The sign findings take their numero from the fixture's record counter (41), not from the rules'
// process number (2). The two are set to different values so that mixing them up would show.
TEST(Validaciones180Comunes, SignCheckWritesThroughTheRecordCounter)
{
    PresentacionPrueba p;
    p.lngNumRegDeclaracion = 41;
    p.reglas.lngNumeroDeclaracionProceso = 2;
    p.reglas.strReferencia = "REF";
    // Blank or N is accepted, whatever the case and surrounding blanks; anything else tried here
    // is rejected.
    for (const char* bueno : {"", " ", "n", " N "}) EXPECT_TRUE(p.reglas.booValidarSignoBaseRIC(bueno, "X", false));
    EXPECT_FALSE(p.reglas.booValidarSignoBaseRIC("-", kNifPersona, false));
    // The last argument selects the code: false gives "112", true gives "113". The second argument
    // only ends up in the text, after "NIF = ".
    EXPECT_FALSE(p.reglas.booValidarSignoBaseRIC("S", kNifEntidad, true));
    ASSERT_EQ(p.hallazgos.size(), 2);
    EXPECT_EQ(p.hallazgos[0].codigo, "112");
    EXPECT_EQ(p.hallazgos[0].numero, 41);
    EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("112", "GRV", "C") + ": NIF = " + kNifPersona);
    EXPECT_EQ(p.hallazgos[1].codigo, "113");
    EXPECT_FALSE(clsValidaciones180::booValidarSigno("NN"));
    EXPECT_FALSE(clsValidaciones180::booValidarSigno("+"));
}

// --- Recipients -----------------------------------------------------------------------

namespace {

// A recipient record as it arrives (hundredths), whose leased property in
// ZELVORA passes every rule.
Coleccion perceptor(PresentacionPrueba& p, Valores cambios = {})
{
    // The amounts agree with each other once divided by 100: base 1000.00, rate 20.00 and
    // withholding 200.00, which is 20% of the base. Changing one of them can therefore trigger
    // findings in more than one rule.
    Coleccion col = p.valores({{"PERCEPTOR",
                                {{"NIF_DECL_2", kNifEntidad},
                                 {"NIF_PERC_PERC", kNifPersona},
                                 {"NOMBRE_PERC", "ETXEBARRIA URIARTE MIKEL"},
                                 {"MODALIDAD_PERC", lng(1)},
                                 {"BASERETNUM_PERC", cur("100000")},
                                 {"PORCRET_PERC", cur("2000")},
                                 {"RETINGR_PERC", cur("20000")},
                                 {"EJERCICIODEV_PERC", lng(0)},
                                 {"SITUACION", lng(1)},
                                 {"REF_CAT", "1234567AB1234C0001XY"},
                                 {"TIPO_VIA", "CALLE"},
                                 {"VIA", "MAYOR"},
                                 {"COD_PRO", lng(28)},
                                 {"MUNICIPIO", "MADRID"},
                                 {"COD_MUN", lng(28079)},
                                 {"COD_POS", lng(28001)}}}});
    // The pointer is copied out of the item, not the collection behind it, so writes through rec
    // are seen in the col that is returned.
    auto& rec = *col.item("PERCEPTOR").value<common::ColeccionPtr>();
    // Overrides are applied after the defaults, so a case lists only what differs from a valid
    // record.
    for (const auto& [prop, v] : cambios) p.objetos.AsignarValor("PERCEPTOR", prop, v, rec);
    return col;
}

// The amount rules in the recipient group's order, after the amounts.
QStringList reglasImportes(PresentacionPrueba& p, Coleccion& col)
{
    // The base is an output of the amounts rule and is not looked at here; the later rules read
    // the converted values stored in the collection. Running them first would compare hundredths,
    // for example a rate of 2000 instead of 20.
    Currency base;
    p.reglas.booValidarImportes(col, base);
    p.reglas.booValidarModalidad(col);
    p.reglas.booValidarBaseRetenciones(col);
    p.reglas.booValidarPorcRetencion(col);
    p.reglas.booValidarRetencEIngr(col);
    p.reglas.booValidarEjDevengo(col);
    // Return values are ignored on purpose of the list: the codes come back in the order the rules
    // ran, and the expected lists rely on that order.
    return p.codigos();
}

} // namespace

// Each rule stops at the first identity problem: a wrong representative hides a wrong recipient.
// Names are counted by kind of number: a person with two words gets "012", a foreigner needs two
// and gets "013" with one, and an entity is not counted at all.
TEST(Validaciones180Perceptor, IdentityAndName)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    // This text is set by the caller and must close the "012" finding exactly as given, leading
    // blanks included.
    p.reglas.strNifPerceptor = "  NIF: 12345678Z";
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    // Recipient and representative may not be the same number. Blanks are ignored in that
    // comparison, and two blank numbers also count as equal, which gives "857".
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"iguales salvo blancos", {{"NIF_REP", " 12345678Z"}}, {"857"}},
        {"ambos en blanco", {{"NIF_PERC_PERC", ""}, {"NIF_REP", ""}}, {"857"}},
        {"representante incorrecto: no se mira el perceptor", {{"NIF_REP", "87654321A"}, {"NIF_PERC_PERC", "1"}},
         {"812"}},
        {"perceptor incorrecto", {{"NIF_PERC_PERC", "12345678A"}}, {"810"}},
        {"persona con dos palabras", {{"NOMBRE_PERC", "ETXEBARRIA MIKEL"}}, {"012"}},
        {"extranjero con dos palabras", {{"NIF_PERC_PERC", kNifExtranjero}, {"NOMBRE_PERC", "SMITH JOHN"}}, {}},
        {"extranjero con una palabra", {{"NIF_PERC_PERC", kNifExtranjero}, {"NOMBRE_PERC", "SMITH"}}, {"013"}},
        {"entidad sin contar", {{"NIF_PERC_PERC", kNifEntidad}, {"NOMBRE_PERC", "ALOKAIRUAK"}}, {}},
    };
    for (const Caso& c : casos) {
        Coleccion col = perceptor(p, c.cambios);
        EXPECT_EQ(p.reglas.booValidarDatosPerceptor(col, "2"), c.esperados.isEmpty()) << c.nombre;
        // Copied before codigos() empties the list, because the text of the finding is still
        // needed below.
        const QList<Hallazgo> h = p.hallazgos;
        EXPECT_EQ(p.codigos(), c.esperados) << c.nombre;
        if (!h.isEmpty() && h[0].codigo == "012") {
            EXPECT_TRUE(h[0].texto.endsWith("  NIF: 12345678Z"));
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// Amounts arrive in hundredths with the sign apart and are stored back as signed units: 123456
// with "N" becomes -1234.56, the rate 1950 becomes 19.5 and 3 becomes 0.03. The base is also
// returned through the second argument.
TEST(Validaciones180Perceptor, AmountsBecomeSignedUnits)
{
    PresentacionPrueba p;
    Coleccion col = perceptor(p, {{"BASERETNUM_PERC", cur("123456")},
                                  {"SIGNO_BASERET_PERC", "N"},
                                  {"PORCRET_PERC", cur("1950")},
                                  {"RETINGR_PERC", cur("3")}});
    Currency base;
    EXPECT_TRUE(p.reglas.booValidarImportes(col, base));
    EXPECT_EQ(base, C("-1234.56"));
    EXPECT_EQ(valor<Currency>(p, col, "PERCEPTOR", "BASERETNUM_PERC"), C("-1234.56"));
    EXPECT_EQ(valor<Currency>(p, col, "PERCEPTOR", "PORCRET_PERC"), C("19.5"));
    EXPECT_EQ(valor<Currency>(p, col, "PERCEPTOR", "RETINGR_PERC"), C("0.03"));
    // A bad sign is a finding, and the amounts are converted all the same.
    Coleccion mal = perceptor(p, {{"SIGNO_BASERET_PERC", "P"}});
    EXPECT_FALSE(p.reglas.booValidarImportes(mal, base));
    EXPECT_EQ(p.codigos(), QStringList{"112"});
    // The unrecognized sign leaves the base positive: 100000 hundredths give 1000, not -1000.
    EXPECT_EQ(base, C("1000"));
}

// The admitted rates and the code for a wrong one both depend on the accrual year. Year 0 behaves
// as 2015, and years outside the listed bands, even a negative one, accept 15 or 7.5 and answer
// "828" otherwise.
TEST(Validaciones180Perceptor, RateByAccrualYear)
{
    PresentacionPrueba p;
    struct Caso {
        int32_t ejercicio;
        // Always two entries, so a year with a single admitted rate repeats it; the loop then just
        // checks it twice.
        const char* admitidos[2];
        const char* rechazado;
        const char* codigo;
    };
    // Every row also admits 0 (with a positive base that is "821" instead).
    const Caso casos[] = {
        {0, {"1950", "2000"}, "2100", "858"},   {2015, {"1950", "2000"}, "1900", "858"},
        {2007, {"1800", "1800"}, "1900", "820"}, {2009, {"1800", "1800"}, "2000", "820"},
        {2010, {"1900", "1900"}, "1800", "829"}, {2011, {"1900", "1900"}, "2100", "829"},
        {2012, {"1900", "2100"}, "2000", "831"}, {2013, {"2100", "2100"}, "1900", "856"},
        {2014, {"2100", "2100"}, "2000", "856"}, {2006, {"1500", "750"}, "1800", "828"},
        {2016, {"1500", "750"}, "2000", "828"},  {1999, {"1500", "750"}, "1950", "828"},
        {-3, {"1500", "750"}, "2100", "828"},
    };
    for (const Caso& c : casos) {
        // Builds a fresh record on each call, because the conversion to units changes it. A rate
        // of "1950" is 19.5 by the time the rate rule reads it.
        auto prueba = [&](const char* porcentaje) {
            Coleccion col = perceptor(p, {{"PORCRET_PERC", cur(porcentaje)}, {"EJERCICIODEV_PERC", lng(c.ejercicio)}});
            Currency base;
            p.reglas.booValidarImportes(col, base);
            // Drops whatever the conversion wrote, so the result holds findings of the rate rule
            // alone.
            p.codigos();
            // Run in its own statement: the arguments of make_pair have no fixed evaluation order,
            // and the codes must be collected after the rule has written them.
            const bool ok = p.reglas.booValidarPorcRetencion(col);
            return std::make_pair(ok, p.codigos());
        };
        for (const char* a : c.admitidos) EXPECT_EQ(prueba(a), std::make_pair(true, QStringList{})) << c.ejercicio << " " << a;
        EXPECT_EQ(prueba(c.rechazado), std::make_pair(false, QStringList{c.codigo})) << c.ejercicio;
        // The default base of 1000 is positive, so rate 0 is refused with "821" whatever the year.
        EXPECT_EQ(prueba("0"), std::make_pair(false, QStringList{"821"})) << c.ejercicio;
    }
    // Rate 0 passes the table with a base that is not positive.
    Coleccion col = perceptor(p, {{"PORCRET_PERC", cur("0")}, {"BASERETNUM_PERC", cur("0")}});
    // No conversion is needed here, since 0 is the same in hundredths and in units.
    EXPECT_TRUE(p.reglas.booValidarPorcRetencion(col));
}

// Runs the amount rules as a chain, because one wrong value can be caught by several of them. With
// base, rate and withholding at 0, "824" is followed by "817", the same code as for a withholding
// equal to the base.
TEST(Validaciones180Perceptor, BaseWithholdingAndAccrualYearTogether)
{
    PresentacionPrueba p;
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    // A negative base is accepted only in the 2014 row, without rate or withholding; the same
    // amounts with the current exercise give "822" and "826". The 2016 row keeps the default rate
    // of 20, so the rate finding "828" comes before "827". The 2004 row uses 15 and 150.00, valid
    // for that year, to leave "830" alone.
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"modalidad 3", {{"MODALIDAD_PERC", lng(3)}}, {"825"}},
        {"base 0", {{"BASERETNUM_PERC", cur("0")}, {"PORCRET_PERC", cur("0")}, {"RETINGR_PERC", cur("0")}},
         {"824", "817"}},
        {"negativa sin porcentaje ni retencion, ejercicio actual",
         {{"SIGNO_BASERET_PERC", "N"}, {"PORCRET_PERC", cur("0")}, {"RETINGR_PERC", cur("0")}},
         {"822", "826"}},
        {"negativa de 2014", {{"SIGNO_BASERET_PERC", "N"}, {"PORCRET_PERC", cur("0")}, {"RETINGR_PERC", cur("0")},
                              {"EJERCICIODEV_PERC", lng(2014)}}, {}},
        {"negativa con porcentaje", {{"SIGNO_BASERET_PERC", "N"}, {"EJERCICIODEV_PERC", lng(2014)},
                                     {"PORCRET_PERC", cur("2100")}, {"RETINGR_PERC", cur("0")}},
         {"823", "819"}},
        {"porcentaje sin retencion", {{"RETINGR_PERC", cur("0")}}, {"819"}},
        {"retencion negativa", {{"RETINGR_PERC", cur("-100")}}, {"818"}},
        {"retencion igual a la base", {{"RETINGR_PERC", cur("100000")}}, {"817"}},
        {"2015 se guarda como 0", {{"EJERCICIODEV_PERC", lng(2015)}}, {}},
        {"2016", {{"EJERCICIODEV_PERC", lng(2016)}}, {"828", "827"}},
        {"2004", {{"EJERCICIODEV_PERC", lng(2004)}, {"PORCRET_PERC", cur("1500")}, {"RETINGR_PERC", cur("15000")}},
         {"830"}},
    };
    for (const Caso& c : casos) {
        Coleccion col = perceptor(p, c.cambios);
        EXPECT_EQ(reglasImportes(p, col), c.esperados) << c.nombre;
    }
    Coleccion col = perceptor(p, {{"EJERCICIODEV_PERC", lng(2015)}});
    reglasImportes(p, col);
    // An accrual year equal to the exercise is not an error: it is rewritten as 0, the value that
    // stands for the current exercise, so the record changes even though no finding is written.
    EXPECT_EQ(valor<qint32>(p, col, "PERCEPTOR", "EJERCICIODEV_PERC"), 0);
}

// --- Declarant ------------------------------------------------------------------------

namespace {

// Builds a declarant that passes, with the same number and name for records "1" and "8". It also
// adds an empty DEC_180 object, which the amounts test fills in.
Coleccion declarante(PresentacionPrueba& p, Valores cambios = {})
{
    Coleccion col = p.valores({{"DECLARANTE",
                                {{"NIF_DECL_1", kNifEntidad},
                                 {"NIF_DECL_8", kNifEntidad},
                                 {"NOMBRE_DECL_1", "ZELVORA ALOKAIRUAK SA"},
                                 {"NOMBRE_DECL_8", "ZELVORA ALOKAIRUAK SA"},
                                 {"NOMB_PERS_DECL", "GARAI ZELAIA ANE"},
                                 {"FIRMA_LOCALIDAD_DECL", "BILBAO"},
                                 {"FIRMA_FECHA_DIA_DECL", "15"},
                                 {"FIRMA_FECHA_MES_DECL", "ENERO"},
                                 {"FIRMA_FECHA_ANYO_DECL", "2016"}}},
                               {"DEC_180", {}}});
    auto& rec = *col.item("DECLARANTE").value<common::ColeccionPtr>();
    for (const auto& [prop, v] : cambios) p.objetos.AsignarValor("DECLARANTE", prop, v, rec);
    return col;
}

} // namespace

// The number of record "8" is compared with that of record "1" as written, so one leading blank is
// enough for "833". A number both different and wrong gives "833" twice, once for each reason.
// Unlike the recipient's case, two blank numbers pass.
TEST(Validaciones180Declarante, IdentityNamesContactAndSignature)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    // Names of records "1" and "8" are compared with regard to case ("859"), and only when the
    // first is filled in. The contact is compared with the entity's name ignoring case and outer
    // blanks ("861"), and that finding keeps the signature from being checked.
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"otro espaciado en el 8", {{"NIF_DECL_8", " B12345674"}}, {"833"}},
        {"8 incorrecto y distinto", {{"NIF_DECL_8", "B12345670"}}, {"833", "833"}},
        {"ambos en blanco", {{"NIF_DECL_1", ""}, {"NIF_DECL_8", ""}}, {}},
        {"1 incorrecto", {{"NIF_DECL_1", "B12345670"}, {"NIF_DECL_8", "B12345670"}}, {"802", "833"}},
        {"persona con dos palabras",
         {{"NIF_DECL_1", kNifPersona}, {"NIF_DECL_8", kNifPersona}, {"NOMBRE_DECL_1", "GARAI ANE"},
          {"NOMBRE_DECL_8", "GARAI ANE"}},
         {"012"}},
        {"extranjero con dos palabras",
         {{"NIF_DECL_1", kNifExtranjero}, {"NIF_DECL_8", kNifExtranjero}, {"NOMBRE_DECL_1", "SMITH JOHN"},
          {"NOMBRE_DECL_8", "SMITH JOHN"}},
         {}},
        {"nombre distinto en mayusculas", {{"NOMBRE_DECL_8", "Zelvora Alokairuak SA"}}, {"859"}},
        {"nombre 1 en blanco", {{"NOMBRE_DECL_1", ""}}, {}},
        {"contacto con el nombre de la entidad", {{"NOMB_PERS_DECL", " zelvora alokairuak sa "}}, {"861"}},
        {"persona que es su propio contacto de una palabra",
         {{"NIF_DECL_1", kNifPersona}, {"NIF_DECL_8", kNifPersona}, {"NOMBRE_DECL_1", "GARAI ZELAIA ANE"},
          {"NOMBRE_DECL_8", "GARAI ZELAIA ANE"}, {"NOMB_PERS_DECL", "ANE"}},
         {"862"}},
        {"firma incompleta", {{"FIRMA_FECHA_DIA_DECL", "0"}}, {"200 AVI"}},
        {"contacto de la entidad: la firma no se mira", {{"NOMB_PERS_DECL", "ZELVORA ALOKAIRUAK SA"},
                                                         {"FIRMA_FECHA_DIA_DECL", "0"}}, {"861"}},
    };
    for (const Caso& c : casos) {
        Coleccion col = declarante(p, c.cambios);
        // Kept in a variable because the expected result depends on the codes, which are collected
        // afterwards.
        const bool ok = p.reglas.booValidarDatosDeclarante(col, 0);
        const QStringList codigos = p.codigos();
        EXPECT_EQ(codigos, c.esperados) << c.nombre;
        // The signature warning leaves the rule true.
        EXPECT_EQ(ok, codigos.isEmpty() || codigos == QStringList{"200 AVI"}) << c.nombre;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Validaciones180Declarante, MarksAndAmounts)
{
    PresentacionPrueba p;
    // Each mark is checked against its own letter, ignoring case, and then both are checked for
    // being filled in together. "X" with "Z" therefore gives all three codes, although neither
    // mark is valid.
    const std::tuple<const char*, const char*, QStringList> marcas[] = {
        {"c", "", {}}, {"", "S", {}}, {"X", "", {"835"}}, {"", "Z", {"836"}}, {"C", "S", {"837"}}, {"X", "Z", {"835", "836", "837"}},
    };
    for (const auto& [c, s, esperados] : marcas) {
        Coleccion col = declarante(p, {{"DECLARACION_DECL_C", c}, {"DECLARACION_DECL_S", s}});
        EXPECT_EQ(p.reglas.booValidarDatosDeclaracion(col), esperados.isEmpty());
        EXPECT_EQ(p.codigos(), esperados) << c << "/" << s;
    }

    Coleccion col = declarante(p, {{"SIGNO_IMPORTEBASE_DECL", "N"},
                                   {"IMPORTENUMBASE_DECL", cur("500000")},
                                   {"RETENCIONES_DECL", cur("12345")}});
    // A reference into col, so the summary amounts set below are the ones the rules convert.
    auto& resumen = *col.item("DEC_180").value<common::ColeccionPtr>();
    p.objetos.AsignarValor("DEC_180", "IMP_RESUMEN_01", cur("101"), resumen);
    p.objetos.AsignarValor("DEC_180", "IMP_RESUMEN_TOTAL", cur("99999999999999"), resumen);
    EXPECT_TRUE(p.reglas.booValidarDatosAuxiliares(col));
    EXPECT_TRUE(p.reglas.booValidarImportesDeclarante(col));
    EXPECT_EQ(valor<Currency>(p, col, "DECLARANTE", "IMPORTEBASE_DECL"), C("-5000"));
    // The signed base goes to a separate property: 500000 with "N" stores -5000 in
    // IMPORTEBASE_DECL and leaves this one in hundredths. The withholdings, in contrast, are
    // overwritten in place.
    EXPECT_EQ(valor<Currency>(p, col, "DECLARANTE", "IMPORTENUMBASE_DECL"), C("500000"));
    EXPECT_EQ(valor<Currency>(p, col, "DECLARANTE", "RETENCIONES_DECL"), C("123.45"));
    EXPECT_EQ(valor<Currency>(p, col, "DEC_180", "IMP_RESUMEN_01"), C("1.01"));
    EXPECT_EQ(valor<Currency>(p, col, "DEC_180", "IMP_RESUMEN_TOTAL"), C("999999999999.99"));
    // Besides checking that nothing was reported, this empties the list for the count of one
    // below.
    EXPECT_TRUE(p.codigos().isEmpty());

    Coleccion mal = declarante(p, {{"SIGNO_IMPORTEBASE_DECL", "+"}});
    EXPECT_FALSE(p.reglas.booValidarImportesDeclarante(mal));
    ASSERT_EQ(p.hallazgos.size(), 1);
    // The declarant's sign uses "113", and the number in the text is the one taken from the
    // record.
    EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("113", "GRV", "C") + ": NIF = " + kNifEntidad);
}

// --- Presenter and signature date -------------------------------------------------------------

namespace {

// Builds a presenter that passes. The day is a single digit on purpose, as the printed date must
// pad it, and the contact has two words, enough for the contact rule.
Coleccion presentador(PresentacionPrueba& p, Valores cambios = {})
{
    Coleccion col = p.valores({{"PRESENTADOR",
                                {{"NIF_PRES", kNifPersona},
                                 {"NIF_PRES_ADIC", kNifPersona},
                                 {"NOMBRE_PRES", "GARAI ZELAIA ANE"},
                                 {"NOM_PERSONA_PRES", "GARAI ANE"},
                                 {"FIRMA_LOCALIDAD_PRES", "B"},
                                 {"FIRMA_FECHA_DIA_PRES", "5"},
                                 {"FIRMA_FECHA_MES_PRES", "ABRIL"},
                                 {"FIRMA_FECHA_ANYO_PRES", "2015"}}}});
    auto& rec = *col.item("PRESENTADOR").value<common::ColeccionPtr>();
    for (const auto& [prop, v] : cambios) p.objetos.AsignarValor("PRESENTADOR", prop, v, rec);
    return col;
}

} // namespace

// The repeated number is compared last, and only if no serious finding came before: a two-word
// name gives "012" and the differing number goes unreported. A signature warning does not stop it,
// so "200 AVI" is followed by "811".
TEST(Validaciones180Presentador, RulesInOrderAndTheRepeatedNumberLast)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    // The comparison with the additional number is exact. A trailing blank or a difference in case
    // gives "811", even though the lowercase foreign number is itself valid. Two blank numbers are
    // equal and pass.
    const Caso casos[] = {
        {"correcto", {}, {}},
        {"NIF en blanco y adicional en blanco", {{"NIF_PRES", ""}, {"NIF_PRES_ADIC", ""}}, {}},
        {"NIF en blanco y adicional no", {{"NIF_PRES", ""}}, {"811"}},
        {"NIF incorrecto y adicional distinto", {{"NIF_PRES", "12345678A"}}, {"811"}},
        {"adicional con un blanco detras", {{"NIF_PRES_ADIC", "12345678Z "}}, {"811"}},
        {"adicional en minusculas", {{"NIF_PRES", "x0000000t"}, {"NIF_PRES_ADIC", "X0000000T"}}, {"811"}},
        {"persona de dos palabras, adicional distinto", {{"NOMBRE_PRES", "GARAI ANE"}, {"NIF_PRES_ADIC", "1"}},
         {"012"}},
        {"extranjero de una palabra", {{"NIF_PRES", kNifExtranjero}, {"NIF_PRES_ADIC", kNifExtranjero},
                                       {"NOMBRE_PRES", "SMITH"}}, {"013"}},
        {"contacto de una palabra, tambien entidad", {{"NIF_PRES", kNifEntidad}, {"NIF_PRES_ADIC", kNifEntidad},
                                                      {"NOMBRE_PRES", "ALOKAIRUAK"}, {"NOM_PERSONA_PRES", "ANE"}},
         {"848"}},
        {"aviso de firma no impide el 811", {{"FIRMA_FECHA_ANYO_PRES", "0"}, {"NIF_PRES_ADIC", "B12345674"}},
         {"200 AVI", "811"}},
    };
    for (const Caso& c : casos) {
        Coleccion col = presentador(p, c.cambios);
        const bool ok = p.reglas.booValidarDatosPresentador(col);
        const QStringList codigos = p.codigos();
        EXPECT_EQ(codigos, c.esperados) << c.nombre;
        EXPECT_EQ(ok, codigos.isEmpty() || codigos == QStringList{"200 AVI"}) << c.nombre;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// Day, month and year are checked together as a calendar date: 29 February passes in 2016 but not
// in 2015. The month may be a Spanish or Basque name or a number. It is printed as typed, while
// the day is padded to two digits.
TEST(Validaciones180Presentador, SignatureDateIsCheckedWholeAndPrinted)
{
    PresentacionPrueba p;
    p.reglas.strReferencia = "REF";
    struct Caso {
        const char *dia, *mes, *ano;
        const char* linea;  // nullptr: warning 200 and an empty line
    };
    // The year has limits of its own: 1500 is accepted, 15 and 2501 are not. Valid and invalid
    // rows are mixed, so an invalid date that left the previous line in place would be noticed.
    const Caso casos[] = {
        {"5", "ABRIL", "2015", "B, 05 ABRIL 2015"},
        {"29", "febrero", "2016", "B, 29 febrero 2016"},
        {"31", "FEBRERO", "2015", nullptr},
        {"29", "02", "2015", nullptr},
        {"32", "ENERO", "2015", nullptr},
        {"31", "ABENDUA", "2015", "B, 31 ABENDUA 2015"},
        {"31", "APIRILA", "2015", nullptr},
        {"1", "BRUMARIO", "2015", nullptr},
        {"0", "ENERO", "2015", nullptr},
        {"00", "ENERO", "2015", nullptr},
        {"1", "ENERO", "0", nullptr},
        {"1", "ENERO", "15", nullptr},
        {"1", "ENERO", "1500", "B, 01 ENERO 1500"},
        {"1", "ENERO", "2501", nullptr},
        {"1", "", "2015", nullptr},
    };
    for (const Caso& c : casos) {
        Coleccion col = presentador(p, {{"FIRMA_FECHA_DIA_PRES", c.dia},
                                        {"FIRMA_FECHA_MES_PRES", c.mes},
                                        {"FIRMA_FECHA_ANYO_PRES", c.ano}});
        // True even for an invalid date, because the rule only warns; the outcome has to be read
        // from the printed line and the findings.
        EXPECT_TRUE(p.reglas.booValidarFechaFirma(col, "6"));
        // The rule stores the line in the fixture's DEC_180 data and not in the collection passed
        // to it.
        const QString linea = p.dec180.item("FECHA_IMP").toString();
        if (c.linea) {
            EXPECT_EQ(linea, c.linea);
            EXPECT_TRUE(p.hallazgos.isEmpty()) << c.dia << "/" << c.mes << "/" << c.ano;
        } else {
            EXPECT_EQ(linea, "") << c.dia << "/" << c.mes << "/" << c.ano;
            ASSERT_EQ(p.hallazgos.size(), 1) << c.dia << "/" << c.mes << "/" << c.ano;
            EXPECT_EQ(p.hallazgos[0].tipo, "AVI");
            EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("200", "AVI", "C") + "NIF: " + kNifPersona);
            EXPECT_EQ(p.hallazgos[0].referencia, "REF");
        }
        p.hallazgos.clear();
    }
}

// The month names known to the rule must stay in step with the database list. Each row is tried by
// its Spanish name, its Basque name in lowercase and its code, and the three must give the same
// month.
TEST(Validaciones180Presentador, MonthNamesAreTheMainProgramsMonthList)
{
    PresentacionPrueba p;
    platform::sql::Statement st = p.db.prepare("SELECT CODIGO, TXT_CAS, TXT_EUS FROM LISTA_MESES ORDER BY CODIGO");
    int filas = 0;
    while (st.isValid() && st.next()) {
        ++filas;
        const int mes = st.value(0).toInt();
        EXPECT_EQ(clsValidaciones180::lngMesFirma(st.value(1).toString()), mes);
        EXPECT_EQ(clsValidaciones180::lngMesFirma(st.value(2).toString().toLower()), mes);
        EXPECT_EQ(clsValidaciones180::lngMesFirma(st.value(0).toString()), mes);
    }
    // Also guards the loop: with a failed or empty query no comparison would run, and the test
    // would pass without checking anything.
    EXPECT_EQ(filas, 12);
    EXPECT_EQ(clsValidaciones180::lngMesFirma("13"), 0);
}

// --- Amount ceilings ----------------------------------------------------------------------------

TEST(Validaciones180Topes, CeilingByLengthExactly)
{
    // The length counts all digits, the last two being decimals: 13 gives eleven nines before the
    // point and two after it. Lengths from 3 to 16 are covered; 2 and 17 raise an error instead of
    // returning a ceiling.
    EXPECT_EQ(clsValidaciones180::curTope(13), C("99999999999.99"));
    EXPECT_EQ(clsValidaciones180::curTope(15), C("9999999999999.99"));
    EXPECT_EQ(clsValidaciones180::curTope(16), C("99999999999999.99"));
    EXPECT_EQ(clsValidaciones180::curTope(3), C("9.99"));
    EXPECT_THROW(clsValidaciones180::curTope(2), common::RunTimeError);
    EXPECT_THROW(clsValidaciones180::curTope(17), common::RunTimeError);
}

TEST(Validaciones180Topes, AmountsOfTheRecordAgainstTheirCeiling)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    p.lngNumRegDeclaracion = 7;
    p.reglas.strReferencia = "REF";
    // Builds the record directly with text values, bypassing the fixture's value builder, so the
    // amounts reach the rule as the exact digits written in the test.
    auto mao = [](std::initializer_list<std::pair<const char*, const char*>> textos) {
        Coleccion col;
        auto dec = common::newColeccion();
        for (const auto& [prop, texto] : textos) dec->add(QString::fromLatin1(texto), QString::fromLatin1(prop));
        col.add(QVariant::fromValue(dec), QStringLiteral("DEC_180"));
        return col;
    };
    // Thirteen nines pass; a cent above the ceiling, positive or negative, does not.
    EXPECT_TRUE(p.reglas.booValidarTopesImportes(mao({{"IMP_RESUMEN_01", "9999999999999"}}), "DEC_180", "1", "B1"));
    // The ceiling is 9999999999999 hundredths in absolute value. The first two amounts exceed it
    // by one and give a finding each; the third equals it with a minus sign and passes, hence two
    // findings.
    EXPECT_FALSE(p.reglas.booValidarTopesImportes(
        mao({{"IMP_RESUMEN_01", "10000000000000"}, {"IMP_RESUMEN_02", "-10000000000000"},
             {"IMP_RESUMEN_03", "-9999999999999"}}),
        "DEC_180", "1", kNifEntidad));
    ASSERT_EQ(p.hallazgos.size(), 2);
    // Trimmed because the finding shows the description without its outer blanks.
    const QString desc = p.objetos.strDescripcion("DEC_180", "IMP_RESUMEN_01", "C").trimmed();
    EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("808", "GRV", "C") + ": " + desc + "( "
                                        + p.strMensaje("991", "MEN", "C") + " = " + kNifEntidad + ")");
    EXPECT_EQ(p.hallazgos[0].numero, 7);
    EXPECT_EQ(p.hallazgos[0].referencia, "REF");
    p.hallazgos.clear();
    // The record "8" does not carry the monthly amounts; a blank number leaves "( )".
    EXPECT_TRUE(p.reglas.booValidarTopesImportes(mao({{"IMP_RESUMEN_01", "99999999999999999"}}), "DEC_180", "8", ""));
    EXPECT_FALSE(p.reglas.booValidarTopesImportes(mao({{"IMP_RESUMEN_TOTAL", "1000000000000000"}}), "DEC_180", "1", " "));
    ASSERT_EQ(p.hallazgos.size(), 1);
    EXPECT_TRUE(p.hallazgos[0].texto.endsWith("( )")) << p.hallazgos[0].texto.toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// --- Leased property -----------------------------------------------------------------------------

TEST(Validaciones180Arrendamiento, RulesBySituation)
{
    platform::ScopedRecordingUi ui;
    PresentacionPrueba p;
    struct Caso {
        const char* nombre;
        Valores cambios;
        QStringList esperados;
    };
    // The postal code is checked by its thousands: 1001 belongs to province 1 and passes, 60001
    // would be province 60 and gives "526". It is not matched against COD_PRO, since 1001 passes
    // with province 28. Codes of 0 are accepted, negative ones are not. In province 48 the
    // reference also has to be well formed, while in 20 a plain "X" is enough.
    const Caso casos[] = {
        {"1 correcta", {}, {}},
        {"0: solo la situacion", {{"SITUACION", lng(0)}, {"REF_CAT", ""}, {"VIA", ""}, {"TIPO_VIA", "XXXXX"},
                                  {"COD_PRO", lng(0)}, {"MUNICIPIO", ""}}, {"095"}},
        {"4 sin referencia ni direccion", {{"SITUACION", lng(4)}, {"REF_CAT", ""}, {"VIA", ""}, {"TIPO_VIA", "XXXXX"},
                                           {"COD_PRO", lng(0)}, {"MUNICIPIO", ""}, {"COD_POS", lng(-1)}}, {"516"}},
        {"3 con referencia", {{"SITUACION", lng(3)}}, {"517"}},
        {"3 sin referencia", {{"SITUACION", lng(3)}, {"REF_CAT", ""}}, {}},
        {"1 en provincia de la situacion 2", {{"COD_PRO", lng(48)}, {"COD_POS", lng(48001)}}, {"519"}},
        {"2 fuera de la lista", {{"SITUACION", lng(2)}}, {"518"}},
        {"1 provincia desconocida", {{"COD_PRO", lng(60)}}, {"523"}},
        {"1 provincia 0", {{"COD_PRO", lng(0)}}, {"095"}},
        {"2 en 48 sin referencia", {{"SITUACION", lng(2)}, {"COD_PRO", lng(48)}, {"COD_POS", lng(48001)}, {"REF_CAT", ""}},
         {"516"}},
        {"2 en 48 numero fijo valido", {{"SITUACION", lng(2)}, {"COD_PRO", lng(48)}, {"COD_POS", lng(48001)},
                                        {"REF_CAT", "U1234567E"}}, {}},
        {"2 en 48 numero fijo invalido", {{"SITUACION", lng(2)}, {"COD_PRO", lng(48)}, {"COD_POS", lng(48001)},
                                          {"REF_CAT", "U1234567A"}}, {"516"}},
        {"2 en 48 nueve caracteres con digito", {{"SITUACION", lng(2)}, {"COD_PRO", lng(48)}, {"COD_POS", lng(48001)},
                                                 {"REF_CAT", "1234567EX"}}, {"516"}},
        {"2 en 20 cualquier referencia", {{"SITUACION", lng(2)}, {"COD_PRO", lng(20)}, {"COD_POS", lng(20001)},
                                          {"REF_CAT", "X"}}, {}},
        {"tipo de via en minusculas", {{"TIPO_VIA", "calle"}}, {}},
        {"tipo de via desconocido", {{"TIPO_VIA", "XXXXX"}}, {"522"}},
        {"tipo de via en blanco", {{"TIPO_VIA", ""}}, {}},
        {"municipio y via en blanco", {{"MUNICIPIO", " "}, {"VIA", ""}}, {"095", "095"}},
        {"codigos 0", {{"COD_MUN", lng(0)}, {"COD_POS", lng(0)}}, {}},
        {"codigos negativos", {{"COD_MUN", lng(-5)}, {"COD_POS", lng(-5)}}, {"524", "525"}},
        {"codigo postal 1001", {{"COD_POS", lng(1001)}}, {}},
        {"codigo postal de provincia inexistente", {{"COD_POS", lng(60001)}}, {"526"}},
        {"situacion 7 desconocida", {{"SITUACION", lng(7)}, {"REF_CAT", ""}, {"COD_PRO", lng(0)}}, {"521", "516"}},
    };
    for (const Caso& c : casos) {
        Coleccion col = perceptor(p, c.cambios);
        EXPECT_EQ(p.reglas.booValidarDatosArrendamiento(col), c.esperados.isEmpty()) << c.nombre;
        EXPECT_EQ(p.codigos(), c.esperados) << c.nombre;
    }
    // The texts that name a field.
    Coleccion col = perceptor(p, {{"SITUACION", lng(0)}});
    p.reglas.booValidarDatosArrendamiento(col);
    ASSERT_EQ(p.hallazgos.size(), 1);
    // The situation is named with a fixed text, whereas the province below uses the description
    // from the definitions.
    EXPECT_EQ(p.hallazgos[0].texto, p.strMensaje("095", "GRV", "C") + " SITUACION INMUEBLE");
    p.hallazgos.clear();
    // A new record replaces the previous one, with the situation valid again, so that the check
    // gets as far as the province.
    col = perceptor(p, {{"COD_PRO", lng(0)}});
    p.reglas.booValidarDatosArrendamiento(col);
    ASSERT_EQ(p.hallazgos.size(), 1);
    EXPECT_EQ(p.hallazgos[0].texto,
              p.strMensaje("095", "GRV", "C") + " " + p.objetos.strDescripcion("PERCEPTOR", "COD_PRO", "C"));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// A rule never raises: without its presentation, or on a collection that
// lacks the object, it shows the failure under its task name and answers false.
TEST(Validaciones180Comunes, FailuresAreShownAndAnsweredNeverRaised)
{
    platform::ScopedRecordingUi ui;
    // Default-constructed and never connected to a presentation, so these rules have neither
    // definitions to read nor a place to write findings.
    clsValidaciones180 sinPresentacion;
    Coleccion vacia;
    Currency base;
    EXPECT_FALSE(sinPresentacion.booValidarModalidad(vacia));
    EXPECT_FALSE(sinPresentacion.booValidarImportes(vacia, base));
    EXPECT_FALSE(sinPresentacion.booValidarDatosArrendamiento(vacia));
    EXPECT_FALSE(sinPresentacion.booValidarFechaFirma(vacia, "8"));
    // Takes no collection, but "X" is a bad sign and the finding has nowhere to go, so this also
    // counts as a failure.
    EXPECT_FALSE(sinPresentacion.booValidarSignoBaseRIC("X", "", false));
    EXPECT_FALSE(ui->boxes().empty());
    EXPECT_EQ(ui->boxes()[0].title, "Validar Modalidad");

    PresentacionPrueba p;
    // Boxes from the first half are still recorded, so the second half is measured against this
    // count and not against zero.
    const size_t antes = ui->boxes().size();
    EXPECT_FALSE(p.reglas.booValidarDatosPerceptor(vacia, "2"));
    EXPECT_FALSE(p.reglas.booValidarDatosDeclarante(vacia, 0));
    EXPECT_GT(ui->boxes().size(), antes);
}
