#pragma once
// An amount: a signed 64-bit count of ten-thousandths, so exactly four
// decimals. Arithmetic is exact; results outside the range throw
// CurrencyOverflow (the run-time's overflow error). Rounding of amounts is
// half away from zero. Text forms live with the conversion helpers.

#include <QMetaType>
#include <compare>
#include <cstdint>
#include <stdexcept>

namespace common {

class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow() : std::overflow_error("Overflow") {}
};

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    // Whole units.
    static Currency fromUnits(int64_t units);
    // Ten-thousandths.
    static constexpr Currency fromRaw(int64_t raw) { return Currency(raw); }
    // Nearest ten-thousandth, half away from zero; throws on overflow or NaN.
    static Currency fromDouble(double value);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kScale); }
    bool isZero() const { return m_raw == 0; }

    static constexpr Currency max() { return Currency(INT64_MAX); }
    static constexpr Currency min() { return Currency(INT64_MIN); }

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(int64_t factor) const;
    // Product of two amounts, rounded half away from zero to four decimals.
    Currency operator*(Currency o) const;
    // Quotient of two amounts, rounded half away from zero; throws
    // std::domain_error on division by zero.
    Currency operator/(Currency o) const;
    Currency operator/(int64_t divisor) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }

    constexpr auto operator<=>(const Currency&) const = default;

    // Rounds to the given number of decimals (0..4), half away from zero.
    Currency rounded(int decimals) const;
    // Drops decimals beyond the given number (toward zero).
    Currency truncated(int decimals) const;
    // The whole units, toward zero.
    int64_t units() const { return m_raw / kScale; }

private:
    constexpr explicit Currency(int64_t raw) : m_raw(raw) {}
    int64_t m_raw = 0;
};

} // namespace common

Q_DECLARE_METATYPE(common::Currency)
