#pragma once
// The start routine of the 10-I print module: opens the definition database
// of the parent folder, drives one run and gives the run's exit status.

#include <QString>

namespace cert10i {

// p_strLineaComandos: the whole argument text, the parameter file's path
// (empty: the parameters are asked for in a window, when there is a display).
int Main(const QString& p_strLineaComandos);

} // namespace cert10i
