#include "common/Currency.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using common::CLng;
using common::CInt;
using common::Currency;
using common::IsNumeric;
using common::Val;

TEST(Currency, ExactArithmeticAndRange)
{
    Currency a = Currency::fromRaw(1);      // 0.0001
    Currency b = Currency::fromUnits(3);
    EXPECT_EQ((a + b).raw(), 30001);
    EXPECT_EQ((a - b).raw(), -29999);
    EXPECT_EQ(Currency::fromDouble(0.1).raw() * 3, Currency::fromDouble(0.3).raw());
    EXPECT_LT(Currency::fromRaw(-1), Currency());
    EXPECT_EQ(Currency::max().raw(), INT64_MAX);
    EXPECT_THROW(Currency::max() + a, common::CurrencyOverflow);
    EXPECT_THROW(-Currency::min(), common::CurrencyOverflow);
    EXPECT_THROW(Currency::fromUnits(922337203685478LL), common::CurrencyOverflow);
    EXPECT_NO_THROW(Currency::fromUnits(922337203685477LL));
}

TEST(Currency, RoundsHalfAwayFromZero)
{
    struct Case { int64_t raw; int decimals; int64_t expected; };
    const Case cases[] = {
        {12345, 2, 12300},   // 1.2345 -> 1.23
        {12350, 2, 12400},   // 1.2350 -> 1.24
        {-12350, 2, -12400}, // -1.235 -> -1.24
        {5000, 0, 10000},    // 0.5 -> 1
        {-5000, 0, -10000},  // -0.5 -> -1
        {25000, 0, 30000},   // 2.5 -> 3 (amounts: away from zero, not even)
        {-10, 2, 0},         // -0.001 -> 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromRaw(c.raw).rounded(c.decimals).raw(), c.expected) << c.raw << " " << c.decimals;
    EXPECT_EQ(Currency::fromDouble(2.00005).raw(), 20001);
    EXPECT_EQ(Currency::fromDouble(-2.00005).raw(), -20001);
    // 1.5 * 1.0001 = 1.50015 -> 1.5002 (half away)
    EXPECT_EQ((Currency::fromRaw(15000) * Currency::fromRaw(10001)).raw(), 15002);
    EXPECT_EQ((Currency::fromUnits(10) / Currency::fromUnits(3)).raw(), 33333);
    EXPECT_EQ((Currency::fromUnits(20) / Currency::fromUnits(3)).raw(), 66667);
    EXPECT_THROW(Currency::fromUnits(1) / Currency(), std::domain_error);
    EXPECT_EQ(Currency::fromRaw(-12399).truncated(2).raw(), -12300);
}

TEST(VbConv, ValReadsTheLeadingNumber)
{
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {" 1 2 3", 123}, {"-12.5", -12.5},
        {"+7", 7}, {".5", 0.5}, {"2,5", 2}, {"1e3", 1000}, {"1E", 1}, {"1.5D2", 150},
        {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15}, {"\t-3\n4", -34}, {"1.2.3", 1.2},
        {"0", 0}, {"000120", 120}, {"123456789012345", 123456789012345.0},
        {"1234567890123456", 1234567890123456.0}, {"12 ", 12}, {"0012x", 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(VbConv, IsNumericFollowsTheRegionalSeparator)
{
    struct Case { const char* text; bool comma; bool dot; };
    const Case cases[] = {
        {"12", true, true},       {"1,5", true, true /* thousands under "." */},
        {"1.5", true, true},      {"1.234,5", true, false},
        {"1,234.5", false, true}, {" -3 ", true, true},
        {"3-", true, true},       {"", false, false},
        {"abc", false, false},    {"1e5", true, true},
        {"1e", false, false},     {"&H1F", true, true},
        {"12a", false, false},    {",", false, false},
        {"-", false, false},
    };
    for (const auto& c : cases) {
        {
            platform::ScopedDecimalSeparator sep(",");
            EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.comma) << "',' " << c.text;
        }
        {
            platform::ScopedDecimalSeparator sep(".");
            EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.dot) << "'.' " << c.text;
        }
    }
    EXPECT_TRUE(IsNumeric(QVariant()));
    EXPECT_TRUE(IsNumeric(QVariant(3.5)));
    EXPECT_TRUE(IsNumeric(QVariant::fromValue(Currency::fromUnits(1))));
}

TEST(VbConv, CLngAndCIntRoundHalfToEven)
{
    platform::ScopedDecimalSeparator sep(",");
    struct Case { double value; int32_t expected; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.6, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(CLng(QVariant(QString("2,5"))), 2);
    EXPECT_EQ(CLng(QVariant(QString("1.234,5"))), 1234);
    // Texts of plain digits, short and at the limits of the type.
    for (const auto& [texto, esperado] : {std::pair<const char*, int32_t>{"0048", 48}, {"999999999", 999999999},
                                         {"2147483647", 2147483647}, {" 7 ", 7}, {"-12", -12}, {"0", 0}})
        EXPECT_EQ(CLng(QVariant(QString(texto))), esperado) << texto;
    EXPECT_EQ(CLng(QVariant()), 0);
    EXPECT_EQ(CLng(QVariant(true)), -1);
    EXPECT_EQ(CLng(Currency::fromRaw(25000)), 2);
    EXPECT_EQ(CLng(Currency::fromRaw(35000)), 4);
    EXPECT_EQ(CLng(Currency::fromRaw(-25001)), -3);
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    EXPECT_EQ(CInt(-32768.0), -32768);

    auto errorNumber = [](auto f) {
        try { f(); } catch (const common::ConversionError& e) { return e.number(); }
        return 0;
    };
    EXPECT_EQ(errorNumber([] { CLng(2147483647.5); }), 6);
    EXPECT_EQ(errorNumber([] { CInt(32767.5); }), 6);
    EXPECT_EQ(errorNumber([] { CInt(QVariant(QString("40000"))); }), 6);
    EXPECT_EQ(errorNumber([] { CLng(QVariant(QString("doce"))); }), 13);
}
