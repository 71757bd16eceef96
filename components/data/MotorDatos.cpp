#include "data/MotorDatos.h"

#include "common/RunTimeError.h"
#include "data/ValoresBAS.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <sqlite3.h>
#include <sys/stat.h>

namespace data::motor {

using platform::sql::Error;
using platform::sql::ErrorKind;

int32_t lngNumeroError(const Error& error, bool booApertura)
{
    switch (error.kind) {
    case ErrorKind::None:
        return 0;
    case ErrorKind::DuplicateKey:
        return kClaveDuplicada;
    case ErrorKind::RelatedRecord:
        return kRegistroRelacionado;
    case ErrorKind::Busy:
        return booApertura ? kEnUsoExclusivo : kBloqueada;
    case ErrorKind::NotFound:
        return kNoEncontrada;
    case ErrorKind::ReadOnly:
        return kSoloLectura;
    case ErrorKind::Constraint:
        return error.code == SQLITE_CONSTRAINT_NOTNULL ? kValorNulo : kReglaValidacion;
    case ErrorKind::Link:
    case ErrorKind::ForeignChange:
    case ErrorKind::Other:
        break;
    }
    return kErrorMotor;
}

QString strTextoError(int32_t lngNumero, const QString& strDescripcionMotor)
{
    switch (lngNumero) {
    case kSinBaseDatos:
        return common::runTimeErrorText(kSinBaseDatos);
    case kClaveDuplicada:
        return QStringLiteral("No se realizaron los cambios porque crearían valores duplicados en el índice, "
                              "la clave principal o la relación.");
    case kNoEncontrada:
        return QStringLiteral("No se encuentra el archivo de la base de datos.");
    case kSoloLectura:
        return QStringLiteral("No se puede actualizar. La base de datos o el objeto es de sólo lectura.");
    case kRegistroRelacionado:
        return QStringLiteral("No se puede agregar o cambiar el registro porque se necesita un registro "
                              "relacionado.");
    case kBloqueada:
        return QStringLiteral("No se puede actualizar; la base de datos está bloqueada por otro usuario.");
    case kValorNulo:
        return QStringLiteral("Un campo obligatorio no puede contener un valor nulo.");
    case kReglaValidacion:
        return QStringLiteral("Uno o más valores no cumplen las reglas de validación de la tabla.");
    case kEnUsoExclusivo:
        return QStringLiteral("La base de datos está abierta en modo exclusivo por otro usuario.");
    default:
        break;
    }
    const QString strTexto = QStringLiteral("Error del motor de base de datos");
    return strDescripcionMotor.isEmpty() ? strTexto + QLatin1Char('.') : strTexto + QStringLiteral(": ") + strDescripcionMotor;
}

QString strTextoOcupada(const QString& strRuta)
{
    // One that only reads it keeps a change from being stored as a writer
    // does: told as what it does.
    const platform::trust::LockHolder quien = platform::trust::lockHolder(strRuta);
    return QStringLiteral("No se ha podido grabar en la base de datos \r\n%1\r\nporque en este momento la está "
                          "%3 %2. Pulse Reintentar cuando termine, o Cancelar para no grabar.")
        .arg(strRuta, platform::trust::lockHolderText(quien, QStringLiteral("C")),
             quien && quien.reading ? QStringLiteral("leyendo") : QStringLiteral("cambiando"));
}

QString strTextoAbiertaPorOtro(const QString& strRuta, bool p_booParaSiSola)
{
    const QString quien = platform::trust::lockHolderText(platform::trust::lockHolder(strRuta), QStringLiteral("C"));
    return p_booParaSiSola
               ? QStringLiteral("No se ha podido abrir la base de datos \r\n%1\r\nporque la está usando %2").arg(strRuta, quien)
               : QStringLiteral("La base de datos \r\n%1\r\nestá abierta en modo exclusivo por %2.").arg(strRuta, quien);
}

bool booFalloDeFichero(const Error& error)
{
    switch (error.code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PERM:
        return true;
    default:
        return error.kind == ErrorKind::ForeignChange;
    }
}

namespace {

// What stands beside the database and is no change of anyone's, or one no
// start undoes as it stands: what it is, whose, and what to do.
QString strTextoNoEsDiario(const QString& strRuta, const platform::trust::UnfinishedChange& visto, bool booApertura)
{
    return QStringLiteral("No se puede %4 la base de datos '%1': %2. %3, y vuelva a intentarlo.")
        .arg(strRuta, platform::trust::notAJournalReason(visto, QStringLiteral("C")),
             platform::trust::notAJournalRemedy(visto, QStringLiteral("C")),
             booApertura ? QStringLiteral("abrir") : QStringLiteral("grabar en"));
}

} // namespace

QString strMotivoJunto(const QString& strRuta, bool booApertura)
{
    if (strRuta.isEmpty()) return {};
    const QString accion = booApertura ? QStringLiteral("abrir") : QStringLiteral("grabar en");
    if (const platform::trust::PlantedCheck base = platform::trust::databaseForWriting(strRuta))
        return QStringLiteral("No se puede %4 la base de datos '%1': %2. %3, y vuelva a intentarlo.")
            .arg(strRuta, platform::trust::foreignDatabaseReason(base, strRuta, QStringLiteral("C")),
                 platform::trust::foreignDatabaseRemedy(base, strRuta, QStringLiteral("C")), accion);
    const platform::trust::UnfinishedChange cambio = platform::trust::unfinishedChangeBeside(strRuta);
    if (cambio.notAJournal()) return strTextoNoEsDiario(strRuta, cambio, booApertura);
    if (cambio.foreign())
        return QStringLiteral("No se puede %3 la base de datos '%1': el usuario '%2' tiene a medias un cambio en ella "
                              "que usted no puede deshacer (su programa se cerró sin terminarlo, o sigue "
                              "trabajando). Espere a que termine, o pida a ese usuario que vuelva a iniciar el "
                              "programa, y vuelva a intentarlo.")
            .arg(strRuta, cambio.owner, accion);
    return {};
}

QString strTextoEnlace(const QString& strRuta)
{
    return QStringLiteral("No se puede abrir la base de datos '") + strRuta
           + QStringLiteral("' para escribir en ella: en su lugar hay un enlace simbólico.");
}

QString strDescripcion(const Error& error, bool booApertura, const QString& strRuta)
{
    if (error.kind == ErrorKind::NotFound && !strRuta.isEmpty())
        return QStringLiteral("No se encuentra el archivo '") + strRuta + QStringLiteral("'.");
    // The engine refuses a link at the journal's name as it does one at the
    // database's: what stands beside the file is told in the user's words.
    if (error.kind == ErrorKind::Link && QFileInfo(strRuta).isSymLink()) return strTextoEnlace(strRuta);
    if (lngNumeroError(error, booApertura) == kErrorMotor
        && (booFalloDeFichero(error) || error.kind == ErrorKind::Link)) {
        if (const QString junto = strMotivoJunto(strRuta, booApertura); !junto.isEmpty()) return junto;
        // What the engine refused beside the file, which the look since finds
        // no change (a `-shm` the engine may not take for its own), named
        // with whose it is.
        // A `-shm` is an index, no change of anyone's: told as what it is.
        if (error.kind == ErrorKind::ForeignChange && !strRuta.isEmpty() && error.file.endsWith(QLatin1String("-shm")))
            if (const platform::trust::UnfinishedChange indice = platform::trust::indexBeside(strRuta);
                indice.notAJournal())
                return strTextoNoEsDiario(strRuta, indice, booApertura);
        struct stat st {};
        if (error.kind == ErrorKind::ForeignChange && !strRuta.isEmpty() && !error.file.isEmpty()
            && ::lstat(QFile::encodeName(error.file).constData(), &st) == 0)
            return QStringLiteral("No se puede %2 la base de datos '%1': el usuario '%3' tiene a medias un cambio en "
                                  "ella ('%4') que usted no puede deshacer. Espere a que termine y vuelva a intentarlo.")
                .arg(strRuta, booApertura ? QStringLiteral("abrir") : QStringLiteral("grabar en"),
                     platform::trust::userName(st.st_uid), error.file);
        if (error.kind == ErrorKind::ForeignChange && !strRuta.isEmpty())
            return QStringLiteral("No se puede %2 la base de datos '%1': otro usuario tiene a medias un cambio en ella "
                                  "que usted no puede deshacer. Espere a que termine y vuelva a intentarlo.")
                .arg(strRuta, booApertura ? QStringLiteral("abrir") : QStringLiteral("grabar en"));
    }
    if (error.kind == ErrorKind::Link) return strTextoEnlace(strRuta);
    return strTextoError(lngNumeroError(error, booApertura), error.message);
}

QString strTextoDoble(double valor)
{
    if (std::isfinite(valor) && std::fabs(valor) < 1e15 && valor == std::trunc(valor))
        return QString::number(qint64(valor));
    QString strTexto = QString::number(valor, 'g', 15).toUpper();
    strTexto.replace(QLatin1Char('.'), platform::decimalSeparator());
    return strTexto;
}

QString strTextoValor(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return strTextoDoble(valor.toDouble());
    case QMetaType::QByteArray:
        return platform::decode(valor.toByteArray(), platform::CodePage::Ansi1252);
    default:
        return valor.toString();
    }
}

bool booNombreValido(const QString& strNombre)
{
    if (strNombre.isEmpty()) return false;
    for (const QChar c : strNombre)
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control) return false;
    return true;
}

QString strNombreSQL(const QString& strNombre)
{
    if (!booNombreValido(strNombre))
        throw common::RunTimeError(common::rterr::InvalidArgument,
                                   QStringLiteral("Nombre no válido en una sentencia SQL: '") + strNombre
                                       + QStringLiteral("'"));
    return QLatin1Char('[') + strNombre + QLatin1Char(']');
}

QVariant varNumeroSQL(const QString& strTexto)
{
    // As a pattern anchored with "$" would, a line feed may end the text.
    QStringView numero(strTexto);
    if (numero.endsWith(QLatin1Char('\n'))) numero.chop(1);
    if (!valores::booNumeroSQL(numero)) return {};
    if (!strTexto.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 entero = strTexto.toLongLong(&ok);
        if (ok) return entero;
    }
    return strTexto.toDouble();
}

} // namespace data::motor
