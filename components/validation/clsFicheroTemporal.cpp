/*
 * Makes names for temporary files and remembers the latest one so that it can be emptied or
 * deleted later. strCrear settles the folder first, then takes one of three ways: the platform's
 * temporary file, a name formed from a given index, or a search for a free number. Borrar and
 * booReCrear act on the remembered name and do nothing until strCrear has succeeded.
 */
#include "components/validation/clsFicheroTemporal.h"

#include "components/validation/General.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/TemporaryFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

namespace validation {

namespace {

QString nombreTemporal(const QString& carpeta, const QString& prefijo, quint16 numero)
{
    // Number 26 with prefix "_$$" gives "_$$001A.TMP".
    return General::strAddBS(carpeta) + prefijo.left(3)
        + QStringLiteral("%1").arg(numero, 4, 16, QChar(u'0')).toUpper() + QStringLiteral(".TMP");
}

} // namespace

void clsFicheroTemporal::Borrar()
{
    if (!m_booCreado) return;
    QFile::remove(m_strNF_Temporal);
    m_strNF_Temporal.clear();
    m_booCreado = false;
}

bool clsFicheroTemporal::booReCrear()
{
    if (!m_booCreado) return false;
    return platform::writeFileReplacing(m_strNF_Temporal, QByteArray());
}

QString clsFicheroTemporal::strCrear(const std::optional<QString>& p_strPath,
                                     const std::optional<QString>& p_strPrefijo,
                                     std::optional<qint16> p_intIndice)
{
    // The earlier name is just forgotten and its file stays on disk, so call Borrar first if it
    // should go.
    if (m_booCreado) {
        m_strNF_Temporal.clear();
        m_booCreado = false;
    }
    const QString prefijo = p_strPrefijo ? *p_strPrefijo : QStringLiteral("_$$");
    const qint16 indice = p_intIndice.value_or(0);
    // The folder is decided only while none is set, so p_strPath has no effect on later calls.
    if (General::booStrVacio(m_strPath)) {
        m_booCarpetaTemporal = !(p_strPath && !General::booStrVacio(*p_strPath));
        m_strPath = m_booCarpetaTemporal ? General::strGetTempPath() : *p_strPath;
    }

    QString nombre;
    if (indice == 0 && m_booCarpetaTemporal) {
        // The temporary folder's files carry their process and are the
        // user's alone (platform/TemporaryFiles.h).
        nombre = platform::createTemporaryFile(prefijo);
    } else if (indice != 0) {
        // The mask maps negative indexes to four hex digits too: -1 becomes FFFF. No file is
        // created on this path.
        nombre = nombreTemporal(m_strPath, prefijo, quint16(qint32(indice) & 0xFFFF));
    } else {
        // A free number is one whose file can be created new.
        const quint16 inicio = quint16(QRandomGenerator::global()->bounded(1, 0x10000));
        // The start is random within 1 to 65535. The walk wraps from 0xFFFF to 1 and stops on
        // returning to the start, so no number is tried twice.
        quint16 numero = inicio;
        do {
            const QString candidato = nombreTemporal(m_strPath, prefijo, numero);
            // Made the user's alone, then given what the programs give what
            // they make in that folder, whatever the umask.
            const int fd = ::open(QFile::encodeName(candidato).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // O_EXCL makes the creation itself the test for a free name, leaving no gap between
            // checking and taking it.
            if (fd >= 0) {
                platform::applyMadeMode(fd, platform::madeModeIn(m_strPath));
                ::close(fd);
                nombre = candidato;
                break;
            }
            if (!QFile::exists(candidato)) break;  // the folder cannot take files
            numero = numero == 0xFFFF ? 1 : quint16(numero + 1);
        } while (numero != inicio);
    }
    if (nombre.isEmpty()) return QString();
    m_strNF_Temporal = nombre;
    m_booCreado = true;
    return nombre;
}

} // namespace validation
