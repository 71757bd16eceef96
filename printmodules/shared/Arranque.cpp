#include "shared/Arranque.h"

#include "platform/QtUi.h"

namespace pmshared {

void IniciarPrograma(const QString& p_strNombre)
{
    platform::startProgram(p_strNombre);
}

} // namespace pmshared
