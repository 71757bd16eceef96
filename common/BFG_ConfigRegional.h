#pragma once
// The regional settings check that every program runs early in its start:
// the program refuses to run under a decimal separator other than "," or ".".

namespace BFG_ConfigRegional {

// Returns when the decimal separator is accepted. Otherwise shows a stop
// box titled "Zelvorako Foru Kontzelua" and, once it is closed, ends the
// program at once with a failure status (no closing routine runs).
void ComprobarConfiguracionRegional();

} // namespace BFG_ConfigRegional
