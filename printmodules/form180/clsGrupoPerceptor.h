#pragma once
// The recipients of one declaration: each record "2" is checked by the
// recipient rules and two tax-number checks of the group's own ("814",
// "815"), counted, and its converted amounts summed.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace kwp180 {

class clsDeclaracion;

class clsGrupoPerceptor {
public:
    clsDeclaracion* objDeclaracion = nullptr;
    // Recipient records handed to booValidar.
    int32_t lng_TotalPerceptores = 0;
    // Sums, in units, of the signed bases and of the withholdings.
    common::Currency curBaseRIC;
    common::Currency curRETIC;
    // The print values ("K_" + counter, Spanish screen form) of each
    // recipient read, after the rules converted it: the lines of the
    // recipients list on the declaration's cover pages (none in an Internet
    // run, which prints no such list), each with only the values the list
    // prints (clsPresentacion::colLineaListada).
    QList<common::ColeccionPtr> colLineasImpresion;

    // Checks, counts and sums one record "2"; false when a check failed.
    bool booValidar(const QString& p_strRegistro);

    void Terminar() { objDeclaracion = nullptr; }

private:
    bool booValidarRegistroPerceptor(const QString& p_strRegistro);
    bool booValidarIdentificacionPerceptor(common::Coleccion& p_colValores, const QString& p_strTipo);
    bool booValidarImportesPerceptor(common::Coleccion& p_colValores);
    bool booAcumularDatosPerceptor(common::Coleccion& p_colValores);

    common::Currency m_curBaseRICPerceptor;
};

} // namespace kwp180
