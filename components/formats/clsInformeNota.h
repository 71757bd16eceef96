#pragma once
// One note of a record's correction report: what a field's check found and,
// for a corrected field, the value put in its place.

#include <QString>
#include <cstdint>
#include <memory>

namespace formats {

class clsInformeNota {
public:
    QString strFormato;             // not filled by the report
    QString strCampo;               // the field's name
    QString strDescripcionCampo;    // the field's description
    int32_t lngContador = 0;        // the field's counter
    int32_t lngFila = 0;            // the row of a table field, 0 outside tables
    QString strValor;               // the value found
    // 1 missing mandatory value, 2 badly formed numeric content, 3 wrong
    // prefix or suffix.
    int32_t lngError = 0;
    QString strDesCas;              // Spanish text, trimmed
    QString strDesEus;              // Basque text, trimmed
    bool booCorregido = false;      // the corrected record holds strValorCorregido
    QString strValorCorregido;
};

using InformeNotaPtr = std::shared_ptr<clsInformeNota>;

} // namespace formats
