#include "common/clsFicTemporal.h"

#include "platform/Folders.h"
#include "platform/TemporaryFiles.h"

QString clsFicTemporal::strGetTempPath() const
{
    const QString carpeta = platform::tempFolder();
    if (carpeta.isEmpty()) return QString();
    return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QString clsFicTemporal::strCrear() const
{
    return platform::createTemporaryFile(QStringLiteral("ZKQ"));
}
