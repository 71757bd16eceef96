#pragma once
// The first free numbered file name of a given width in a folder, held
// with an exclusive lock so that the number stays taken until the object
// closes or deletes it. A file left behind that nobody holds is taken again
// as it is; its content is never emptied.

#include <QString>
#include <optional>

namespace validation {

class clsFicheroUnico {
public:
    clsFicheroUnico() = default;
    // Closes and deletes the held file.
    ~clsFicheroUnico();
    clsFicheroUnico(const clsFicheroUnico&) = delete;
    clsFicheroUnico& operator=(const clsFicheroUnico&) = delete;

    QString strPrefijo() const { return m_strPrefijo; }
    void strPrefijo(const QString& prefijo) { m_strPrefijo = prefijo; }
    qint16 intLongitud() const { return m_intLongitud; }
    void intLongitud(qint16 longitud) { m_intLongitud = longitud; }
    bool booAbierto() const { return m_fd >= 0; }
    // Stored with a leading "."; a blank value, "." and a value with a
    // second "." after its leading one are ignored.
    void strFileExt(const QString& extension);
    QString strFileExt() const { return m_strFileExt; }
    // Stored trimmed and ending in "/"; a blank value is ignored.
    void strPath(const QString& ruta);
    QString strPath() const { return m_strPath; }
    QString strFileName() const { return m_strFileName; }
    QString strCodigo() const { return m_strCodigo; }

    // Takes the first number, from p_intCodigoInicio (0 when absent), whose
    // file nobody holds, and returns the full name; "" when the object
    // already holds a file, the settings are unusable or every number is
    // held.
    QString strCrear(const std::optional<QString>& p_strPath = std::nullopt,
                     const std::optional<QString>& p_strPrefijo = std::nullopt,
                     std::optional<qint16> p_intLongitud = std::nullopt,
                     const std::optional<QString>& p_strFileExt = std::nullopt,
                     std::optional<qint32> p_intCodigoInicio = std::nullopt);
    // Releases the held file and keeps it; true when one was held.
    bool booCerrar();
    // Releases the file and deletes it unless another holder has it; true
    // when it was deleted.
    bool booBorrar();

private:
    QString m_strPrefijo;
    qint16 m_intLongitud = 0;
    QString m_strFileExt;
    QString m_strPath;
    QString m_strFileName;
    QString m_strCodigo;
    int m_fd = -1;
};

} // namespace validation
