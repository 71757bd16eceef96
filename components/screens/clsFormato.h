#pragma once
// An edit format: how a bound field is typed and shown (its generic kind,
// length and decimals, sign, thousands separators, filling zeros, capitals
// and the characters that may be typed). One per row of the format table,
// kept by the screen manager; the value transfer builds one per binding
// and completes it from the bound property.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace screens {

class clsFormato {
public:
    QString strFormato;
    QString strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    int32_t lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    int32_t lngLongitud = 0;
    int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // Fills the format from one row (texts under their column names).
    // False when a step failed (a missing column, say); the steps after it
    // still run.
    bool booCargar(const common::Coleccion& p_Valores);

    // An option column as a flag: "S" or "X" true, "N" or empty false,
    // otherwise the run-time's text-to-flag reading (false when unreadable).
    static bool booOpcionMarcada(const QString& p_strTexto);
};

} // namespace screens
