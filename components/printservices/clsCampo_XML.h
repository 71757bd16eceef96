#pragma once
// One element of the XML format table (a row of "MI_FORMATO_XML"): its
// name, counter, constant value and flags.

#include <QString>
#include <cstdint>

namespace printservices {

struct clsCampo_XML {
    QString strNombre;         // NOMBRE, trimmed, upper case
    int32_t lngLongitud = 0;   // LONGITUD
    int32_t lngContador = 0;   // CONTADOR: the value stands under "K_" + counter
    QString strVDefecto;       // VALOR, trimmed: a constant; "V" always empty
    QString strObjeto;         // OBJETO
    QString strPropiedad;      // PROPIEDAD
    bool booImprimible = false;  // IMPRIMIBLE "S"
    bool booTratable = false;    // TRATABLE "S"
    QString strFTO_XML;        // TIPO_DATO
    QString strTabla;          // TABLA: the data table whose rows repeat it
    QString strFormatoNombre;  // FTO: number pattern of the row number
    bool booGenerable = true;  // GENERABLE not "N"
    bool booBiling = false;    // BILING "S"

    bool booCampoTabla() const { return !strTabla.isEmpty(); }
};

} // namespace printservices
