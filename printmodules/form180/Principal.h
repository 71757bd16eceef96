#pragma once
// The start module of the form-180 print module KWP18015: the start
// routine, the objects it owns for the whole run, and the small procedures
// every part of the module shares (findings, the tax-number caption,
// appending to text files, copies of the exchange files).

#include "shared/FuncionesBasicas.h"
#include "shared/Principal.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace formats {
class clsProcesadorFicheros;
}
namespace platform {
class AppendingFile;
}
namespace platform::sql {
class Database;
}
namespace printservices {
class clsGestorProgreso;
class clsGestorMensajes;
class clsGestorParametros;
} // namespace printservices
namespace toolkit {
class clsGestorMarImpMI;
}

namespace kwp180 {

class clsPresentacion;

namespace Principal {

// The module's version and the fiscal year it serves.
inline constexpr pmshared::FuncionesBasicas::VersionPrograma kVersion{1, 0, 0};
inline constexpr const char* kEjercicio = "2015";
inline constexpr const char* kNombrePrograma = "KWP18015";
inline constexpr const char* kAutoridad = "Zelvorako Foru Kontzelua";

// Objects of the whole run, set by Main (null outside a run).
extern printservices::clsGestorProgreso* objGestorProgreso;
extern toolkit::clsGestorMarImpMI* objGestorMarImp;
extern platform::sql::Database* dtbDefiniciones;

// The whole run for one command line (the parameter file's path, may be
// empty); the process's exit status: 0 when the data file was read to its
// end and the error file got its closing record with no run failure
// (findings do not count), non-zero otherwise.
int Main(const QString& strLineaComandos);

// The form-180 definition database: in the folder ZKQ_PROGRAM_DIR names
// when it is set (the main program's folder), otherwise in the parent of
// the module's own folder.
QString strRutaDefiniciones();
// The module's own folder for the copies of its exchange files (its state
// folder).
QString strCarpetaModulo();
// "1.0" (and ".revision" when above 0).
QString strVersion();

// Writes one finding with the presentation's record counter, the message
// text of the code and type in the run's language, and ": " plus the extra
// text when that is not blank. A missing message still gives a record,
// whose text says the message is missing. False when the record could not
// be written.
bool AnotarFicheroErrores(clsPresentacion& p_objPresentacion, const QString& p_strTipo, const QString& p_strCodigo,
                          const QString& p_strReferencia, const QString& p_strExtra);
// The text of a missing message.
QString strMensajeAusente(const QString& p_strTipo, const QString& p_strCodigo);
// Message 991 " = " and the number; empty for a blank number.
QString strMensajeNif(const QString& p_strNif, printservices::clsGestorMensajes& p_objGestorMensajes,
                      const printservices::clsGestorParametros& p_objGestorParametros);
// Appends the source's text less its final line break as one line (CR LF
// ended) to the target; false after a box "Agregar Fichero" (the source) or
// "Agregar Registro " (the target).
bool booAgregarContenidoFichero(const QString& p_strOrigen, const QString& p_strDestino);
// The same for every source in turn, the target taking them all or, when
// one fails or the run stops half-way, keeping what it held.
bool booAgregarContenidoFicheros(const QStringList& p_colOrigenes, const QString& p_strDestino);
// Appends the text and CR LF to the file (created when missing) in one
// write; false after a box "Agregar Registro ". A link or anything but a
// file at the name is refused, never written through.
bool booAgregarRegistroFichero(const QString& p_strFichero, const QString& p_strTexto);
// The same through a file the caller keeps open for its many records
// (opened on the first, each record in the file once appended). A text the
// file's page cannot hold is refused as p_fnLinea words it, when given (the
// refusal with the return and line it is of).
bool booAgregarRegistroFichero(std::unique_ptr<platform::AppendingFile>& p_objFichero, const QString& p_strFichero,
                               const QString& p_strTexto,
                               const std::function<QString(const QString&)>& p_fnLinea = {});

// The refusal of one of a declarant's records with the return and line it
// is of (platform::withRefusedLine): a recipient's record ("2") names its
// recipient, read from the record itself.
QString strRechazoConLinea(const formats::clsProcesadorFicheros& p_objFormatos, const QString& p_strRechazo,
                           const QString& p_strNIFDeclarante, const QString& p_strNombreDeclarante,
                           const QString& p_strRegistro);

using pmshared::Principal::booRealizarCopia;

} // namespace Principal
} // namespace kwp180
