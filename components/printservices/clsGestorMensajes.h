#pragma once
// The texts of a print module's findings and messages, by code, type
// ("MEN", "GRV", "AVI") and language ("E" Basque, anything else Spanish),
// from its message table (CODIGO, TIPO, DES_CAS, DES_EUS), loaded once.
//
// A message that is missing is said in a warning box; when the run has an
// error file (objGestorErrores set), it is recorded there instead, so an
// unattended run never waits on a box.

#include "printservices/clsTablaMensajes.h"

#include "platform/SqlEngine.h"

#include <QString>

namespace printservices {

class ClsGestorErrores;

// What is said of a message the table lacks, in the run's language.
QString strMensajeAusente(const QString& p_strTipo, const QString& p_strCodigo);

class clsGestorMensajes {
public:
    bool booCargarMensajes(platform::sql::Database& p_Dtb, const QString& p_strTabla);
    // The text, trimmed; "" when there is none.
    QString strMensaje(const QString& p_strCodigo, const QString& p_strTipo, const QString& p_strIdioma);

    // The run's error file, which then receives the missing-message notes
    // (its file must be open); null: notes go to a box.
    void objGestorErrores(ClsGestorErrores* gestor) { m_objGestorErrores = gestor; }

private:
    clsTablaMensajes m_tabla;
    ClsGestorErrores* m_objGestorErrores = nullptr;
};

} // namespace printservices
