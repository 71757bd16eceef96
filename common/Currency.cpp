/*
 * Does amount arithmetic on the raw count of ten-thousandths. Intermediate results that could
 * outgrow 64 bits are held in 128, rounded by divRound where a division is needed, and brought
 * back through fromWide, which throws if they do not fit.
 */
#include "common/Currency.h"

#include <cmath>

namespace common {

namespace {
using i128 = __int128;

Currency fromWide(i128 v)
{
    if (v > INT64_MAX || v < INT64_MIN) throw CurrencyOverflow();
    return Currency::fromRaw(int64_t(v));
}

// a / b rounded half away from zero.
i128 divRound(i128 a, i128 b)
{
    if (b == 0) throw std::domain_error("Division by zero");
    bool negative = (a < 0) != (b < 0);
    i128 ua = a < 0 ? -a : a;
    i128 ub = b < 0 ? -b : b;
    i128 q = ua / ub;
    // Doubling the remainder finds the half without fractions: for -5 / 2, q is 2 and the
    // remainder 1, so q becomes 3 and the result -3.
    if ((ua % ub) * 2 >= ub) ++q;
    return negative ? -q : q;
}

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
} // namespace

Currency Currency::fromUnits(int64_t units)
{
    return fromWide(i128(units) * kScale);
}

Currency Currency::fromDouble(double value)
{
    if (std::isnan(value)) throw CurrencyOverflow();
    double scaled = std::round(value * double(kScale));  // std::round: half away from zero
    // INT64_MAX has no exact double, so the upper bound is 2^63 itself, excluded; -2^63 is exact
    // and allowed.
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) throw CurrencyOverflow();
    return Currency(int64_t(scaled));
}

Currency Currency::operator-() const
{
    return fromWide(-i128(m_raw));
}

Currency Currency::operator+(Currency o) const
{
    return fromWide(i128(m_raw) + o.m_raw);
}

Currency Currency::operator-(Currency o) const
{
    return fromWide(i128(m_raw) - o.m_raw);
}

Currency Currency::operator*(int64_t factor) const
{
    return fromWide(i128(m_raw) * factor);
}

Currency Currency::operator*(Currency o) const
{
    // The product carries the scale twice: 1.5 * 2.5 is 15000 * 25000 / 10000 = 37500, or 3.75.
    return fromWide(divRound(i128(m_raw) * o.m_raw, kScale));
}

Currency Currency::operator/(Currency o) const
{
    return fromWide(divRound(i128(m_raw) * kScale, o.m_raw));
}

Currency Currency::operator/(int64_t divisor) const
{
    return fromWide(divRound(m_raw, divisor));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t unit = pow10(4 - decimals);
    return fromWide(divRound(m_raw, unit) * unit);
}

Currency Currency::truncated(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t unit = pow10(4 - decimals);
    return Currency((m_raw / unit) * unit);
}

} // namespace common
