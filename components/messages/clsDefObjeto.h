#pragma once
// One object that findings refer to: its Spanish and Basque names, its
// order, and its fields keyed by field name.

#include "messages/clsDefCampo.h"

#include <QString>
#include <cstdint>

namespace messages {

class clsDefObjeto {
public:
    QString strNombre;  // as read; also its key
    QString strDesCas;
    QString strDesEus;
    int32_t lngOrden = 0;
    ColDefCamposPtr colCampos = std::make_shared<ColDefCampos>();

    // The field of that name: the name is trimmed and upper-cased in the
    // caller's variable. A missing field shows a box titled "Propiedad
    // Obtener Campo" and gives nothing.
    DefCampoPtr objCampo(QString& p_strNombreCampo) const;
    DefCampoPtr objCampo(const QString& p_strNombreCampo) const;
};

using DefObjetoPtr = std::shared_ptr<clsDefObjeto>;
using ColDefObjetos = common::KeyedCollection<DefObjetoPtr>;
using ColDefObjetosPtr = std::shared_ptr<ColDefObjetos>;

} // namespace messages
