#pragma once
// Value forms: every value exists as a database text (BAS), a typed memory
// value (MEM), a screen text (PAN) and a fixed-width file text (FIC). This
// module converts single values between them, by type ("CUR" amount, "LNG"
// 32-bit integer, "STR" text, "BOO" flag), and handles dates and times held
// as texts.
//
// Screen texts always use "," for decimals and "." for thousands, whatever
// the regional settings; database and file texts use "." as decimal point.
// Each procedure traps its own failures: an information box titled as the
// procedure names it, then it goes on; nothing is thrown to the caller.

#include "common/Currency.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace FCC {

// --- Separators and amount building blocks ---------------------------------

// The screen form's decimal separator: always ",".
QString strSeparadorDecimal();
// The screen form's thousands separator: "." (the other one of "," and ".").
QString strSeparadorMiles();

// Splits a number text at strSeparador into sign ("-" or empty), integer
// digits and decimal digits ("0" when none); everything else is skipped.
// With intMaxDecimales > 0 the decimals are cut to that many digits.
void SepararNumeroEnPartes(const QString& strNumero, const QString& strSeparador, QString& strSigno,
                           QString& strEntera, QString& strDecimal, int16_t intMaxDecimales);
// The amount the three parts stand for. An amount out of range shows
// "Importe demasiado grande" and gives 0.
common::Currency curFormarCurrency(const QString& strSigno, const QString& strEntera,
                                   const QString& strDecimal);
// Rounds half away from zero to 0..4 decimals.
common::Currency curRedondear(common::Currency curValor, int16_t intDecimales);
// Puts the thousands separator every three characters from the right; a
// leading "-" goes to the end ("-1234567" gives "1.234.567-").
QString strPonerSeparadoresMiles(const QString& strNumero);

// --- Amount conversions -----------------------------------------------------

QString strConvCurMEM_PAN(common::Currency curValor, bool booMiles, int16_t intDecimales, bool booCero);
QString strConvCurMEM_BAS(common::Currency curValor, int32_t lngDecimales);
QString strConvCurMEM_FIC(common::Currency curValor, int32_t lngDecimales);
common::Currency curConvPAN_MEM(const QString& strPantalla, int32_t lngDecimales);
common::Currency curConvBAS_MEM(const QString& strValor, int32_t lngDecimales);
common::Currency curConvFIC_MEM(const QString& strValor, int32_t lngDecimales);
// The text without its first "."; empty when it has none.
QString strQuitarPuntoDecimal(const QString& strValor);

// --- Dates and times --------------------------------------------------------
// Dates travel as texts: DD-MM-YYYY in memory and on screens, YYYY-MM-DD in
// the database, YYYYMMDD as a compact form; an empty text is a missing or
// unacceptable date. Two-digit years 0..50 are 2000..2050, 51..99 are
// 1951..1999.

void DescomponerFecha(const QString& strFecha, int32_t& lngDia, int32_t& lngMes, int32_t& lngAno);
QString strNormalizarFecha(const QString& strFecha);
QString strFechaBAS_MEM(const QString& strFecha);
QString strFechaMEM_BAS(const QString& strFecha);
QString strFechaAAAAMMDD(const QString& strFecha);
// A text read as a date in the regional (day first) order, as DD-MM-YYYY;
// a day and month alone take the current year; empty when unreadable.
QString strFormatoFecha(const QString& strTexto);
void DescomponerHora(const QString& strHora, int32_t& lngHora, int32_t& lngMinuto, int32_t& lngSegundo);
QString strNormalizarHora(const QString& strHora);

// --- Integers, texts and flags ---------------------------------------------

QString strConvLngMEM_PAN(int32_t lngNumero, int32_t lngLongitud, bool booCero, bool booMiles,
                          bool booRellenar, bool booCerosDerecha = false, bool booCerosIzquierda = true);
int32_t lngConvPAN_MEM(const QString& strPantalla);
int32_t lngConvBAS_MEM(const QString& strValor, int32_t lngLongitud);
int32_t lngConvFIC_MEM(const QString& strValor);

QString strConvStrMEM_PAN(const QString& strValor, int32_t lngLongitud, const QString& strFormato,
                          bool booRellenar = false, bool booCerosDerecha = false,
                          bool booCerosIzquierda = false);
QString strConvPAN_MEM(const QString& strPantalla, int32_t lngLongitud, const QString& strFormato);
QString strConvBAS_MEM(const QString& strValor, int32_t lngLongitud, const QString& strFormato);
QString strConvFIC_MEM(const QString& strValor);
bool booSoloDigitos(const QString& strTexto);

QString strConvBooMEM_PAN(bool booValor);
bool booConvPAN_MEM(const QString& strPantalla);
bool booConvBAS_MEM(const QString& strValor);
bool booConvFIC_MEM(const QString& strValor);

// --- Dispatchers ------------------------------------------------------------
// A memory value is a QVariant holding an int32_t, a common::Currency, a
// QString or a bool; anything else is named by its variant type number in a
// "Variable de tipo no tratable" box.

QString strConvMEM_PAN(const QVariant& varValor, int32_t lngLongitud, int32_t lngDecimales, bool booCero,
                       bool booRellenar, bool booMiles, const QString& strFormato, bool booCerosIzquierda,
                       bool booCerosDerecha);
// strPantalla is trimmed in place (and, for "CUR" with booPunto, its decimal
// point becomes a comma). Negative numbers become 0 unless curNegativos,
// rounded, is -1.
QVariant varConvPAN_MEM(QString& strPantalla, const QString& strTipo, int32_t lngLongitud,
                        int32_t lngDecimales, const QString& strFormato, bool booPunto,
                        common::Currency curNegativos);
QString strConvMEM_BAS(const QVariant& varValor, int32_t lngLongitud);

} // namespace FCC
