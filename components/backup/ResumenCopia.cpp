#include "backup/ResumenCopia.h"

#include "backup/FicherosCopia.h"
#include "common/BFG_BAS.h"
#include "platform/SqlEngine.h"

#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace backup {

namespace {

namespace sql = platform::sql;

// The SELECT of a view as the template stores it.
QString strSentenciaVista(const QString& plantilla, const QString& vista, QString& error)
{
    sql::Database d;
    if (!booAbrirDefensiva(d, plantilla, sql::OpenMode::ReadOnly)) {
        error = d.lastError().message;
        return QString();
    }
    const QString texto =
        d.scalar(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'view' AND upper(name) = upper(?1)"), {vista})
            .toString();
    static const QRegularExpression cabecera(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+\\S+\\s+AS\\s+"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cabecera.match(texto);
    if (!m.hasMatch()) {
        error = QStringLiteral("no such view: ") + vista;
        return QString();
    }
    return texto.mid(m.capturedEnd());
}

// The engine's steps a summary may take for each row of the tables it
// reads, and beyond them. With the program's indexes a summary takes a
// handful a row; over tables stripped of them each declarant scans every
// recipient line, and a backup of a few megabytes would keep the restore
// busy for hours before it showed anything. Only the tables read count:
// a table the backup adds cannot buy its summary more time.
constexpr qint64 kPasosPorFila = 1000;
constexpr qint64 kPasosBase = 10'000'000;
constexpr int kPasosPorAviso = 1000;

struct Conexion {
    sql::Database db;
    QSet<QString> tablas;
    QSet<QString> leidas;  // the tables the statement reads, upper-cased
    qint64 avisos = 0;
    qint64 maximoAvisos = 0;
    bool agotado() const { return avisos > maximoAvisos; }
};

// Reads only from the base tables of the main database; anything else
// (a view, another database, a write, a pragma) is refused.
int autorizar(void* datos, int accion, const char* a1, const char*, const char* baseDatos, const char* vista)
{
    auto* c = static_cast<Conexion*>(datos);
    switch (accion) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION: return SQLITE_OK;
    case SQLITE_READ: {
        const QString tabla = QString::fromUtf8(a1).toUpper();
        if (vista || !baseDatos || qstrcmp(baseDatos, "main") != 0 || !c->tablas.contains(tabla)) return SQLITE_DENY;
        c->leidas.insert(tabla);
        return SQLITE_OK;
    }
    default: return SQLITE_DENY;
    }
}

int contarPasos(void* datos)
{
    auto* c = static_cast<Conexion*>(datos);
    return ++c->avisos > c->maximoAvisos ? 1 : 0;
}

const QString kResumenSinTerminar = QString::fromUtf8(
    "El resumen del contenido de la copia de seguridad no termina en un tiempo proporcionado a sus datos: su base "
    "de datos no tiene los índices de la base de datos del programa.");

bool booPreparar(const QString& plantilla, const QString& bd, const QString& vista, Conexion& c,
                 sql::Statement& st, QString& error, bool p_booLimitar)
{
    const QString sentencia = strSentenciaVista(plantilla, vista, error);
    if (sentencia.isEmpty()) return false;
    if (!booAbrirDefensiva(c.db, bd, sql::OpenMode::ReadOnly)) {
        error = c.db.lastError().message;
        return false;
    }
    const QStringList tablas = c.db.tables();
    for (const QString& t : tablas) c.tablas.insert(t.toUpper());
    sqlite3_set_authorizer(c.db.handle(), autorizar, &c);
    st = c.db.prepare(sentencia);
    if (!st.isValid()) {
        error = c.db.lastError().message;
        return false;
    }
    if (p_booLimitar) {
        qint64 filas = 0;
        for (const QString& t : tablas)
            if (c.leidas.contains(t.toUpper()))
                filas += c.db.scalar(QStringLiteral("SELECT count(*) FROM main.") + sql::Database::quoteIdentifier(t))
                             .toLongLong();
        c.maximoAvisos = (kPasosBase + kPasosPorFila * filas) / kPasosPorAviso;
        sqlite3_progress_handler(c.db.handle(), kPasosPorAviso, contarPasos, &c);
    }
    return true;
}

} // namespace

bool booLeerResumen(const QString& p_strPlantilla, const QString& p_strBD, const QString& p_strVista,
                    common::Coleccion& p_colFilas, QString& p_strError)
{
    p_colFilas.clear();
    Conexion c;
    sql::Statement st;
    if (!booPreparar(p_strPlantilla, p_strBD, p_strVista, c, st, p_strError, true)) return false;
    // Run through once within the limit before any row is kept, so that a
    // summary that would not end is told as such and nothing else.
    while (st.next()) {
    }
    if (st.error()) {
        p_strError = c.agotado() ? kResumenSinTerminar : st.error().message;
        return false;
    }
    c.avisos = 0;
    st.reset();
    if (!st.next()) {
        if (st.error()) p_strError = st.error().message;
        return !st.error();
    }
    return BFG_BAS::booBAS_CargarColeccion(c.db, p_colFilas, QString(), 0, QString(), false, false, &st);
}

bool booResumenDisponible(const QString& p_strPlantilla, const QString& p_strBD, const QString& p_strVista)
{
    Conexion c;
    sql::Statement st;
    QString error;
    return booPreparar(p_strPlantilla, p_strBD, p_strVista, c, st, error, false);
}

} // namespace backup
