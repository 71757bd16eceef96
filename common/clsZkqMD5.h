#pragma once
// Seals a file with a keyed digest line and checks such a seal.
//
// The seal line, appended at the very end of the file, is 35 bytes: "Z",
// the 32 capital hex digits of the keyed digest (clsMD5 with the key as
// its key block) of every byte before the line, then CR LF. A check digests
// all but the last 35 bytes and compares with the 32 digits they carry.
//
// The default key is an installation setting ("Instal.ini" of the program
// folder, [Opciones] CLAVE_SELLO) with a built-in default value; other
// programs that check our seals use the same key. The key never appears in
// a message.

#include "common/clsMD5.h"

#include <QString>
#include <cstdint>

namespace common {

class clsZkqMD5 {
public:
    // intError of a seal that does not match its content.
    static constexpr int16_t kErrorClaveIncorrecta = -2;

    clsZkqMD5();

    // Empty: no key block. 1..63 characters: padded with blanks to 64.
    // More than 64: refused with a box, the key stays as it was.
    void strClave(const QString& value);

    bool booUtilizarTemporal() const { return m_booUtilizarTemporal; }
    void booUtilizarTemporal(bool value) { m_booUtilizarTemporal = value; }

    // Appends the seal line to the file, or to a temporary copy of it when
    // booUtilizarTemporal() (the default); strFicheroCodificado() names
    // the file that got the line.
    bool booCodificarFichero(const QString& p_strFichero);
    // True when the file's seal line matches its content. Changes nothing.
    bool booDecodificarFichero(const QString& p_strFichero);
    // Deletes the sealed temporary copy (only when booUtilizarTemporal()).
    void DestruirFicheroTemporal();

    int16_t intError() const { return m_intError; }
    bool booClaveIncorrecta() const { return m_intError == kErrorClaveIncorrecta; }
    QString strError() const;
    // Shows strError() (information icon, title "MD5") when intError() is not 0.
    void MsgBoxError() const;

    QString strMD5() const { return m_strMD5; }
    QString strMarcaFichero() const { return m_strMarcaFichero; }
    QString strFicheroCodificado() const { return m_strFicheroCodificado; }

private:
    std::optional<QString> keyArgument() const;

    clsMD5 m_md5;
    QString m_strClave;
    bool m_booUtilizarTemporal = true;
    QString m_strMD5;
    QString m_strMarcaFichero;
    QString m_strFicheroCodificado;
    int16_t m_intError = 0;
};

} // namespace common
