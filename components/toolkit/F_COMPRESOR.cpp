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
        QFile::remove(strArchivoZip);
        helpers::WaitPointer wait;
        return platform::zip::createArchive(strArchivoZip, m_colFiles, strPassword);
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Comprimir"));
        return false;
    }
}

} // namespace toolkit
