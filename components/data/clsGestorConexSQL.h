#pragma once
// The SQL connection manager: maps object properties to table columns.
// Connections are rows of a definition table (by default "INTERFACES_BAS":
// connection, table, column, key flag, object, property, type), loaded
// through a database interface. From them it generates the statements that
// store, read and delete the records of objects, the query of a grid, moves
// a row read back into the records, and lists the tables and columns a data
// database must have.
//
// Statements come back with their values bound (SentenciaSQL); the caller
// runs them through the data database's interface, a list that belongs
// together with booEjecutarListaSQL.

#include "common/KeyedCollection.h"
#include "data/SentenciaSQL.h"
#include "data/clsConexion.h"
#include "data/iGestorObjetos.h"
#include "data/iInterfazAlmacenamiento.h"

#include <QString>
#include <QVariant>

namespace data {

class clsGestorConexSQL {
public:
    clsGestorConexSQL();

    // Tables that the design list leaves out.
    common::Coleccion& colTablasExternas() { return m_colTablasExternas; }
    void colTablasExternas(const common::Coleccion& p_Col) { m_colTablasExternas = p_Col; }
    // Where the connections are read from: fields (in the roles above, in
    // that order), tables, sort fields and conditions.
    common::Coleccion& CARGA_Conexiones_Campos() { return m_CARGA_Conexiones_Campos; }
    void CARGA_Conexiones_Campos(const common::Coleccion& p_Col) { m_CARGA_Conexiones_Campos = p_Col; }
    common::Coleccion& CARGA_Conexiones_Tablas() { return m_CARGA_Conexiones_Tablas; }
    void CARGA_Conexiones_Tablas(const common::Coleccion& p_Col) { m_CARGA_Conexiones_Tablas = p_Col; }
    common::Coleccion& CARGA_Conexiones_Campos_Orden() { return m_CARGA_Conexiones_Campos_Orden; }
    void CARGA_Conexiones_Campos_Orden(const common::Coleccion& p_Col) { m_CARGA_Conexiones_Campos_Orden = p_Col; }
    common::Coleccion& CARGA_Conexiones_Opciones() { return m_CARGA_Conexiones_Opciones; }
    void CARGA_Conexiones_Opciones(const common::Coleccion& p_Col) { m_CARGA_Conexiones_Opciones = p_Col; }

    // Loads every connection through the interface's booRecuperarDatos.
    bool booCargarConexiones(iInterfazAlmacenamiento& p_InterfazAlmacenamiento);

    // The query of a one-table connection: its columns, the conditions of
    // p_CamposWhere ("CAMPO" a column of the table, "OPERADOR" one of =,
    // <>, !=, <, >, <=, >=, LIKE, NOT LIKE) whose value in p_Valores is not
    // empty, and the order of p_CamposOrden (column names, or items of
    // "CAMPO" and "TIPO_ORDEN" ASC or DESC).
    bool booGenerarCONSULTA(const QString& p_strConexion, const common::Coleccion& p_Valores,
                            const common::Coleccion& p_CamposOrden, const common::Coleccion& p_CamposWhere,
                            iGestorObjetos& p_GestorObjetos, SentenciaSQL& p_strSQL);
    // One statement per table of the connection appended to p_SQL.
    bool booGenerarINSERT(const QString& p_strConexion, const common::Coleccion& p_Datos,
                          iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
    bool booGenerarSELECT(const QString& p_strConexion, const common::Coleccion& p_Datos,
                          iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
    bool booGenerarUPDATE(const QString& p_strConexion, const common::Coleccion& p_Datos,
                          iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
    bool booGenerarDELETE(const QString& p_strConexion, const common::Coleccion& p_Datos,
                          iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL);
    // The design list: one entry per table of every connection ("TABLA"
    // "[T]", "CAMPOS" the "[C]" of its columns), p_Lista emptied first.
    void DisenoBaseDatos(common::Coleccion& p_Lista);
    // Moves one row (texts by position, in the table's column order) into
    // the records of p_MEM; a flag.
    QVariant booBAS_MEM(const QString& p_strConexion, const common::Coleccion& p_BAS, common::Coleccion& p_MEM,
                        iGestorObjetos& p_GestorObjetos);
    // The column of the connection's first table that holds the property
    // (names compared exactly); "" when none.
    QString strNombreCampoBas(const QString& p_strConexion, const QString& p_strObjeto, const QString& p_strPropiedad);

private:
    bool booGenerarSQLConexion(const QString& p_strConexion, const common::Coleccion& p_Datos,
                               iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL, clsConexion::Tipo p_Tipo,
                               const QString& p_strTitulo);

    common::KeyedCollection<clsConexion> m_colConexiones;
    common::Coleccion m_colTablasExternas;
    common::Coleccion m_CARGA_Conexiones_Campos;
    common::Coleccion m_CARGA_Conexiones_Tablas;
    common::Coleccion m_CARGA_Conexiones_Campos_Orden;
    common::Coleccion m_CARGA_Conexiones_Opciones;
};

} // namespace data
