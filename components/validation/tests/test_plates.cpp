// The vehicle plate validator.

#include "components/validation/clsValMatricula.h"

#include <gtest/gtest.h>

using namespace validation;

TEST(PlateValidator, FormatCodesAndProvinces)
{
    // A code from 1 to 4 means the text could not be split into parts. Code 0 means it could, but
    // the plate may still be refused: "SA-1234-A" has a good format and fits no known kind.
    // "XX-1234-AB" does get its kind, "11", and fails because the province is unknown. Letters
    // must be capitals, so "sa-1234-ab" stops at code 1.
    const struct { const char* plate; int error; bool fmt; bool ok; const char* code; const char* province; } cases[] = {
        {"1234BCD", 0, true, true, "2N", ""},       {"E-1234-BCD", 0, true, true, "2E", ""},
        {"R1234BCD", 0, true, true, "2R", ""},      {"C-1234-BCD", 0, true, true, "2C", ""},
        {"X1234BCD", 0, true, false, "", ""},       {"E 1234BCD", 0, true, false, "", ""},
        {"1234-BCD", 3, false, false, "", ""},      {"1234 BCD", 4, false, false, "", ""},
        {"1234BCDE", 4, false, false, "", ""},      {"1234BCD9", 3, false, false, "", ""},
        {"12345678", 3, false, false, "", ""},      {"SA-1234-AB", 0, true, true, "11", "SA"},
        {"SA1234AB", 0, true, true, "11", "SA"},    {"SA-12345-VE", 0, true, true, "14", "SA"},
        {"SA-12345-R", 0, true, true, "15", "SA"},  {"SA-12345-A", 0, true, true, "12", "SA"},
        {"SA-123456", 0, true, true, "13", "SA"},   {"M 123456", 0, true, true, "13", "M"},
        {"M 1234AB", 0, true, true, "11", "M"},     {"M-1234-AB", 0, true, false, "", ""},
        {"XX-1234-AB", 0, true, false, "11", ""},   {"SA-1234-A", 0, true, false, "", ""},
        {"SA-12345", 0, true, false, "", ""},       {"SA-1234-ABC", 0, true, false, "", ""},
        {"SA-1234-AB ", 0, true, false, "", ""},    {"-1234", 1, false, false, "", ""},
        {"SA/1234/AB", 1, false, false, "", ""},    {"SA-1234/AB", 3, false, false, "", ""},
        {"SA 1234 AB", 2, false, false, "", ""},    {"ABC1234", 2, false, false, "", ""},
        {"sa-1234-ab", 1, false, false, "", ""},    {"  -1234", 1, false, false, "", ""},
    };
    for (const auto& c : cases) {
        // A new validator for each row is needed, because kind and province can outlast the text
        // they came from.
        clsValMatricula m;
        m.strValor(c.plate);
        EXPECT_EQ(m.intError(), c.error) << c.plate;
        EXPECT_EQ(m.booFmt_Correcto(), c.fmt) << c.plate;
        // This is the check that decides. A plate can have code 0 and a right format and still be
        // refused here.
        EXPECT_EQ(m.booVal_Correcto(), c.ok) << c.plate;
        EXPECT_EQ(m.strFormato(), c.code) << c.plate;
        EXPECT_EQ(m.strProvincia(), c.province) << c.plate;
    }
}

TEST(PlateValidator, PartsAndRewrites)
{
    clsValMatricula m;
    m.strValor("1234BCD");
    // The rewrite puts in a hyphen although none was typed. The separator reads "0" in that case,
    // as in the date validator.
    EXPECT_EQ(m.strMatriculaS(), "1234-BCD");
    EXPECT_EQ(m.strMatricula(), "1234BCD");
    EXPECT_FALSE(m.booHay_Separador());
    EXPECT_EQ(m.strSeparador(), "0");

    // Both spellings have to give the same parts and the same two rewrites, with and without
    // separators.
    for (const char* plate : {"SA-1234-AB", "SA1234AB"}) {
        m.strValor(plate);
        EXPECT_EQ(m.strMatriculaS(), "SA-1234-AB") << plate;
        EXPECT_EQ(m.strMatricula(), "SA1234AB") << plate;
        EXPECT_EQ(m.intNum_Car_Prefijo(), 2);
        EXPECT_EQ(m.intNum_Digitos(), 4);
        EXPECT_EQ(m.intNum_Car_Sufijo(), 2);
    }
    m.strValor("M 1234AB");
    // The space that fills a one-letter prefix to two characters is part of the prefix, so it
    // stays in front of the hyphen.
    EXPECT_EQ(m.strMatriculaS(), "M -1234-AB");
    EXPECT_TRUE(m.booHay_Espacio_Prefijo());

    // An empty text reads nothing but keeps the last code and province.
    m.strValor("SA-1234-AB");
    m.strValor("");
    // Code 0 does not mean success for an empty text, so this flag has to be read before the code
    // and province, which still describe the earlier plate.
    EXPECT_FALSE(m.booFmt_Correcto());
    EXPECT_EQ(m.intError(), 0);
    EXPECT_EQ(m.strPrefijo(), "");
    EXPECT_EQ(m.strFormato(), "11");
    EXPECT_EQ(m.strProvincia(), "SA");
}

TEST(PlateValidator, SeparatorSetting)
{
    clsValMatricula m;
    m.strValor("SA-1234-AB");
    // Changing the list reads the held plate again. Its hyphen is not allowed now, and allowing it
    // once more makes the same plate valid without another strValor.
    m.strSeparadores_Validos("/");
    EXPECT_EQ(m.intError(), 1);
    m.strSeparadores_Validos("-");
    EXPECT_TRUE(m.booVal_Correcto());

    // Under either setting the slash is accepted as separator.
    for (const char* seps : {"/", ""}) {
        clsValMatricula n;
        n.strSeparadores_Validos(seps);
        n.strValor("SA/1234/AB");
        EXPECT_TRUE(n.booVal_Correcto()) << seps;
        EXPECT_EQ(n.strSeparador(), "/");
        // The rewrite uses the separator found in the text. The hyphen is for plates typed without
        // one.
        EXPECT_EQ(n.strMatriculaS(), "SA/1234/AB");
    }
}
