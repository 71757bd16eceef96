#pragma once
// MD5 digest of a text or a file, as 32 capital hexadecimal digits.
//
// The compression function, constants and byte order are RFC 1321's, but
// the final padding and the file loop are this system's own, and every
// program that checks our digests computes them the same way:
//  - a message whose length modulo 64 is 56 gets no 0x80 byte: the length
//    field follows the data directly;
//  - a message of 64 bytes or more whose length modulo 64 is 57..63 gets no
//    padding at all: the length field overwrites the last bytes of data;
//  - in a file digest, a full last block is counted but replaced by the
//    padding, so its content never enters the digest.
// All other lengths give the RFC 1321 value.
//
// A file digest can hash a 64-byte key block first, leave the last bytes of
// the file out (handing them back as the mark), report progress before
// every block and be cancelled after every block.

#include "common/KeyedCollection.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace common {

// Receives the progress of a file digest: one text such as "33,33%" as the
// collection's only item.
class IControlProceso {
public:
    virtual ~IControlProceso() = default;
    virtual void ControlProceso(Coleccion& datos) = 0;
};

class clsMD5 {
public:
    // intError of a digest that the user cancelled (a number of our own).
    static constexpr int16_t kErrorCancelado = -1;

    clsMD5();

    // Digest of the key block (when a key is given, an empty text counts)
    // followed by the file without its last p_lngLongitudMarca bytes
    // (0..64). Never stops at an error: intError() holds the last one.
    // A cancel gives an empty text, intError() kErrorCancelado and
    // booCancelado() true.
    QString DigestFileToHexStr(const QString& FileName, int32_t p_lngLongitudMarca = 0,
                               const std::optional<QString>& p_strClave = std::nullopt,
                               IControlProceso* p_objControlProceso = nullptr);
    // Digest of the text's Windows-1252 bytes.
    QString DigestStrToHexStr(const QString& SourceString);

    void MD5Init();
    // Feeds the first InputLen bytes of InputBuffer.
    void MD5Update(int32_t InputLen, const uint8_t* InputBuffer);
    // Padding and length field. A byte count of 2^28 or more does not fit
    // the length field: nothing is fed and lastFinalError() gives 6.
    void MD5Final();
    QString GetValues() const;

    // Rotates value left by bits modulo 32 (a negative remainder rotates
    // nothing), stores the reduced count back into bits.
    int32_t LongLeftRotate(int32_t& value, int32_t& bits) const;

    QString RegisterA() const { return QString::number(int32_t(m_state[0])); }
    QString RegisterB() const { return QString::number(int32_t(m_state[1])); }
    QString RegisterC() const { return QString::number(int32_t(m_state[2])); }
    QString RegisterD() const { return QString::number(int32_t(m_state[3])); }

    int16_t intError() const { return m_intError; }
    QString strError() const;
    bool booProcesoOK() const { return m_intError == 0; }
    bool booCancelado() const { return m_intError == kErrorCancelado; }
    QString strMarcaFichero() const { return m_strMarcaFichero; }

    // Set by the caller while a file digest runs (from its progress object).
    bool booSolicitudCancelacion() const { return m_booSolicitudCancelacion; }
    void booSolicitudCancelacion(bool value) { m_booSolicitudCancelacion = value; }
    // The question asked when a cancel request is seen.
    QString strMensajeSolicitudCancelacion() const { return m_strMensajeSolicitudCancelacion; }
    void strMensajeSolicitudCancelacion(const QString& value) { m_strMensajeSolicitudCancelacion = value; }

    int lastFinalError() const { return m_finalError; }

private:
    void transform(const uint8_t* block);

    std::array<uint32_t, 4> m_state{};
    int64_t m_byteCounter = 0;
    std::array<uint8_t, 64> m_buffer{};
    int16_t m_intError = 0;
    int m_finalError = 0;
    QString m_strMarcaFichero;
    bool m_booSolicitudCancelacion = false;
    QString m_strMensajeSolicitudCancelacion;
};

} // namespace common
