#pragma once
// The client file service over zip archives: "COMPRIMIR" writes FICHERO
// into FIC_ZIP as its one member, "DESCOMPRIMIR" writes the one member of
// FIC_ZIP into FICHERO, "DESCOMPRIMIR_CARPETA" writes every member of
// FIC_ZIP into CARPETA. A member whose name would leave the folder (an
// absolute name, "..") makes the whole archive refused, nothing written.

#include "printengine/iGesDocZKQ.h"

namespace printengine {

class clsServicioFicherosZip : public iServicioFicheros {
public:
    bool booEjecutarServicio(const QString& tipo, const QString& operacion, const ColeccionPtr& parametros,
                             ColeccionPtr& log) override;
};

} // namespace printengine
