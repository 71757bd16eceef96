#pragma once
// A record format: one record type's fields and repeated tables in record
// order, without gaps from position 1. Its length is the sum of its fields'
// real lengths and its tables' whole lengths; a record of the format has
// exactly that many characters.
//
// Item names (fields and tables share one key space) are stored trimmed and
// upper-cased; lookups ignore case and do not trim the name they are given.
// Positions are computed once the whole format is loaded, and again when an
// edit adds or removes an item of a format that had them.

#include "ClsCampo.h"
#include "clsTabla.h"
#include "iItemFormato.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace formats {

class clsInformeErrores;

class ClsFormato {
public:
    // --- Definition ----------------------------------------------------------

    const QString& strNombre() const { return m_strNombre; }
    // Stores the name trimmed and upper-cased.
    void strNombre(const QString& valor);
    // The items in record order: ClsCampo ("CAMPO") and clsTabla ("TABLA").
    ColItems& colCampos() { return m_colCampos; }
    const ColItems& colCampos() const { return m_colCampos; }
    // How many times an empty field was asked for (see AgregarCampoVacio).
    int16_t intCamposVacios() const { return m_intCamposVacios; }
    // The record length, summed from the items as they are now.
    int32_t lnglongitud() const;

    // Adds a field built from a definition row, at the end or just before
    // the item p_strCampoPosterior. p_strFormato and p_strTabla name the
    // format and database table in messages. False (box "Agregar Campo")
    // when the name is taken or the following item is missing.
    bool booAgregarCampo(const common::Coleccion& p_Datos, const QString& p_strFormato, const QString& p_strTabla,
                         bool p_booConClave, const std::optional<QString>& p_strCampoPosterior = std::nullopt);
    // Adds a field built from a definition row to the table p_strTabla;
    // p_intRestantes receives the fields that table still expects (0 when
    // the table cannot take it).
    void AgregarCampoTabla(const QString& p_strTabla, const common::Coleccion& p_Datos, const QString& p_strNomFto,
                           const QString& p_strNomTablaBD, int16_t& p_intRestantes);
    // Adds a table at the end; an unnamed one is not added (no message).
    void AgregarTabla(const TablaPtr& p_Tabla);
    // Positions every item from 1.
    bool booAgregar_LngIni_Campos();
    // Whether the format was positioned successfully.
    bool booPosicionado() const { return m_booPosicionado; }

    // --- Editing --------------------------------------------------------------

    // Inserts the empty field (key "CPO_KKK", empty name, length 0) just before
    // p_strCampoPosterior; a format holds at most one.
    void AgregarCampoVacio(const QString& p_strCampoPosterior);
    // Removes the item of that name (the empty name stands for the empty
    // field once one was asked for) and positions the items again.
    bool booBorrarCampo(const QString& p_strNombre);

    // --- Lookups ----------------------------------------------------------------

    // Whether the field exists: of the format itself when p_strTabla is
    // empty after trimming, else of that table. Box "Identificar Campo" when
    // not.
    bool booCampoExiste(const QString& p_strCampo, const QString& p_strTabla) const;
    // The field itself (null when missing, without a message).
    ClsCampo* campo(const QString& p_strCampo, const QString& p_strTabla) const;
    int32_t lngLongitudCampo(const QString& p_strTabla, const QString& p_strCampo) const;
    int32_t lngContadorCampo(const QString& p_strCampo) const;
    int32_t lngNumFilasTabla(const QString& p_strTabla) const;
    bool booTieneTabla() const;
    // Adds the entry (name, "TAB" or "") under the format's name.
    bool booExiste_Si_No_Tabla(common::Coleccion& p_Datos) const;

    // --- Record builds ----------------------------------------------------------

    // The joined file-form texts of all items from a master of that code
    // ("MAO", "MAC", "COL" or "VAC"). p_booCorrecto is set false when a value
    // was missing, empty though mandatory, or refused; the empty text after a
    // run-time error.
    QString strConstruirRegistro(const common::Coleccion& p_Maestro, const QString& p_strCodigo,
                                 bool* p_booCorrecto = nullptr) const;
    // Fills a master ("MAO", "MAC" or "MAP") from a record; stops at the first
    // failure.
    // Writes the field texts of a record into a master that a fill of this
    // format left ("MAO" with p_booObjetos, else "MAC"): the same objects,
    // rows and keys in the same places, its collections held by nobody
    // else. The result is what emptying and filling it would give, without
    // building it again. False, maybe after writing some texts, when the
    // master is not such a one: the caller then empties and fills it.
    bool booRellenar_Maestro(const QString& p_strRegistro, common::Coleccion& p_Maestro, bool p_booObjetos) const;
    bool booCargar_Maestro(const QString& p_strRegistro, common::Coleccion& p_Maestro,
                           const QString& p_strCodigo) const;
    // Empties the collection and fills it by position from a record.
    bool booObtenerValorCampoTabla(const QString& p_strRegistro, common::Coleccion& p_Datos) const;
    bool booLstbox_Maestro_For(common::Coleccion& p_Maestro, common::Coleccion& p_colList) const;

    // --- Taking records apart -----------------------------------------------------

    // The field text of a field of the format (only when the record reaches
    // its last character) or of a table's row (what the record covers).
    // p_booCorrecto is set false when the field or row is missing or the
    // record does not hold the whole field.
    QString strExtraerCampo(const QString& p_strRegistro, const QString& p_strCampo, const QString& p_strTabla,
                            int16_t p_intFila, bool* p_booCorrecto = nullptr) const;
    bool BooAsignarValor(QString& p_strRegistro, const QString& p_strValor, const QString& p_strCampo,
                         const QString& p_strTabla, int16_t p_intFila, bool p_booMostrarMensajeError,
                         QString& p_strMensajeError) const;
    bool booFTO_CamposValoresCOL(const QString& p_strRegistro, common::Coleccion& p_Datos) const;

    // --- Identification and verification -------------------------------------------

    // True when every defining field's text (trimmed, upper-cased) equals its
    // VAL_DEF; a format without defining fields identifies every record.
    bool booIdentificarRegistro(const QString& p_strRegistro) const;
    bool booVerificarRegistro(const QString& p_strRegistro, common::Coleccion& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;

    // --- Listings -------------------------------------------------------------------

    bool booGridCampos(common::Coleccion& p_Lista) const;
    void ObtenerDatosFormato(common::Coleccion& p_Datos) const;
    void ObtenerInforme(common::Coleccion& p_Datos) const;

private:
    void reposicionar();
    void contarCamposPorObjeto();

    QString m_strNombre;
    ColItems m_colCampos;
    int16_t m_intCamposVacios = 0;
    bool m_booPosicionado = false;
    // The last counter master filled from empty: a new one is a copy of it
    // written again (its keys and their index made once), while the fields
    // still key it so.
    mutable std::optional<common::Coleccion> m_plantillaMAC;
};

using FormatoPtr = std::shared_ptr<ClsFormato>;
using ColFormatos = common::KeyedCollection<FormatoPtr>;

} // namespace formats
