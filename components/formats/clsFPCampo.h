#pragma once
// One fixed-width field of a custom record type (clsFPFormato): its section
// of the custom format file, its text in a record line, the key value by
// which record types are identified, the judgement of a value (mandatory,
// digits) and the exact text it puts into a record line.
//
// Its section is named after the record type's section, "_Campo" and the
// field's number with two digits ("Formato03_Campo12"); the keys, in the
// order they are written and read, with the value a new field has and the
// default when the key is absent:
//   NOMBRE ""/"", OBLIGATORIO N/N, CLAVE N/N, DES_CAS ""/"", DES_EUS "@"/"@",
//   TIPO "TXT"/"TXT", P_INICIAL 0/0, LONGITUD 0/0, LMAX -1/0, VDEF ""/"",
//   IMPORTABLE N/S, MODIFICABLE S/S, TAG ""/"", CONTADOR 0/0.
// Types are "NUM" (digits) and "TXT" (text), compared exactly; any other
// type is kept but treated as neither.
//
// Members that trap their errors show them in an information box titled
// with their task text and answer false or the empty text.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace formats {

class clsFPCampo {
public:
    // The last position of a record line: a field loaded from a file must
    // end there or before (and so must its maximum length).
    static constexpr int32_t kLongitudMaximaRegistro = 32767;

    const QString& strNombre() const { return m_strNombre; }
    void strNombre(const QString& valor) { m_strNombre = valor; }
    const QString& strDescripcionCAS() const { return m_strDescripcionCAS; }
    void strDescripcionCAS(const QString& valor) { m_strDescripcionCAS = valor; }
    const QString& strDescripcionEUS() const { return m_strDescripcionEUS; }
    void strDescripcionEUS(const QString& valor) { m_strDescripcionEUS = valor; }
    const QString& strTipo() const { return m_strTipo; }
    void strTipo(const QString& valor) { m_strTipo = valor; }
    // Counted from 1.
    int32_t lngPosicionInicial() const { return m_lngPosicionInicial; }
    void lngPosicionInicial(int32_t valor) { m_lngPosicionInicial = valor; }
    int32_t lnglongitud() const { return m_lnglongitud; }
    void lnglongitud(int32_t valor) { m_lnglongitud = valor; }
    // Kept and offered to clients; no member uses it.
    int32_t lngLongitudMaxima() const { return m_lngLongitudMaxima; }
    void lngLongitudMaxima(int32_t valor) { m_lngLongitudMaxima = valor; }
    // For a key field, the value that identifies the record type.
    const QString& strValorDefecto() const { return m_strValorDefecto; }
    void strValorDefecto(const QString& valor) { m_strValorDefecto = valor; }
    const QString& strTag() const { return m_strTag; }
    void strTag(const QString& valor) { m_strTag = valor; }
    bool booImportable() const { return m_booImportable; }
    void booImportable(bool valor) { m_booImportable = valor; }
    // Kept and offered to clients; no member uses it.
    bool booModificable() const { return m_booModificable; }
    void booModificable(bool valor) { m_booModificable = valor; }
    bool booObligatorio() const { return m_booObligatorio; }
    void booObligatorio(bool valor) { m_booObligatorio = valor; }
    bool booClave() const { return m_booClave; }
    void booClave(bool valor) { m_booClave = valor; }
    // Values gathered by counter are keyed "K_" followed by it.
    int32_t lngContador() const { return m_lngContador; }
    void lngContador(int32_t valor) { m_lngContador = valor; }
    // The number within its record type, set by the record type's derived
    // data; loading and saving leave it alone.
    int32_t lngNumero() const { return m_lngNumero; }
    void lngNumero(int32_t valor) { m_lngNumero = valor; }

    // Writes the field's section (p_strClaveFormato: the record type's
    // section; p_lngNumero: the number it is written under). A failed key
    // is reported and the following keys are still written.
    bool booGuardar(const QString& p_strFichero, const QString& p_strClaveFormato, int32_t p_lngNumero) const;
    // Reads the section named the same way; a number key that is not a
    // number is reported and the following keys are still read. The default
    // value is then replaced by its key value.
    bool booCargar(const QString& p_strFichero, const QString& p_strClaveFormatoINI, int32_t p_lngNumero);

    // The field's text in the line, untrimmed; shorter where the line ends
    // inside the field, empty where it ends before it.
    QString strExtraerValor(const QString& p_strRegistro) const;
    // "NUM": the number the text starts with, without leading zeros; "TXT":
    // the text trimmed and upper-cased; any other type: the empty text.
    QString strValorClave(const QString& p_strValor) const;
    // p_booErrorObligatorio: mandatory and empty ("NUM": only zeros before
    // the first non-digit; "TXT": exactly the empty text). p_booErrorTipo:
    // a "NUM" value with a character other than a digit.
    bool booValidar(const QString& p_strValor, bool& p_booErrorObligatorio, bool& p_booErrorTipo) const;
    // The text this field puts into a record line for the value under its
    // name: "NUM" zero-padded on the left (or its last digits kept), "TXT"
    // blank-padded on the right (or cut); a "NUM" value with other
    // characters is told in a box and only its leading digits are used.
    QString strObtenerValorSalida(const common::Coleccion& p_colValores) const;
    // Appends eleven unkeyed items: start, end, length, type, default, name,
    // Spanish description, mandatory, key, length, and "IMPORTACION_OCULTO"
    // or "" by importability.
    void ObtenerDatosCampo(common::Coleccion& p_colValores) const;
    int32_t lngPosicionFinal() const;

private:
    QString strClaveCampoINI(const QString& p_strClaveFormato, int32_t p_lngNumero) const;
    // Whether every character is a digit; p_strDigitos receives the digits
    // before the first other character, p_booTodoCeros whether none of them
    // is other than "0".
    static bool booComprobarValorNumerico(const QString& p_strValor, QString& p_strDigitos, bool& p_booTodoCeros);
    QString strValorEnColeccion(const common::Coleccion& p_colValores) const;

    QString m_strNombre;
    bool m_booObligatorio = false;
    bool m_booClave = false;
    QString m_strDescripcionCAS;
    QString m_strDescripcionEUS = QStringLiteral("@");
    QString m_strTipo = QStringLiteral("TXT");
    int32_t m_lngPosicionInicial = 0;
    int32_t m_lnglongitud = 0;
    int32_t m_lngLongitudMaxima = -1;
    QString m_strValorDefecto;
    bool m_booImportable = false;
    bool m_booModificable = true;
    QString m_strTag;
    int32_t m_lngContador = 0;
    int32_t m_lngNumero = 0;
};

using FPCampoPtr = std::shared_ptr<clsFPCampo>;
using ColFPCampos = common::KeyedCollection<FPCampoPtr>;

} // namespace formats
