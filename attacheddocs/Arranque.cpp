/*
 * Starts the program under the library name that PRINCIPAL holds.
 */
#include "attacheddocs/Arranque.h"

#include "attacheddocs/PRINCIPAL.h"

#include "platform/QtUi.h"

namespace anexos {

void IniciarPrograma()
{
    platform::startProgram(QString::fromLatin1(PRINCIPAL::kNombreBiblioteca));
}

} // namespace anexos
