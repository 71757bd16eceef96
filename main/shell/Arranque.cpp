#include "shell/Arranque.h"

#include "platform/QtUi.h"

namespace shell {

void IniciarPrograma()
{
    platform::startProgram(QStringLiteral("TRV180_2015"));
}

} // namespace shell
