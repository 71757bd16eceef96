#pragma once
// Where the definitions tests find the databases the build made.

#include "platform/Folders.h"

#include <QString>
#include <ostream>

// A database of the build's program folder, unless the environment names
// another program folder.
inline QString rutaDefinicion(const QString& nombre)
{
    const QString carpeta = qEnvironmentVariableIsSet("ZKQ_PROGRAM_DIR") ? platform::programFolder()
                                                                         : QStringLiteral(ZKQ_BUILD_PROGRAM_DIR);
    return platform::joinPath(carpeta, nombre);
}
