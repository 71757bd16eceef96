#pragma once
// What the whole 10-I print module shares: its name, version, the folders
// it works in and the progress window of its run.

#include "shared/FuncionesBasicas.h"

#include <QString>

namespace printservices {
class clsGestorProgreso;
}

namespace cert10i {

inline const QString kAplicacion = QStringLiteral("KWP10I15");
inline const QString kEjercicio = QStringLiteral("2015");
// The record whose field "REFERENCIA" may carry the certificate's reference
// (the payer's record; its layout holds the field).
inline const QString kRegistroReferencia = QStringLiteral("R04");
inline const QString kAutoridad = QStringLiteral("Zelvorako Foru Kontzelua");
inline const QString kBaseDefiniciones = QStringLiteral("TRV10IR15.MDB");
// Reference of the run's own records in the error file.
inline const QString kReferenciaProceso = QStringLiteral("----------");

using Version = pmshared::FuncionesBasicas::VersionPrograma;
Version versionPrograma();

// The module folder: the main program's "M10I" folder. It is the program
// folder's "M10I" when the program folder is set (ZKQ_PROGRAM_DIR, as in
// development and tests), otherwise the folder of the running program.
QString strCarpetaModulo();
// The definition database: the one of the main program, in the parent of
// the module folder.
QString strBaseDefiniciones();
// Where the module keeps the copies of its exchange files.
QString strCarpetaEstado();

// The progress window of the run, created by the start routine and used by
// the reading and by the processing of each certificate (null outside a
// run).
printservices::clsGestorProgreso* objGestorProgreso();
void objGestorProgreso(printservices::clsGestorProgreso* p_obj);

} // namespace cert10i
