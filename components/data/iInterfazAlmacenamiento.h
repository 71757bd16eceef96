#pragma once
// The read members of a database interface that other components call on
// the interface object their host hands them (the SQL mapping loads its
// connections with booRecuperarDatos; the screen manager reads its
// definitions and fills its grids with both). The database interface
// implements it; any object that reads rows the same way can stand in.

#include "common/KeyedCollection.h"
#include "data/SentenciaSQL.h"

namespace data {

class iInterfazAlmacenamiento {
public:
    virtual ~iInterfazAlmacenamiento() = default;

    // The distinct rows of the fields p_Campos of the tables p_Tablas that
    // meet the option items of p_Opciones ("CAMPO", "TIPO", "VALOR"),
    // sorted by p_CamposOrdenacion. Each row of p_Datos holds the fields'
    // values as trimmed texts, by position, without keys.
    virtual bool booRecuperarDatos(common::Coleccion& p_Campos, common::Coleccion& p_Tablas,
                                   common::Coleccion& p_Opciones, common::Coleccion& p_CamposOrdenacion,
                                   common::Coleccion& p_Datos) = 0;
    // The rows of a statement, as trimmed texts in result order; keyed by
    // field name as well with p_booIndexar.
    virtual bool booRecuperarDatosSQL(const SentenciaSQL& p_strSQL, common::Coleccion& p_Datos,
                                      bool p_booIndexar = false) = 0;
};

} // namespace data
