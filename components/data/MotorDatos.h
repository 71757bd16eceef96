#pragma once
// What the database interface and the SQL mapping share about the engine:
// the error numbers that callers compare (the original engine's numbers),
// their standard texts, a column value as text, and names written between
// square brackets.

#include "platform/SqlEngine.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace data::motor {

// Error numbers that reach callers (p_lngCodError and the like).
constexpr int32_t kSinBaseDatos = 91;           // no database open
constexpr int32_t kErrorMotor = 3000;           // any other refusal of the engine
constexpr int32_t kClaveDuplicada = 3022;       // unique index or primary key
constexpr int32_t kNoEncontrada = 3024;         // the file does not exist
constexpr int32_t kSoloLectura = 3027;          // write on a read-only database
constexpr int32_t kRegistroRelacionado = 3201;  // foreign key: a related record is required
constexpr int32_t kBloqueada = 3260;            // a statement found the file held by another user
constexpr int32_t kValorNulo = 3314;            // a required column left empty
constexpr int32_t kReglaValidacion = 3317;      // a check constraint
constexpr int32_t kEnUsoExclusivo = 3356;       // an open found the file held by another user

// The number of an engine error; a busy file is 3356 when opening and 3260
// for a statement.
int32_t lngNumeroError(const platform::sql::Error& error, bool booApertura);
// The standard text of a number; the engine's own description follows the
// generic one, where it is the only clue.
QString strTextoError(int32_t lngNumero, const QString& strDescripcionMotor = QString());
// The text shown for an engine error: the standard text, the missing
// file's name, or what stands beside the file and stops it.
QString strDescripcion(const platform::sql::Error& error, bool booApertura, const QString& strRuta = QString());
// A statement that found the database held by another copy for a change of
// its own: who holds it, where this machine can tell, and what to do.
QString strTextoOcupada(const QString& strRuta);
// An open that found the database held by another copy: who holds it; for
// an open of the database to itself alone (p_booParaSiSola), one that reads it
// too, else one that holds it to itself alone.
QString strTextoAbiertaPorOtro(const QString& strRuta, bool p_booParaSiSola);
// Whether the engine failed on a file (opening, reading or writing the
// database or one beside it) rather than on the statement.
bool booFalloDeFichero(const platform::sql::Error& error);
// Why nothing can be stored in the database while what stands beside it
// stands (something at one of the engine's names that is no journal, or
// another user's change in progress), and what to do; empty when nothing
// does; booApertura for an open, else a store.
QString strMotivoJunto(const QString& strRuta, bool booApertura = false);
// The text for a database refused because a link stands at its name.
QString strTextoEnlace(const QString& strRuta);

// A column's value as text, as the run-time writes a value: Null gives "",
// numbers have the regional decimal separator.
QString strTextoValor(const QVariant& valor);
// The run-time's text of a double (15 significant digits, regional separator).
QString strTextoDoble(double valor);

// A name written as "[" + name + "]". A name that could end the brackets
// early ("[", "]", control characters) or is empty is refused: throws a
// run-time error whose description names it.
QString strNombreSQL(const QString& strNombre);
bool booNombreValido(const QString& strNombre);

// A plain number: optional "-", digits, optionally "." and digits. Its
// value bound as the literal would be read (integer or real); nothing when
// the text is not one.
QVariant varNumeroSQL(const QString& strTexto);

} // namespace data::motor
