#pragma once
// How the attached-documents program ANKW15 starts, once its QApplication is
// made: its name, box title and form font. The screen tests start it the
// same way.

namespace anexos {

void IniciarPrograma();

} // namespace anexos
