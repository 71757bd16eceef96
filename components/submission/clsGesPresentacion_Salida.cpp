// The manager's output side: output options, file names, print-module run,
// printer chooser, progress windows and the online-service prompt.

#include "submission/clsGesPresentacion.h"

namespace submission {

void clsGesPresentacion::CrearVentanasSalida() {}

void clsGesPresentacion::LiberarVentanasSalida() {}

bool clsGesPresentacion::booMostrarConexionTerraPago() { return false; }

bool clsGesPresentacion::booElegirImpresora(QString& /*p_strTitulo*/, QString& /*p_strPrinter*/,
                                            int32_t& /*p_lngCopias*/) {
    return false;
}

} // namespace submission
