#pragma once
// The box records ("partidas") that both print modules load: the value
// length of each box type, the form of a box number in a message, the
// value of an amount box ready for storing, the ceilings of the amount and
// number boxes, and the conversion of a file-form value to the memory type
// of the property that receives it.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace objects {
class clsgestorObjetos;
}

namespace pmshared::Partidas {

// The value length of a box type and the type of the finding ("GRV" or
// "AVI") when a value has another length; false for an unknown box type.
bool booLongitudTipo(const QString& strTipo, int& intLongitud, QString& strTipoHallazgo);

// A box number with at least two digits ("5" gives "05"); a number that is
// not numeric comes back unchanged.
QString strPartida2(const QString& strPartida);

// A "P00IM" value gets its decimal point before the last two digits; other
// box types come back unchanged. A "P00IM" value under two characters is a
// run-time error.
QString strConvertirValorFIC(const QString& strTipo, const QString& strValor);

// True when the box value passes its ceiling: n - 2 nines and ".99" for
// "P00IM", n nines for "P00N0" (n = the property's NUM); other box types
// have none. A NUM outside the type's range is a run-time error.
bool booDentroTope(const QString& strTipo, int32_t lngNum, const QString& strValor);

// The file-form value in the memory type ("CUR", "STR", "LNG", "BOO");
// amounts always read "." as decimal point, whatever the regional setting.
// False for an unknown memory type.
bool booValorMemoria(const QString& strTipoMemoria, const QString& strValor, QVariant& valor);

// The value stored in the object's record of a return's values, in the
// property's memory type. An unknown memory type is shown in a box; a
// run-time error is trapped under the step's name. False when not stored.
bool booAsignarFIC_DEC(objects::clsgestorObjetos& objGestorObjetos, const QString& strObjeto,
                       const QString& strPropiedad, const QString& strValor, common::Coleccion& colValores,
                       const QString& strPaso);

// strConvertirValorFIC with a run-time error trapped under the step's name;
// the value then comes back unchanged.
QString strConvertirValorFIC(const QString& strTipo, const QString& strValor, const QString& strPaso);

} // namespace pmshared::Partidas
