#pragma once
// The start routine of the form-115 print module: opens the definition
// database beside the program, drives one run and gives the run's exit
// status.

#include <QString>

namespace form115 {

// p_strLineaComandos: the whole argument text, the parameter file's path
// (empty: the parameters are asked for in a window, when there is a display).
int Main(const QString& p_strLineaComandos);

} // namespace form115
