// The removable-unit data file of a presentation and its copy to the unit.

#include "form180/CopiaUnidad.h"
#include "form180/Principal.h"
#include "form180/clsPresentacion.h"

#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "printservices/clsGestorParametros.h"
#include "validation/clsFicheroTemporal.h"

namespace kwp180 {

void clsPresentacion::CrearFicherosTemporales()
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Creacion de ficheros temporales DISCO y PDF"),
                                           QStringLiteral("DISKO eta PDF aldi baterako fitxategiak sortu")));
    trap.step([&] {
        validation::clsFicheroTemporal temporal;
        strFicheroDisco = temporal.strCrear(QString(), QStringLiteral("ZKD"), qint16(0));
    });
}

bool clsPresentacion::booObtenerFicheroDisquette()
{
    bool correcto = true;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Obtener fichero disquette"), QStringLiteral("Diskete-fitxategia lortu")));
    trap.step([&] {
        if (strFicheroDisco.isEmpty()) throw common::RunTimeError(common::rterr::BadFileNameOrNumber);
        // The presenter's record "0" first; records "6" and "8" never go
        // onto the unit.
        if (!objPresentador->colRegistros.isEmpty()
            && !Principal::booAgregarRegistroFichero(strFicheroDisco, objPresentador->colRegistros.first())) {
            correcto = false;
            return;
        }
        QStringList origenes;
        for (const auto& d : colDeclaraciones) origenes << d->strFicheroDisco;
        if (!Principal::booAgregarContenidoFicheros(origenes, strFicheroDisco)) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsPresentacion::booSeleccionarUnidad(bool& p_booCancelado)
{
    p_booCancelado = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Seleccionar Unidad de Destino"),
                                           QStringLiteral("Helmugako unitatea hautatu")));
    bool correcto = true;
    QString unidad;
    QString idioma;
    trap.step([&] {
        unidad = objGestorParametros->strParametro(QStringLiteral("UNIDAD")).trimmed();
        idioma = objGestorParametros->strParametro(QStringLiteral("IDIOMA"));
    });
    if (!booObtenerFicheroDisquette()) return false;
    // From here on every step is attempted, whatever failed before.
    clsCopiaUnidad copia;
    trap.step([&] {
        copia.strFicheroDatos = strFicheroDisco;
        copia.strCodigoNombre = QStringLiteral("RTTRV") + QString::fromLatin1(Principal::kEjercicio);
        copia.strIdioma = idioma;
        copia.objGestorProgreso = Principal::objGestorProgreso;
        copia.objGestorMensajes = objGestorMensajes;
        copia.objGestorErrores = objGestorErrores;
    });
    trap.step([&] {
        bool marca = false;
        if (!copia.booCopiar(unidad, nullptr, marca)) correcto = false;
    });
    m_lngNumUnidades = 1;
    trap.step([&] { p_booCancelado = !copia.booCompletado(); });
    return correcto && !trap.failed();
}

} // namespace kwp180
