#pragma once
// The declarant (the withholding agent whose returns the program keeps):
// moves a declarant between the user database (its PERSONAS row and its
// DECLARANTE row), memory (a record of object DECLARANTE) and the data
// file of a form-180 presentation (records "1" and "8"); deletes one with
// everything that hangs on it, validates one and derives the contact person
// and the parts of the bank account.
//
// It keeps no data: records are the caller's, shared by pointer where a
// bundle (records keyed by object name) must hold the caller's record.
// Every member traps its failures: a box under its title, then false.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace shell {
struct Contexto;
}

namespace records {

class clsDeclarante {
public:
    explicit clsDeclarante(shell::Contexto& ctx) : m_ctx(ctx) {}

    // Appends record "1" and then record "8" built from the three records.
    // False, and nothing appended, when either cannot be built as its
    // layout asks (the engine or a value copy refused it).
    bool booObtenerRegistros(const common::Coleccion& p_colDeclarante, const common::Coleccion& p_colDeclaracion,
                             const common::Coleccion& p_colOtros, common::Coleccion& p_colRegistros);
    // Empties the caller's collection and fills it with the defaults.
    bool booNUEVO(common::Coleccion& p_colDatos);
    // The declarant of that tax number (trimmed, upper-cased); an empty one
    // gives the defaults and true. False when the person or the declarant
    // row is missing or the load failed.
    bool booBAS_MEM(const common::ColeccionPtr& p_colDatos, const QString& p_strNif);
    // Stores the bundle's "DECLARANTE": both rows in one transaction. A new
    // declarant whose person row exists already (a recipient, say) updates
    // that row; one whose declarant row exists shows message CLS 6. An
    // address the record leaves empty keeps the person row's stored one.
    bool booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    // Removes the declarant with its recipient lines, form-115 returns,
    // 10-I data and its own import mark, all or nothing. The person row
    // stays: other roles may share it.
    bool booEliminar(const common::ColeccionPtr& p_colDatos, const QString& p_strIdioma);
    // Runs the declarant rules on the bundle's "DECLARANTE"; the first
    // serious finding is shown and its field comes back in p_strProp.
    bool booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma,
                    int16_t p_intAppRevision);
    // The contact person by TIPO_CONTACTO: "P" the presenter's, "R" the
    // declarant itself (its name), else unchanged.
    void Calcular(const common::Coleccion& p_colPresentador, common::Coleccion& p_colDeclarante);
    // ENTIDAD, SUCURSAL, DIGCONTROL and NUMCUENTA from a 24-character
    // CODIBAN; any other length changes nothing.
    void CalcularIBAN(common::Coleccion& p_colDatos);

private:
    // Fills the address of the bundle's declarant record, where it is empty,
    // from the stored person row of its tax number.
    void CompletarDireccionGuardada(common::Coleccion& p_colDatos);

    shell::Contexto& m_ctx;
};

} // namespace records
