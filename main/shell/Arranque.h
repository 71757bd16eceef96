#pragma once
// How the main program starts, once its QApplication is made: its name,
// box title and form font. The screen tests start it the same way.

namespace shell {

void IniciarPrograma();

} // namespace shell
