#pragma once
// The run-time's conversions of a value (QVariant: text, integer, amount,
// flag, Empty) that the helper classes use: CStr, CBool and CCur, and the
// regional text of an amount or a number. Failures throw RunTimeError
// (13 type mismatch, 6 overflow).

#include "common/Currency.h"

#include <QString>
#include <QVariant>

namespace common::vb {

// A flag's text form, as CStr gives it and CBool reads it back.
QString flagText(bool value);
// An amount in the regional form: no grouping, the regional decimal
// separator, no trailing zeros ("12,5", "-3", "0,0001").
QString currencyText(Currency value);
// A number in the regional form, up to 15 significant digits.
QString doubleText(double value);

// CStr: Empty gives the empty text.
QString CStr(const QVariant& value);
// CBool: flags, numbers (0 is false) and texts ("True"/"False" in any case,
// or a regional number).
bool CBool(const QVariant& value);
// CCur: numbers, flags (-1/0), amounts and regional number texts.
Currency CCur(const QVariant& value);

} // namespace common::vb
