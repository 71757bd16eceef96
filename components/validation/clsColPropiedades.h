#pragma once
// Typed reading of a keyed collection of property values that the client
// owns and shares with this object.
//
// Propiedad and the typed getters throw to the caller, as the run time
// would: common::CollectionError for a missing key or position,
// common::RunTimeError (91) without collection, common::ConversionError for
// a value that cannot be converted. booExiste and booTieneValor never throw.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>

namespace validation {

class clsColPropiedades {
public:
    void colPropiedades(const common::ColeccionPtr& coleccion) { m_col = coleccion; }

    // The value under a key (text) or at a position (number).
    QVariant Propiedad(const QVariant& p_varClave) const;
    // The value converted when booTieneValor holds, else "" or 0.
    QString strPropiedad(const QVariant& p_varClave) const;
    qint32 lngPropiedad(const QVariant& p_varClave) const;
    qint16 intPropiedad(const QVariant& p_varClave) const;
    common::Currency curPropiedad(const QVariant& p_varClave) const;
    double dblPropiedad(const QVariant& p_varClave) const;
    // An item exists under the key or at the position; its value is copied
    // into p_varValor when one is given.
    bool booExiste(const QVariant& p_varClave, QVariant* p_varValor = nullptr) const;
    // As booExiste, and the value is neither Empty nor Null (an empty text
    // is a value).
    bool booTieneValor(const QVariant& p_varClave, QVariant* p_varValor = nullptr) const;

private:
    const QVariant* buscar(const QVariant& clave) const;

    common::ColeccionPtr m_col;
};

} // namespace validation
