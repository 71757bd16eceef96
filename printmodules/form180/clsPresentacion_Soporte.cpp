// The removable-unit data file of a presentation and its copy to the unit.

#include "form180/Principal.h"
#include "form180/clsPresentacion.h"

#include "common/RunTimeError.h"
#include "validation/clsFicheroTemporal.h"

namespace kwp180 {

void clsPresentacion::CrearFicherosTemporales()
{
    common::StepTrap trap(QStringLiteral("Creacion de ficheros temporales DISCO y PDF"));
    trap.step([&] {
        validation::clsFicheroTemporal temporal;
        strFicheroDisco = temporal.strCrear(QString(), QStringLiteral("ZKD"), qint16(0));
    });
}

bool clsPresentacion::booObtenerFicheroDisquette()
{
    bool correcto = true;
    common::StepTrap trap(QStringLiteral("Obtener fichero disquette"));
    trap.step([&] {
        if (strFicheroDisco.isEmpty()) throw common::RunTimeError(common::rterr::BadFileNameOrNumber);
        // The presenter's record "0" first; records "6" and "8" never go
        // onto the unit.
        if (!objPresentador->colRegistros.isEmpty()
            && !Principal::booAgregarRegistroFichero(strFicheroDisco, objPresentador->colRegistros.first())) {
            correcto = false;
            return;
        }
        for (const auto& d : colDeclaraciones)
            if (!Principal::booAgregarContenidoFichero(d->strFicheroDisco, strFicheroDisco)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsPresentacion::booSeleccionarUnidad(bool& p_booCancelado)
{
    p_booCancelado = false;
    return true;
}

} // namespace kwp180
