#pragma once
// The print command of the letters' main windows: the stored letter is
// read, completed, validated, the print options asked, the place and date
// of signature written in, and its pages laid out into a print file that
// goes to the chosen printer once per copy. A letter that cannot be read or
// fails its checks prints nothing.

#include <QString>

namespace anexos {

class F_ESCRITO;
class clsEscrito;
class clsImpresion;

// One print run of the letter; p_strTitulo is what shows while pages print.
void ImprimirEscrito(clsEscrito& p_objEscrito, const QString& p_strIdioma, const QString& p_strTitulo,
                     clsImpresion& p_objImpresion);

// The window's print command (its letter, language and caption).
void ImprimirDocumento(F_ESCRITO& p_Ventana);

} // namespace anexos
