/*
 * Brings names, codes and engine errors into the forms used around a definition database. The two
 * lookups compare without regard to case or outer blanks, return the spelling the schema holds,
 * and throw a RunTimeError when nothing matches. strNombreTablaSQL does no lookup of its own, so a
 * name goes through strTablaExistente before it.
 */
#include "messages/BaseDefiniciones.h"

#include "common/RunTimeError.h"

#include <QRegularExpression>

namespace messages::detail {

using platform::sql::ErrorKind;

namespace {

// The engine's number for an object missing from the database.
constexpr int kObjetoNoEncontrado = 3078;
constexpr int kElementoNoEncontrado = 3265;

} // namespace

QString strNormalizar(const QString& strTexto)
{
    return common::trimBlanks(strTexto.toUpper());
}

QString strCodigoSeisDigitos(int32_t lngCodigo)
{
    // Widened to 64 bits because the lowest 32-bit value, -2147483648, has no positive counterpart
    // in 32 bits. Six is a minimum width: 42 gives 000042 and 12345678 keeps its eight digits.
    const qint64 valor = lngCodigo;
    const QString strDigitos = QStringLiteral("%1").arg(valor < 0 ? -valor : valor, 6, 10, QLatin1Char('0'));
    return valor < 0 ? QLatin1Char('-') + strDigitos : strDigitos;
}

QString strDescripcionMotor(const platform::sql::Error& error, const QString& strRuta)
{
    switch (error.kind) {
    case ErrorKind::NotFound:
        return strRuta.isEmpty() ? QStringLiteral("No se encuentra el archivo de la base de datos.")
                                 : QStringLiteral("No se encuentra el archivo '") + strRuta + QStringLiteral("'.");
    case ErrorKind::Busy:
        return QStringLiteral("La base de datos está abierta en modo exclusivo por otro usuario.");
    default:
        break;
    }
    const QString strTexto = QStringLiteral("Error del motor de base de datos");
    return error.message.isEmpty() ? strTexto + QLatin1Char('.') : strTexto + QStringLiteral(": ") + error.message;
}

QString strTablaExistente(platform::sql::Database& dtbBaseDatos, const QString& strTabla)
{
    const QString strNombre = dtbBaseDatos.tableName(common::trimBlanks(strTabla));
    // An empty name is how the database object reports that it has no such table.
    if (strNombre.isEmpty())
        throw common::RunTimeError(kObjetoNoEncontrado,
                                   QStringLiteral("El motor de base de datos no puede encontrar la tabla '")
                                       + strTabla + QStringLiteral("'."));
    return strNombre;
}

QString strColumnaExistente(platform::sql::Database& dtbBaseDatos, const QString& strTabla,
                            const QString& strColumna)
{
    const QString strBuscada = common::trimBlanks(strColumna);
    for (const QString& strNombre : dtbBaseDatos.columns(strTabla))
        if (strNombre.compare(strBuscada, Qt::CaseInsensitive) == 0) return strNombre;
    throw common::RunTimeError(kElementoNoEncontrado,
                               QStringLiteral("No se encontró el elemento '") + strColumna
                                   + QStringLiteral("' en esta colección."));
}

QString strNombreTablaSQL(const QString& strTabla)
{
    // A name with a blank, an accent or a leading digit, such as 2A, does not match and is quoted.
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return simple.match(strTabla).hasMatch() ? strTabla : platform::sql::Database::quoteIdentifier(strTabla);
}

} // namespace messages::detail
