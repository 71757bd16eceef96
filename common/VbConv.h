#pragma once
// The run-time's number conversions that the system's code relies on:
// Val (leading number, "." only), IsNumeric and CLng/CInt (regional
// separators, half to even), in one place.

#include "common/Currency.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace common {

class ConversionError : public std::runtime_error {
public:
    // number: the run-time's error number (6 overflow, 13 type mismatch)
    ConversionError(int number, const char* what) : std::runtime_error(what), m_number(number) {}
    int number() const { return m_number; }

private:
    int m_number;
};

// The number a text of 1 to maxDigits (at most 18) ASCII digits spells,
// nothing else in it; none for any other text. The number readers' short
// way for the values most often read (codes, counts, years, amounts).
std::optional<qint64> plainDigits(QStringView text, int maxDigits);

// Val: skips blanks, tabs and line feeds anywhere, reads an optional sign,
// digits, one "." and an exponent (E or D), or "&H"/"&O" radix forms; stops
// at the first other character. "" and non-numbers give 0.
double Val(const QString& text);

// IsNumeric of a text under the regional settings: blanks around, a sign
// before or after, thousands separators in the integer part, one decimal
// separator, an exponent, or "&H"/"&O" forms. Empty text is not numeric.
bool IsNumeric(const QString& text);
// IsNumeric of a value: numbers, amounts and flags are numeric; Empty is;
// texts as above; anything else is not.
bool IsNumeric(const QVariant& value);
// Whether the value holds one of the number types (whole or floating; not
// flags, amounts or texts), null or not.
bool isNumberType(const QVariant& value);

// Parses a text as IsNumeric accepts it; nullopt when it does not.
std::optional<double> parseNumeric(const QString& text);

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

// CLng and CInt: numbers and numeric texts (regional form) rounded half to
// even; Empty gives 0; flags give -1/0. Throw ConversionError 6 outside the
// range, 13 for a text that is not numeric.
int32_t CLng(const QVariant& value);
int16_t CInt(const QVariant& value);
int32_t CLng(double value);
int16_t CInt(double value);
// CLng of an amount, half to even on the ten-thousandths.
int32_t CLng(Currency value);

} // namespace common
