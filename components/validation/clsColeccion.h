#pragma once
// A keyed collection that also tells each item's key and position. Nothing
// is raised to the client: a missing item reads as an empty value.

#include "common/KeyedCollection.h"

#include <QVariant>
#include <QVariantList>

namespace validation {

class clsColeccion {
public:
    // A blank key (empty or spaces) adds the item without key; a key
    // already present adds nothing.
    void Add(const QVariant& p_varItem, const QString& p_strClave = QString());
    // The items in order, for a for-each walk.
    QVariantList NewEnum() const;
    // Removes the item under a key (text) or at a position (number).
    void Remove(const QVariant& p_varClave);
    // The item under a key or at a position; an empty variant when none.
    QVariant Item(const QVariant& p_varClave) const;
    // The key of the item at a position ("" without key or item).
    QString strClave(qint32 p_lngIndice) const;
    // The current position of the item under a key; 0 when none.
    qint32 lngIndice(const QString& p_strClave) const;
    qint32 lngCount() const { return m_items ? m_items->count() : 0; }
    void Clear();

private:
    static bool esPosicion(const QVariant& clave);

    // Keys and positions are read from the one list of items, so they
    // follow every removal.
    common::ColeccionPtr m_items;
};

} // namespace validation
