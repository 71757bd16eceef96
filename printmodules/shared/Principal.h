#pragma once
// The copy routine of the print modules' start module: the exchange files
// are kept as copies in the module's own folder.

#include <QString>

namespace pmshared::Principal {

// Copies strOrigen over strDestino unless the two names are the same text
// (exact comparison, letter case included). A failed copy shows the copy
// routine's own box and does not make the result false: the result is false
// only when this routine itself failed (box titled "Realizar Copia").
bool booRealizarCopia(const QString& strOrigen, const QString& strDestino);

} // namespace pmshared::Principal
