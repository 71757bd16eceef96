#pragma once
// The presenter: the one person or entity that presents the returns. Its
// record logic works on the caller's keyed records and keeps no state: a
// new record with the defaults, the stored presenter with its person row,
// the store (adding replaces the stored one), the form-180 rules, the
// contact name and the presenter's records "0" and "6" of a data file.

#include "common/KeyedCollection.h"

#include <QString>

namespace shell {
struct Contexto;
}

namespace records {

class clsPresentador {
public:
    explicit clsPresentador(shell::Contexto& ctx) : m_ctx(ctx) {}

    // Appends the records "0" and "6", in this order (an empty text for a
    // record that cannot be built).
    bool booObtenerRegistros(const common::Coleccion& p_colPresentador, const common::Coleccion& p_colOtros,
                             common::Coleccion& p_colRegistros);
    bool booNUEVO(common::Coleccion& p_colDatos);
    // False (no box) when no presenter is stored; the record then holds the
    // defaults and COD_PRESENTADOR "PRESENTADOR".
    bool booBAS_MEM(common::Coleccion& p_colDatos);
    // p_colDatos: the bundle with the record under "PRESENTADOR". Every
    // statement runs in one transaction: all of the store or nothing.
    bool booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma,
                    bool& p_booImportacion);
    bool booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma);
    void Calcular(common::Coleccion& p_colDatos);

private:
    shell::Contexto& m_ctx;
};

} // namespace records
