#pragma once
// Basic text functions: the decimal point of a typed amount, and the folding
// of a text to the host character set (plain capitals, digits and the few
// signs the host takes; everything else becomes a blank or a near letter).

#include <QString>

namespace FuncionesBasicas {

// A single "." in a text without "," becomes ","; any other text comes back
// unchanged ("12.5" gives "12,5"; "1.234.5" and "1,2.3" stay).
QString strPuntoAComa(const QString& strTexto);

// Folds strCadena in place, character by character, by its Windows-1252
// code: accented letters to plain capitals, control characters and the
// symbols the host refuses to blanks. booAsterisco and booAlmohadilla blank
// "*" and "#", booMenorMayor turns "<" ">" into "(" ")", booMayusculas
// upper-cases a to z. True when nothing failed and the length is unchanged.
bool booConvertir_Cadena_HOST(QString& strCadena, bool booAsterisco, bool booMenorMayor, bool booAlmohadilla,
                              bool booMayusculas);
// The folding with "*" and "#" blanked, "<" ">" kept and no upper-casing.
bool booConvertirCadenaHOSTSinSimbolos(QString& strCadena);

} // namespace FuncionesBasicas
