// The number validator.

#include "components/validation/clsValNumero.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using namespace validation;

TEST(NumberValidator, PartsOfValidNumbers)
{
    // Leading zeros are counted apart from the integer digits. "007" has one digit and two zeros,
    // and "000" keeps its last zero as the digit. Point and comma are both decimal separators, so
    // "1.234" is a little over one, not a thousand. A lone sign passes as a number worth 0, and a
    // leading space is taken as the sign.
    const struct {
        const char* text;
        double value;
        int integers, decimals, zeros;
        const char* integer;
        const char* decimal;
        const char* sign;
        bool negative, zero;
    } cases[] = {
        {"123", 123, 3, 0, 0, "123", "", "", false, false},
        {"1.234", 1.234, 1, 3, 0, "1", "234", "", false, false},
        {"1,234", 1.234, 1, 3, 0, "1", "234", "", false, false},
        {"007", 7, 1, 0, 2, "7", "", "", false, false},
        {"000", 0, 1, 0, 2, "0", "", "", false, true},
        {"100", 100, 3, 0, 0, "100", "", "", false, false},
        {"-0,50", -0.5, 1, 2, 0, "0", "50", "-", true, false},
        {"+5", 5, 1, 0, 0, "5", "", "+", false, false},
        {" 5", 5, 1, 0, 0, "5", "", " ", false, false},
        {"-", 0, 0, 0, 0, "", "", "-", true, true},
        {"+", 0, 0, 0, 0, "", "", "+", false, true},
        {"-,5", -0.5, 0, 1, 0, "", "5", "-", true, false},
        {"5,", 5, 1, 0, 0, "5", "", "", false, false},
    };
    for (const auto& c : cases) {
        // A new validator for each row keeps anything left from the row before out of the results.
        clsValNumero n;
        n.strValor(c.text);
        // The parts mean nothing if the text was not accepted, so the test stops here instead of
        // reporting every part after it.
        ASSERT_TRUE(n.booFmt_Correcto()) << c.text;
        EXPECT_TRUE(n.booVal_Correcto()) << c.text;
        EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), c.value) << c.text;
        EXPECT_EQ(n.intNum_Enteros(), c.integers) << c.text;
        EXPECT_EQ(n.intNum_Decimales(), c.decimals) << c.text;
        EXPECT_EQ(n.intNum_Ceros_Izquierda(), c.zeros) << c.text;
        EXPECT_EQ(n.strValor_Entero(), c.integer) << c.text;
        EXPECT_EQ(n.strValor_Decimal(), c.decimal) << c.text;
        EXPECT_EQ(n.strSigno(), c.sign) << c.text;
        // Any sign character counts, including the space of " 5".
        EXPECT_EQ(n.booTiene_Signo(), *c.sign != 0) << c.text;
        EXPECT_EQ(n.booNegativo(), c.negative) << c.text;
        // Positive simply means not negative, so zero is positive. A lone "-" is zero and negative
        // at once.
        EXPECT_EQ(n.booPositivo(), !c.negative) << c.text;
        EXPECT_EQ(n.booEs_Cero(), c.zero) << c.text;
    }
    clsValNumero n;
    n.strValor("123");
    EXPECT_FALSE(n.booEs_Decimal());
    // With no separator in the text this returns a space, not an empty text.
    EXPECT_EQ(n.strSeparador_Decimal(), " ");
    n.strValor("-0,50");
    // The decimals are read as a whole number of their own, without the sign: "-0,50" gives 50,
    // not 0.5.
    EXPECT_DOUBLE_EQ(n.dblValor_Decimal(), 50);
    n.strValor("5,");
    // The separator alone makes a number decimal, even when no digits follow it and the count of
    // decimals is 0.
    EXPECT_TRUE(n.booEs_Decimal());
}

TEST(NumberValidator, FindingCodes)
{
    // Code 1 is a wrong first character, 2 a wrong one later on, and 3 a second separator. ",5"
    // fails with 1, although "-,5" is accepted in the table above. Thousands separators aren't
    // read, so "1.234,5" fails at its comma with 3.
    const struct { const char* text; int error; } cases[] = {
        {"1.234,5", 3}, {",5", 1}, {".5", 1}, {"1,2,3", 3}, {"1 000", 2}, {"12-", 2},
        {"1e5", 2}, {"+-5", 2}, {"5 ", 2}, {"x", 1}, {"", 0},
    };
    for (const auto& c : cases) {
        clsValNumero n;
        n.strValor(c.text);
        EXPECT_EQ(n.intError(), c.error) << c.text;
        // The empty row has code 0 and is still not a correct number, so the code alone can't
        // decide.
        EXPECT_FALSE(n.booFmt_Correcto()) << c.text;
        EXPECT_EQ(n.strValor_Entero(), "") << c.text;
    }
}

TEST(NumberValidator, SeparatorSetting)
{
    clsValNumero n;
    n.strSeparadores_Decimales_Validos("");
    n.strValor("1x5");
    // Under this setting "x" is taken as the decimal separator, and strSeparador_Decimal reports
    // it.
    EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), 1.5);
    EXPECT_EQ(n.strSeparador_Decimal(), "x");

    clsValNumero m;
    m.strValor("1,5");
    // The setting applies to the text already held: "1,5" is read again, and its comma is now a
    // wrong character after the first, code 2.
    m.strSeparadores_Decimales_Validos(".");
    EXPECT_EQ(m.intError(), 2);
}

TEST(NumberValidator, ThousandsGrouping)
{
    // Groups of three are counted from the right, joined by a point unless another separator is
    // given. The sign, the leading zeros and the decimals are left out, so "-0012345" gives
    // "12.345". Without integer digits, or with a text that was not accepted, the result is empty.
    const struct { const char* text; std::optional<QString> sep; const char* grouped; } cases[] = {
        {"1234567,89", std::nullopt, "1.234.567"}, {"1234567,89", QString(" "), "1 234 567"},
        {"1234567,89", QString(""), "1234567"}, {"-0012345", std::nullopt, "12.345"},
        {"123", std::nullopt, "123"}, {"1234", std::nullopt, "1.234"}, {"-,5", std::nullopt, ""},
        {"x", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        clsValNumero n;
        n.strValor(c.text);
        EXPECT_EQ(n.strEntero_con_miles(c.sep), c.grouped) << c.text;
    }
}

TEST(NumberValidator, NumberBeyondTheDoubleRange)
{
    // The overflow raises a message box, which is recorded here instead of shown.
    platform::ScopedRecordingUi ui;
    clsValNumero n;
    // A double ends near 1.8 times 10 to the 308th, so 400 nines can't be held. The overflow
    // becomes code 100 and a single box, and no exception reaches the caller.
    n.strValor(QString(400, u'9'));
    EXPECT_EQ(n.intError(), 100);
    EXPECT_FALSE(n.booFmt_Correcto());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Analizar");
    EXPECT_EQ(ui->boxes()[0].text, "[6]:Desbordamiento");

    // The value itself is just 1, yet this text overflows too. With 309 decimals the scale is 10
    // to the 309th, which is beyond a double.
    n.strValor(QStringLiteral("1,") + QString(309, u'0'));
    EXPECT_EQ(n.intError(), 100);
}
