#include "backup/FicherosCopia.h"

#include "common/BFG_FIC.h"
#include "platform/SqlEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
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

} // namespace

QString strTemporalEn(const QString& p_strCarpeta)
{
    return BFG_FIC::detail::crearArchivoTemporal(p_strCarpeta, QStringLiteral("ZKQ"));
}

bool booSustituirFichero(const QString& p_strNuevo, const QString& p_strDestino)
{
    // Flushed before the rename, so the name never points at a file whose
    // content is still on its way to the disk.
    sincronizar(p_strNuevo, O_RDONLY);
    if (std::rename(QFile::encodeName(p_strNuevo).constData(), QFile::encodeName(p_strDestino).constData()) != 0)
        return false;
    sincronizar(QFileInfo(p_strDestino).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

bool booCopiarSustituyendo(const QString& p_strOrigen, const QString& p_strDestino)
{
    const QString temporal = strTemporalEn(QFileInfo(p_strDestino).absolutePath());
    if (temporal.isEmpty()) return BFG_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    if (BFG_FIC::booCopiarFichero(p_strOrigen, temporal) && booSustituirFichero(temporal, p_strDestino)) return true;
    QFile::remove(temporal);
    return false;
}

bool booAbrirDefensiva(platform::sql::Database& p_dtb, const QString& p_strBD, platform::sql::OpenMode p_modo)
{
    if (!p_dtb.open(p_strBD, p_modo)) return false;
    sqlite3_db_config(p_dtb.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(p_dtb.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return true;
}

QString strComprobarBaseDatos(const QString& p_strBD)
{
    QFile f(p_strBD);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    // The engine would take an empty file for a new, empty database.
    if (f.read(16) != QByteArray("SQLite format 3\0", 16)) return QStringLiteral("no es una base de datos SQLite");
    f.close();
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

} // namespace backup
