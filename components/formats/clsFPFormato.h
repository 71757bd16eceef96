#pragma once
// One record type of a custom format file: a named fixed-width layout of
// clsFPCampo fields. It reads and writes its section ("Formato" and its
// number with two digits: Formato07, Formato100) with the fields' sections,
// tells whether a line belongs to it by its key fields, takes a line's field
// texts out, validates a line's values and describes its fields.
//
// Section keys, in the order written, with their defaults when absent:
// NOMBRE "", DES_CAS "", DES_EUS "@", NUM_CAMPOS "0".
//
// The record length, the key-field index and the fields' numbers are
// derived data: right only after GenerarDatosCalculados has run since the
// fields last changed (loading runs it).

#include "clsFPCampo.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace formats {

class clsFPFormato {
public:
    // Neither trimmed nor upper-cased here.
    const QString& strNombre() const { return m_strNombre; }
    void strNombre(const QString& valor) { m_strNombre = valor; }
    const QString& strDescripcionCAS() const { return m_strDescripcionCAS; }
    void strDescripcionCAS(const QString& valor) { m_strDescripcionCAS = valor; }
    const QString& strDescripcionEUS() const { return m_strDescripcionEUS; }
    void strDescripcionEUS(const QString& valor) { m_strDescripcionEUS = valor; }
    int32_t lngNumero() const { return m_lngNumero; }
    void lngNumero(int32_t valor) { m_lngNumero = valor; }
    // The fields in order, keyed by name (without regard to case).
    ColFPCampos& colCampos() { return m_colCampos; }
    const ColFPCampos& colCampos() const { return m_colCampos; }
    void colCampos(const ColFPCampos& valor) { m_colCampos = valor; }
    QString strClaveFormatoINI() const;
    // The greatest end position of the fields, 0 without fields.
    int32_t lnglongitud() const { return m_lnglongitud; }

    // Writes this record type as number p_lngNumero with all its fields,
    // each under its position; a field that fails does not stop the others.
    bool booGuardar(const QString& p_strFichero, int32_t p_lngNumero);
    // Writes one field under its own number.
    bool booGuardarCampo(const QString& p_strFichero, const FPCampoPtr& p_objCampo);
    // Reads this record type as number p_lngNumero with its fields; a field
    // that fails to load or whose name is taken is left out (false) and the
    // following fields are still read.
    bool booCargar(const QString& p_strFichero, int32_t p_lngNumero);

    // Empties p_colValores and puts in the field texts of the line (raw):
    // a field that is not importable gets the empty text unless
    // p_booRecuperarNoImportables. Keyed by name with
    // p_booRecuperarConNombre, else "K_" + counter for fields whose counter
    // is above 0 (the others are left out).
    void ObtenerValores(const QString& p_strRegistro, common::Coleccion& p_colValores,
                        bool p_booRecuperarNoImportables = false, bool p_booRecuperarConNombre = false) const;
    // True when there is at least one key field and every key field's text
    // has the key value of the field's default.
    bool booIdentificarRegistro(const QString& p_strRegistro) const;
    // Numbers the fields from 1, computes the length and the key-field index.
    void GenerarDatosCalculados();
    // Judges the values keyed by field name (non-importable fields only with
    // p_booValidarCamposNoImportables). Findings are appended as texts; an
    // empty mandatory field makes the answer false but adds its text only
    // with p_booValidarCamposObligatorios. A missing value is reported as an
    // error of the operation. Every field is checked.
    bool booValidar(const common::Coleccion& p_colDatos, common::Coleccion& p_colErrores,
                    bool p_booValidarCamposNoImportables = false, bool p_booValidarCamposObligatorios = true) const;
    // Appends one list per field: the record type's name, the field's
    // position (from 1), then the field's eleven description items.
    void ObtenerDatosFormato(common::Coleccion& p_colDatos) const;

private:
    QString m_strNombre;
    QString m_strDescripcionCAS;
    QString m_strDescripcionEUS;
    int32_t m_lngNumero = 0;
    ColFPCampos m_colCampos;
    int32_t m_lnglongitud = 0;
    ColFPCampos m_colCamposClave;
};

using FPFormatoPtr = std::shared_ptr<clsFPFormato>;
using ColFPFormatos = common::KeyedCollection<FPFormatoPtr>;

} // namespace formats
