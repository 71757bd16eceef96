#pragma once
// Number texts and amounts: splits typed or stored number texts into sign,
// integer and decimal digits, builds amounts with the decimals of a
// currency code, brings number texts into the database form ("." as
// decimal point, no grouping), shows amounts as screen text ("," decimals,
// "." thousands) and reads file texts with implied decimals.
//
// Currency codes: building an amount gives two decimals for "E" and none
// for any other code; showing one gives none for "P" and two otherwise.
// Every procedure but strNormalizar traps its failures in an information
// box titled "Funciones generales de conversión de formatos:<procedure>".

#include "common/Currency.h"

#include <QString>
#include <cstdint>

namespace BFG_FOR {

// Splits at the last strSeparador: sign "+" or "-", integer digits without
// leading zeros and decimal digits without trailing zeros, "0" when none.
void voidTrocearNumero(const QString& strNumero, QString& strSigno, QString& strEntera, QString& strDecimal,
                       const QString& strSeparador);
// Splits as typed: at the first "," (or at a single "."), digits kept as
// typed; each part empty when the text gives nothing for it.
void voidSepararNumero(const QString& strNumero, QString& strSigno, QString& strEntera, QString& strDecimal);

QString strEliminarCerosDerecha(const QString& strTexto);
QString strEliminarCerosIzquierda(const QString& strTexto);
// The digits of the text in order; "0" when there are none.
QString strEliminarCaracteresNoNumericos(const QString& strTexto);
// The trimmed text; "0" when empty.
QString strNormalizar(const QString& strTexto);

double dblPotencia(int32_t lngBase, int16_t intExponente);
// Decimal digits to a fraction with intDecimales decimals, half up.
double dblRedondearDecimales(const QString& strDecimales, int16_t intDecimales);
common::Currency CurCrearCurrency(const QString& strSigno, const QString& strEntera, const QString& strDecimal,
                                  const QString& strMoneda);

// Any number text to the database form: the last non-digit is the decimal
// separator ("+1.234,56" gives "1234.56"); "0" for zero.
QString strFormalizarValorBaseDatos(const QString& strValor);
common::Currency curBAS_VAL(const QString& strValor, const QString& strMoneda);
// A database or file text ("." decimal point) as a 32-bit integer, halves to
// the even neighbour; 0 when it is not a number.
int32_t lngBAS_VAL(const QString& strValor);
QString strCurrencyVAL_BAS(common::Currency curValor, const QString& strMoneda);
QString strCurrencyVAL_PAN(common::Currency curValor, const QString& strMoneda);
QString strCurrencyBAS_PAN(const QString& strValor, const QString& strMoneda);
QString strValorPantalla(const QString& strSigno, const QString& strEntera, const QString& strDecimal,
                         int16_t intDecimales, bool booMiles);
QString strIncorporarSeparadoresDeMiles(const QString& strTexto, const QString& strSeparador);
QString strInsertarSeparadorDecimales(const QString& strTexto, const QString& strSeparador, int16_t intDecimales);
// A file text with implied decimals (the last two with "E") as an amount.
common::Currency curFIC_VAL(const QString& strValor, const QString& strMoneda);

} // namespace BFG_FOR
