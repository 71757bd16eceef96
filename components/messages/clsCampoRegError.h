#pragma once
// The field part of an error record: the field's name (trimmed and upper
// case as the list stores it, or a generic name), its index and the value
// found in it.

#include <QString>
#include <cstdint>
#include <memory>

namespace messages {

struct clsCampoRegError {
    QString strNombre;
    int32_t lngNdx = 0;
    QString strValor;
};

using CampoRegErrorPtr = std::shared_ptr<clsCampoRegError>;

} // namespace messages
