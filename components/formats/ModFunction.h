#pragma once
// Stateless procedures of the file-format engine: fitting a text or a
// number into a column of fixed width (the format reports), and the
// record-sequence check of a data file listing.

#include <QString>
#include <cstdint>

namespace formats::ModFunction {

// The text fitted to the width: padded with blanks on the right; a longer
// text is cut to the width only when booCortar is true, else returned whole.
// A negative width with booCortar shows its failure in a box with the
// program's title and gives the empty text.
QString strFijarLongitudTexto(int16_t intAncho, const QString& strTexto, bool booCortar);

// The number's decimal digits (with "-" when negative) right-aligned in the
// width; 0 gives blanks only; a longer text keeps its first characters.
QString strFijarLongitudNumero(int32_t lngNumero, int32_t lngAncho);

// Whether a record of kind strTipo may follow in the sequence state
// strEstado (one character: " " outside a block, "I" after an opening
// "INI", "D" after the block's record), and moves the state on:
//   " " + "INI"            -> true, "I"
//   "I" + not "INI"/"FIR"  -> true, "D"
//   "D" + "INI"            -> true, "I"
//   "D" + "FIR"            -> true, " "
// Everything else gives false and leaves the state. Exact comparisons.
bool booComprobarSecuencia(const QString& strTipo, QString& strEstado);

} // namespace formats::ModFunction
