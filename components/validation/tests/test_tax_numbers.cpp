// Tax identification numbers, fixed numbers with a control letter, and the
// shared contract of the text validators.

#include "components/validation/clsValNIF.h"
#include "components/validation/clsValNumFijo.h"
#include "components/validation/clsValidacion.h"

#include <gtest/gtest.h>

using namespace validation;

// Takes clsValidacion by hand through the steps of an analysis: assign a text, mark it as
// analysed, then set format, code and value.
TEST(ValidationState, AssignmentAndGatedReadings)
{
    clsValidacion s;
    EXPECT_EQ(s.strValor(), "");
    EXPECT_FALSE(s.booFormato_Correcto());
    EXPECT_EQ(s.intError(), 0);

    s.strValor("A");
    EXPECT_TRUE(s.pendiente());
    // Marks the text as analysed, so the repeated "A" below can show that it does not become
    // pending again.
    s.booValor_Cambiado(false);
    s.booFormato_Correcto(true);
    s.intError(4);
    s.booValor_Correcto(true);
    EXPECT_EQ(s.intError(), 0);  // a correct value clears the finding
    // Set after the value flag, which would have cleared it. The repeat below now has a code to
    // keep.
    s.intError(7);

    s.strValor("A");  // same text, already analysed: nothing changes
    EXPECT_FALSE(s.pendiente());
    EXPECT_TRUE(s.booValor_Correcto());
    EXPECT_EQ(s.intError(), 7);

    s.booFormato_Correcto(false);
    EXPECT_FALSE(s.booValor_Correcto());
    s.booFormato_Correcto(true);
    EXPECT_FALSE(s.booValor_Correcto());  // clearing the format cleared the value

    s.booValor_Correcto(true);
    s.strValor("");
    EXPECT_EQ(s.strValor(), "");
    EXPECT_FALSE(s.booFormato_Correcto());
    EXPECT_FALSE(s.booValor_Correcto());
    EXPECT_FALSE(s.booProvincia_Correcto());
}

TEST(TaxNumber, PersonsAndTheirKinds)
{
    clsValNIF v;
    v.strValor("12345678Z");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPF());
    EXPECT_TRUE(v.booPFNormal());
    EXPECT_FALSE(v.booPJ());
    EXPECT_EQ(v.strLetra_Control(), "Z");
    EXPECT_EQ(v.strDigito_Control(), "");

    // The letter follows from the number modulo 23, with X, Y and Z read as 0, 1 and 2: 01234567
    // leaves 19 and gives L, 11234567 leaves 10 and gives X, 21234567 leaves 1 and gives R.
    for (const char* nie : {"X1234567L", "Y1234567X", "Z1234567R"}) {
        v.strValor(nie);
        EXPECT_TRUE(v.booVal_Correcto()) << nie;
        EXPECT_TRUE(v.booPFExtranjeroConNie()) << nie;
        EXPECT_FALSE(v.booPFNormal()) << nie;
    }
    EXPECT_TRUE(v.booPFExtranjeroConNie_Z());
    EXPECT_FALSE(v.booPFExtranjeroConNie_Y());

    // The K does not enter the calculation: 1234567 alone leaves 19, hence L again.
    v.strValor("K1234567L");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPFMenorDeEdad());

    // Nine digits: the shape of a person's number, a wrong check letter.
    v.strValor("123456789");
    EXPECT_TRUE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
}

TEST(TaxNumber, SmallNumbers)
{
    clsValNIF v;
    v.strValor("00000001R");
    EXPECT_FALSE(v.booVal_Correcto());  // the number 1 gets no letter
    v.strValor("00000000T");
    EXPECT_TRUE(v.booVal_Correcto());

    // 0, 100 and 101 leave the remainders 0, 8 and 9, so T, P and D are the right letters and only
    // the control can refuse a row. It stops 100 and lets 101 through.
    const struct { const char* nif; bool ok; } cases[] = {
        {"00000000T", false}, {"00000100P", false}, {"00000101D", true}};
    for (const auto& c : cases) {
        clsValNIF menores;
        menores.booControlNIFMenores101(true);
        menores.strValor(c.nif);
        EXPECT_EQ(menores.booVal_Correcto(), c.ok) << c.nif;
        clsValNIF revised;  // the control holds for revision 0 only
        revised.booControlNIFMenores101(true);
        revised.intAppRevision(1);
        revised.strValor(c.nif);
        EXPECT_TRUE(revised.booVal_Correcto()) << c.nif;
    }

    // This option lifts even the refusal of the number 1 seen at the top.
    v.booDesconocido(true);
    v.strValor("00000001R");
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(TaxNumber, Entities)
{
    clsValNIF v;
    // All rows share the digits 1234567. The even places add up to 2 + 4 + 6 = 12, the odd ones,
    // doubled and with their digits added, to 2 + 6 + 1 + 5 = 14. From 26 to 30 is 4, written as 4
    // or as D. Only the form can be wrong here: B wants the digit, N, P, R and W the letter.
    const struct { const char* cif; bool ok; } cases[] = {
        {"B12345674", true}, {"P1234567D", true}, {"B1234567D", false}, {"P12345674", false},
        {"N1234567D", true}, {"W1234567D", true}, {"W12345674", false}, {"R1234567D", true}};
    for (const auto& c : cases) {
        v.strValor(c.cif);
        EXPECT_EQ(v.booVal_Correcto(), c.ok) << c.cif;
        // The kind comes from the first letter and is reported for a wrong check character too.
        EXPECT_TRUE(v.booPJ()) << c.cif;
    }
    v.strValor("N1234567D");
    EXPECT_EQ(v.strDigito_Control(), "");
    EXPECT_TRUE(v.booPJEntidadNoResidente());
    v.strValor("B12345674");
    EXPECT_EQ(v.strDigito_Control(), "4");
    EXPECT_EQ(v.strLetra_Control(), "D");
    EXPECT_TRUE(v.booPJSociedadLimitada());
    EXPECT_FALSE(v.booPFNormal());
    v.strValor("Q1234567D");
    EXPECT_TRUE(v.booPJOrganismoEstatalLocal());
    v.strValor("J1234567D");
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPJEntidadRegimenAtribucionRentas());

    // The person analysis runs first and leaves its code for a wrong entity.
    v.strValor("B1234567D");
    EXPECT_TRUE(v.booFmt_Correcto());
    EXPECT_EQ(v.intError(), 4);
    // strValorCIF runs without the person analysis, so a wrong check character alone leaves the
    // code at 0.
    v.strValorCIF("B1234567E");
    EXPECT_EQ(v.intError(), 0);
}

TEST(TaxNumber, FindingCodesAndAutoFormat)
{
    // The codes as these rows show them: 1 too long, 2 too short, 3 no letter in front of an
    // entity, 4 an unknown first letter, 5 a letter among the digits. Automatic format puts the
    // zeros behind a leading letter. A wrong check letter is no finding: 01234567Z keeps code 0
    // although L would be right.
    const struct { const char* text; int kind; bool autoFormat; int error; const char* held; } cases[] = {
        {"123456789", 2, false, 3, "123456789"},
        {"A1234567", 2, false, 2, "A1234567"},
        {"A12B45678", 2, false, 5, "A12B45678"},
        {"I12345678", 0, false, 4, "I12345678"},
        {"1234567890", 0, false, 1, "1234567890"},
        {"12345", 0, true, 2, "00012345"},
        {"1234567z", 0, true, 0, "01234567Z"},
        {"x123l", 0, true, 0, "X0000123L"},
        {"A1234567", 2, true, 0, "A01234567"},
    };
    for (const auto& c : cases) {
        clsValNIF v;
        v.booAutoFormato(c.autoFormat);
        if (c.kind == 2) v.strValorCIF(c.text);
        else v.strValor(c.text);
        EXPECT_EQ(v.intError(), c.error) << c.text;
        EXPECT_EQ(v.strValor(), c.held) << c.text;
    }
    clsValNIF v;
    v.booAutoFormato(true);
    v.strValor("1234567l");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strValor(), "01234567L");
}

TEST(TaxNumber, NormalisedRepeatsAndOptionChanges)
{
    clsValNIF v;
    v.strValor("  12345678z ");
    EXPECT_EQ(v.strValor(), "12345678Z");
    EXPECT_TRUE(v.booVal_Correcto());

    v.strValor("12345678A");
    EXPECT_FALSE(v.booVal_Correcto());
    v.booDesconocido(true);  // re-analysed at once
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPF());  // what the analysis found still shows
    // Switching the option back must bring the refusal back for the same text, without a new
    // assignment.
    v.booDesconocido(false);
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_TRUE(v.booFmt_Correcto());

    // After a failed format the value flag reads false too.
    v.strValor("12345678Z");
    v.strValor("1234");
    EXPECT_FALSE(v.booVal_Correcto());
    v.strValor("");
    EXPECT_EQ(v.strValor(), "");
    EXPECT_EQ(v.intError(), 0);
    EXPECT_FALSE(v.booFmt_Correcto());
}

TEST(TaxNumber, TestPrefixOnlyInTestBuilds)
{
    clsValNIF v;
    v.intAppRevision(1);
    v.strValor("TRPG12345");
#ifdef ZKQ_TEST_TAX_NUMBERS
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPF());
    EXPECT_TRUE(v.booPJ());
    EXPECT_FALSE(v.booPFExtranjeroSinNie());
#else
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 4);
#endif
    // With only eight characters the text gives the code for too short in either build.
    v.strValor("TRPG1234");
    EXPECT_EQ(v.intError(), 2);
    // At revision 0 the prefix is refused even in a build that takes it at revision 1.
    v.intAppRevision(0);
    v.strValor("TRPG12346");
    EXPECT_FALSE(v.booVal_Correcto());
}

TEST(FixedNumber, CheckLetterAndShapes)
{
    // The letters follow another series than those of the tax numbers: zero gets C and not T, and
    // 1234567 gets E and not L, with or without the U. Nine characters fit only behind a leading
    // letter, so 12345678E is too long. A digit in the last place, as in A12345678, makes the
    // value wrong but not the format.
    const struct { const char* text; bool autoFormat; bool fmt; bool ok; int error; const char* held; } cases[] = {
        {"1234567E", false, true, true, 0, "1234567E"},
        {"U1234567E", false, true, true, 0, "U1234567E"},
        {"1234567A", false, true, false, 0, "1234567A"},
        {"0000000C", false, true, true, 0, "0000000C"},
        {"A12345678", false, true, false, 0, "A12345678"},
        {"12345678E", false, false, false, 1, "12345678E"},
        {"123456E", false, false, false, 2, "123456E"},
        {"12A4567E", false, false, false, 5, "12A4567E"},
        {"U12A4567E", false, false, false, 5, "U12A4567E"},
        {"UA234567E", false, false, false, 5, "UA234567E"},
        {"123e", true, true, false, 0, "0000123E"},
        {"123", true, false, false, 2, "0000123"},
        {"u123n", true, true, true, 0, "U0000123N"},
        {" 1234567e ", false, true, true, 0, "1234567E"},
    };
    for (const auto& c : cases) {
        clsValNumFijo v;
        v.booAutoFormato(c.autoFormat);
        v.strValor(c.text);
        EXPECT_EQ(v.booFmtCorrecto(), c.fmt) << c.text;
        EXPECT_EQ(v.booValCorrecto(), c.ok) << c.text;
        EXPECT_EQ(v.intError(), c.error) << c.text;
        EXPECT_EQ(v.strValor(), c.held) << c.text;
    }
    clsValNumFijo v;
    v.strValor("U1234567E");
    EXPECT_EQ(v.strTipo().toString(), "U");
    EXPECT_EQ(v.strLetraControl(), "E");
    // A failed format must leave the letter empty and not show the E of the number before.
    v.strValor("12345678E");
    EXPECT_EQ(v.strLetraControl(), "");
}
