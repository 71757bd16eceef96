/*
 * Reserves a numbered file by creating or reopening it and holding an exclusive lock on its
 * descriptor. strCrear counts upwards and calls tomar for each number until one is taken, the
 * folder proves unusable or the digits run out. The open descriptor m_fd is the sign that a file
 * is held; booCerrar gives it up, while the name and code stay readable afterwards.
 */
#include "components/validation/clsFicheroUnico.h"

#include "components/validation/General.h"
#include "platform/DescriptionLock.h"
#include "platform/FileModes.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace validation {

namespace {

// Ocupado lets the search go on to the next number, whereas CarpetaInutil ends it.
enum class Toma { Tomado, Ocupado, CarpetaInutil };

// Opens (creating when missing, never emptying) and locks a file. A link,
// a pipe or anything but a file at the name is never opened through: that
// number counts as taken.
Toma tomar(const QString& nombre, int& fd)
{
    const QByteArray ruta = QFile::encodeName(nombre);
    // Made the user's alone, then given what the programs give what they
    // make in that folder.
    fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) platform::applyMadeMode(fd, platform::madeModeIn(QFileInfo(nombre).absolutePath()));
    if (fd < 0) {
        // Only EEXIST means that the number is in use. Another error, such as a missing write
        // permission, would come back for the next number as well.
        if (errno != EEXIST) return Toma::CarpetaInutil;
        // This open does not create, so a file that vanished since the first attempt counts as
        // taken. O_NONBLOCK keeps the call from waiting on a pipe.
        fd = ::open(ruta.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return Toma::Ocupado;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            fd = -1;
            return Toma::Ocupado;
        }
    }
    // A file left behind without a holder passes here and is reused with its content.
    if (platform::lockDescription(fd, platform::DescriptionLock::Exclusive)) return Toma::Tomado;
    ::close(fd);
    fd = -1;
    return Toma::Ocupado;
}

} // namespace

clsFicheroUnico::~clsFicheroUnico()
{
    booBorrar();
}

void clsFicheroUnico::strFileExt(const QString& extension)
{
    if (General::booStrVacio(extension) || extension == u".") return;
    if (!extension.startsWith(u'.')) {
        m_strFileExt = QStringLiteral(".") + extension;
    } else if (!extension.mid(1).contains(u'.')) {
        m_strFileExt = extension;
    }
}

void clsFicheroUnico::strPath(const QString& ruta)
{
    if (General::booStrVacio(ruta)) return;
    m_strPath = General::strAddBS(ruta);
}

QString clsFicheroUnico::strCrear(const std::optional<QString>& p_strPath, const std::optional<QString>& p_strPrefijo,
                                  std::optional<qint16> p_intLongitud, const std::optional<QString>& p_strFileExt,
                                  std::optional<qint32> p_intCodigoInicio)
{
    // One object holds one file at a time, and a refused call leaves the settings unchanged.
    if (booAbierto()) return QString();
    // Arguments that are given replace the stored settings and remain for later calls.
    if (p_strPath) strPath(*p_strPath);
    if (p_strPrefijo) m_strPrefijo = *p_strPrefijo;
    if (p_intLongitud) m_intLongitud = *p_intLongitud;
    if (p_strFileExt) strFileExt(*p_strFileExt);
    qint64 numero = p_intCodigoInicio.value_or(0);

    // The length covers prefix and digits but not the extension: length 8 with prefix "AB" leaves
    // 6 digits.
    const int ancho = m_intLongitud - int(m_strPrefijo.size());
    if (General::booStrVacio(m_strPath) || !QFileInfo(m_strPath).isDir() || m_intLongitud == 0 || ancho < 1)
        return QString();
    qint64 maximo = INT64_MAX;
    // The limit is the largest number that fits the width, 999 for 3 digits. From 18 digits on
    // INT64_MAX stands in, so the power of ten cannot overflow.
    if (ancho < 18) {
        maximo = 1;
        for (int i = 0; i < ancho; ++i) maximo *= 10;
        --maximo;
    }

    for (;;) {
        const QString codigo = General::strAlinNumeroDer(QString::number(numero), qint16(ancho), QStringLiteral("0"));
        const QString nombre = m_strPrefijo + codigo + m_strFileExt;
        int fd = -1;
        const Toma t = tomar(m_strPath + nombre, fd);
        if (t == Toma::Tomado) {
            m_fd = fd;
            m_strCodigo = codigo;
            m_strFileName = nombre;
            return m_strPath + nombre;
        }
        // A folder that takes no new file would fail every number alike.
        if (t == Toma::CarpetaInutil) return QString();
        if (++numero > maximo) return QString();
    }
}

bool clsFicheroUnico::booCerrar()
{
    if (m_fd < 0) return false;
    ::close(m_fd);
    m_fd = -1;
    return true;
}

bool clsFicheroUnico::booBorrar()
{
    const QString nombre = m_strPath + m_strFileName;
    if (m_fd >= 0) {
        // Deleted while still held, so nobody can take it in between.
        const bool borrado = !m_strFileName.isEmpty() && ::unlink(QFile::encodeName(nombre).constData()) == 0;
        // Closing comes after the unlink because it drops the lock.
        booCerrar();
        return borrado;
    }
    // The name outlives booCerrar, so a file that was released can still be deleted here.
    if (m_strFileName.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(nombre).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    bool borrado = false;
    // Getting the lock first shows that nobody else holds the file; otherwise it stays.
    if (platform::lockDescription(fd, platform::DescriptionLock::Exclusive)) borrado = ::unlink(QFile::encodeName(nombre).constData()) == 0;
    ::close(fd);
    return borrado;
}

} // namespace validation
