/*
 * Keeps a set of identifiers and answers whether a given one belongs to it. Loading takes the path
 * of the marks file from the parameter file and passes each line to AgregarIdentificador, which
 * can also add single ones later. The set lasts until the next load replaces it.
 */
#include "toolkit/clsGestorMarImpMI.h"

#include "toolkit/ToolkitHelpers.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QFile>
#include <exception>

namespace toolkit {

namespace {

// Storing and looking up must share this form; if one side changed alone, equal identifiers would
// no longer match.
QString normalised(const QString& id)
{
    return helpers::vbTrim(id).toUpper();
}

} // namespace

bool clsGestorMarImpMI::booCargarFicheroMarcas(const QString& p_strFicheroParametros)
{
    QString path;
    try {
        path = helpers::vbTrim(platform::profile::readString(p_strFicheroParametros, QStringLiteral("ZKQ"),
                                                             QStringLiteral("FicheroMarcasImportacion"),
                                                             QString()));
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok);
        // A failure to read the setting is treated, after its message, like a setting that names
        // no file: the load goes on and returns true with an empty set.
        path.clear();
    }
    try {
        // Emptied before the file is touched, so a failed load leaves no marks of an earlier one.
        m_marks = QSet<QString>();
        if (path.isEmpty()) return true;
        // A path from a stored file is found without regard to case when
        // the exact name is missing.
        const QString found = platform::findExisting(path);
        const QString file = found.isEmpty() ? path : found;
        // Opened just to give an inaccessible file its own message, apart from a later read error.
        QFile probe(file);
        if (!probe.open(QIODevice::ReadOnly)) {
            platform::msgBox(QStringLiteral("No se puede acceder al fichero '") + path + QStringLiteral("'."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        probe.close();
        QStringList lines;
        if (!platform::readTextLines(file, lines)) throw std::runtime_error("Error de lectura");
        for (const QString& line : lines) AgregarIdentificador(line);
        return true;
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("booCargarFicheroMarcas"));
        return false;
    }
}

bool clsGestorMarImpMI::booMarcado(const QString& p_strID) const
{
    const QString id = normalised(p_strID);
    return !id.isEmpty() && m_marks.contains(id);
}

void clsGestorMarImpMI::AgregarIdentificador(const QString& p_strID)
{
    const QString id = normalised(p_strID);
    if (!id.isEmpty()) m_marks.insert(id);
}

} // namespace toolkit
