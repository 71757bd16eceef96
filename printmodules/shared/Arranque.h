#pragma once
// How a print module starts, once its QApplication is made: its name, box
// title and form font; the scratch files of killed runs go. The screen
// tests start it the same way.

#include <QString>

namespace pmshared {

void IniciarPrograma(const QString& p_strNombre);

} // namespace pmshared
