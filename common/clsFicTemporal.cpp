#include "common/clsFicTemporal.h"

#include "common/BFG_FIC.h"
#include "platform/Folders.h"

QString clsFicTemporal::strGetTempPath() const
{
    const QString carpeta = platform::tempFolder();
    if (carpeta.isEmpty()) return QString();
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QString clsFicTemporal::strCrear() const
{
    const QString carpeta = strGetTempPath();
    if (carpeta.isEmpty()) return QString();
    return BFG_FIC::detail::crearArchivoTemporal(carpeta, QStringLiteral("ZKQ"));
}
