#include "common/clsZkqMD5.h"

#include "common/RunTimeError.h"
#include "common/clsFicTemporal.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>

namespace common {

namespace {

constexpr int kKeyLength = 64;
constexpr int kTrailerLength = 35;

// The installation's seal key: the one place that knows where it is set
// and what it is when nothing sets it.
QString defaultKey()
{
    static const QString builtIn = QStringLiteral("ZKQ SELLO FICHEROS XML");
    const QString path = platform::joinPath(platform::programFolder(), QStringLiteral("Instal.ini"));
    const QString existing = platform::findExisting(path);
    return platform::profile::readString(existing.isEmpty() ? path : existing, QStringLiteral("Opciones"),
                                         QStringLiteral("CLAVE_SELLO"), builtIn);
}

// The run-time's number for a file that cannot be opened.
int openErrorNumber(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty()) return rterr::BadFileNameOrNumber;
    if (!info.exists()) return QFileInfo(info.absolutePath()).isDir() ? rterr::FileNotFound : rterr::PathNotFound;
    if (info.isDir() || !info.isReadable()) return rterr::PermissionDenied;
    return rterr::PathFileAccessError;
}

// Opens the file for reading and closes it at once; 0 or the error number.
int checkOpen(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return openErrorNumber(path);
    file.close();
    return 0;
}

} // namespace

clsZkqMD5::clsZkqMD5()
{
    strClave(defaultKey());
}

void clsZkqMD5::strClave(const QString& value)
{
    if (value.size() > kKeyLength) {
        platform::msgBox(QStringLiteral("La longitud de la clave no puede ser superior a ") + QString::number(kKeyLength)
                             + QStringLiteral(" caracteres."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("ZKQ"));
        return;
    }
    m_strClave = value.isEmpty() ? QString() : value.leftJustified(kKeyLength, QLatin1Char(' '));
}

std::optional<QString> clsZkqMD5::keyArgument() const
{
    if (m_strClave.isEmpty()) return std::nullopt;
    return m_strClave;
}

bool clsZkqMD5::booCodificarFichero(const QString& p_strFichero)
{
    m_intError = 0;
    m_strFicheroCodificado.clear();
    if (int e = checkOpen(p_strFichero)) {
        m_intError = int16_t(e);
        return false;
    }

    m_strMD5 = m_md5.DigestFileToHexStr(p_strFichero, 0, keyArgument());
    if (!m_md5.booProcesoOK()) {
        m_intError = m_md5.intError();
        return false;
    }

    // Each later step records its failure and the rest still runs, so the
    // caller always learns (and can remove) the file that got the line.
    QString target = p_strFichero;
    if (m_booUtilizarTemporal) {
        target = clsFicTemporal().strCrear();
        if (target.isEmpty()) {
            m_intError = rterr::PathFileAccessError;
        } else {
            if (!platform::copyFileReplacing(p_strFichero, target)) m_intError = rterr::PathFileAccessError;
        }
    }

    platform::ReplacingFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_intError = int16_t(target.isEmpty() ? rterr::BadFileNameOrNumber : openErrorNumber(target));
        if (m_intError == rterr::FileNotFound) m_intError = rterr::PathFileAccessError;
    } else {
        const QByteArray line = "Z" + m_strMD5.toLatin1() + "\r\n";
        if (out.write(line) != line.size() || !out.commit()) m_intError = rterr::DeviceIoError;
    }

    m_strFicheroCodificado = target;
    return m_intError == 0;
}

bool clsZkqMD5::booDecodificarFichero(const QString& p_strFichero)
{
    m_intError = 0;
    if (int e = checkOpen(p_strFichero)) {
        m_intError = int16_t(e);
        return false;
    }
    m_strMD5 = m_md5.DigestFileToHexStr(p_strFichero, kTrailerLength, keyArgument());
    if (!m_md5.booProcesoOK()) {
        m_intError = m_md5.intError();
        return false;
    }
    m_strMarcaFichero = m_md5.strMarcaFichero();
    if (m_strMarcaFichero != m_strMD5) {
        m_intError = kErrorClaveIncorrecta;
        return false;
    }
    return true;
}

void clsZkqMD5::DestruirFicheroTemporal()
{
    if (!m_booUtilizarTemporal) return;
    int error = 0;
    if (!QFileInfo::exists(m_strFicheroCodificado))
        error = m_strFicheroCodificado.isEmpty() ? rterr::BadFileNameOrNumber : rterr::FileNotFound;
    else if (!QFile::remove(m_strFicheroCodificado))
        error = rterr::PermissionDenied;
    if (error) platform::msgBox(runTimeErrorText(error), platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

QString clsZkqMD5::strError() const
{
    if (m_intError == 0) return QString();
    if (m_intError == kErrorClaveIncorrecta) return QStringLiteral("La clave del fichero no coincide con su contenido.");
    if (m_intError < 0) return QString();
    return runTimeErrorText(m_intError);
}

void clsZkqMD5::MsgBoxError() const
{
    if (m_intError != 0)
        platform::msgBox(strError(), platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("MD5"));
}

} // namespace common
