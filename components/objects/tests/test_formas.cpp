// Screen and file forms of every data type, and the print and file value
// collections keyed by counter.

#include "DefinicionesPrueba.h"

#include "common/RunTimeError.h"
#include "platform/Regional.h"

using namespace prueba;
using objects::clsgestorObjetos;

namespace {

// One property definition, a value for it and the texts expected back: pantalla and pantallaE from
// booObtenerMAC_IMP, fichero from booObtenerMAC_FIC. The position in the table gives the property
// its name and counters, so a new row needs no number of its own.
struct Forma {
    const char* tipoDato;
    const char* tipo;
    // Text, as the column stores it. The IMPORTE rows leave it empty and still get two places; the
    // REAL and PORCENTAJE rows set it.
    const char* decimales;
    // The CODIGO rows use it as a zero-padded width on screen: 7 with "3" gives "007" and -7 gives
    // "-007", while the file text stays unpadded. Text that is no number, like "AB", is not
    // padded.
    const char* num;
    QVariant valor;
    const char* pantalla;    // language "C"; nullptr: depends on the regional settings
    const char* pantallaE;   // language "E"; nullptr: same as "C"
    const char* fichero;
};

const Forma kFormas[] = {
    {"IMPORTE", "CUR", "", "0", cur("0"), "", nullptr, "0"},
    {"IMPORTE", "CUR", "", "0", cur("0.001"), "0,00", nullptr, "0.00"},
    {"IMPORTE", "CUR", "", "0", cur("1234.567"), "1.234,57", nullptr, "1234.57"},
    {"IMPORTE", "CUR", "", "0", cur("-0.005"), "-0,01", nullptr, "-0.01"},
    {"IMPORTE", "CUR", "", "0", cur("-1234.5"), "-1.234,50", nullptr, "-1234.50"},
    {"IMPORTE", "LNG", "", "0", qint32(1234567), "1.234.567,00", nullptr, "1234567.00"},
    {"ENTERO_EDIT", "CUR", "", "0", cur("1234567"), "1.234.567", nullptr, "1234567"},
    {"ENTERO_EDIT", "CUR", "", "0", cur("0"), "", nullptr, "0"},
    {"ENTERO_EDIT", "CUR", "", "0", cur("-2.5"), "-3", nullptr, "-3"},
    {"PORCENTAJE", "CUR", "2", "0", cur("12.5"), "12,50", nullptr, "12.50"},
    {"PORCENTAJE", "CUR", "0", "0", cur("0"), "", nullptr, "0"},
    {"REAL", "CUR", "2", "0", cur("1234.5"), "1234,50", nullptr, "1234.50"},
    {"REAL", "CUR", "3", "0", cur("-0.0005"), "-0,001", nullptr, "-0.001"},
    // Six decimals keep the value's own text, with "." as decimal point.
    {"REAL", "CUR", "6", "0", cur("0.1234"), "0,1234", nullptr, "0.1234"},
    {"REAL", "CUR", "6", "0", cur("12"), "12,0000", nullptr, "12"},
    {"REAL", "STR", "6", "0", QString("0,123456"), nullptr, nullptr, "0.123456"},
    {"REAL", "STR", "6", "0", QString("0.123456"), nullptr, nullptr, "0.123456"},
    {"FECHA", "STR", "", "0", QString("25122015"), "25-12-2015", "2015-12-25", "20151225"},
    {"FECHA", "STR", "", "0", QString("25-12-2015"), "25-12-2015", "2015-12-25", "20151225"},
    {"FECHA", "STR", "", "0", QString(" 1/2/15 "), "01-02-2015", "2015-02-01", "20150201"},
    {"FECHA", "STR", "", "0", QString(""), "", "", ""},
    {"FECHA", "STR", "", "0", QString("31-02-2015"), "", "", ""},
    {"FECHA", "STR", "", "0", QString("sin fecha"), "", "", ""},
    {"TEXTO", "STR", "", "0", QString("  Kale Nagusia 1 "), "Kale Nagusia 1", nullptr, "Kale Nagusia 1"},
    {"EPIGRAFE", "STR", "", "0", QString(" 861 "), "861", nullptr, "861"},
    {"MARCA", "STR", "", "0", QString("X"), "X", nullptr, "X"},
    {"TEXTO", "LNG", "", "0", qint32(-15), "-15", nullptr, "-15"},
    {"LOGICO", "BOO", "", "0", true, "X", nullptr, "X"},
    {"LOGICO", "BOO", "", "0", false, "", nullptr, ""},
    {"CODIGO", "LNG", "", "3", qint32(7), "007", nullptr, "7"},
    {"CODIGO", "LNG", "", "0", qint32(7), "7", nullptr, "7"},
    {"CODIGO", "LNG", "", "2", qint32(0), "00", nullptr, "0"},
    {"CODIGO", "LNG", "", "3", qint32(-7), "-007", nullptr, "-7"},
    {"CODIGO", "STR", "", "4", QString(" 48 "), "0048", nullptr, "48"},
    {"CODIGO", "STR", "", "3", QString(" AB "), "AB", nullptr, "AB"},
    {"CODIGO", "STR", "", "3", QString(""), "", nullptr, "0"},
    {"ENTERO", "LNG", "", "0", qint32(0), "", nullptr, "0"},
    {"ENTERO", "LNG", "", "0", qint32(42), "42", nullptr, "42"},
    {"ENTERO", "STR", "", "0", QString(" "), "", nullptr, "0"},
    {" importe ", "CUR", "", "0", cur("1"), "1,00", nullptr, "1.00"},
};

// Runs under "," and "." as the regional decimal separator: the forms of
// the object manager must not change with it.
class Formas : public ::testing::TestWithParam<const char*> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam can be used in a member
    // initialiser. The separator is thus in place before the test body makes its table.
    platform::ScopedDecimalSeparator regional{QString::fromLatin1(GetParam())};
    platform::ScopedRecordingUi ui;
};

INSTANTIATE_TEST_SUITE_P(AmbosSeparadores, Formas, ::testing::Values(",", "."));

} // namespace

// Puts every row of kFormas into one object F as P1, P2 and so on, fills a single record with the
// values and formats it three times: screen in the default language, screen in "E", and file.
// Counters must differ from row to row, since two equal ones would collide on the same key.
TEST_P(Formas, EveryDataTypeOnScreenAndInFiles)
{
    Definiciones d;
    const int n = int(std::size(kFormas));
    for (int i = 0; i < n; ++i) {
        const Forma& f = kFormas[i];
        d.fila("F", QString::number(i + 1), "P" + QString::number(i + 1),
               {{"TIPO", f.tipo},
                {"TIPO_DATO", f.tipoDato},
                {"DECIMALES", f.decimales},
                {"NUM", f.num},
                {"CONTADOR", QString::number(i + 1)},
                {"CONTADOR_ALTERNATIVO", QString::number(100 + i)}});
    }
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    common::Coleccion r;
    ASSERT_TRUE(g.booCrearObjeto("F", r));
    for (int i = 0; i < n; ++i) g.AsignarValor("F", "P" + QString::number(i + 1), kFormas[i].valor, r);
    // Nothing may have been shown up to here, so a box found at the end of the test comes from
    // building the forms and not from loading or assigning.
    ASSERT_TRUE(ui->boxes().isEmpty());

    common::Coleccion imp, impE, fic;
    EXPECT_TRUE(g.booObtenerMAC_IMP(r, "F", imp));
    EXPECT_TRUE(g.booObtenerMAC_IMP(r, "F", impE, false, "E"));
    EXPECT_TRUE(g.booObtenerMAC_FIC(r, "F", fic));
    // The loop below looks up a key for each row, so a short collection has to stop the test here.
    // The keys come from CONTADOR, K_1 to K_n; the alternative counters from 100 up are not asked
    // for.
    ASSERT_EQ(imp.count(), n);
    ASSERT_EQ(fic.count(), n);
    for (int i = 0; i < n; ++i) {
        const Forma& f = kFormas[i];
        const QString clave = "K_" + QString::number(i + 1);
        const std::string caso = std::string(f.tipoDato) + " " + f.valor.toString().toStdString();
        // The REAL rows held as STR have no fixed screen text because it follows the regional
        // separator. Their file text is still checked, and has a point under both settings.
        if (f.pantalla) {
            EXPECT_EQ(imp[clave].toString(), f.pantalla) << caso;
            EXPECT_EQ(impE[clave].toString(), f.pantallaE ? f.pantallaE : f.pantalla) << caso;
        }
        EXPECT_EQ(fic[clave].toString(), f.fichero) << caso;
        EXPECT_FALSE(fic[clave].toString().contains(',')) << caso;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// The language is compared as it comes: "e" and " E" fall back to the day-first date. This differs
// from strDescripcion, which accepts both as "E", so the two must not share one normalising step.
TEST_P(Formas, OnlyExactlyEWritesDatesYearFirst)
{
    Definiciones d;
    d.fila("F", "1", "FECHA", {{"TIPO_DATO", "FECHA"}, {"CONTADOR", "1"}});
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    common::Coleccion r;
    g.booCrearObjeto("F", r);
    g.AsignarValor("F", "FECHA", QString("25122015"), r);
    for (const char* idioma : {"e", " E", "C", ""}) {
        // A new collection for each language. With K_1 already present the next call would be
        // refused as a duplicate and the old text would be compared again.
        common::Coleccion imp;
        g.booObtenerMAC_IMP(r, "F", imp, false, idioma);
        EXPECT_EQ(imp["K_1"].toString(), "25-12-2015") << idioma;
    }
}

// Keys are "K_" plus the counter, and a counter of 0 leaves the property out of that set: SIN has
// no normal key and SOLO_NORMAL no alternative one.
TEST(ColeccionesMAC, CountersAlternativeCountersAndCollisions)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("DECLARANTE", "1", "NIF", {{"CONTADOR", "14"}, {"CONTADOR_ALTERNATIVO", "40"}});
    d.fila("DECLARANTE", "2", "SIN", {{"CONTADOR", "0"}, {"CONTADOR_ALTERNATIVO", "41"}});
    d.fila("DECLARANTE", "3", "SOLO_NORMAL", {{"CONTADOR", "15"}, {"CONTADOR_ALTERNATIVO", "0"}});
    d.fila("OTROS", "1", "ANYO", {{"CONTADOR", "20"}});
    // The same counter as NIF, but in another object. The load accepts it; the clash appears once
    // both objects are written to one collection.
    d.fila("OTROS", "2", "CHOCA", {{"CONTADOR", "14"}});
    d.fila("OTROS", "3", "SIGUE", {{"CONTADOR", "21"}});
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    common::Coleccion dec, otros;
    g.booCrearObjeto("DECLARANTE", dec);
    g.booCrearObjeto("OTROS", otros);
    g.AsignarValor("DECLARANTE", "NIF", QString("A1"), dec);
    g.AsignarValor("DECLARANTE", "SOLO_NORMAL", QString("N"), dec);
    g.AsignarValor("OTROS", "CHOCA", QString("B2"), otros);
    g.AsignarValor("OTROS", "SIGUE", QString("C3"), otros);

    common::Coleccion fic;
    fic.add(QString("previo"), "K_1");  // the collection is not emptied
    EXPECT_TRUE(g.booObtenerMAC_FIC(dec, "DECLARANTE", fic));
    // CHOCA asks for K_14, which NIF already holds, so the call returns false and shows one box.
    // It does not stop there: SIGUE, which comes later, is still added, and "A1" keeps its place.
    EXPECT_FALSE(g.booObtenerMAC_FIC(otros, "OTROS", fic));
    QStringList claves;
    for (int i = 1; i <= fic.count(); ++i) claves << fic.keyAt(i) + "=" + fic[i].toString();
    // K_20 is empty because ANYO was never assigned and carries the default that booCrearObjeto
    // gave it.
    EXPECT_EQ(claves, QStringList({"K_1=previo", "K_14=A1", "K_15=N", "K_20=", "K_21=C3"}));
    EXPECT_EQ(cajas(*ui),
              QStringList({caja("Obtener MAC FIC", common::runTimeErrorText(common::rterr::DuplicateKey))}));

    // The alternative counters decide alone; both sets can share one
    // collection, so a value stands under two keys.
    ui->clear();
    common::Coleccion imp;
    EXPECT_TRUE(g.booObtenerMAC_IMP(dec, "DECLARANTE", imp, true, "C"));
    EXPECT_TRUE(g.booObtenerMAC_IMP(dec, "DECLARANTE", imp));
    claves.clear();
    for (int i = 1; i <= imp.count(); ++i) claves << imp.keyAt(i) + "=" + imp[i].toString();
    EXPECT_EQ(claves, QStringList({"K_40=A1", "K_41=", "K_14=A1", "K_15=N"}));
    // Both K_14 and K_15 are taken by the previous call, so each refused property shows its own
    // box.
    EXPECT_FALSE(g.booObtenerMAC_IMP(dec, "DECLARANTE", imp));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Obtener MAC", common::runTimeErrorText(common::rterr::DuplicateKey)),
                                       caja("Obtener MAC", common::runTimeErrorText(common::rterr::DuplicateKey))}));
}

// Covers a value missing from the record, an unknown data type and a text that is no amount. These
// show boxes yet leave the result true, whereas a repeated key or an unknown object makes it
// false.
TEST(ColeccionesMAC, Failures)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("O", "1", "FALTA", {{"CONTADOR", "1"}, {"TIPO_DATO", "IMPORTE"}, {"TIPO", "CUR"}});
    d.fila("O", "2", "RARO", {{"CONTADOR", "2"}, {"TIPO_DATO", "MONEDA"}});
    d.fila("O", "3", "MAL", {{"CONTADOR", "3"}, {"TIPO_DATO", "IMPORTE"}});
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    // Filled by hand: booCrearObjeto would have given FALTA a default and nothing would be
    // missing.
    common::Coleccion r;
    r.add(QString("x"), "RARO");
    r.add(QString("no es importe"), "MAL");
    const QString noEsta = common::runTimeErrorText(common::rterr::InvalidArgument);
    const QString noCoincide = common::runTimeErrorText(common::rterr::TypeMismatch);
    const QString desconocido = "La propiedad 'RARO' del objeto 'O' tiene un tipo desconocido 'MONEDA'";

    common::Coleccion imp, fic;
    EXPECT_TRUE(g.booObtenerMAC_IMP(r, "O", imp));
    EXPECT_TRUE(g.booObtenerMAC_FIC(r, "O", fic));
    // Boxes follow ORDEN within each call, first the three of the print values and then the same
    // three under the file title.
    EXPECT_EQ(cajas(*ui), QStringList({caja("Valor PAN", noEsta), caja("Valor PAN", desconocido),
                                       caja("Valor PAN", noCoincide), caja("Valor FIC", noEsta),
                                       caja("Valor FIC", desconocido), caja("Valor FIC", noCoincide)}));
    // Still added: empty texts, and "0" for a failed file amount.
    EXPECT_EQ(imp["K_1"].toString(), "");
    EXPECT_EQ(imp["K_2"].toString(), "");
    EXPECT_EQ(imp["K_3"].toString(), "");
    // A missing amount gives empty text; only one that is present but unreadable, as in K_3,
    // becomes "0".
    EXPECT_EQ(fic["K_1"].toString(), "");
    EXPECT_EQ(fic["K_2"].toString(), "");
    EXPECT_EQ(fic["K_3"].toString(), "0");

    ui->clear();
    EXPECT_FALSE(g.booObtenerMAC_IMP(r, "NO", imp));
    EXPECT_FALSE(g.booObtenerMAC_FIC(r, "NO", fic));
    EXPECT_EQ(cajas(*ui), QStringList({caja("Obtener MAC_IMP", noEsta), caja("Obtener MAC_FIC", noEsta)}));
    // The three items are those of the earlier call. An unknown object leaves the caller's
    // collection as it was.
    EXPECT_EQ(imp.count(), 3);
}

// A name stored with blanks, or a counter that is no number, shows the same
// boxes in the file values as in the print values, and adds nothing.
TEST(ColeccionesMAC, NameWithBlanksAndUnreadableCounter)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    d.fila("O", "1", "BIEN", {{"CONTADOR", "1"}});
    d.fila("O", "2", " Blanco ", {{"CONTADOR", "2"}});
    d.fila("O", "3", "LETRAS", {{"CONTADOR", "abc"}});
    clsgestorObjetos g;
    ASSERT_TRUE(d.cargar(g));
    common::Coleccion r;
    g.booCrearObjeto("O", r);
    g.AsignarValor("O", "BIEN", QString("v"), r);
    common::Coleccion imp, fic;
    g.booObtenerMAC_IMP(r, "O", imp);
    // The boxes of the print call become the expected ones for the file call, so the two are held
    // equal without fixing their titles here.
    const QStringList cajasImp = cajas(*ui);
    ui->clear();
    g.booObtenerMAC_FIC(r, "O", fic);
    EXPECT_EQ(cajas(*ui), cajasImp);
    EXPECT_EQ(cajasImp.size(), 2);
    // Only BIEN gets in. The other two add no item at all, unlike a failed value, which leaves an
    // empty text under its key.
    EXPECT_EQ(fic.count(), 1);
    EXPECT_EQ(fic["K_1"].toString(), "v");
}
