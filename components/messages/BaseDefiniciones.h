#pragma once
// What the message and error managers share about the definition database
// they open themselves: the engine's failures in the user's words, table
// and column names checked against the schema before they enter a
// statement, and the small text forms both use.

#include "platform/SqlEngine.h"

#include <QString>
#include <cstdint>

namespace messages::detail {

// A text trimmed of blanks and upper-cased, as the managers compare names.
QString strNormalizar(const QString& strTexto);

// The code written with at least six digits; a negative code keeps its
// minus sign before the digits ("-000005").
QString strCodigoSeisDigitos(int32_t lngCodigo);

// The text shown for a failed open or read of the definition database.
QString strDescripcionMotor(const platform::sql::Error& error, const QString& strRuta = QString());

// The stored name of a table of the open database, found without regard to
// case; throws a run-time error naming it when the table does not exist.
QString strTablaExistente(platform::sql::Database& dtbBaseDatos, const QString& strTabla);
// The stored name of a column of that table, found the same way.
QString strColumnaExistente(platform::sql::Database& dtbBaseDatos, const QString& strTabla,
                            const QString& strColumna);

// A table name as it enters a statement whose table was checked to exist:
// as written when it is a plain name, quoted otherwise.
QString strNombreTablaSQL(const QString& strTabla);

} // namespace messages::detail
