#pragma once
// The client's presentation object as the selection screen calls it back:
// check a selection, run a presentation, change a return's payment form.
// The main program's presentation implements it; the screen reaches it
// through the manager's objPresentacion.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace submission {

class clsGesPresentacion;

class iPresentacion {
public:
    virtual ~iPresentacion() = default;

    // p_colSeleccion: the selected rows (the manager's own row records, in
    // list order); p_strTipo "P" print or "I" Internet. True when no finding
    // was added to p_colErrores (texts in the object's language).
    virtual bool booValidarSeleccion(common::Coleccion& p_colSeleccion, QString& p_strTipo,
                                     QStringList& p_colErrores) = 0;
    // Runs the presentation. p_booRecargar comes in false; the callee sets
    // it when it changed the stored returns (also when it then fails).
    virtual bool booRealizarPresentacion(common::Coleccion& p_colSeleccion, QString& p_strTipo,
                                         bool& p_booRecargar, clsGesPresentacion& p_objGesPresentacion) = 0;
    // Changes the payment form of one row; true when the list must be
    // reloaded.
    virtual bool booModificarFormaPago(clsGesPresentacion& p_objGesPresentacion, common::ColeccionPtr p_colFila) = 0;
};

} // namespace submission
