#include "shared/Arranque.h"

#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/TemporaryFiles.h"

namespace pmshared {

void IniciarPrograma(const QString& p_strNombre)
{
    platform::startProgram(p_strNombre);
    // The scratch files a killed run of any module (or of the main program)
    // left in the temporary folder go, and the unfinished copies of the
    // exchange files in the module's own folder; a running one's stay.
    platform::removeTemporaryLeftovers();
    platform::removeReplacingLeftovers(platform::stateFolder());
}

} // namespace pmshared
