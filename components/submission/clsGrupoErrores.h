#pragma once
// One group of the error tree: a keyed node with its own findings (each a
// description, the field it concerns and the value found) and the keys of
// its child groups.

#include "common/KeyedCollection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace submission {

class clsGrupoErrores;
using GrupoPtr = std::shared_ptr<clsGrupoErrores>;
using ColeccionGrupos = common::KeyedCollection<GrupoPtr>;
using ColeccionGruposPtr = std::shared_ptr<ColeccionGrupos>;

class clsGrupoErrores {
public:
    QString strClave;
    QString strClavePadre;
    QString strDescripcion;
    bool booDesplegado = false;
    QString strTipoGrupo;
    // Child keys, each stored as item and as its own key.
    common::KeyedCollection<QString> colHijos;
    // Error entries: three texts each (description, field, value).
    QList<QStringList> colErrores;

    // 3 informative, 2 group, 1 error, 0 anything else.
    int16_t intImagen() const;
    void AgregarError(const QString& p_strMensaje, const QString& p_strCampo, const QString& p_strValor);
    // Own entries plus those of every group below, looked up in the tree.
    int32_t lngNumeroErrores(const ColeccionGrupos& p_colErrores) const;
    void EliminarHijo(const QString& p_strClave);

    bool booVacio() const { return colHijos.isEmpty() && colErrores.isEmpty(); }
};

} // namespace submission
