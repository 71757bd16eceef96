#pragma once
// The text forms of one memory value by data type: the screen form (also
// used for printing), the file form and the box-table form, plus the small
// run-time readings they rest on (the text of a value, a value taken as an
// amount, as a flag, as a whole number).
//
// The form functions give nullopt for a data type they do not know and
// throw (common::RunTimeError, common::ConversionError, CurrencyOverflow)
// when the value cannot be converted; the object definition reports both.

#include "common/Currency.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace objects::FormasValor {

// Memory types of a record's values.
inline const QString kLNG = QStringLiteral("LNG");
inline const QString kCUR = QStringLiteral("CUR");
inline const QString kBOO = QStringLiteral("BOO");
inline const QString kSTR = QStringLiteral("STR");

// True for "LNG", "CUR", "BOO" and "STR".
bool booTipoMemoriaConocido(const QString& strTipo);
// Whether a value (or the caller's variable) has the kind a memory type
// holds; a memory type outside the four accepts anything.
bool booTipoCorrecto(const QVariant& varValor, const QString& strTipo);
// The zero of a memory type's kind (0, amount 0, false, ""); an empty text
// for an unknown type.
QVariant varVacio(const QString& strTipo);

// The text of a value as the run time writes it: whole numbers in decimal,
// amounts and other numbers with strSeparador as decimal point and no
// trailing zeros, flags "Verdadero"/"Falso", texts as they are.
QString strTexto(const QVariant& varValor, const QString& strSeparador);
// The value taken as an amount (texts in the regional form); throws a type
// mismatch when it is none.
common::Currency curImporte(const QVariant& varValor);
// The value taken as a flag: numbers are true when not 0.
bool booVerdadero(const QVariant& varValor);
// Whether the value equals 0. An empty text counts as 0; a text that is no
// number does not.
bool booCero(const QVariant& varValor);
// The value as a date "DD-MM-YYYY" when it reads as one and the day exists
// in its month; otherwise an empty text.
QString strFecha(const QVariant& varValor);

// The three forms. intDecimales: the property's decimals; lngNumero: its
// length (the digits of a "CODIGO"); strIdioma: the language code ("E"
// writes screen dates year first); booTextos: whether a box table takes
// texts and dates.
std::optional<QString> strPantalla(const QVariant& varValor, const QString& strTipoDato, int16_t intDecimales,
                                   int32_t lngNumero, const QString& strIdioma);
std::optional<QString> strFichero(const QVariant& varValor, const QString& strTipoDato, int16_t intDecimales);
std::optional<QString> strPartida(const QVariant& varValor, const QString& strTipoDato, int16_t intDecimales,
                                  bool booTextos);

// Data types whose file form writes "0" for an empty text, also after a
// failed conversion.
bool booFicheroConCero(const QString& strTipoDato);
// Whether the forms need the property's decimals / length.
bool booUsaDecimales(const QString& strTipoDato);
bool booUsaNumero(const QString& strTipoDato);

} // namespace objects::FormasValor
