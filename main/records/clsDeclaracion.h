#pragma once
// The form-180 annual summary of one declarant (object DEC_180): twelve
// monthly amounts, their total, the answer whether the withholdings were
// paid with form 115 and the mark that the summary was accepted on its
// screen. It has no row of its own: it lives in the declarant's row
// (connection DATOS_DECLARACION). Also lists a declarant's recipients for
// a presentation.
//
// It keeps no data; a summary pair is a bundle holding the summary record
// under "DEC_180" and the declarant record under "DECLARANTE". Every member
// traps its failures: a box under its title, then false.

#include "common/KeyedCollection.h"

#include <QString>

namespace shell {
struct Contexto;
}

namespace records {

class clsDeclaracion {
public:
    explicit clsDeclaracion(shell::Contexto& ctx) : m_ctx(ctx) {}

    // The declarant's recipients (rows of LST03 by name: NIF, the two
    // numbers of the line, the name; unkeyed texts). False when the query
    // could not run.
    bool booObtenerPerceptores(const QString& p_strNif, common::Coleccion& p_colPerceptores);
    bool booNUEVO(common::Coleccion& p_colDatos);
    // The summary kept in the declarant's row; false (defaults kept) when
    // there is no row.
    bool booBAS_MEM(const common::ColeccionPtr& p_colDeclaracion, const common::ColeccionPtr& p_colDeclarante);
    // Writes the pair into the declarant's existing row (never inserts:
    // with p_booAlta nothing is written and the answer is false).
    bool booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    bool booEliminar(const common::ColeccionPtr& p_colDeclaracion, const common::ColeccionPtr& p_colDeclarante,
                     const QString& p_strIdioma);
    // EJERCICIO 2015 and IMP_RESUMEN_TOTAL the sum of the twelve months.
    void Calcular(common::Coleccion& p_colDeclaracion);
    bool booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma);

private:
    shell::Contexto& m_ctx;
};

} // namespace records
