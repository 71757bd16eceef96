#pragma once
// The presenter of a presentation: its records "0" then "6", kept in
// arrival order (the "0" stamped with the support, origin and the run's
// stamp), their values in object PRESENTADOR, and the presenter rules.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace kwp180 {

class clsPresentacion;

class clsPresentador {
public:
    explicit clsPresentador(clsPresentacion* p_objPresentacion) : objPresentacion(p_objPresentacion) {}

    clsPresentacion* objPresentacion;
    // The presenter's objects, keyed by object name.
    common::Coleccion colValores;
    // The records accepted, in arrival order ("0" as stamped).
    QStringList colRegistros;

    // Accepts a record in order ("805" otherwise), keeps it, moves its
    // values into PRESENTADOR and runs the presenter's rules. A failed
    // mandatory-data check only clears p_booDatosObligatoriosOk.
    bool booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo, bool& p_booDatosObligatoriosOk);
    // "847" (p_booError set) when the presenter announces fewer than two
    // declarations; false only on an unexpected failure.
    bool booValidar(bool& p_booError);
    // Stamps a "0" record in place and keeps any record.
    bool booGuardarRegistro(QString& p_strRegistro, const QString& p_strTipo);

    void Terminar() { objPresentacion = nullptr; }
};

} // namespace kwp180
