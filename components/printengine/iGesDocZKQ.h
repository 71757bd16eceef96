#pragma once
// What the saved-document classes need from outside, as small interfaces:
// the client file service that compresses and unpacks files, the FTP job
// that fetches definitions and template libraries, and the saved-document
// manager that holds both with the template-library folder and the
// definition database.

#include "printengine/Utilidades.h"

#include <QString>
#include <memory>

namespace platform::sql {
class Database;
}

namespace printengine {

// The client file service. tipo "ZIP"; operacion "COMPRIMIR" (FICHERO into
// FIC_ZIP), "DESCOMPRIMIR" (the one file of FIC_ZIP into FICHERO) or
// "DESCOMPRIMIR_CARPETA" (every member of FIC_ZIP into CARPETA). True once
// the output is written.
class iServicioFicheros {
public:
    virtual ~iServicioFicheros() = default;
    virtual bool booEjecutarServicio(const QString& tipo, const QString& operacion, const ColeccionPtr& parametros,
                                     ColeccionPtr& log) = 0;
};

// The FTP download job: the server and its credentials come from the
// program's settings, set by the job's client.
class iTrabajoFTP {
public:
    virtual ~iTrabajoFTP() = default;
    virtual QString strURL() const = 0;
    virtual void NuevaTransferencia() = 0;
    // A file (or, comprimido, the one archive that holds every file) from
    // the server folder into the local folder.
    virtual void AgregarArchivo(const QString& nombre, const QString& subCarpetaFTP, const QString& carpetaDestino,
                                bool comprimido) = 0;
    // Fetches what is missing; transferido tells whether anything came.
    virtual bool booRecuperarArchivos(bool mostrarVentana, bool& transferido, const QString& codigoPrograma,
                                      ColeccionPtr& log) = 0;
};

// The saved-document manager as the container and the document use it.
class iGesDocZKQ {
public:
    virtual ~iGesDocZKQ() = default;
    virtual QString strBiblioteca() const = 0;
    virtual std::shared_ptr<iTrabajoFTP> objFTP() const = 0;
    virtual platform::sql::Database* objDTB() const = 0;
    virtual iServicioFicheros* objInterfaz() const = 0;
    // Unpacks the template-library archive of a code and version when a
    // transfer brought it.
    virtual bool booGestionarComprimidoBiblioteca(bool transferido, const QString& biblioteca, const QString& codigo,
                                                  const QString& version, ColeccionPtr& log) = 0;
};

} // namespace printengine
