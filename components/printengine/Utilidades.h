#pragma once
// Small helpers the engine's classes share: nested collections held in
// values, the layout's numbers, and the trimmed upper-case form of codes.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace printengine {

using common::Coleccion;
using common::ColeccionPtr;

// A collection held in a value; null when the value holds none.
ColeccionPtr colDe(const QVariant& valor);
inline QVariant var(const ColeccionPtr& col) { return QVariant::fromValue(col); }
// The collection under a key; throws common::CollectionError when the key
// is missing or holds no collection.
ColeccionPtr colItem(const ColeccionPtr& col, const QString& clave);
ColeccionPtr colItem(const ColeccionPtr& col, int posicion);
// The text under a key; throws when the key is missing or col is null.
QString strItem(const ColeccionPtr& col, const QString& clave);
// Trimmed and upper-cased.
QString codigo(const QString& texto);
// The key of a layout counter's value among the values to print: "K_<n>".
inline QString strClaveContador(int32_t contador) { return QStringLiteral("K_") + QString::number(contador); }
// The text's leading number ("." decimal point, blanks skipped, empty = 0)
// rounded half to even to a 32-bit whole number; throws RunTimeError 6
// beyond the range.
int32_t lngNumero(const QString& texto);
// The same read of a value (its text form).
int32_t lngNumero(const QVariant& valor);
// True when the text, trimmed and upper-cased, contains "NULL:".
bool booEsValorNulo(const QString& texto);
// A shallow copy: the same item values in a new collection with the same keys.
ColeccionPtr copiaColeccion(const ColeccionPtr& col);

} // namespace printengine
