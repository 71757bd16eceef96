/*
 * Reads the map of connections, tables and columns from the storage and passes each later request
 * to the connection it names. booCargarConexiones must run first, because the requests look in
 * m_colConexiones, which it empties and fills again. It sorts the rows by name, cuts them into one
 * group per connection and lets clsConexion load each group. Failures inside a trap's step come
 * back as false.
 */
#include "data/clsGestorConexSQL.h"

#include "common/RunTimeError.h"

#include <algorithm>

namespace data {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// Adds the names without keys, so they are known by position and their order in the list matters.
Coleccion textos(std::initializer_list<const char*> items)
{
    Coleccion col;
    for (const char* t : items) col.add(QString::fromLatin1(t));
    return col;
}

// The form in which names are compared: " ventas " gives "VENTAS". A row too short for the
// position gives an empty text, so sorting and grouping can ask for any of the first three
// columns.
QString normalizado(const QStringList& fila, int i)
{
    return i < fila.size() ? common::trimBlanks(fila.at(i).toUpper()) : QString();
}

} // namespace

// The order of the fields is the layout of the rows read: the loading code takes positions 0, 1
// and 2 as connection, table and column. A field moved here must be moved there too.
clsGestorConexSQL::clsGestorConexSQL()
    : m_CARGA_Conexiones_Campos(
          textos({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      m_CARGA_Conexiones_Tablas(textos({"INTERFACES_BAS"})),
      m_CARGA_Conexiones_Campos_Orden(textos({"CONEXION", "TABLA", "CAMPO"}))
{
}

bool clsGestorConexSQL::booCargarConexiones(iInterfazAlmacenamiento& p_InterfazAlmacenamiento)
{
    StepTrap trap(QStringLiteral("Cargar Conexiones"));
    // Emptied before reading, so after a failed load only the connections completed before the
    // failure remain, and none when the reading itself failed.
    m_colConexiones.clear();
    // Stays false when the storage returns no data, because that return leaves only the step.
    bool ok = false;
    QList<QStringList> filas;
    trap.step([&] {
        Coleccion datos;
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(m_CARGA_Conexiones_Campos, m_CARGA_Conexiones_Tablas,
                                                        m_CARGA_Conexiones_Opciones, m_CARGA_Conexiones_Campos_Orden,
                                                        datos))
            return;
        for (const auto& entrada : datos) {
            const ColeccionPtr fila = entrada.value.value<ColeccionPtr>();
            if (!fila) throw RunTimeError(common::rterr::TypeMismatch);
            QStringList valores;
            for (const auto& valor : *fila) valores << valor.value.toString();
            filas << valores;
        }
        // Grouping needs the rows of a connection, and of a table, side by
        // side, and names are kept trimmed and upper-cased: sort on those
        // names, whatever order and case the engine returned them in.
        std::stable_sort(filas.begin(), filas.end(), [](const QStringList& a, const QStringList& b) {
            for (int i = 0; i < 3; ++i) {
                const int c = normalizado(a, i).compare(normalizado(b, i));
                if (c != 0) return c < 0;
            }
            return false;
        });
        ok = true;
    });
    // Each turn takes at least one row, since the first row always matches its own name, so the
    // loop ends. It stops early at the first connection that fails.
    while (ok && !filas.isEmpty() && !trap.failed()) {
        trap.step([&] {
            const QString strConexion = normalizado(filas.first(), 0);
            QList<QStringList> grupo;
            while (!filas.isEmpty() && normalizado(filas.first(), 0) == strConexion) {
                QStringList fila = filas.takeFirst();
                // The group already shares the connection's name, so the column is dropped and the
                // rows passed on begin with the table.
                fila.removeFirst();
                grupo << fila;
            }
            clsConexion conexion;
            ok = conexion.booCargarConexion(strConexion, grupo);
            // Added only after it has loaded completely; a name already present is an error and
            // does not replace the earlier connection.
            if (ok && !m_colConexiones.add(conexion, conexion.strNombre))
                throw RunTimeError(common::rterr::DuplicateKey);
        });
    }
    return ok && !trap.failed();
}

// Common path of the four generators, which differ only in the statement type and the title of the
// box.
bool clsGestorConexSQL::booGenerarSQLConexion(const QString& p_strConexion, const Coleccion& p_Datos,
                                              iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL,
                                              clsConexion::Tipo p_Tipo, const QString& p_strTitulo)
{
    StepTrap trap(p_strTitulo);
    bool ok = false;
    trap.step([&] {
        const clsConexion* conexion = m_colConexiones.find(p_strConexion);
        if (!conexion) {
            // The inner trap reports the unknown connection under its own title. The outer one
            // does not see that error, so the false result comes from ok, which was never set.
            StepTrap(QStringLiteral("Generar SQL")).step([] { throw RunTimeError(common::rterr::InvalidArgument); });
            return;
        }
        ok = conexion->booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, p_Tipo);
    });
    return ok && !trap.failed();
}

bool clsGestorConexSQL::booGenerarINSERT(const QString& p_strConexion, const Coleccion& p_Datos,
                                         iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL)
{
    return booGenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kINSERT,
                                 QStringLiteral("Generar INSERT"));
}

bool clsGestorConexSQL::booGenerarSELECT(const QString& p_strConexion, const Coleccion& p_Datos,
                                         iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL)
{
    return booGenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kSELECT,
                                 QStringLiteral("Generar SELECT"));
}

bool clsGestorConexSQL::booGenerarUPDATE(const QString& p_strConexion, const Coleccion& p_Datos,
                                         iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL)
{
    return booGenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kUPDATE,
                                 QStringLiteral("Generar UPDATE"));
}

bool clsGestorConexSQL::booGenerarDELETE(const QString& p_strConexion, const Coleccion& p_Datos,
                                         iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL)
{
    return booGenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kDELETE,
                                 QStringLiteral("Generar DELETE"));
}

// p_strSQL is emptied before the connection is looked up, so a failure there does not leave an
// earlier query in it.
bool clsGestorConexSQL::booGenerarCONSULTA(const QString& p_strConexion, const Coleccion& p_Valores,
                                           const Coleccion& p_CamposOrden, const Coleccion& p_CamposWhere,
                                           iGestorObjetos& p_GestorObjetos, SentenciaSQL& p_strSQL)
{
    StepTrap trap(QStringLiteral("Generar CONSULTA"));
    bool ok = false;
    p_strSQL = SentenciaSQL();
    trap.step([&] {
        ok = m_colConexiones.item(p_strConexion)
                 .booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    });
    return ok && !trap.failed();
}

// The list is cleared first, and each connection then adds its tables in a step of its own.
void clsGestorConexSQL::DisenoBaseDatos(Coleccion& p_Lista)
{
    StepTrap trap(QStringLiteral("Diseño Base Datos"));
    trap.step([&] { p_Lista.clear(); });
    for (const auto& entrada : m_colConexiones)
        trap.step([&] { entrada.value.DisenoBaseDatos(p_Lista, m_colTablasExternas); });
}

// The result is a QVariant that holds a bool: read it with toBool, since a false result is also a
// valid QVariant.
QVariant clsGestorConexSQL::booBAS_MEM(const QString& p_strConexion, const Coleccion& p_BAS, Coleccion& p_MEM,
                                       iGestorObjetos& p_GestorObjetos)
{
    StepTrap trap(QStringLiteral("BAS->MEM"));
    bool ok = false;
    trap.step([&] {
        // The name is trimmed and upper-cased here to match the form under which the connections
        // were loaded; the other requests pass it on as given.
        ok = m_colConexiones.item(common::trimBlanks(p_strConexion.toUpper())).booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    });
    return ok && !trap.failed();
}

// Works without a trap: an unknown connection gives an empty text and no box.
QString clsGestorConexSQL::strNombreCampoBas(const QString& p_strConexion, const QString& p_strObjeto,
                                             const QString& p_strPropiedad)
{
    const clsConexion* conexion = m_colConexiones.find(p_strConexion);
    return conexion ? conexion->strNombreCampoBas(p_strObjeto, p_strPropiedad) : QString();
}

} // namespace data
