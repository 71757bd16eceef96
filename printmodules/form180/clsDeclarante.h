#pragma once
// The declarant of one declaration: its records "1" then "8", kept in
// arrival order, their values in objects DECLARANTE and DEC_180, the
// statistics mark, and the declarant's rules.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace kwp180 {

class clsDeclaracion;

class clsDeclarante {
public:
    explicit clsDeclarante(clsDeclaracion* p_objDeclaracion) : objDeclaracion(p_objDeclaracion) {}

    clsDeclaracion* objDeclaracion;
    common::Coleccion colValores;
    // The records accepted ("1", then "8").
    QStringList colRegistros;
    // The additional record "8" was loaded without failure.
    bool booAdicionalCargado = false;

    // Accepts a record in order ("805" for an incomplete presenter, "804"
    // out of order), keeps it, checks its amount ceilings, moves its values
    // and computes the statistics mark. A "1" record counts once toward the
    // presentation's record counter. A failed mandatory-data check only
    // clears p_booDatosObligatoriosOk.
    bool booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo, bool& p_booDatosObligatoriosOk);
    // The declaration, auxiliary-data and amount rules of the declarant.
    bool booValidar();

    void Terminar() { objDeclaracion = nullptr; }

private:
    bool booValidarObligatorios(const QString& p_strTipo);
    QString strMarcaEstadistica();
};

} // namespace kwp180
