// The date validator: parts, separators, century rule, checks and layouts.

#include "components/validation/clsValFecha.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

using namespace validation;

namespace {

// Noon in the middle of June is far from either end of the year, so no time zone shift can move
// the clock into another year.
QDateTime enAno(int ano)
{
    return QDateTime(QDate(ano, 6, 15), QTime(12, 0));
}

} // namespace

TEST(DateValidator, ReadsPartsAndLayouts)
{
    // Two-digit years are completed from the clock, so it is fixed before any text is read. With
    // 2016, the "15" further down becomes 2015.
    platform::ScopedClock clock(enAno(2016));
    clsValFecha f;
    f.strValor("31/12/2015");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.intAno_con_siglo(), 2015);
    EXPECT_EQ(f.strFecha_aaaammdd(), "20151231");
    EXPECT_TRUE(f.booHay_Separador());
    EXPECT_EQ(f.strSeparador(), "/");
    EXPECT_EQ(f.strFechaS_aaaammdd("-"), "2015-12-31");
    // A blank separator falls back to the one found in the text, here "/". The next call shows
    // that a longer argument counts by its first character.
    EXPECT_EQ(f.strFechaS_aaaammdd(" "), "2015/12/31");
    EXPECT_EQ(f.strFechaS_aaaammdd("ab"), "2015a12a31");
    EXPECT_EQ(f.strFecha(), "31122015");

    f.strValor("1-2-15");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.strDia_dd(), "01");
    EXPECT_EQ(f.strMes_mm(), "02");
    EXPECT_EQ(f.strAno_con_Siglo(), "2015");
    // This counts the digits as typed, so it stays 2 although the year has been completed to 2015
    // and day and month are padded to two digits.
    EXPECT_EQ(f.intNum_Digitos_Ano(), 2);
    EXPECT_EQ(f.strFechaS_ddmmaa(), "01-02-15");
    EXPECT_EQ(f.strFecha_aammdd().toString(), "150201");
    EXPECT_EQ(f.strFechaS(), "01-02-2015");

    f.strValor("31122015");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_FALSE(f.booHay_Separador());
    // Without a separator in the text this returns "0", not an empty text. The layouts with
    // separators then write "/" unless they are given another.
    EXPECT_EQ(f.strSeparador(), "0");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(), "31/12/2015");
    EXPECT_EQ(f.strFechaS_ddmmaaaa("."), "31.12.2015");

    // Results describe the text as read even when the checks fail.
    f.strValor("32/01/2015");
    // The format and value checks are separate. 32 is readable as a day, so the format is right,
    // and only the value check fails.
    EXPECT_TRUE(f.booFmt_Correcto());
    EXPECT_FALSE(f.booVal_Correcto());
    EXPECT_EQ(f.intDia(), 32);
    EXPECT_EQ(f.strFecha_ddmmaaaa(), "32012015");

    f.strValor("31/12-2015");
    // Mixed separators break the format itself. No parts are kept: the day is 0, the joined text
    // is empty, and the year-first short form is an invalid QVariant.
    EXPECT_FALSE(f.strFecha_aammdd().isValid());
    EXPECT_EQ(f.strFecha(), "");
    EXPECT_EQ(f.intDia(), 0);
}

TEST(DateValidator, FindingCodes)
{
    platform::ScopedClock clock(enAno(2016));
    // Codes 1 to 4 mean the text could not be read, and the year is then 0. Codes from 10 up mean
    // it was read but failed a check, and the year is kept. Years of one to three digits are
    // completed, so "201" gives 2201 and "999" gives 1999, while "0015" stays 15 and is too low.
    // For February 2016, day 31 gives 14 and day 30 gives 15. Day 29 gives 16 in 2015 and in 1900,
    // but passes in 2000.
    const struct { const char* text; int error; int year; } cases[] = {
        {"311215", 0, 2015}, {"3112201", 0, 2201}, {"1/1/5", 0, 2005}, {"1/1/015", 0, 2015},
        {"1/1/999", 0, 1999}, {"1/1/0015", 13, 15}, {"29/02/2016", 0, 2016}, {"29/02/2000", 0, 2000},
        {"29/02/2015", 16, 2015}, {"29/02/1900", 16, 1900}, {"30/02/2016", 15, 2016},
        {"31/02/2016", 14, 2016}, {"31/04/2015", 14, 2015}, {"30/04/2015", 0, 2015},
        {"00/01/2015", 10, 2015}, {"15/00/2015", 11, 2015}, {"15/13/2015", 11, 2015},
        {"01/01/1499", 13, 1499}, {"01/01/2501", 12, 2501}, {"31.12.2015", 0, 2015},
        {"31 12 2015", 1, 0}, {"31/12-2015", 2, 0}, {"3112/2015", 2, 0}, {"31/122015", 0, 2015},
        {"/12/2015", 1, 0}, {"31//2015", 2, 0}, {"31/12/2015 ", 3, 0}, {"31/12/20151", 4, 0},
        {" 31/12/2015", 1, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        clsValFecha f;
        f.strValor(c.text);
        EXPECT_EQ(f.intError(), c.error) << c.text;
        // An empty text also has code 0 without being valid, so the first character is tested too.
        // It is the terminating zero when the text is empty.
        EXPECT_EQ(f.booVal_Correcto(), c.error == 0 && *c.text) << c.text;
        // Code 0 needs a text that is not empty. Any other code counts as a right format from 10
        // up, where the text was read and a check refused it.
        EXPECT_EQ(f.booFmt_Correcto(), c.error == 0 ? *c.text != 0 : c.error >= 10) << c.text;
        EXPECT_EQ(f.intAno_con_siglo(), c.year) << c.text;
    }
}

TEST(DateValidator, YearFirstAndOtherOrders)
{
    platform::ScopedClock clock(enAno(2016));
    clsValFecha f;
    f.Formato(tipffaaaammdd);
    // In this order a leading or doubled separator is accepted, and the year must have four
    // digits: "15/12/31" fails with code 1.
    for (const char* ok : {"20151231", "2015/12/31", "2015-12-31", "/2015/12/31", "2015//12/31"}) {
        f.strValor(ok);
        EXPECT_TRUE(f.booVal_Correcto()) << ok;
        // strFecha follows the order in force, so it gives year, month and day here, whereas the
        // day-first tests above get "31122015".
        EXPECT_EQ(f.strFecha(), "20151231") << ok;
    }
    for (const char* bad : {"151231", "15/12/31"}) {
        f.strValor(bad);
        EXPECT_EQ(f.intError(), 1) << bad;
    }
    f.Formato(tipFormatoFecha(2));
    f.strValor("31/12/2015");
    EXPECT_FALSE(f.booFmt_Correcto());
    // With this order the text is not accepted, yet no code is set. A code of 0 alone therefore
    // doesn't mean a good date.
    EXPECT_EQ(f.intError(), 0);
}

TEST(DateValidator, SeparatorsSetting)
{
    clsValFecha f;
    f.strSeparadores_Validos("");
    f.strValor("31x12x2015");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.strSeparador(), "x");

    clsValFecha g;
    g.strValor("31-12-2015");
    g.strSeparadores_Validos("/");  // the held date is analysed again
    // The hyphen is no longer in the list, so the held text now fails, although strValor was not
    // called again.
    EXPECT_EQ(g.intError(), 1);
}

// The two-digit year depends on the clock, and the submission road's
// validator turns to the past one year sooner.
TEST(DateValidator, TwoDigitYearPivot)
{
    // With the clock in 2016 the library reads 17 as 2017 and 18 as 1918, while the submission
    // validator already reads 17 as 1917. With the clock in 1999 the turn comes after 21 and after
    // 20, not close to 99.
    const struct { int clockYear; const char* text; int library; int submission; } cases[] = {
        {2016, "1/1/16", 2016, 2016}, {2016, "1/1/17", 2017, 1917}, {2016, "1/1/18", 1918, 1918},
        {1999, "1/1/20", 2020, 2020}, {1999, "1/1/21", 2021, 1921}, {1999, "1/1/22", 1922, 1922},
        {2030, "1/1/31", 2031, 1931}, {2030, "1/1/30", 2030, 2030},
    };
    for (const auto& c : cases) {
        platform::ScopedClock clock(enAno(c.clockYear));
        clsValFecha library;
        // The pivot is chosen at construction, and the default constructor gives the library's
        // rule.
        clsValFecha submission(tipPivoteAno::AnoActual);
        library.strValor(c.text);
        submission.strValor(c.text);
        EXPECT_EQ(library.intAno_con_siglo(), c.library) << c.clockYear << " " << c.text;
        EXPECT_EQ(submission.intAno_con_siglo(), c.submission) << c.clockYear << " " << c.text;
    }
}

TEST(DateValidator, YearBoundsRevalidate)
{
    clsValFecha f;
    f.strValor("01/01/2016");
    ASSERT_TRUE(f.booVal_Correcto());
    // Changing a bound checks the held date again. 2016 is now above 2015, so the date that had
    // just passed gets code 12.
    f.intAno_Mayor_Valido(2015);
    EXPECT_FALSE(f.booVal_Correcto());
    EXPECT_EQ(f.intError(), 12);
    // Neither 2501 nor 1499 is accepted as an upper bound, and both are dropped without an error,
    // so 2015 stays in force.
    f.intAno_Mayor_Valido(2501);
    f.intAno_Mayor_Valido(1499);
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2015);
    f.intAno_Menor_Valido(2015);  // not below the upper bound: ignored
    EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
    // Raising the bound clears the earlier finding. It also has to come before the lower bound of
    // 2017, which would be ignored while the upper one was still 2015.
    f.intAno_Mayor_Valido(2500);
    EXPECT_TRUE(f.booVal_Correcto());
    // A range wholly above the current one takes its upper bound first.
    f.intAno_Menor_Valido(2017);
    // 2016 is now below the lower bound of 2017, which gives code 13 where the upper bound gave
    // 12.
    EXPECT_EQ(f.intError(), 13);
}
