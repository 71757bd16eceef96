#include "common/BFG_FOR.h"

#include "common/RunTimeError.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using common::Currency;

namespace {

Currency C(double value)
{
    return Currency::fromDouble(value);
}

const QString kTitulo = QStringLiteral("Funciones generales de conversión de formatos");

const char* const kSeparators[] = {",", "."};

class BfgFor : public ::testing::TestWithParam<const char*> {
protected:
    platform::ScopedDecimalSeparator regional{QString::fromLatin1(GetParam())};
    platform::ScopedRecordingUi ui;

    void expectOneBox(const QString& suffix, int error)
    {
        ASSERT_EQ(ui->boxes().size(), 1);
        const platform::MessageBoxCall box = ui->boxes()[0];
        EXPECT_EQ(box.title, kTitulo + suffix);
        EXPECT_EQ(box.text, common::runTimeErrorText(error));
        EXPECT_EQ(box.icon, platform::MsgIcon::Information);
        EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
        ui->clear();
    }
};

INSTANTIATE_TEST_SUITE_P(BothSeparators, BfgFor, ::testing::ValuesIn(kSeparators));

} // namespace

TEST_P(BfgFor, SplittingNumberTexts)
{
    struct Case {
        const char* number;
        const char* separator;
        const char *sign, *integer, *decimal;
    };
    const Case trocear[] = {
        {"", ",", "+", "0", "0"},
        {"  -0012,500  ", ",", "-", "12", "5"},
        {"1.234.567,8", ".", "+", "1234", "5678"},
        {"12.", ".", "+", "12", "0"},
        {"- 5", ",", "-", "5", "0"},
        {"abc", ",", "+", "0", "0"},
        {"12,5", ",,", "+", "125", "0"},
    };
    for (const Case& c : trocear) {
        QString sign, integer, decimal;
        BFG_FOR::voidTrocearNumero(c.number, sign, integer, decimal, c.separator);
        EXPECT_EQ(sign, c.sign) << c.number;
        EXPECT_EQ(integer, c.integer) << c.number;
        EXPECT_EQ(decimal, c.decimal) << c.number;
    }
    const Case separar[] = {
        {"1.234", "", "", "1", "234"},
        {"1.234.567", "", "", "1234567", ""},
        {"-1.234,56", "", "-", "1234", "56"},
        {"12,3,4", "", "", "12", "34"},
        {"abc", "", "", "", ""},
        {"", "", "", "", ""},
        {" +007,50 ", "", "+", "007", "50"},
    };
    for (const Case& c : separar) {
        QString sign = "x", integer = "x", decimal = "x";
        BFG_FOR::voidSepararNumero(c.number, sign, integer, decimal);
        EXPECT_EQ(sign, c.sign) << c.number;
        EXPECT_EQ(integer, c.integer) << c.number;
        EXPECT_EQ(decimal, c.decimal) << c.number;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_P(BfgFor, DigitHelpers)
{
    struct Case {
        const char* text;
        const char *right, *left, *digits, *normal;
    };
    const Case cases[] = {
        {"000", "0", "0", "000", "000"},  {"0", "0", "0", "0", "0"},       {"", "", "", "0", "0"},
        {"1200", "12", "1200", "1200", "1200"}, {"0012", "0012", "12", "0012", "0012"},
        {" a1b2 ", " a1b2 ", " a1b2 ", "12", "a1b2"}, {"  ", "  ", "  ", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BFG_FOR::strEliminarCerosDerecha(c.text), c.right) << c.text;
        EXPECT_EQ(BFG_FOR::strEliminarCerosIzquierda(c.text), c.left) << c.text;
        EXPECT_EQ(BFG_FOR::strEliminarCaracteresNoNumericos(c.text), c.digits) << c.text;
        EXPECT_EQ(BFG_FOR::strNormalizar(c.text), c.normal) << c.text;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
    // Positions in a walked text are 16-bit counts.
    EXPECT_EQ(BFG_FOR::strEliminarCaracteresNoNumericos(QString(40000, QLatin1Char('7'))), "0");
    expectOneBox(":strEliminarCaracteresNoNumericos", common::rterr::Overflow);
}

TEST_P(BfgFor, PowersAndRoundedDecimals)
{
    EXPECT_EQ(BFG_FOR::dblPotencia(10, -1), 0.0);
    EXPECT_EQ(BFG_FOR::dblPotencia(10, 0), 1.0);
    EXPECT_EQ(BFG_FOR::dblPotencia(10, 3), 1000.0);
    EXPECT_EQ(BFG_FOR::dblPotencia(-2, 3), -8.0);
    const std::tuple<const char*, int, double> cases[] = {
        {"125", 2, 0.13}, {"124", 2, 0.12}, {"5", 2, 0.5}, {"5", 0, 1.0},   {"4999", 0, 0.0},
        {"995", 2, 1.0},  {"", 2, 0.0},     {"45", 2, 0.45}, {"005", 2, 0.01}, {"12", 4, 0.12},
    };
    for (const auto& [digits, decimals, expected] : cases)
        EXPECT_DOUBLE_EQ(BFG_FOR::dblRedondearDecimales(digits, int16_t(decimals)), expected) << digits;
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_EQ(BFG_FOR::dblPotencia(10, 400), 0.0);
    expectOneBox(":lngPotencia", common::rterr::Overflow);
    EXPECT_EQ(BFG_FOR::dblRedondearDecimales("", 0), 0.0);
    expectOneBox(":strRedondearDecimales", common::rterr::TypeMismatch);
}

TEST_P(BfgFor, CurCrearCurrency)
{
    const std::tuple<const char*, const char*, const char*, const char*, double> cases[] = {
        {"-", "12", "5", "E", -12.5},  {"+", "12", "5", "P", 13},    {"+", "12", "4", "P", 12},
        {"-", "1", "005", "E", -1.01}, {"+", " 7 ", "0", "E", 7},    {"+", "", "5", "E", 0.5},
    };
    for (const auto& [sign, integer, decimal, currency, expected] : cases)
        EXPECT_EQ(BFG_FOR::CurCrearCurrency(sign, integer, decimal, currency), C(expected))
            << integer << "," << decimal << " " << currency;
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Integer digits beyond the amount range: reported, and the amount is 0,
    // not the decimals alone.
    EXPECT_EQ(BFG_FOR::CurCrearCurrency("-", "99999999999999999", "5", "E"), Currency());
    expectOneBox(":curCrearCurrency", common::rterr::Overflow);
    EXPECT_EQ(BFG_FOR::curBAS_VAL("99999999999999999.5", "E"), Currency());
    expectOneBox(":curCrearCurrency", common::rterr::Overflow);
}

TEST_P(BfgFor, StrFormalizarValorBaseDatos)
{
    const std::pair<const char*, const char*> cases[] = {
        {"-0012,500", "-12.5"}, {"-0", "0"},       {"-0,5", "-0.5"},       {"12-", "12"},
        {"abc", "0"},           {"+", "0"},        {"+1.234,56", "1234.56"}, {"1.234", "1.234"},
        {"", "0"},              {"  1234 ", "1234"}, {"0.050", "0.05"},     {"- 7", "-7"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(BFG_FOR::strFormalizarValorBaseDatos(in), out) << in;
}

TEST_P(BfgFor, ReadingStoredAmounts)
{
    const std::tuple<const char*, const char*, double> bas[] = {
        {"1,005", "E", 1.01},      {"-1,005", "E", -1.01}, {"1,5", "P", 2},     {"1,5", "p", 2},
        {"1234.567", "E", 1234.57}, {"", "E", 0},          {"1.234,5", "E", 1234.5},
    };
    for (const auto& [text, currency, expected] : bas)
        EXPECT_EQ(BFG_FOR::curBAS_VAL(text, currency), C(expected)) << text << " " << currency;
    const std::tuple<const char*, const char*, double> fic[] = {
        {"0000012345", "E", 123.45}, {"0000012345", "P", 12345}, {"45", "E", 0.45}, {"", "E", 0},
        {" 150 ", "P", 150}, {"000000100000", "E", 1000}, {" 7 ", "E", 0.07}, {"-12345", "E", -123.45},
        {"123456789012", "E", 1234567890.12}, {"12 345", "E", 123.45},
    };
    for (const auto& [text, currency, expected] : fic)
        EXPECT_EQ(BFG_FOR::curFIC_VAL(text, currency), C(expected)) << text << " " << currency;
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_P(BfgFor, LngBAS_VALReadsTheDatabaseForm)
{
    // "." is the decimal point of stored texts whatever the regional
    // settings; halves go to the even neighbour.
    const std::pair<const char*, int32_t> cases[] = {
        {"2.5", 2},  {"3.5", 4},   {"-2.5", -2}, {"1234", 1234}, {" 7 ", 7}, {"", 0},
        {"abc", 0},  {"1,234", 1234}, {"12abc", 0}, {"0.4", 0},  {"-2147483648", INT32_MIN},
        {"000000048", 48}, {"999999999", 999999999}, {"2147483647", INT32_MAX}, {"0000000048", 48},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(BFG_FOR::lngBAS_VAL(in), out) << in;
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_EQ(BFG_FOR::lngBAS_VAL("3000000000"), 0);
    expectOneBox(":lngBAS_VAL", common::rterr::Overflow);
}

TEST_P(BfgFor, ShowingAmounts)
{
    const std::tuple<double, const char*, const char*> toBas[] = {
        {1234.5, "E", "1234.5"}, {1234.5, "P", "1235"}, {-0.005, "E", "-0.01"}, {0, "E", "0"},
        {-1234.567, "E", "-1234.57"}, {0.0001, "E", "0"},
    };
    for (const auto& [value, currency, expected] : toBas)
        EXPECT_EQ(BFG_FOR::strCurrencyVAL_BAS(C(value), currency), expected) << value << " " << currency;
    const std::tuple<double, const char*, const char*> toPan[] = {
        {1234.5, "E", "1.234,50"}, {1234.5, "P", "1.235"}, {-1234.567, "E", "-1.234,57"}, {0.4, "P", ""},
        {1234.5, "X", "1.235,00"}, {0, "E", ""},           {0.001, "E", ""},             {1234567, "E", "1.234.567,00"},
    };
    for (const auto& [value, currency, expected] : toPan)
        EXPECT_EQ(BFG_FOR::strCurrencyVAL_PAN(C(value), currency), expected) << value << " " << currency;
    EXPECT_EQ(BFG_FOR::strCurrencyBAS_PAN("1234,5", "E"), "1.234,50");
    EXPECT_EQ(BFG_FOR::strCurrencyBAS_PAN("1234.5", "P"), "1.235");
    EXPECT_EQ(BFG_FOR::strCurrencyBAS_PAN("", "E"), "");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_P(BfgFor, ScreenTextPieces)
{
    struct Case {
        const char *sign, *integer, *decimal;
        int decimals;
        bool thousands;
        const char* expected;
    };
    const Case cases[] = {
        {"+", "0", "001", 2, true, "0,00"},    {"+", "1234", "5", 2, false, "1234,50"},
        {"+", "1234", "5", 2, true, "1.234,50"}, {"+", "12", "9", 0, false, "12"},
        {"-", "0012", "", 2, false, "-12,00"}, {"+", "0", "0", 2, true, ""},
        {"-", "0", "", 0, false, ""},          {"-", "1234567", "129", 2, true, "-1.234.567,12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BFG_FOR::strValorPantalla(c.sign, c.integer, c.decimal, int16_t(c.decimals), c.thousands),
                  c.expected)
            << c.integer << "," << c.decimal;
    const std::pair<const char*, const char*> grouping[] = {
        {"1234567", "1.234.567"}, {"123", "123"}, {"-1234", "-1.234"}, {"-123456", "-.123.456"}, {"", ""},
    };
    for (const auto& [in, out] : grouping)
        EXPECT_EQ(BFG_FOR::strIncorporarSeparadoresDeMiles(in, "."), out) << in;
    const std::tuple<const char*, const char*, int, const char*> point[] = {
        {"12345", ".", 2, "123.45"}, {"5", ".", 2, "0.05"}, {"", ".", 2, "0.00"}, {"45", ".", 2, ".45"},
        {"123", ".", 0, "123"},      {" 123 ", ",", 1, "12,3"},
    };
    for (const auto& [text, separator, decimals, expected] : point)
        EXPECT_EQ(BFG_FOR::strInsertarSeparadorDecimales(text, separator, int16_t(decimals)), expected) << text;
    EXPECT_TRUE(ui->boxes().isEmpty());
}
