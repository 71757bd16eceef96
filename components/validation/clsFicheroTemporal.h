#pragma once
// A new temporary file name in a folder (the user's temporary folder unless
// given). The object remembers only its last name and never deletes a file
// on its own.

#include <QString>
#include <optional>

namespace validation {

class clsFicheroTemporal {
public:
    // Deletes the last file named (a missing file is ignored) and forgets it.
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    // Creates the last file named again, empty.
    bool booReCrear();
    // A new name: the folder's path, at most three characters of the prefix
    // ("_$$" when absent), four hexadecimal digits and ".TMP". With index 0
    // the number is chosen free and the file is created empty; any other
    // index only forms the name. The first folder used stays the object's
    // folder. In the temporary folder (no folder given) a created file's
    // name also carries its process before ".TMP", and a folder others may
    // tamper with makes no file (platform/TemporaryFiles.h). "" when no name
    // can be made.
    QString strCrear(const std::optional<QString>& p_strPath = std::nullopt,
                     const std::optional<QString>& p_strPrefijo = std::nullopt,
                     std::optional<qint16> p_intIndice = std::nullopt);
    QString strNF_Temporal() const { return m_booCreado ? m_strNF_Temporal : QString(); }
    void strPath(const QString& ruta) { m_strPath = ruta; }
    QString strPath() const { return m_strPath; }

private:
    QString m_strPath;
    QString m_strNF_Temporal;
    bool m_booCreado = false;
    bool m_booCarpetaTemporal = false;
};

} // namespace validation
