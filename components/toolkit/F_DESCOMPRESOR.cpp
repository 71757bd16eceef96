/*
 * Handles one archive in steps that share its path and password: the entries are counted, their
 * names are read one by one, and only then is everything extracted. An exception in a step is
 * shown in a box and becomes -1 or false.
 */
#include "toolkit/F_DESCOMPRESOR.h"

#include "toolkit/ToolkitHelpers.h"

#include "platform/UiService.h"
#include "platform/ZipArchive.h"

#include <exception>

namespace toolkit {

namespace {

void errorBox(const std::exception& e, const QString& title)
{
    platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     title);
}

} // namespace

int F_DESCOMPRESOR::lngObtenerNumeroArchivos()
{
    try {
        helpers::WaitPointer wait;
        return platform::zip::entryCount(strArchivoZip, strPassword);
    } catch (const std::exception& e) {
        // This guard's wait pointer is already gone when the handler runs, so it does not cover
        // the box.
        errorBox(e, QStringLiteral("Obtener número de Archivos"));
        return -1;
    }
}

bool F_DESCOMPRESOR::booInformacionArchivo(int index, QString& name)
{
    try {
        helpers::WaitPointer wait;
        return platform::zip::entryName(strArchivoZip, strPassword, index, &name);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("Información Archivo"));
        return false;
    }
}

bool F_DESCOMPRESOR::booDescomprimir(QStringList& p_colFiles)
{
    p_colFiles.clear();
    const int count = lngObtenerNumeroArchivos();
    if (count < 0) return false;
    for (int n = 1; n <= count; ++n) {
        QString name;
        // Entry indexes start at 0. A name that fails ends the run before anything is extracted.
        if (!booInformacionArchivo(n - 1, name)) return false;
        p_colFiles.append(name);
    }
    if (p_colFiles.isEmpty()) return true;
    try {
        helpers::WaitPointer wait;
        return platform::zip::extractAll(strArchivoZip, strCarpetaDestino, strPassword);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("Descomprimir"));
        return false;
    }
}

} // namespace toolkit
