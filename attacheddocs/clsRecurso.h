#pragma once
// The appeal for reversal with its suspension request (object "RECURSO",
// print document "REP", table DA_RECURSO).

#include "attacheddocs/clsEscrito.h"

namespace anexos {

class clsRecurso : public clsEscrito {
public:
    clsRecurso();
    void MostrarRecurso(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas);
    bool booValidar(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                    const QString& p_strForm) override;
    // Marks become "X" or nothing, the period its text, the organ its name
    // (for models 200, 220 and 208 only when the assessment is the act
    // appealed) and the concept its text in the printing language.
    void Tratar(common::Coleccion& p_colDatos, const QString& p_strIdioma) override;
    QString strModelo() const { return m_strModelo; }

private:
    void BooleanToCheck(common::Coleccion& p_colRegistro, const QString& p_strPropiedad);
    QString m_strModelo;
};

} // namespace anexos
