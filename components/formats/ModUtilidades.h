#pragma once
// Small tools shared by the classes of the file-format engine: the boxes of
// its failures, run-time errors, blank trimming, the ordinary conversion of a
// collection value to text, and the reading of number texts in file form
// ("." as decimal point whatever the regional settings).

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "common/RunTimeError.h"

#include <QString>
#include <cstdint>
#include <exception>

namespace formats::util {

// An information box with OK.
void cajaInformacion(const QString& texto, const QString& titulo);
// An information box with an empty title of its own (the platform's box
// shows its default then).
void cajaInformacionSinTitulo(const QString& texto);
// A box with OK, no icon and no title of its own.
void cajaSimple(const QString& texto);
// The description of the exception being handled, in an information box.
void cajaError(const std::exception_ptr& error, const QString& titulo);
// The description of the exception being handled (for texts of our own).
QString descripcionError(const std::exception_ptr& error);

// Throws the run-time error of that number.
[[noreturn]] void lanzar(int numero);

// Blanks at both ends removed (space characters only).
QString recortar(const QString& texto);
inline QString mayusRecortado(const QString& texto) { return recortar(texto).toUpper(); }

// count copies of a character; a negative count is the run-time error of an
// invalid argument.
QString repetir(QChar caracter, int64_t count);

// The text of a collection value by the ordinary conversion: a text as it
// is, a whole number its digits, an amount its digits with "." and no
// trailing decimal zeros, Empty the empty text. Any other value (a double,
// a date, a nested collection) is a type mismatch: the engine takes no
// value whose text would depend on the regional settings.
QString textoDeValor(const QVariant& valor);

// A nested collection held by a value, or null.
common::ColeccionPtr coleccionDe(const QVariant& valor);
// The same without a copy of the pointer: valid while the value lives.
const common::ColeccionPtr* punteroColeccion(const QVariant& valor);

// The item under a key (without regard to case), or null; as the
// collection's own lookup, faster for a small collection.
const QVariant* buscarSinMayusculas(const common::Coleccion& coleccion, const QString& clave);

// Reads a number text in file form: blanks around, an optional leading
// sign, digits, and one optional "." followed by digits. Decimals beyond the
// fourth are rounded half away from zero. Throws the type-mismatch error for
// any other text and the overflow error beyond the amount's range.
common::Currency leerImporteFichero(const QString& texto);
// The same number as a 32-bit integer, halves to the even neighbour.
int32_t leerEnteroFichero(const QString& texto);

// A line of 100 "-".
QString lineaGuiones();

} // namespace formats::util
