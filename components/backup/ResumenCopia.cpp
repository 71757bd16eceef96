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

// Reads only from the base tables of the main database; anything else
// (a view, another database, a write, a pragma) is refused.
int autorizar(void* datos, int accion, const char* a1, const char*, const char* baseDatos, const char* vista)
{
    const auto* tablas = static_cast<const QSet<QString>*>(datos);
    switch (accion) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION: return SQLITE_OK;
    case SQLITE_READ:
        return !vista && baseDatos && qstrcmp(baseDatos, "main") == 0
                       && tablas->contains(QString::fromUtf8(a1).toUpper())
                   ? SQLITE_OK
                   : SQLITE_DENY;
    default: return SQLITE_DENY;
    }
}

struct Conexion {
    sql::Database db;
    QSet<QString> tablas;
};

bool booPreparar(const QString& plantilla, const QString& bd, const QString& vista, Conexion& c,
                 sql::Statement& st, QString& error)
{
    const QString sentencia = strSentenciaVista(plantilla, vista, error);
    if (sentencia.isEmpty()) return false;
    if (!booAbrirDefensiva(c.db, bd, sql::OpenMode::ReadOnly)) {
        error = c.db.lastError().message;
        return false;
    }
    for (const QString& t : c.db.tables()) c.tablas.insert(t.toUpper());
    sqlite3_set_authorizer(c.db.handle(), autorizar, &c.tablas);
    st = c.db.prepare(sentencia);
    if (!st.isValid()) {
        error = c.db.lastError().message;
        return false;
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
    if (!booPreparar(p_strPlantilla, p_strBD, p_strVista, c, st, p_strError)) return false;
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
    return booPreparar(p_strPlantilla, p_strBD, p_strVista, c, st, error);
}

} // namespace backup
