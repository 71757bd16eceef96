#include "cert10i/Modulo10I.h"

#include "common/BFG_FIC.h"
#include "platform/Folders.h"

namespace cert10i {

namespace {
printservices::clsGestorProgreso* g_progreso = nullptr;
}

Version versionPrograma()
{
    return Version{};
}

QString strCarpetaModulo()
{
    if (!qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR"))
        return platform::joinPath(platform::programFolder(), QStringLiteral("M10I"));
    return platform::programFolder();
}

QString strBaseDefiniciones()
{
    return BFG_FIC::strComponerRuta(BFG_FIC::strCarpetaNivelAnterior(strCarpetaModulo()), kBaseDefiniciones);
}

QString strCarpetaEstado()
{
    return platform::stateFolder(kAplicacion);
}

printservices::clsGestorProgreso* objGestorProgreso()
{
    return g_progreso;
}

void objGestorProgreso(printservices::clsGestorProgreso* p_obj)
{
    g_progreso = p_obj;
}

} // namespace cert10i
