#pragma once
// Reorders the content report's rows in place by one column with a heap
// sort: amount columns (type beginning "IM") by number, the others by text
// in character order. The order it leaves equal values in is the heap
// sort's own (three equal rows 1, 2, 3 end as 2, 3, 1), which users see.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace backup {

class clsOrdenacion {
public:
    // p_Col: the rows (each a nested record of texts in field order);
    // p_intColumna from 1.
    void Ordenar(common::Coleccion& p_Col, const QString& p_strTipo, int16_t p_intColumna, bool p_booDescendente);

private:
    void Criba(common::Coleccion& p_Col, int32_t p_L, int32_t p_R);
    void IntercambiarElementos(common::Coleccion& p_Col, int32_t p_i, int32_t p_j);
    void SustituirElemento(common::Coleccion& p_Col, int32_t p_lngPosicion, QVariant p_Fila);
    bool booPrecede(const QVariant& p_a, const QVariant& p_b) const;

    bool m_booImporte = false;
    int16_t m_intColumna = 1;
    bool m_booDescendente = false;
};

} // namespace backup
