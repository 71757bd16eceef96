/*
 * Fixes the conversions of FCC between the forms a value takes: on screen (PAN), in memory (MEM),
 * in the database (BAS) and in files (FIC). The FccRegional tests run once per regional decimal
 * separator and must give the same results both times. Most bad input yields an empty text, zero
 * or false, while overflows and types that cannot be handled also show a box, which the fixture
 * records. The first tests cover the pieces, such as splitting, rounding and forming an amount;
 * the dispatchers that choose a conversion by type come last.
 */
#include "common/FCC.h"

#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using common::Currency;

namespace {

// Lets the tables hold plain numbers. Currency counts ten-thousandths, so two amounts compare
// exactly once built.
Currency C(double value)
{
    return Currency::fromDouble(value);
}

const char* const kSeparators[] = {",", "."};

// Amount conversions must not depend on the regional decimal separator.
class FccRegional : public ::testing::TestWithParam<const char*> {
protected:
    // Built anew for each test and undone with the fixture, so a separator never carries over to
    // the next test.
    platform::ScopedDecimalSeparator regional{QString::fromLatin1(GetParam())};
    platform::ScopedRecordingUi ui;
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, FccRegional, ::testing::ValuesIn(kSeparators));

void expectBox(const platform::MessageBoxCall& box, const QString& title, const QString& text)
{
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

// Shared by the checks of conversions whose number or count of decimals does not fit.
const QString kOverflow = common::runTimeErrorText(common::rterr::Overflow);

} // namespace

TEST_P(FccRegional, SeparatorsOfTheScreenFormAreFixed)
{
    // The regional setting is "." in one of the two runs, and the answer still has to be a comma.
    EXPECT_EQ(FCC::strSeparadorDecimal(), ",");
    EXPECT_EQ(FCC::strSeparadorMiles(), ".");
}

TEST_P(FccRegional, SepararNumeroEnPartes)
{
    struct Case {
        const char* number;
        int maxDecimals;
        const char *sign, *integer, *decimal;
    };
    // Characters other than digits are dropped from each part, and an empty part becomes "0".
    // Decimals are cut, not rounded: "12,34567" with 4 gives "3456", while 0 means no limit. A
    // second comma is skipped, so "1,2,3" has the decimals "23". Only a leading minus counts as
    // sign, so "7-" is positive.
    const Case cases[] = {
        {"  -12a3,4x5 ", 0, "-", "123", "45"},
        {"", 4, "", "0", "0"},
        {",5", 4, "", "0", "5"},
        {"12,34567", 4, "", "12", "3456"},
        {"12,34567", 0, "", "12", "34567"},
        {"+7", 4, "", "7", "0"},
        {"7-", 4, "", "7", "0"},
        {"1,2,3", 4, "", "1", "23"},
        {"1.234,5", 4, "", "1234", "5"},
    };
    for (const Case& c : cases) {
        // The "x" would remain visible if the call left one of the three outputs alone.
        QString sign = "x", integer = "x", decimal = "x";
        FCC::SepararNumeroEnPartes(c.number, ",", sign, integer, decimal, int16_t(c.maxDecimals));
        EXPECT_EQ(sign, c.sign) << c.number;
        EXPECT_EQ(integer, c.integer) << c.number;
        EXPECT_EQ(decimal, c.decimal) << c.number;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_P(FccRegional, CurRedondearHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // 2.5 and 6.5 tell this rounding from one to the even neighbour, which would give 2 and 6.
    // More than four decimals leave the amount as it is, and a negative count works like 0.
    const Case cases[] = {
        {2.345, 2, 2.35}, {-2.345, 2, -2.35}, {2.3449, 2, 2.34}, {-0.5, 0, -1},  {5.5, 0, 6},
        {6.5, 0, 7},      {2.5, 0, 3},        {1.2345, 7, 1.2345}, {1.5, -1, 2}, {0, 2, 0},
        {0.0005, 3, 0.001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::curRedondear(C(c.value), int16_t(c.decimals)), C(c.expected)) << c.value << " " << c.decimals;
}

TEST_P(FccRegional, StrPonerSeparadoresMiles)
{
    // The minus sign moves behind the number, a plus is dropped, and a sign without digits gives
    // an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1.234.567"}, {"-1234567", "1.234.567-"}, {"+1234", "1.234"}, {"123", "123"},
        {"-", ""},                {" 1234 ", "1.234"},        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FCC::strPonerSeparadoresMiles(in), out) << in;
}

TEST_P(FccRegional, StrConvCurMEM_PAN)
{
    struct Case {
        Currency value;
        bool thousands;
        int decimals;
        bool zero;
        const char* expected;
    };
    // Only an exact zero is left blank: -0.004 is not zero, so it shows as "0,00" after rounding,
    // without a sign. Decimals are held between 0 and 4, and trailing zeros are kept up to the
    // count asked for. The sign stays in front here, unlike in strPonerSeparadoresMiles. The
    // largest amount has 19 digits, more than a double could carry, so the last row also shows
    // that none is used on the way.
    const Case cases[] = {
        {C(0), false, 2, false, ""},
        {C(0), false, 2, true, "0,00"},
        {C(-0.004), false, 2, false, "0,00"},
        {C(1234567.891), true, 2, false, "1.234.567,89"},
        {C(1234567.891), false, 2, false, "1234567,89"},
        {C(12.3456), false, 7, false, "12,3456"},
        {C(12.3456), false, -1, false, "12"},
        {C(-3), false, 0, false, "-3"},
        {C(-1234567.5), true, 1, false, "-1.234.567,5"},
        {C(0.5), false, 0, false, "1"},
        {Currency::max(), true, 4, false, "922.337.203.685.477,5807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::strConvCurMEM_PAN(c.value, c.thousands, int16_t(c.decimals), c.zero), c.expected)
            << c.value.raw();
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_P(FccRegional, AmountToDatabaseAndFileText)
{
    struct Case {
        Currency value;
        int decimals;
        const char* expected;
    };
    // Both targets take a point for the decimals and no thousands separator. Zero becomes an empty
    // text, and 9 decimals are reduced to the four that an amount has.
    const Case cases[] = {
        {C(1234.5), 2, "1234.50"}, {C(-3), 0, "-3"}, {C(0), 2, ""}, {C(-1234567.891), 2, "-1234567.89"},
        {Currency::fromRaw(1), 4, "0.0001"}, {C(7), 9, "7.0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FCC::strConvCurMEM_BAS(c.value, c.decimals), c.expected) << c.value.raw();
        EXPECT_EQ(FCC::strConvCurMEM_FIC(c.value, c.decimals), c.expected) << c.value.raw();
    }
    // A count of decimals beyond 16 bits is an overflow under each title.
    EXPECT_EQ(FCC::strConvCurMEM_BAS(C(1), 40000), "");
    // 40000 does not fit in 16 bits. The amount itself is harmless, so the box can only come from
    // the count.
    EXPECT_EQ(FCC::strConvCurMEM_FIC(C(1), 40000), "");
    ASSERT_EQ(ui->boxes().size(), 2);
    expectBox(ui->boxes()[0], "MEM->BAS (currency)", kOverflow);
    expectBox(ui->boxes()[1], "MEM->FIC (currency)", kOverflow);
}

TEST_P(FccRegional, ScreenDatabaseAndFileTextToAmount)
{
    struct Case {
        const char* text;
        int decimals;
        double pan, bas, fic;
    };
    // The same text can mean three amounts. "1.234.56" is 123456 on screen, where points are
    // thousands marks, 1234.56 from the database and 1.23 from a file, where the first point
    // starts the decimals. Rounding to the count asked for comes after a cut at four decimals, so
    // "0,12345" with 9 gives 0.1234 and not 0.1235.
    const Case cases[] = {
        {"1.234,567", 2, 1234.57, 1.23, 1.23},
        {"12.50", 2, 1250, 12.5, 12.5},
        {"1234.56", 2, 123456, 1234.56, 1234.56},
        {"1.234.56", 2, 123456, 1234.56, 1.23},
        {"-", 2, 0, 0, 0},
        {"+7", 2, 7, 7, 7},
        {"7-", 2, 7, 7, 7},
        {"1,2,3", 2, 1.23, 1.23, 1.23},
        {"", 2, 0, 0, 0},
        {"   ", 2, 0, 0, 0},
        {"-2,345", 2, -2.35, -2.35, -2.35},
        {"0,12345", 9, 0.1234, 0.1234, 0.1234},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FCC::curConvPAN_MEM(c.text, c.decimals), C(c.pan)) << c.text;
        EXPECT_EQ(FCC::curConvBAS_MEM(c.text, c.decimals), C(c.bas)) << c.text;
        EXPECT_EQ(FCC::curConvFIC_MEM(c.text, c.decimals), C(c.fic)) << c.text;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_P(FccRegional, AmountOutOfRangeIsReportedAndGivesZero)
{
    // Never the decimals alone: the whole amount fails.
    EXPECT_EQ(FCC::curConvPAN_MEM("99999999999999999999,5", 2), Currency());
    // The integer part alone is beyond the largest amount, 922337203685477.5807. In the next call
    // it fits, and only the added decimals .9999 go past .5807.
    EXPECT_EQ(FCC::curFormarCurrency("-", "1000000000000000", "25"), Currency());
    // The sum beyond the range.
    EXPECT_EQ(FCC::curFormarCurrency("", "922337203685477", "9999"), Currency());
    ASSERT_EQ(ui->boxes().size(), 3);
    // These boxes have an empty title and a text of their own, not the run-time text for an
    // overflow.
    for (const auto& box : ui->boxes()) expectBox(box, "", "Importe demasiado grande");
    // The edges of the range still form.
    EXPECT_EQ(FCC::curFormarCurrency("", "922337203685477", "5807"), Currency::max());
    EXPECT_EQ(FCC::curFormarCurrency("-", "922337203685477", "5807"), -Currency::max());
    // The count is unchanged, so both edges formed without a box.
    EXPECT_EQ(ui->boxes().size(), 3);
}

TEST_P(FccRegional, CurFormarCurrencyOfATextThatIsNotANumber)
{
    // Unlike an amount out of range, an integer part that is not a number only drops out: sign and
    // decimals still form -0.5.
    EXPECT_EQ(FCC::curFormarCurrency("-", "abc", "5"), C(-0.5));
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], "Formar Currency", common::runTimeErrorText(common::rterr::TypeMismatch));
}

TEST_P(FccRegional, DecimalPointHelpers)
{
    // The point is replaced only if it is the single one and there is no comma, since otherwise it
    // may be a thousands mark.
    const std::pair<const char*, const char*> comma[] = {
        {"12.5", "12,5"}, {"1.234.5", "1.234.5"}, {"1,2.3", "1,2.3"}, {"125", "125"}, {".", ","}, {"", ""},
    };
    for (const auto& [in, out] : comma) EXPECT_EQ(FuncionesBasicas::strPuntoAComa(in), out) << in;
    // Only the first point is removed, so "1.2.3" keeps its second. A text without any point gives
    // an empty result, not the text itself.
    const std::pair<const char*, const char*> point[] = {
        {"1234.56", "123456"}, {"1234", ""}, {"1.2.3", "12.3"}, {".5", "5"},
    };
    for (const auto& [in, out] : point) EXPECT_EQ(FCC::strQuitarPuntoDecimal(in), out) << in;
}

// --- Dates and times --------------------------------------------------------

TEST(FccFechas, StrNormalizarFecha)
{
    // Years up to 50 go to 2000 and those from 51 to 99 to 1900. The value counts and not the
    // number of digits, so "0050" becomes 2050 while "0100" stays. A missing year counts as 0 and
    // gives 2000, as does one too long to read. Day and month are checked only against 31 and 12,
    // so 31 February passes.
    const std::pair<const char*, const char*> cases[] = {
        {"1/2/3", "01-02-2003"},       {"15032021", "15-03-2021"}, {"150321", "15-03-2021"},
        {" 01.01.51 ", "01-01-1951"},  {"01.01.50", "01-01-2050"}, {"01-01-00", "01-01-2000"},
        {"01-01-0050", "01-01-2050"},  {"01-01-0100", "01-01-0100"}, {"15-03", "15-03-2000"},
        {"31-02-2021", "31-02-2021"},  {"0-1-2000", ""},           {"15-13-2020", ""},
        {"2021-03-15", ""},            {"15-03-2021 10:30", ""},   {"", ""},
        {"   ", ""},                   {"5-3-10000", ""},          {"15-03-99999999999", "15-03-2000"},
    };
    platform::ScopedRecordingUi ui;
    for (const auto& [in, out] : cases) EXPECT_EQ(FCC::strNormalizarFecha(in), out) << in;
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FccFechas, DescomponerFechaYHora)
{
    struct Case {
        const char* text;
        bool time;
        int a, b, c;
    };
    // Whatever follows the second separator is joined into the third part: "1/2/3/4" gives 34,
    // which for a date becomes 2034. A point separates the parts of a date but not those of a
    // time, so "12.30" is read as 1230 hours.
    const Case cases[] = {
        {"5.3", false, 5, 3, 2000},
        {"2021-03-15", false, 2021, 3, 2015},  // the first number is the day
        {"1/2/3/4", false, 1, 2, 2034},
        {"1:2:3:4", true, 1, 2, 34},
        {"", true, 0, 0, 0},
        {"12.30", true, 1230, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that parts missing from the text are really set to 0.
        int32_t a = -1, b = -1, d = -1;
        if (c.time)
            FCC::DescomponerHora(c.text, a, b, d);
        else
            FCC::DescomponerFecha(c.text, a, b, d);
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
        EXPECT_EQ(d, c.c) << c.text;
    }
}

TEST(FccFechas, DateFormsAndTimes)
{
    // The database form needs two digits for month and day, so "2021-3-15" is refused, but the
    // separator may be a slash. As above, a day that the month lacks goes through.
    const std::pair<const char*, const char*> basMem[] = {
        {"2021-03-15", "15-03-2021"}, {"2021/03/15", "15-03-2021"}, {"2021-3-15", ""},
        {"2021-02-31", "31-02-2021"}, {" 2021-03-15 ", "15-03-2021"}, {"", ""},
    };
    for (const auto& [in, out] : basMem) EXPECT_EQ(FCC::strFechaBAS_MEM(in), out) << in;
    // The way back accepts the loose forms that strNormalizarFecha takes, but refuses day 32.
    const std::pair<const char*, const char*> memBas[] = {
        {"15/3/2021", "2021-03-15"}, {"31-02-2021", "2021-02-31"}, {"", ""}, {"32-01-2021", ""},
    };
    for (const auto& [in, out] : memBas) EXPECT_EQ(FCC::strFechaMEM_BAS(in), out) << in;
    // Eight characters are moved around without a look at what they are: in "abcdefgh" the last
    // four go first, then "cd", then "ab". Any other length after trimming gives an empty text.
    const std::pair<const char*, const char*> compact[] = {
        {"15032021", "20210315"}, {"15-03-2021", ""}, {" 15032021 ", "20210315"}, {"abcdefgh", "efghcdab"},
    };
    for (const auto& [in, out] : compact) EXPECT_EQ(FCC::strFechaAAAAMMDD(in), out) << in;
    // Missing minutes and seconds become 00. Hours end at 23, so 24:00:00 is refused, and "12.30"
    // fails because it is read as 1230 hours.
    const std::pair<const char*, const char*> times[] = {
        {"8", "08:00:00"},        {"8:5", "08:05:00"}, {"23:59:59", "23:59:59"}, {"12:30:59", "12:30:59"},
        {"24:00:00", ""},         {"12:60", ""},       {"12:30:60", ""},         {"12.30", ""},
        {"", ""},                 {" 0:0:0 ", "00:00:00"},
    };
    for (const auto& [in, out] : times) EXPECT_EQ(FCC::strNormalizarHora(in), out) << in;
}

TEST(FccFechas, StrFormatoFechaTakesTheCurrentYearForADayAndMonth)
{
    struct Case {
        int year;
        const char* text;
        const char* expected;
    };
    // This conversion does check the calendar: 29/2 exists in 2024 but not in 2023, and 31/02/2021
    // gives an empty text. It also takes the year first. Two-digit years split elsewhere than in
    // strNormalizarFecha: 45 becomes 1945 here, but that function takes years up to 50 as 20xx.
    const Case cases[] = {
        {2021, "15/3", "15-03-2021"},       {2024, "15/3", "15-03-2024"},
        {2023, "29/2", ""},                 {2024, "29/2", "29-02-2024"},
        {2021, "15/03/21", "15-03-2021"},   {2021, "15-03-1999", "15-03-1999"},
        {2021, "1.2.45", "01-02-1945"},     {2021, "2021-03-15", "15-03-2021"},
        {2021, "31/02/2021", ""},           {2021, "abc", ""},
        {2021, "", ""},                     {2021, "15", ""},
    };
    for (const Case& c : cases) {
        // The fixed clock supplies the year for texts without one, so the results do not depend on
        // the day of the run.
        platform::ScopedClock clock(QDateTime(QDate(c.year, 6, 1), QTime(12, 0)));
        EXPECT_EQ(FCC::strFormatoFecha(c.text), c.expected) << c.year << " " << c.text;
    }
}

// --- Integers, texts and flags ---------------------------------------------

TEST_P(FccRegional, StrConvLngMEM_PAN)
{
    struct Case {
        int32_t value;
        int32_t length;
        bool zero, thousands, fill, right, left;
        const char* expected;
    };
    // Filling works on the digits without the sign, so -42 in 4 gives "0042", and it also cuts:
    // 12345 in 3 gives "123". With both sides asked for, the left wins; with neither, nothing is
    // filled. A negative length switches the filling off and the sign stays. INT32_MIN is there
    // because its digits, 2147483648, do not fit a positive 32-bit number.
    const Case cases[] = {
        {0, 5, false, false, false, false, true, ""},
        {0, 0, true, false, false, false, true, "0"},
        {5, 3, false, false, true, false, true, "005"},
        {12345, 3, false, false, true, false, true, "123"},
        {-42, 4, false, false, true, false, true, "0042"},
        {-1234, 0, false, true, false, false, true, "1.234-"},
        {5, 3, false, false, true, true, true, "005"},
        {5, 3, false, false, true, true, false, "500"},
        {5, 3, false, false, true, false, false, "5"},
        {1234567, 0, false, true, false, false, true, "1.234.567"},
        {-42, -3, false, false, true, false, true, "-42"},
        {INT32_MIN, 12, false, false, true, false, true, "002147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FCC::strConvLngMEM_PAN(c.value, c.length, c.zero, c.thousands, c.fill, c.right, c.left),
                  c.expected)
            << c.value << " " << c.length;
    // The five-argument form fills on the left.
    EXPECT_EQ(FCC::strConvLngMEM_PAN(7, 4, false, false, true), "0007");
}

TEST_P(FccRegional, IntegersFromText)
{
    // Halves go to the even neighbour, so "2.5" gives 2, where curRedondear would give 3. Reading
    // stops at the first character that does not belong to the number, a comma included: "1,9" is
    // 1. Blanks between the digits are skipped, and "&H" starts a hexadecimal number.
    const std::pair<const char*, int32_t> cases[] = {
        {"1.5", 2}, {"2.5", 2}, {"3.5", 4}, {"1,9", 1}, {"12abc", 12}, {"", 0}, {"abc", 0},
        {" - 1 2", -12}, {"&H10", 16}, {"-2147483648", INT32_MIN},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(FCC::lngConvPAN_MEM(in), out) << in;
        EXPECT_EQ(FCC::lngConvFIC_MEM(in), out) << in;
    }
    // The database form cuts the text to the given length before reading it, so "12345" with 3 is
    // 123.
    EXPECT_EQ(FCC::lngConvBAS_MEM("12345", 3), 123);
    EXPECT_EQ(FCC::lngConvBAS_MEM("", 3), 0);
    EXPECT_EQ(FCC::lngConvBAS_MEM(" 2.5 ", 20), 2);
    EXPECT_TRUE(ui->boxes().isEmpty());

    // 3000000000 is above 2147483647, the largest 32-bit value, so each of the three reports an
    // overflow and gives 0.
    EXPECT_EQ(FCC::lngConvPAN_MEM("3000000000"), 0);
    EXPECT_EQ(FCC::lngConvFIC_MEM("3000000000"), 0);
    EXPECT_EQ(FCC::lngConvBAS_MEM("3000000000", 20), 0);
    ASSERT_EQ(ui->boxes().size(), 3);
    expectBox(ui->boxes()[0], "PAN->MEM (long)", kOverflow);
    // The file conversion reports under the same title as the screen one.
    expectBox(ui->boxes()[1], "PAN->MEM (long)", kOverflow);
    expectBox(ui->boxes()[2], "(long) BAS -> MEM", kOverflow);
}

TEST(FccTextos, TextConversions)
{
    struct Case {
        const char* text;
        int32_t length;
        const char* format;
        bool fill, right, left;
        const char* expected;
    };
    // Zeros are added only to texts made of digits alone, so "1A" stays. With both sides asked
    // for, each gets the full three missing zeros, and the result is longer than the length given.
    // A cut is followed by a trim, so "ab cdef" in 3 gives "ab". Length 0 means neither cut nor
    // format: "abc" comes back although it is no date.
    const Case memPan[] = {
        {"12", 5, "", true, true, true, "00012000"},
        {"12", 5, "", true, false, true, "00012"},
        {"12", 5, "", true, true, false, "12000"},
        {"12", 5, "", false, true, true, "12"},
        {"1A", 5, "", true, false, true, "1A"},
        {"  abc  ", 0, "FECHA", false, false, false, "abc"},
        {"abcdef", 3, "", false, false, false, "abc"},
        {"ab cdef", 3, "", false, false, false, "ab"},
        {"15/3/21", 10, " fecha ", false, false, false, "15-03-2021"},
        {"99/3/21", 10, "FECHA", false, false, false, ""},
        {"8:5", 8, "HORA", false, false, false, "08:05:00"},
        {"", 5, "", true, false, true, ""},
    };
    for (const Case& c : memPan)
        EXPECT_EQ(FCC::strConvStrMEM_PAN(c.text, c.length, c.format, c.fill, c.right, c.left), c.expected)
            << c.text;
    // The three-argument form never fills.
    EXPECT_EQ(FCC::strConvStrMEM_PAN("12", 5, ""), "12");
    // The format names a kind of content. "FECHA" turns the text into a full date, while "TXT"
    // just cuts it to the length.
    EXPECT_EQ(FCC::strConvPAN_MEM(" 15/3/21 ", 10, "FECHA"), "15-03-2021");
    EXPECT_EQ(FCC::strConvPAN_MEM(" abcdef ", 4, "TXT"), "abcd");
    EXPECT_EQ(FCC::strConvPAN_MEM(" abcdef ", 0, "HORA"), "abcdef");
    // Here the date format ignores the length: 3 does not shorten the date, and with 0 below the
    // text is still checked and refused.
    EXPECT_EQ(FCC::strConvBAS_MEM(" 2021-03-15 ", 3, " fec "), "15-03-2021");
    EXPECT_EQ(FCC::strConvBAS_MEM("2021-3-15", 0, "FEC"), "");
    EXPECT_EQ(FCC::strConvBAS_MEM(" abcdef ", 3, "TXT"), "abc");
    EXPECT_EQ(FCC::strConvBAS_MEM(" abcdef ", 0, "TXT"), "abcdef");
    EXPECT_EQ(FCC::strConvFIC_MEM("  a b  "), "a b");
    EXPECT_EQ(FCC::strConvFIC_MEM("\tx\t"), "\tx\t");  // spaces only
    EXPECT_TRUE(FCC::booSoloDigitos(""));
    EXPECT_TRUE(FCC::booSoloDigitos("0123"));
    EXPECT_FALSE(FCC::booSoloDigitos("1 2"));
}

TEST(FccTextos, Flags)
{
    EXPECT_EQ(FCC::strConvBooMEM_PAN(true), "S");
    EXPECT_EQ(FCC::strConvBooMEM_PAN(false), "N");
    struct Case {
        const char* text;
        bool pan, bas, fic;
    };
    // Case and outer blanks do not matter, but the text must be the single letter, so "SI" is
    // false. "x" counts as true only when it comes from a file.
    const Case cases[] = {
        {" s ", true, true, true}, {"S", true, true, true}, {"SI", false, false, false},
        {"x", false, false, true}, {"N", false, false, false}, {"", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FCC::booConvPAN_MEM(c.text), c.pan) << c.text;
        EXPECT_EQ(FCC::booConvBAS_MEM(c.text), c.bas) << c.text;
        EXPECT_EQ(FCC::booConvFIC_MEM(c.text), c.fic) << c.text;
    }
}

// --- Dispatchers ------------------------------------------------------------

TEST_P(FccRegional, VarConvPAN_MEM)
{
    struct Case {
        const char* text;
        const char* type;
        bool point;
        int negatives;
        QVariant expected;
        const char* textAfter;
    };
    // The text goes in by reference and comes back trimmed. With the point flag set, a single
    // point also becomes a comma, so "12.50" is 12.5 instead of 1250. The cut for "STR" shows in
    // the value only, not in the text. A negative number turns into zero unless the last argument
    // allows it, and -1 does.
    const Case cases[] = {
        {"-5", "LNG", false, 0, QVariant(int32_t(0)), "-5"},
        {"-5", " lng ", false, -1, QVariant(int32_t(-5)), "-5"},
        {" 2.5 ", "LNG", false, 0, QVariant(int32_t(2)), "2.5"},
        {"-5,5", "CUR", false, 0, QVariant::fromValue(Currency()), "-5,5"},
        {"-5,5", "CUR", false, -1, QVariant::fromValue(C(-5.5)), "-5,5"},
        {"12.50", "CUR", true, 0, QVariant::fromValue(C(12.5)), "12,50"},
        {"12.50", "CUR", false, 0, QVariant::fromValue(C(1250)), "12.50"},
        {"1.234,567", "cur", true, 0, QVariant::fromValue(C(1234.57)), "1.234,567"},
        {"  S ", "BOO", false, 0, QVariant(true), "S"},
        {"n", "BOO", false, 0, QVariant(false), "n"},
        {" abcdef ", "STR", false, 0, QVariant(QString("abcd")), "abcdef"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, because the call changes it.
        QString text = c.text;
        const QVariant value =
            FCC::varConvPAN_MEM(text, c.type, 4, 2, "TXT", c.point, Currency::fromUnits(c.negatives));
        EXPECT_EQ(value, c.expected) << c.text << " " << c.type;
        // QVariant can call numbers of different types equal, so the type is compared as well.
        EXPECT_EQ(value.metaType(), c.expected.metaType()) << c.text << " " << c.type;
        EXPECT_EQ(text, c.textAfter) << c.text << " " << c.type;
    }
    // -0.6 rounds to -1, which allows negatives; -1.5 rounds to -2, which does not.
    QString text = "-3";
    EXPECT_EQ(FCC::varConvPAN_MEM(text, "LNG", 0, 0, "", false, C(-0.6)), QVariant(int32_t(-3)));
    // Uses the text left by the call before, still "-3". Only the limit differs, and now the
    // negative is refused.
    EXPECT_EQ(FCC::varConvPAN_MEM(text, "LNG", 0, 0, "", false, C(-1.5)), QVariant(int32_t(0)));
    EXPECT_TRUE(ui->boxes().isEmpty());

    text = " hola ";
    // An unknown type still gives back the trimmed text. The box quotes the type as it was passed,
    // trailing blank included.
    EXPECT_EQ(FCC::varConvPAN_MEM(text, "xyz ", 0, 0, "", false, Currency()), QVariant(QString("hola")));
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], platform::defaultTitle(), "Variable de tipo no tratable 'xyz '");
}

TEST_P(FccRegional, StrConvMEM_PAN)
{
    // Keeps the calls below short by giving defaults to the last three arguments. Mind the order:
    // filling comes before thousands and left before right, the reverse of strConvLngMEM_PAN. All
    // of them are flags, so a swap would compile.
    auto pan = [](const QVariant& v, int32_t length, int32_t decimals, bool zero, bool fill, bool thousands,
                  const QString& format = QString(), bool left = true, bool right = false) {
        return FCC::strConvMEM_PAN(v, length, decimals, zero, fill, thousands, format, left, right);
    };
    EXPECT_EQ(pan(QVariant::fromValue(C(1234.5)), 0, 2, false, false, true), "1.234,50");
    EXPECT_EQ(pan(QVariant::fromValue(C(0)), 0, 2, false, false, true), "");
    EXPECT_EQ(pan(QVariant(int32_t(5)), 3, 0, false, true, false), "005");
    EXPECT_EQ(pan(QVariant(int32_t(5)), 3, 0, false, true, false, QString(), false, true), "500");
    EXPECT_EQ(pan(QVariant(int32_t(0)), 3, 0, true, false, false), "0");
    EXPECT_EQ(pan(QVariant(QString("15/3/21")), 10, 0, false, false, false, "FECHA"), "15-03-2021");
    // Text can be filled on both sides, so two missing places become four zeros; a number in the
    // same case is filled on the left only.
    EXPECT_EQ(pan(QVariant(QString("12")), 4, 0, false, true, false, QString(), true, true), "001200");
    EXPECT_EQ(pan(QVariant(true), 0, 0, false, false, false), "S");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Only amounts, 32-bit integers, texts and flags are handled. A 16-bit 7 is refused although
    // its value would fit.
    EXPECT_EQ(pan(QVariant::fromValue(int16_t(7)), 3, 0, true, false, false), "");
    EXPECT_EQ(pan(QVariant(), 3, 0, true, false, false), "");
    EXPECT_EQ(pan(QVariant(1.5), 3, 0, true, false, false), "");
    EXPECT_EQ(pan(QVariant(QDate(2021, 3, 15)), 3, 0, true, false, false), "");
    ASSERT_EQ(ui->boxes().size(), 4);
    // One number per refused value, in the order of the calls. It stands for the type and not the
    // value: the 16-bit 7 is reported as '2'.
    const char* numbers[] = {"2", "0", "5", "7"};
    for (int i = 0; i < 4; ++i)
        expectBox(ui->boxes()[i], platform::defaultTitle(),
                  QString("Variable de tipo no tratable '%1'").arg(numbers[i]));

    ui->clear();
    // The overflow of the decimals is reported under the title of the dispatcher, not that of a
    // single conversion.
    EXPECT_EQ(pan(QVariant::fromValue(C(1)), 0, 40000, true, false, false), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], "MEM->PAN", kOverflow);
}

TEST_P(FccRegional, StrConvMEM_BAS)
{
    // Zero, as an amount or as an integer, is written as an empty text. The second argument gives
    // the decimals of an amount, where -0.125 rounds away from zero to -0.13.
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant::fromValue(C(1234.5)), 2), "1234.50");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant::fromValue(C(-0.125)), 2), "-0.13");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant::fromValue(C(0)), 2), "");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(int32_t(0)), 5), "");
    // The length does not shorten integers, since that would change the number. It does cut texts:
    // "ab cdef" in 3 is "ab " and loses its blank in a last trim.
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(int32_t(-1234567)), 3), "-1234567");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(true), 0), "S");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(false), 0), "N");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(QString("  ab cdef ")), 3), "ab");
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(QString(" 12 ")), 5), "12");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A 64-bit integer is refused whatever its value, even a 5 that would fit in 32 bits.
    EXPECT_EQ(FCC::strConvMEM_BAS(QVariant(qint64(5)), 5), "");
    ASSERT_EQ(ui->boxes().size(), 1);
    expectBox(ui->boxes()[0], platform::defaultTitle(), "Variable de tipo no tratable '20'");
}
