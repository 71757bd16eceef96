#pragma once
// One record kept by the file check for the import step: its values as the
// file-format engine took them out (the very collection the importer
// validated), its entity, its key and its parent's key (empty at the top).

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace importacion {

struct clsDatoImp {
    common::ColeccionPtr colMac;
    QString strEntidad;
    QString strClave;
    QString strClavePadre;
    // The line of the import file it came from (1 = first), to name it when
    // it could not be imported.
    int32_t lngLinea = 0;
};

} // namespace importacion
