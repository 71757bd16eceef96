/*
 * Opens a data file without following a link at its name and hands out its lines one at a time.
 * booLeer splits and decodes the raw bytes; booLeerRegistro builds on it, noting the first invalid
 * character before it converts and folds the line. The position and character it notes describe
 * the latest record only, so they must be read before the next call.
 */
#include "shared/LectorLineas.h"

#include "common/RunTimeError.h"
#include "shared/FuncionesBasicas.h"

#include "platform/FileWriting.h"
#include "platform/TextCodec.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pmshared {

bool booAbrirSinEnlace(QFile& p_objFichero, const QString& p_strRuta, QString& p_strMotivo)
{
    p_strMotivo.clear();
    // O_NOFOLLOW makes the open itself fail on a link, leaving no gap between a check and the
    // opening.
    const int fd = ::open(QFile::encodeName(p_strRuta).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        p_strMotivo = platform::systemErrorText(errno);
        return false;
    }
    // On success QFile owns the descriptor and closes it; on failure it is still ours and must be
    // closed here.
    if (!p_objFichero.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        p_strMotivo = p_objFichero.errorString();
        return false;
    }
    return true;
}

bool LectorLineas::booAbrir(const QString& strRuta)
{
    m_error = false;
    return booAbrirSinEnlace(m_fichero, strRuta, m_strError);
}

bool LectorLineas::booFinal()
{
    // A file that is not open counts as ended, so a reading loop stops at once.
    return !m_fichero.isOpen() || m_fichero.atEnd();
}

bool LectorLineas::booLeer(QString& strLinea)
{
    strLinea.clear();
    if (booFinal()) return false;
    QByteArray bytes;
    char c = 0;
    while (m_fichero.getChar(&c)) {
        if (c == '\n') break;
        if (c == '\r') {
            char siguiente = 0;
            // Peeking takes the LF only when it belongs to this CR: "A\r\nB\rC" gives the three
            // lines A, B and C.
            if (m_fichero.peek(&siguiente, 1) == 1 && siguiente == '\n') m_fichero.getChar(&siguiente);
            break;
        }
        bytes.append(c);
    }
    if (m_fichero.error() != QFileDevice::NoError) m_error = true;
    strLinea = platform::decode(bytes, platform::CodePage::Ansi1252);
    return !m_error;
}

bool LectorLineas::booLeerRegistro(QString& strLinea, bool booAscii)
{
    // The end of the file also makes booLeer false, so callers must ask booFinal first or get a
    // device error.
    if (!booLeer(strLinea)) throw common::RunTimeError(common::rterr::DeviceIoError);
    m_posIndefinida = FuncionesBasicas::lngPosicionCaracterIndefinido(strLinea, booAscii);
    // A NUL found in the line equals the default QChar, so tell the cases apart by the position,
    // not by the character.
    m_chrIndefinido = m_posIndefinida >= 0 ? strLinea.at(m_posIndefinida) : QChar();
    if (booAscii) strLinea = FuncionesBasicas::strOEMaANSI(strLinea);
    return FuncionesBasicas::booConvertirCadenaHOSTCompleta(strLinea);
}

} // namespace pmshared
