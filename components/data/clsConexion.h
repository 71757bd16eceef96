#pragma once
// One connection of the SQL mapping: its tables in ascending order of name.

#include "common/KeyedCollection.h"
#include "data/SentenciaSQL.h"
#include "data/clsConexionTabla.h"
#include "data/iGestorObjetos.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace data {

class clsConexion {
public:
    // Kinds of statement of a connection.
    enum Tipo { kINSERT = 1, kUPDATE = 2, kDELETE = 3, kSELECT = 4 };

    QString strNombre;
    common::KeyedCollection<clsConexionTabla> colTablas;

    QString strNombreCampoBas(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    // Loads the tables from the connection's rows (table, column, key flag,
    // object, property, type), sorted by table.
    bool booCargarConexion(const QString& p_strNombre, QList<QStringList>& p_Filas);
    // Appends one statement per table, in table order; stops at the first
    // table that fails, keeping the statements appended before it.
    bool booGenerarSQL(const common::Coleccion& p_Valores, iGestorObjetos& p_GestorObjetos, ListaSentencias& p_SQL,
                       Tipo p_Tipo) const;
    void DisenoBaseDatos(common::Coleccion& p_Lista, const common::Coleccion& p_colTablasExternas) const;
    bool booGenerarCONSULTA(const common::Coleccion& p_Valores, const common::Coleccion& p_CamposOrden,
                            const common::Coleccion& p_CamposWhere, iGestorObjetos& p_GestorObjetos,
                            SentenciaSQL& p_strSQL) const;
    bool booBAS_MEM(const common::Coleccion& p_BAS, common::Coleccion& p_MEM, iGestorObjetos& p_GestorObjetos) const;
};

} // namespace data
