#pragma once
// One field of an object as the error definitions name it: its Spanish and
// Basque descriptions (stored as read, with no year put in) and its order.

#include <QString>
#include <cstdint>
#include <memory>

#include "common/KeyedCollection.h"

namespace messages {

struct clsDefCampo {
    QString strNombre;  // as read; also its key
    QString strDesCas;
    QString strDesEus;
    int32_t lngOrden = 0;
};

using DefCampoPtr = std::shared_ptr<clsDefCampo>;
using ColDefCampos = common::KeyedCollection<DefCampoPtr>;
using ColDefCamposPtr = std::shared_ptr<ColDefCampos>;

} // namespace messages
