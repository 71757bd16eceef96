/*
 * Answers the module's questions about version, folders and progress window; the folders are
 * worked out at each call, while the window is one pointer shared by the whole process.
 */
#include "cert10i/Modulo10I.h"

#include "common/BFG_FIC.h"
#include "platform/Folders.h"
#include "shared/Principal.h"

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
    return pmshared::Principal::strCarpetaModulo(QStringLiteral("M10I"));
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
    // Only the pointer is kept: whoever sets it owns the object, and must set null before
    // destroying it.
    g_progreso = p_obj;
}

} // namespace cert10i
