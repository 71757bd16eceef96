#pragma once
// The start routine of the 10-I print module: opens the definition database
// of the parent folder, drives one run and gives the run's exit status.

#include <QString>

namespace printservices {
class clsGestorMensajes;
class clsGestorParametros;
} // namespace printservices

namespace cert10i {

// p_strLineaComandos: the whole argument text, the parameter file's path
// (empty: the parameters are asked for in a window, when there is a display).
int Main(const QString& p_strLineaComandos);

// The NIF label of the findings: empty for a blank NIF, otherwise the text
// of message 500 in the run's language, " = " and the NIF as given.
QString strMensajeNif(const QString& p_strNif, printservices::clsGestorMensajes& p_objGestorMensajes,
                      printservices::clsGestorParametros& p_objGestorParametros);

} // namespace cert10i
