#pragma once
// A form-115 return of a declarant, and the bank data stored with it. The
// record logic works on the caller's keyed records and keeps no state: a
// new return with the defaults, a stored one by exercise, period and
// counter, the store, the delete, the total and the form-115 rules.
//
// A new return's counter is the highest of the whole table plus one, taken
// inside a write transaction (BEGIN IMMEDIATE) so that two copies on one
// work folder never read the same highest counter; the column is unique as
// well. A store or bank-data store that changes no row fails.

#include "common/KeyedCollection.h"
#include "submission/FormaPago.h"

#include <QString>
#include <cstdint>

namespace shell {
struct Contexto;
}

namespace records {

class clsDeclaracion115 {
public:
    explicit clsDeclaracion115(shell::Contexto& ctx) : m_ctx(ctx) {}

    bool booNueva(common::Coleccion& p_colDatos);
    // p_colDatos: the return record, refilled.
    bool booBAS_MEM(common::Coleccion& p_colDatos, common::Coleccion& p_colDeclarante, int32_t p_lngEjercicio,
                    const QString& p_strPeriodo, int32_t p_lngContador);
    // p_colDatos: the return collection ("DEC_115", "DECLARANTE", "OTROS_115").
    bool booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    bool booEliminar(common::Coleccion& p_colDatos, common::Coleccion& p_colDeclarante, const QString& p_strIdioma);
    void Calcular(common::Coleccion& p_colDatos);
    bool booVALIDAR(common::Coleccion& p_colDatos, QString& p_strPropiedad, const QString& p_strIdioma);

private:
    shell::Contexto& m_ctx;
};

// The bank data of one stored return: set the properties, then store them
// (an update of the return's own row) or read them into a return
// collection.
class ClsObjGrabarDatosBanco : public submission::iDatosBanco {
public:
    explicit ClsObjGrabarDatosBanco(shell::Contexto& ctx) : m_ctx(ctx) {}

    QString strNif;
    int32_t lngEjercicio = 0;
    QString strPeriodo;
    int32_t lngContador = 0;
    QString strModelo;
    QString strCuenta;
    QString strDC;
    QString strEntidad;
    QString strSucursal;
    QString strIdioma;
    QString strCodigoIBAN;
    bool booCodigoIBAN = false;

    bool booMEM_BAS();
    bool booBAS_MEM(common::Coleccion& p_colDatos);
    // What the payment-form notice hands over, stored the same way.
    bool booMEM_BAS(const submission::DatosBanco& p_datos) override;

private:
    shell::Contexto& m_ctx;
};

} // namespace records
