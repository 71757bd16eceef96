#pragma once
// A print module's parameters: their definitions (one row per parameter of
// the definition table the module names, in SECUENCIA order), their values
// read from the parameter file the main program wrote (or typed into the
// entry window when the module was started without one), the check of
// those values, and the answers by name for the whole run.
//
// Each definition is a keyed record of the row's column texts; the ones
// read are SECUENCIA, NOMBRE, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO,
// TIPO_DATO ("NUM", "TXT"), OBLIGATORIO ("S") and TIPO_CONTROL_PANTALLA.
// Definitions and values are held under NOMBRE as stored (compared without
// regard to case). Failures are shown in boxes and answered with false, an
// empty text or 0; nothing is thrown to the caller.

#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <cstdint>

namespace printservices {

class clsGestorParametros {
public:
    clsGestorParametros();

    QString strFicheroParametros() const { return m_strFicheroParametros; }
    void strFicheroParametros(const QString& valor) { m_strFicheroParametros = valor; }
    // Kept for the caller; not used here.
    QString strFicheroINI() const { return m_strFicheroINI; }
    void strFicheroINI(const QString& valor) { m_strFicheroINI = valor; }

    // Both replace VALOR_DEFECTO of the definition p_strNomClave in place.
    void FicheroDatosDefecto(const QString& p_strValor, const QString& p_strNomClave);
    void FicheroLOGDefecto(const QString& p_strValor, const QString& p_strNomClave);

    int32_t lngParametro(const QString& p_strNombre) const;
    void strParametro(const QString& p_strNombre, const QString& p_strValor);
    QString strParametro(const QString& p_strNombre) const;
    bool BooZkq() const;
    bool BooAbrirPDF() const;
    // The value of the first definition whose SECUENCIA is that number.
    QString strParametroCont(int16_t p_intContador) const;

    bool booCargarConfiguracion(platform::sql::Database& p_Dtb, const QString& p_strTabla);
    // An empty p_strFichero asks for the values in the entry window; then
    // p_booAceptado is false when the user cancelled it.
    bool booCargar_FicParametros(const QString& p_strFichero, bool& p_booAceptado, bool p_booValDef);
    bool booValidarParametros(QString& p_strError) const;

    // The definitions (the entry window works on this same collection).
    const common::ColeccionPtr& colDefiniciones() const { return m_colDefiniciones; }

    // The name of the entry window's own parameter file.
    static QString strNombreFicheroVentana();

private:
    void establecerDefecto(const QString& p_strValor, const QString& p_strNomClave);

    common::ColeccionPtr m_colDefiniciones;
    common::Coleccion m_colValores;
    QString m_strFicheroParametros;
    QString m_strFicheroINI;
};

// Replaces the item under strClave by strValor, keeping its place: a
// placeholder before it, the item out, the new one before the placeholder,
// the placeholder out. Each failing step shows its box titled
// "SustituirElementoConClave" and the next step is tried.
void SustituirElementoConClave(common::Coleccion& colDatos, const QString& strClave, const QString& strValor);

} // namespace printservices
