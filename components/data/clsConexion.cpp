/*
 * Splits the rows of a connection into tables and hands each request on to them. booCargarConexion
 * has to run first, since the other methods work on the colTablas it fills. Generating statements
 * and listing the design go through all the tables, while a query or a move from BAS to MEM is
 * refused with a message unless there is exactly one. Errors thrown inside a StepTrap step come
 * back to the caller as a false result where the method has one.
 */
#include "data/clsConexion.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

namespace data {

using common::Coleccion;
using common::RunTimeError;
using common::StepTrap;

namespace {

void mensajeDesarrollo(const QString& strTexto)
{
    platform::msgBox(strTexto, platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Desarrollo"));
}

// Takes the rows whose first value (trimmed, upper-cased) is the first
// row's off the front of the list, without that value.
QList<QStringList> tomarGrupo(QList<QStringList>& filas, QString& strNombre)
{
    QList<QStringList> grupo;
    // An empty list, or a first row without values, has no name to group by.
    if (filas.isEmpty() || filas.first().isEmpty()) throw RunTimeError(common::rterr::SubscriptOutOfRange);
    strNombre = common::trimBlanks(filas.first().first().toUpper());
    // Only neighbouring rows are joined, so the input must be sorted. Rows (A, x), (a, y), (B, z)
    // give group A with (x) and (y) and leave (B, z) for the next call. The first row always
    // matches itself, so each call takes at least one row and the caller's loop ends.
    while (!filas.isEmpty() && !filas.first().isEmpty()
           && common::trimBlanks(filas.first().first().toUpper()) == strNombre) {
        QStringList fila = filas.takeFirst();
        fila.removeFirst();
        grupo << fila;
    }
    return grupo;
}

} // namespace

// Looks only in the first table, positions being 1-based; without tables the name is empty.
QString clsConexion::strNombreCampoBas(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    const clsConexionTabla* tabla = colTablas.findAt(1);
    return tabla ? tabla->strNombreCampoBas(p_strObjeto, p_strPropiedad) : QString();
}

// Consumes p_Filas from the front. After a failure the rows not yet taken stay in the list and the
// tables already loaded stay in colTablas. An empty list loads no tables and still succeeds.
bool clsConexion::booCargarConexion(const QString& p_strNombre, QList<QStringList>& p_Filas)
{
    StepTrap trap(QStringLiteral("Carga de Conexion"));
    colTablas.clear();
    strNombre = p_strNombre;
    bool ok = true;
    while (ok && !p_Filas.isEmpty() && !trap.failed()) {
        trap.step([&] {
            QString strTabla;
            QList<QStringList> grupo = tomarGrupo(p_Filas, strTabla);
            clsConexionTabla tabla;
            ok = tabla.booCargarTabla(strNombre, strTabla, grupo);
            // Unsorted rows end here: A, B, A yields a second group A, whose key is already taken.
            if (ok && !colTablas.add(tabla, tabla.strNombre)) throw RunTimeError(common::rterr::DuplicateKey);
        });
    }
    return ok && !trap.failed();
}

bool clsConexion::booGenerarSQL(const Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL,
                                Tipo p_Tipo) const
{
    StepTrap trap(QStringLiteral("Generar SQL"));
    for (const auto& entrada : colTablas) {
        const clsConexionTabla& tabla = entrada.value;
        SentenciaSQL sentencia;
        // Stays false if the step throws or p_Tipo is none of the four kinds, so both end the
        // method below.
        bool ok = false;
        trap.step([&] {
            switch (p_Tipo) {
            case kINSERT:
                ok = tabla.booGenerarINSERT(p_Valores, p_GestorObjetos, sentencia);
                break;
            case kUPDATE:
                ok = tabla.booGenerarUPDATE(p_Valores, p_GestorObjetos, sentencia);
                break;
            case kDELETE:
                ok = tabla.booGenerarDELETE(p_Valores, p_GestorObjetos, sentencia);
                break;
            case kSELECT:
                ok = tabla.booGenerarSELECT(p_Valores, p_GestorObjetos, sentencia);
                break;
            }
        });
        if (!ok || trap.failed()) return false;
        // Reached only on success, so a failed table leaves no partial statement in the list.
        p_SQL.add(std::move(sentencia));
    }
    return true;
}

void clsConexion::DisenoBaseDatos(Coleccion& p_Lista, const Coleccion& p_colTablasExternas) const
{
    StepTrap trap(QStringLiteral("Diseño Base Datos"));
    for (const auto& entrada : colTablas) {
        trap.step([&] {
            const clsConexionTabla& tabla = entrada.value;
            // Brings the external name to the bracketed form before comparing: " perceptor "
            // becomes [PERCEPTOR]. The return leaves only this step, so the table is skipped and
            // the loop goes on with the next.
            for (const auto& externa : p_colTablasExternas)
                if (tabla.strNombreSQL()
                    == QLatin1Char('[') + common::trimBlanks(externa.value.toString().toUpper()) + QLatin1Char(']'))
                    return;
            tabla.DisenoBaseDatos(p_Lista);
        });
    }
}

bool clsConexion::booGenerarCONSULTA(const Coleccion& p_Valores, const Coleccion& p_CamposOrden,
                                     const Coleccion& p_CamposWhere, iGestorObjetos& p_GestorObjetos,
                                     SentenciaSQL& p_strSQL) const
{
    // Emptied first, so a refused query does not leave an earlier statement with the caller.
    p_strSQL = SentenciaSQL();
    if (colTablas.count() != 1) {
        mensajeDesarrollo(QStringLiteral("Solo pueden efectuarse consultas sobre conexiones con una sola tabla."));
        return false;
    }
    return colTablas.item(1).booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
}

bool clsConexion::booBAS_MEM(const Coleccion& p_BAS, Coleccion& p_MEM, iGestorObjetos& p_GestorObjetos) const
{
    if (colTablas.count() != 1) {
        mensajeDesarrollo(
            QStringLiteral("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla."));
        return false;
    }
    // p_MEM is passed on only here, so a refusal leaves it untouched.
    return colTablas.item(1).booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
}

} // namespace data
