#include "form115/Modulo115.h"

#include "platform/Folders.h"
#include "shared/Principal.h"


namespace form115 {

Version versionPrograma()
{
    return Version{};
}

QString strVersionCorta()
{
    const Version v = versionPrograma();
    QString texto = QStringLiteral("V.%1.%2").arg(v.intMayor).arg(v.intMenor);
    if (v.intRevision > 0) texto += QStringLiteral(".%1").arg(v.intRevision);
    return texto;
}

QString strCarpetaModulo()
{
    if (!qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR"))
        return platform::joinPath(platform::programFolder(), QStringLiteral("MI115"));
    return platform::programFolder();
}

QString strCarpetaEstado()
{
    return platform::stateFolder(kAplicacion);
}

bool booHayPantalla()
{
    return pmshared::Principal::booHayPantalla();
}

} // namespace form115
