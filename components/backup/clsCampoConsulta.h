#pragma once
// One column of the backup content report, as a row of
// COPIASEGURIDAD_CAMPOS defines it: its name, type, width in twips,
// alignment and the texts of the report's language.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace backup {

class clsCampoConsulta {
public:
    QString strNombre;
    QString strTipo;  // beginning "IM": an amount
    int32_t lngLongitud = 0;
    QString strAlinecion;  // "C" centred, "D" right, anything else left (the name is spelled so)
    QString strDescripcion;
    QString strTitulo;
    bool booVisible = false;
    // "C" takes the Spanish texts, any other code the Basque ones.
    QString strIdioma;

    // Fills the members from one definition row (texts keyed by column
    // name); each failing member shows a box titled "Cargar Valores de
    // Campo" and the next is still read. True when none failed.
    bool booCargar(const common::Coleccion& p_Valores);
    // 0 left, 1 right, 2 centred.
    int32_t lngColAlignment() const;
};

} // namespace backup
