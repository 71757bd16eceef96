#pragma once
// A repeated table of a record format: a group of fields that repeats
// lngFilas times, row after row. Its fields keep the start of their first
// row; the table occupies lngLongitudFila * lngFilas characters.
//
// Declared in the definition table by a row whose CONTADOR is "TAB" (NOMBRE
// the table's name, TIPO_DATO its rows, LONGITUD its number of fields),
// followed by the rows of its fields.
//
// In a record build the table's values are the rows of the master item
// under the table's name (whatever the master code): a collection of rows,
// each a collection keyed by field name. Missing rows take the defaults,
// rows beyond lngFilas are ignored.

#include "ClsCampo.h"
#include "iItemFormato.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace formats {

class clsInformeErrores;

using CampoPtr = std::shared_ptr<ClsCampo>;
using ColCamposTabla = common::KeyedCollection<CampoPtr>;

class clsTabla : public iItemFormato {
public:
    QString strTipoObjeto() const override { return QStringLiteral("TABLA"); }
    int32_t lngLongitudItem() const override { return lngLongRealTabla(); }
    clsTabla* comoTabla() override { return this; }
    const clsTabla* comoTabla() const override { return this; }

    // While loading: the number of fields the table still expects.
    int32_t intCamposEsperados() const { return m_intCamposEsperados; }
    void intCamposEsperados(int32_t valor) { m_intCamposEsperados = valor; }
    const QString& strNombre() const { return m_strNombre; }
    // Stores the name trimmed and upper-cased.
    void strNombre(const QString& valor);
    int32_t lngFilas() const { return m_lngFilas; }
    // The table's fields in row order, keyed by field name.
    ColCamposTabla& colCamposTabla() { return m_colCamposTabla; }
    const ColCamposTabla& colCamposTabla() const { return m_colCamposTabla; }
    int32_t lngCampos() const { return m_colCamposTabla.count(); }
    int16_t intCampos() const { return int16_t(m_colCamposTabla.count()); }
    // The sum of its fields' real lengths.
    int32_t lngLongitudFila() const;
    int32_t lngLongRealTabla() const;
    // The declared length of one of its fields; 0 and a box ("Longitud
    // Campo") when there is none.
    int32_t lngLongitudCampo(const QString& p_strCampo) const;

    // --- Loading -----------------------------------------------------------

    // Fills rows, name and expected fields from the declaring row.
    void AsignarPropiedades(const common::Coleccion& p_Datos);
    // Adds a field built from a definition row; every row offered counts
    // against the expected fields, also one that cannot be added.
    void AgregarCampo(const common::Coleccion& p_Datos, const QString& p_strFormato, const QString& p_strTablaBD,
                      bool p_booConClave);
    // Positions the fields from p_lngInicial and moves it past the table.
    bool booAgregar_LngIni_Campos(int32_t& p_lngInicial);

    // --- Record builds and taking apart -------------------------------------

    // The texts of all rows, from the rows under the table's name in the
    // master. p_booCorrecto is set false when the rows are missing or a
    // field's value was not found or refused.
    QString strValorFichero(const common::Coleccion& p_Maestro, const QString& p_strCodigo,
                            bool* p_booCorrecto = nullptr) const;
    // The same texts appended to the record being built.
    void AgregarValorFichero(QString& p_strRegistro, const common::Coleccion& p_Maestro,
                             bool* p_booCorrecto = nullptr) const;
    // One unkeyed collection of field texts per row that holds any.
    bool booObtenerValorCampo(const QString& p_strRegistro, common::Coleccion& p_Datos) const;
    // One unkeyed object master per row that holds any.
    bool booCargar_Maestro(const QString& p_strRegistro, common::Coleccion& p_Maestro,
                           const QString& p_strCodigo) const;
    // The field/value pairs of every row (names carry the row number).
    bool booFTO_CamposValoresCOL(const QString& p_strRegistro, common::Coleccion& p_Datos) const;
    // The field text of the named field in the table's last row.
    QString strExtraerCampo(const QString& p_strRegistro, const QString& p_strCampo) const;
    bool booLstbox_Maestro(common::Coleccion& p_Maestro, common::Coleccion& p_colList,
                           QString& p_strUltimoObjeto) const;

    // Verifies every field of every row (numbers always checked).
    bool booVerificarRegistro(const QString& p_strRegistro, int16_t p_intFila, common::Coleccion& p_Errores,
                              clsInformeErrores* p_objInforme) const;

    // --- Listings -------------------------------------------------------------

    // Report lines and field data entries of every row's fields; both move
    // the running field number on.
    void ObtenerInforme(common::Coleccion& p_Datos, int16_t& p_intNumero) const;
    void ObtenerDatosTabla(common::Coleccion& p_Datos, int16_t& p_intNumero, const QString& p_strFormato) const;

private:
    int32_t m_intCamposEsperados = 0;
    QString m_strNombre;
    int32_t m_lngFilas = 0;
    ColCamposTabla m_colCamposTabla;
};

using TablaPtr = std::shared_ptr<clsTabla>;

} // namespace formats
