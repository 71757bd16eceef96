#include "toolkit/F_COMPRESOR.h"

#include "toolkit/ToolkitHelpers.h"

#include "platform/UiService.h"
#include "platform/ZipArchive.h"

#include <QFile>
#include <exception>

namespace toolkit {

void F_COMPRESOR::AddFile(const QString& p_strFile)
{
    // Paths keep their case: file names on this system are case-sensitive.
    const QString path = helpers::vbTrim(p_strFile);
    if (!path.isEmpty()) m_colFiles.append(path);
}

QString F_COMPRESOR::strListaFiles() const
{
    QStringList quoted;
    for (qsizetype i = 0; i < m_colFiles.size() && i < 32767; ++i)
        quoted << QLatin1Char('"') + helpers::vbTrim(m_colFiles.at(i)) + QLatin1Char('"');
    return quoted.join(QLatin1Char(' '));
}

bool F_COMPRESOR::booComprimir()
{
    try {
        // A fresh archive: written beside the name and renamed over what
        // stands there once whole, so a run killed half-way leaves an
        // earlier archive at the name whole rather than none; when none
        // could be made, the earlier one goes all the same.
        helpers::WaitPointer wait;
        const bool hecho = platform::zip::createArchive(strArchivoZip, m_colFiles, strPassword);
        if (!hecho) QFile::remove(strArchivoZip);
        return hecho;
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Comprimir"));
        return false;
    }
}

} // namespace toolkit
