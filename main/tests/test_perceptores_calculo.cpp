// Derived fields of a recipient line: rate by accrual year, withheld amount
// with its two roundings, postal code, situation and municipality code.

#include "test_perceptores_entorno.h"

#include "records/clsPerceptor.h"

using common::Currency;

namespace {

// Builds the amount from integers, with no floating point, so an expected value is exact to the
// raw unit of 1/10000. "25.92" gives 25 * 10000 + 9200 = 259200.
Currency cur(const char* texto)
{
    const QString t = QString::fromLatin1(texto);
    // The sign is taken off before splitting and put back on the raw total. In "-0.25" the whole
    // part would read as "-0", which is 0 as an integer, and the minus would be lost.
    const bool negativo = t.startsWith('-');
    const QStringList partes = t.mid(negativo ? 1 : 0).split('.');
    const qint64 enteros = partes.at(0).toLongLong();
    // Padding on the right gives the decimals their weight: "5" becomes 5000 and "05" becomes
    // 0500. Texts must carry at most four decimals.
    const qint64 decimales = partes.size() > 1 ? partes.at(1).leftJustified(4, '0').toLongLong() : 0;
    const qint64 raw = enteros * 10000 + decimales;
    return Currency::fromRaw(negativo ? -raw : raw);
}

} // namespace

TEST(RetencionPerceptor, DobleRedondeo)
{
    // The negative row mirrors the first: -0.25 at 18 is -0.045 and must end at -0.05, so a half
    // moves away from zero on both sides.
    const struct {
        const char *base, *porc, *esperado;
    } casos[] = {
        {"0.25", "18", "0.05"},        // 0.045 -> 0.05 (halves away from zero)
        {"1000", "19", "190"},
        {"0.0001", "50", "0"},         // 0.00005 -> 0.0000 at four decimals (tie to even), then 0
        {"0.0003", "50", "0"},         // 0.00015 -> 0.0002 (tie to even), then 0.00
        {"33.3333", "0.5", "0.17"},    // 16.66665 -> 16.6666 (tie to even); /100 0.166666 -> 0.1667 -> 0.17
        {"0.0125", "40", "0.01"},      // 0.5 -> 0.005 -> 0.01
        {"-0.25", "18", "-0.05"},
        {"123.45", "21", "25.92"},     // 25.9245 -> 25.92
        {"0.5", "0.9", "0"},           // 0.45 -> 0.0045 -> 0.00
    };
    for (const auto& c : casos)
        EXPECT_EQ(records::curRetencion(cur(c.base), cur(c.porc)), cur(c.esperado)) << c.base << " x " << c.porc;
}

namespace {

class CalculoPerceptor : public EntornoPerceptores {
protected:
    // Starts from the object's defaults and overwrites the four fields the calculation tests vary.
    // A preset withheld amount lets a test tell a calculated result from one left alone.
    common::ColeccionPtr linea(const char* base, const char* porc, qint32 ejercicio, const char* ret = "0")
    {
        auto r = nuevo("PERCEPTOR");
        poner(*r, "PERCEPTOR", "BASERET", QVariant::fromValue(cur(base)));
        poner(*r, "PERCEPTOR", "PORCRET", QVariant::fromValue(cur(porc)));
        poner(*r, "PERCEPTOR", "RETINGR", QVariant::fromValue(cur(ret)));
        poner(*r, "PERCEPTOR", "EJERDEV", QVariant::fromValue(ejercicio));
        return r;
    }
    Currency importe(const common::Coleccion& r, const char* prop) { return r.item(prop).value<Currency>(); }
};

} // namespace

TEST_F(CalculoPerceptor, TipoPorEjercicioDeDevengo)
{
    // Rates 0 and 5 give way to the year's own in some rows: 0 in 2010 becomes 19 and 1000 yields
    // 190; 5 in 2014 becomes 21 and yields 210. With 5 in 2012, 2015 or year 0, both the rate and
    // the typed 7 must survive, not the 50 that 5 % would give. Rate 10 stays and is applied, even
    // in 2010.
    const struct {
        const char* base;
        const char* porc;
        qint32 ejercicio;
        const char *porcFinal, *retFinal;
    } casos[] = {
        {"1000", "0", 2010, "19", "190"},   {"1000", "0", 2011, "19", "190"},  {"1000", "5", 2014, "21", "210"},
        {"1000", "5", 2013, "21", "210"},   {"1000", "5", 2008, "18", "180"},  {"1000", "5", 2007, "18", "180"},
        {"1000", "5", 2009, "18", "180"},   {"1000", "5", 2012, "5", "7"},     {"1000", "5", 2015, "5", "7"},
        {"1000", "5", 0, "5", "7"},         {"1000", "10", 2016, "10", "100"}, {"1000", "10", 2005, "10", "100"},
        {"0", "10", 2010, "10", "0"},       {"-50", "19", 2015, "19", "-9.5"}, {"0.25", "18", 2007, "18", "0.05"},
    };
    records::clsPerceptor p(ctx);
    for (const auto& c : casos) {
        // No calculated result in the table equals 7, so finding it afterwards means the amount
        // was not touched.
        auto r = linea(c.base, c.porc, c.ejercicio, "7");
        bool calcular = true;
        ASSERT_TRUE(p.booCalcular(*r, "C", calcular)) << boxes().toStdString();
        EXPECT_EQ(importe(*r, "PORCRET"), cur(c.porcFinal)) << c.base << " " << c.ejercicio;
        EXPECT_EQ(importe(*r, "RETINGR"), cur(c.retFinal)) << c.base << " " << c.ejercicio;
    }
    // Without the calculation asked, rate and amount stay as typed.
    auto r = linea("1000", "5", 2010, "7");
    bool calcular = false;
    ASSERT_TRUE(p.booCalcular(*r, "C", calcular));
    EXPECT_EQ(importe(*r, "PORCRET"), cur("5"));
    EXPECT_EQ(importe(*r, "RETINGR"), cur("7"));
}

TEST_F(CalculoPerceptor, CodigoPostalSituacionYMunicipio)
{
    records::clsPerceptor p(ctx);
    // Five zeros are emptied as a postal code but four are kept. Situations 1 and 2 get a
    // description, 0 and 9 none. The municipality is found despite case and outer spaces, giving
    // 48020; an unknown name turns "00000" into an empty code, while "12345" stays although its
    // names would lead to 48020.
    const struct {
        const char *cp, *cpFinal;
        qint32 situacion;
        bool conDescripcion;
        const char *provincia, *municipio, *codigo, *codigoFinal;
    } casos[] = {
        {"00000", "", 1, true, "zelvora ", " bilbao", "00000", "48020"},
        {"0000", "0000", 9, false, "ZELVORA", "NO EXISTE", "00000", ""},
        {"48001", "48001", 0, false, "NO EXISTE", "BILBAO", "", ""},
        {"48001", "48001", 2, true, "ZELVORA", "BILBAO", "12345", "12345"},
    };
    for (const auto& c : casos) {
        auto r = linea("0", "0", 0);
        poner(*r, "PERCEPTOR", "CP", QString::fromLatin1(c.cp));
        poner(*r, "PERCEPTOR", "SITUACION", QVariant::fromValue(c.situacion));
        poner(*r, "PERCEPTOR", "DESC_PROV_ARREN", QString::fromLatin1(c.provincia));
        poner(*r, "PERCEPTOR", "MUNICIPIO", QString::fromLatin1(c.municipio));
        poner(*r, "PERCEPTOR", "MUNICIPIO_COD", QString::fromLatin1(c.codigo));
        // These fields must be derived even when the calculation of rate and amount is not asked
        // for.
        bool calcular = false;
        ASSERT_TRUE(p.booCalcular(*r, "C", calcular)) << boxes().toStdString();
        EXPECT_EQ(texto(*r, "CP"), c.cpFinal);
        EXPECT_EQ(texto(*r, "SITUACION_DES").isEmpty(), !c.conDescripcion) << c.situacion;
        EXPECT_EQ(texto(*r, "MUNICIPIO_COD"), c.codigoFinal) << c.provincia << "/" << c.municipio;
    }
}
