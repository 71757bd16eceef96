#include "shell/EnlacesMenu.h"

#include "shell/Contexto.h"

#include "records/clsDeclarante.h"

namespace shell {

// One entry per screen or component; fill an entry when its screen lands
// (include its header above and build the screen in the lambda). Entries
// left empty keep their menu entry disabled.
EnlacesMenu enlacesPorDefecto()
{
    EnlacesMenu e;
    e.nuevoDeclarante = [](Contexto& ctx, common::Coleccion& datos) {
        return records::clsDeclarante(ctx).booNUEVO(datos);
    };
    // e.listaDeclarantes = [](Contexto& ctx, const common::ColeccionPtr& dec, bool sel, const QString& idioma)
    //     -> QWidget* { ... };
    return e;
}

EnlacesMenu& enlacesMenu()
{
    static EnlacesMenu enlaces = enlacesPorDefecto();
    return enlaces;
}

} // namespace shell
