#include "backup/FicherosCopia.h"

#include "backup/CarpetaProvisional.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"

#include "common/BFG_FIC.h"
#include "platform/SqlEngine.h"
#include "platform/StopPoint.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

bool sincronizar(const QString& ruta, int flags)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QSet<QString> columnasEnMayusculas(platform::sql::Database& dtb, const QString& tabla)
{
    QSet<QString> r;
    for (const QString& c : dtb.columns(tabla)) r.insert(c.toUpper());
    return r;
}

// A schema object as the engine stores it.
struct Objeto {
    QString tipo, nombre, tabla, sql;
    bool operator==(const Objeto&) const = default;
};

bool booLeerObjetos(platform::sql::Database& dtb, QList<Objeto>& objetos)
{
    auto st = dtb.prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name"));
    while (st.isValid() && st.next())
        objetos.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString()});
    return st.isValid() && !st.error();
}

QString strTipo(const QString& tipo)
{
    if (tipo == QLatin1String("table")) return QStringLiteral("la tabla");
    if (tipo == QLatin1String("index")) return QString::fromUtf8("el índice");
    if (tipo == QLatin1String("view")) return QStringLiteral("la vista");
    if (tipo == QLatin1String("trigger")) return QStringLiteral("el disparador");
    return QStringLiteral("el objeto");
}

// The stored queries are SQL the program runs: they go with the program,
// as its views do, never with the data.
bool booTablaDeConsultas(const QString& tabla) { return tabla.compare(QLatin1String("CONSULTAS"), Qt::CaseInsensitive) == 0; }

} // namespace

QString strRelacionesRotas(platform::sql::Database& p_dtb)
{
    auto st = p_dtb.prepare(QStringLiteral("PRAGMA main.foreign_key_check"));
    if (!st.isValid()) return p_dtb.lastError().message;
    if (st.next())
        return QStringLiteral("hay filas de la tabla %1 que remiten a filas de la tabla %2 que no están")
            .arg(st.value(0).toString(), st.value(2).toString());
    return st.error() ? st.error().message : QString();
}

QString strTemporalEn(const QString& p_strCarpeta)
{
    return BFG_FIC::detail::crearArchivoTemporal(p_strCarpeta, QStringLiteral("ZKQ"));
}

void BorrarRestosTemporales(const QString& p_strCarpeta)
{
    if (p_strCarpeta.trimmed().isEmpty()) return;
    CarpetaProvisional::BorrarAbandonadas(p_strCarpeta);
    platform::removeReplacingLeftovers(p_strCarpeta);
    platform::removeReplacingLeftovers(BFG_FIC::strComponerRuta(p_strCarpeta, QStringLiteral("_bak")));
}

bool booSustituirFichero(const QString& p_strNuevo, const QString& p_strDestino)
{
    // Flushed before the rename, so the name never points at a file whose
    // content is still on its way to the disk.
    const int fd = ::open(QFile::encodeName(p_strNuevo).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        platform::takeModeOf(fd, p_strDestino);
        ::fsync(fd);
        ::close(fd);
    }
    if (std::rename(QFile::encodeName(p_strNuevo).constData(), QFile::encodeName(p_strDestino).constData()) != 0)
        return false;
    sincronizar(QFileInfo(p_strDestino).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

namespace {

// Whose what stands beside the database is, to name them: the program at
// work on it now, else the change's; empty when neither can be told.
QString strDuenoJunto(const QString& p_strBD)
{
    // A program at work on it now is named by the lock the kernel lists,
    // never by the owner of a file (its -wal may be gone since, and a
    // reader is no owner of anything): one this machine hides is no one
    // to name.
    if (const platform::trust::LockHolder quien = platform::trust::lockHolder(p_strBD)) return quien.user;
    if (const platform::trust::UnfinishedChange cambio = platform::trust::unfinishedChangeBeside(p_strBD))
        return cambio.owner;
    return {};
}

} // namespace

bool booAsentarWal(const QString& p_strBD, QString& p_strDueno)
{
    p_strDueno.clear();
    if (platform::sql::settleUnfinishedChange(p_strBD) && !platform::sql::walModeBeside(p_strBD)) return true;
    p_strDueno = strDuenoJunto(p_strBD);
    return false;
}

bool booRetenerSinWal(platform::sql::Database& p_dtb, const QString& p_strBD, QString& p_strDueno)
{
    namespace sql = platform::sql;
    p_strDueno.clear();
    if (p_dtb.open(p_strBD, sql::OpenMode::Exclusive)
        && p_dtb.scalar(QStringLiteral("PRAGMA journal_mode")).toString() == QLatin1String("delete")
        && !sql::walModeBeside(p_strBD) && !platform::trust::unfinishedChangeBeside(p_strBD))
        return true;
    p_dtb.close();
    p_strDueno = strDuenoJunto(p_strBD);
    return false;
}

QString strCopiaResguardada(const QString& p_strOrigen, const CarpetaProvisional& p_provisional,
                            const QString& p_strCarpetaDestino)
{
    const QString copia = p_provisional.strNuevo();
    platform::CopyMode modo;
    // Made for a new name in the folder it goes to, so it takes no more
    // and no less than a copy made there would.
    if (copia.isEmpty()
        || !(p_strCarpetaDestino.isEmpty() ? platform::copyModeOf({p_strOrigen}, modo)
                                           : platform::copyModeIn({p_strOrigen}, p_strCarpetaDestino, modo))
        || !(platform::sql::walModeBeside(p_strOrigen) ? platform::sql::copyDatabase(p_strOrigen, copia)
                                                        : platform::sql::copyDatabaseFile(p_strOrigen, copia)))
        return QString();
    const int fd = ::open(QFile::encodeName(copia).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool dado = fd >= 0 && platform::applyCopyMode(fd, modo) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return dado ? copia : QString();
}

bool booCopiarSustituyendo(const QString& p_strOrigen, const QString& p_strDestino)
{
    const CarpetaProvisional provisional(QFileInfo(p_strDestino).absolutePath());
    const QString temporal = provisional.strNuevo();
    if (temporal.isEmpty()) return BFG_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    return BFG_FIC::booCopiarFichero(p_strOrigen, temporal) && booSustituirFichero(temporal, p_strDestino);
}

bool booAbrirDefensiva(platform::sql::Database& p_dtb, const QString& p_strBD, platform::sql::OpenMode p_modo)
{
    if (!p_dtb.open(p_strBD, p_modo)) return false;
    sqlite3_db_config(p_dtb.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(p_dtb.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return true;
}

QVariant varVersionBD(platform::sql::Database& p_dtb)
{
    const QString tabla = p_dtb.tableName(QStringLiteral("T_VERSION"));
    if (tabla.isEmpty()) return QVariant();
    return p_dtb.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM main.") + platform::sql::Database::quoteIdentifier(tabla));
}

QString strComprobarBaseDatos(const QString& p_strBD)
{
    // Read without a descriptor of its own, whose close would drop the
    // locks of a connection of this process on the file.
    QByteArray cabecera;
    int error = 0;
    if (!platform::sql::readHeader(p_strBD, cabecera, 16, &error)) return QString::fromLocal8Bit(std::strerror(error));
    // The engine would take an empty file for a new, empty database.
    if (cabecera != QByteArray("SQLite format 3\0", 16)) return QStringLiteral("no es una base de datos SQLite");
    platform::sql::Database dtb;
    if (!booAbrirDefensiva(dtb, p_strBD, platform::sql::OpenMode::ReadOnly)) return dtb.lastError().message;
    auto st = dtb.prepare(QStringLiteral("PRAGMA integrity_check"));
    QStringList fallos;
    while (st.isValid() && st.next()) {
        const QString linea = st.value(0).toString();
        if (linea != QLatin1String("ok")) fallos << linea;
    }
    if (!st.isValid() || st.error()) return st.isValid() ? st.error().message : dtb.lastError().message;
    return fallos.isEmpty() ? QString() : fallos.first();
}

QString strCompararEstructura(const QString& p_strModelo, const QString& p_strBD)
{
    platform::sql::Database modelo, bd;
    if (!booAbrirDefensiva(modelo, p_strModelo, platform::sql::OpenMode::ReadOnly)) return modelo.lastError().message;
    if (!booAbrirDefensiva(bd, p_strBD, platform::sql::OpenMode::ReadOnly)) return bd.lastError().message;
    const QStringList tablasModelo = modelo.tables();
    const QStringList tablasBD = bd.tables();
    for (const QString& t : tablasModelo) {
        const QString nombre = bd.tableName(t);
        if (nombre.isEmpty()) return QStringLiteral("falta la tabla ") + t;
        if (columnasEnMayusculas(modelo, t) != columnasEnMayusculas(bd, nombre))
            return QStringLiteral("las columnas de la tabla ") + t + QStringLiteral(" son otras");
    }
    for (const QString& t : tablasBD)
        if (!modelo.hasTable(t)) return QStringLiteral("sobra la tabla ") + t;
    return QString();
}

QString strCompararObjetos(const QString& p_strModelo, const QString& p_strBD)
{
    platform::sql::Database modelo, bd;
    if (!booAbrirDefensiva(modelo, p_strModelo, platform::sql::OpenMode::ReadOnly)) return modelo.lastError().message;
    if (!booAbrirDefensiva(bd, p_strBD, platform::sql::OpenMode::ReadOnly)) return bd.lastError().message;
    QList<Objeto> esperados, hallados;
    if (!booLeerObjetos(modelo, esperados)) return modelo.lastError().message;
    if (!booLeerObjetos(bd, hallados)) return bd.lastError().message;
    for (const Objeto& o : hallados) {
        const auto igual = std::find_if(esperados.cbegin(), esperados.cend(), [&](const Objeto& e) {
            return e.tipo == o.tipo && e.nombre == o.nombre;
        });
        if (igual == esperados.cend()) return QStringLiteral("sobra ") + strTipo(o.tipo) + QLatin1Char(' ') + o.nombre;
        if (!(*igual == o)) {
            const QString objeto = strTipo(o.tipo);
            return QString::fromUtf8("es otra la definición ")
                   + (objeto.startsWith(QLatin1String("el ")) ? QStringLiteral("del") + objeto.mid(2)
                                                               : QStringLiteral("de ") + objeto)
                   + QLatin1Char(' ') + o.nombre;
        }
    }
    for (const Objeto& e : esperados)
        if (!hallados.contains(e)) return QStringLiteral("falta ") + strTipo(e.tipo) + QLatin1Char(' ') + e.nombre;
    return QString();
}

QString strLlenarEnBloque(platform::sql::Database& p_dtb, const std::function<QString()>& p_copiar)
{
    namespace sql = platform::sql;
    // Row by row, each line copied would fire the triggers that keep the
    // recipient's name and every row would be filed in each index as it
    // comes: built once over the whole table they cost a fraction. Only
    // what changes no outcome is set aside: indexes that refuse nothing
    // and the name triggers, whose work one statement does for every line.
    // The triggers that refuse rows stay on through the copy.
    static const QStringList disparadoresNombre = {
        QStringLiteral("PERCEPTOR_NOMBRE_ALTA"), QStringLiteral("PERCEPTOR_NOMBRE_CAMBIO"),
        QStringLiteral("PERSONAS_NOMBRE_ALTA"), QStringLiteral("PERSONAS_NOMBRE_CAMBIO")};
    QList<Objeto> objetos;
    {
        auto st = p_dtb.prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM main.sqlite_schema "
                                               "WHERE type <> 'table' AND sql IS NOT NULL ORDER BY rowid"));
        while (st.isValid() && st.next())
            objetos.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                            st.value(3).toString()});
        if (!st.isValid() || st.error()) return st.isValid() ? st.error().message : p_dtb.lastError().message;
    }
    const auto apartable = [](const Objeto& o) {
        return o.sql.startsWith(QLatin1String("CREATE INDEX "))
               || (o.tipo == QLatin1String("trigger") && disparadoresNombre.contains(o.nombre, Qt::CaseInsensitive));
    };
    const auto quitar = [&](const Objeto& o) {
        return p_dtb.exec(QStringLiteral("DROP %1 main.%2").arg(o.tipo.toUpper(), sql::Database::quoteIdentifier(o.nombre)));
    };
    const qsizetype primero = std::find_if(objetos.cbegin(), objetos.cend(), apartable) - objetos.cbegin();
    bool nombres = false;
    for (qsizetype i = primero; i < objetos.size(); ++i) {
        if (!apartable(objetos[i])) continue;
        if (!quitar(objetos[i])) return p_dtb.lastError().message;
        nombres = nombres || objetos[i].tipo == QLatin1String("trigger");
    }
    const QString motivo = p_copiar();
    if (!motivo.isEmpty()) return motivo;
    if (nombres
        && !p_dtb.exec(QStringLiteral(
               "UPDATE main.PERCEPTOR SET NOMBRE_PERC = (SELECT NOMBRE FROM main.PERSONAS WHERE NIF = PERCEPTOR.NIFPERC) "
               "WHERE NOMBRE_PERC IS NOT (SELECT NOMBRE FROM main.PERSONAS WHERE NIF = PERCEPTOR.NIFPERC)")))
        return p_dtb.lastError().message;
    // Everything from the first object set aside on is made again in the
    // database's own order.
    for (qsizetype i = primero; i < objetos.size(); ++i)
        if (!apartable(objetos[i]) && !quitar(objetos[i])) return p_dtb.lastError().message;
    for (qsizetype i = primero; i < objetos.size(); ++i)
        if (!p_dtb.exec(objetos[i].sql)) return p_dtb.lastError().message;
    return QString();
}

QString strReconstruirDesdeModelo(const QString& p_strModelo, const QString& p_strOrigen,
                                  const QString& p_strResultado)
{
    namespace sql = platform::sql;
    if (!BFG_FIC::booCopiarFichero(p_strModelo, p_strResultado))
        return QStringLiteral("no se pudo copiar ") + p_strModelo;
    sql::Database dtb;
    if (!booAbrirDefensiva(dtb, p_strResultado, sql::OpenMode::Exclusive)) return dtb.lastError().message;
    if (!dtb.attach(p_strOrigen, QStringLiteral("origen"))) return dtb.lastError().message;
    QString motivo;
    auto ejecutar = [&](const QString& sentencia) {
        if (motivo.isEmpty() && !dtb.exec(sentencia)) motivo = dtb.lastError().message;
    };
    // Only the origin's base tables are read, by the model's names and
    // columns; its own views, triggers and queries are never run. The
    // relations are checked in one pass once every table holds its rows:
    // checked row by row, each parent row inserted after its children
    // would search a child table that has no index on the key.
    if (!dtb.exec(QStringLiteral("PRAGMA foreign_keys = OFF"))) return dtb.lastError().message;
    if (!dtb.beginTransaction()) return dtb.lastError().message;
    motivo = strLlenarEnBloque(dtb, [&] {
        for (const QString& tabla : dtb.tables()) {
            if (booTablaDeConsultas(tabla) || !motivo.isEmpty()) continue;
            QStringList columnas;
            for (const QString& c : dtb.columns(tabla)) columnas << sql::Database::quoteIdentifier(c);
            const QString nombre = sql::Database::quoteIdentifier(tabla);
            ejecutar(QStringLiteral("DELETE FROM main.") + nombre);
            ejecutar(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origen.%1")
                         .arg(nombre, columnas.join(QLatin1String(", "))));
        }
        return motivo;
    });
    if (motivo.isEmpty()) motivo = strRelacionesRotas(dtb);
    platform::stopPoint("copia_reconstruyendo");
    if (motivo.isEmpty() && !dtb.commit()) motivo = dtb.lastError().message;
    if (!motivo.isEmpty()) {
        dtb.rollback();
        return motivo;
    }
    dtb.detach(QStringLiteral("origen"));
    dtb.close();
    return strCompararObjetos(p_strModelo, p_strResultado);
}

} // namespace backup
