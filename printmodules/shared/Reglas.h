#pragma once
// Pieces of the content rules that the form-115 and 10-I modules apply in
// the same way: the word count of a name, a number text padded with zeros,
// the whole signature date, and the walk over the mandatory properties of
// one object record.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace objects {
class clsgestorObjetos;
}

namespace pmshared::Reglas {

// Words of a name: the blank and the comma separate them; any other
// character (a tab too) belongs to a word.
int32_t lngNumeroPalabras(const QString& strTexto);

// A text of digits (blanks around it trimmed) written with at least n
// digits; any other text comes back unchanged.
QString strConCeros(const QString& strTexto, int n);

// Day, month and year of a signature make a real calendar date. The month
// is its number or its name in Spanish or Basque; the day and the year are
// numbers, padded to two and four digits.
bool booFechaFirmaValida(const QString& strDia, const QString& strMes, const QString& strAnyo);

// Calls fnFalta with the description (in strIdioma) of every property of
// strObjeto that its definition marks mandatory and that is empty in
// colObjeto, in definition order. A failure inside one property's check is
// trapped under strTitulo and the walk goes on. True when none was missing
// and nothing failed.
bool booRecorrerObligatorios(const objects::clsgestorObjetos& objGestorObjetos, const common::Coleccion& colObjeto,
                             const QString& strObjeto, const QString& strIdioma, const QString& strTitulo,
                             const std::function<void(const QString& strDescripcion)>& fnFalta);

} // namespace pmshared::Reglas
