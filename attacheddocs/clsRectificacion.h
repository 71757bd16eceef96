#pragma once
// The rectification letter of a form-115 return (object "RECTIFICACION",
// print document "REC", table DA_RECTIFICACION).

#include "attacheddocs/clsEscrito.h"

namespace anexos {

class clsRectificacion : public clsEscrito {
public:
    clsRectificacion();
    void MostrarRectificacion(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas);
    bool booValidar(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                    const QString& p_strForm) override;
    // The values only printing needs (its name for Tratar).
    void ObtenerValoresCalculados(common::Coleccion& p_colDatos, const QString& p_strIdioma);
    void Tratar(common::Coleccion& p_colDatos, const QString& p_strIdioma) override
    {
        ObtenerValoresCalculados(p_colDatos, p_strIdioma);
    }
};

} // namespace anexos
