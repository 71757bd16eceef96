#pragma once
// The reply to a requirement of the tax authority (object "CONTESTACION",
// print document "REQ", table DA_REQUERIMIENTO).

#include "attacheddocs/clsEscrito.h"

namespace anexos {

class clsRequerimiento : public clsEscrito {
public:
    clsRequerimiento();
    // Runs the letter once: module start, numbering, main window, release.
    void MostrarRequerimiento(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas);
    bool booValidar(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                    const QString& p_strForm) override;
    void Tratar(common::Coleccion& p_colDatos, const QString& p_strIdioma) override;
};

} // namespace anexos
