#pragma once
// A presentation inside the test process, with every manager loaded from
// the fixture's definition database and its error file open, so the record
// objects can be driven one record at a time.

#include "EntornoModulo.h"

#include "form180/clsLstDescrip.h"
#include "form180/clsPresentacion.h"

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/SqlEngine.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

#include <memory>

namespace pruebas180 {

class PresentacionEnMemoria {
public:
    // The parameter file's keys on top of EntornoModulo's.
    explicit PresentacionEnMemoria(const QMap<QString, QString>& parametros = {});
    ~PresentacionEnMemoria();

    // A new declaration (number n) appended to the presentation.
    kwp180::clsDeclaracion& nuevaDeclaracion();
    // Closes the error file and reads it back.
    QStringList codigos();

    EntornoModulo e;
    platform::sql::Database db;
    printservices::clsGestorParametros parametros;
    formats::clsProcesadorFicheros ficheros;
    formats::clsProcesadorFicheros pdf;
    objects::clsgestorObjetos objetos;
    printservices::clsGestorMensajes mensajes;
    printservices::ClsGestorErrores errores;
    kwp180::clsLstDescrip provincias, situacion, vias, provinciasArren, situacion2;
    std::unique_ptr<kwp180::clsPresentacion> p;
};

} // namespace pruebas180
