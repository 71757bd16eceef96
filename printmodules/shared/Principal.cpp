#include "shared/Principal.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"

namespace pmshared::Principal {

bool booRealizarCopia(const QString& strOrigen, const QString& strDestino)
{
    common::StepTrap trap(QStringLiteral("Realizar Copia"));
    trap.step([&] {
        if (strOrigen != strDestino) BFG_FIC::booCopiarFichero(strOrigen, strDestino);
    });
    return !trap.failed();
}

} // namespace pmshared::Principal
