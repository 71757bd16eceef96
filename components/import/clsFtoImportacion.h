#pragma once
// One import format the wizard offers: a named set of record layouts loaded
// into a file-format engine of its own.

#include "formats/clsProcesadorFicheros.h"

#include <QString>
#include <memory>

namespace importacion {

class clsFtoImportacion {
public:
    QString strNombre;
    // The layout table loaded ("MI_FORMATO_ENTRADA"), handed to the importer.
    QString strFichero;
    QString strDescripcion;
    bool booEditable = false;
    QString strNotaAviso;
    std::unique_ptr<formats::clsProcesadorFicheros> objGesFicheros =
        std::make_unique<formats::clsProcesadorFicheros>();
};

} // namespace importacion
