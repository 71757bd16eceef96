#pragma once
// An item of a record format: a field (ClsCampo) or a repeated table
// (clsTabla). A format keeps its items in record order in one keyed
// collection; each item answers strTipoObjeto() with "CAMPO" or "TABLA",
// and every walk over a format's items tells them apart that way.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace formats {

class ClsCampo;
class clsTabla;

class iItemFormato {
public:
    virtual ~iItemFormato() = default;

    // "CAMPO" for a field, "TABLA" for a repeated table.
    virtual QString strTipoObjeto() const = 0;
    // What the item occupies in a record: a field's real length, a table's
    // row length times its rows.
    virtual int32_t lngLongitudItem() const = 0;

    // The item as a field or a table, or null when it is the other kind.
    virtual ClsCampo* comoCampo() { return nullptr; }
    virtual const ClsCampo* comoCampo() const { return nullptr; }
    virtual clsTabla* comoTabla() { return nullptr; }
    virtual const clsTabla* comoTabla() const { return nullptr; }
};

using ItemFormatoPtr = std::shared_ptr<iItemFormato>;
// A format's items in record order, keyed by field or table name.
using ColItems = common::KeyedCollection<ItemFormatoPtr>;

} // namespace formats
