#include "common/clsMD5.h"

#include "common/RunTimeError.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace common {

namespace {

constexpr std::array<uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The run-time's number for a file that cannot be opened for reading.
int openErrorNumber(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty()) return rterr::BadFileNameOrNumber;
    if (!info.exists()) return QFileInfo(info.absolutePath()).isDir() ? rterr::FileNotFound : rterr::PathNotFound;
    if (info.isDir() || !info.isReadable()) return rterr::PermissionDenied;
    return rterr::PathFileAccessError;
}

// "##0.00" with the regional decimal separator.
QString formatPercent(double value)
{
    QString text = QString::number(value, 'f', 2);
    text.replace(QLatin1Char('.'), platform::decimalSeparator());
    return text + QLatin1Char('%');
}

} // namespace

clsMD5::clsMD5()
{
    MD5Init();
}

void clsMD5::MD5Init()
{
    m_state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    m_byteCounter = 0;
    m_buffer.fill(0);
}

void clsMD5::transform(const uint8_t* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) | (uint32_t(block[i * 4 + 2]) << 16)
               | (uint32_t(block[i * 4 + 3]) << 24);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = b + rotl(a + f + kSine[size_t(i)] + x[g], kShift[size_t((i / 16) * 4 + i % 4)]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void clsMD5::MD5Update(int32_t InputLen, const uint8_t* InputBuffer)
{
    const int64_t c = m_byteCounter % 64;
    m_byteCounter += InputLen;
    if (InputLen <= 0) return;
    if (InputLen >= 64 - c) {
        const int64_t first = 64 - c;
        std::memcpy(m_buffer.data() + c, InputBuffer, size_t(first));
        transform(m_buffer.data());
        int64_t i = first;
        for (; i + 64 <= InputLen; i += 64) {
            std::memcpy(m_buffer.data(), InputBuffer + i, 64);
            transform(m_buffer.data());
        }
        std::memcpy(m_buffer.data(), InputBuffer + i, size_t(InputLen - i));
    } else {
        std::memcpy(m_buffer.data() + c, InputBuffer, size_t(InputLen));
    }
}

void clsMD5::MD5Final()
{
    m_finalError = 0;
    // The length field is a signed 32-bit count of bits.
    if (m_byteCounter >= (int64_t(1) << 28) || m_byteCounter < -(int64_t(1) << 28)) {
        m_finalError = rterr::Overflow;
        return;
    }
    const uint32_t bits = uint32_t(int32_t(m_byteCounter * 8));
    const uint8_t length[8] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24), 0, 0, 0, 0};

    uint8_t padding[64] = {0x80};
    const int64_t c = m_byteCounter % 64;
    // The padding count is taken from the whole counter when the remainder
    // is above 56: from 64 bytes on it is negative and nothing is padded.
    const int64_t count = c <= 56 ? 56 - c : 120 - m_byteCounter;
    MD5Update(int32_t(count), padding);
    MD5Update(8, length);
}

QString clsMD5::GetValues() const
{
    QString out;
    out.reserve(32);
    for (uint32_t word : m_state)
        for (int i = 0; i < 4; ++i)
            out += QStringLiteral("%1").arg((word >> (8 * i)) & 0xff, 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

int32_t clsMD5::LongLeftRotate(int32_t& value, int32_t& bits) const
{
    bits = bits % 32;
    if (bits > 0) value = int32_t(rotl(uint32_t(value), bits));
    return value;
}

QString clsMD5::DigestStrToHexStr(const QString& SourceString)
{
    MD5Init();
    const QByteArray bytes = platform::encode(SourceString);
    MD5Update(int32_t(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.constData()));
    MD5Final();
    return GetValues();
}

QString clsMD5::strError() const
{
    if (m_intError == 0) return QString();
    if (m_intError == kErrorCancelado) return QStringLiteral("Proceso cancelado por el usuario.");
    return runTimeErrorText(m_intError);
}

QString clsMD5::DigestFileToHexStr(const QString& FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<QString>& p_strClave, IControlProceso* p_objControlProceso)
{
    m_intError = 0;
    m_strMarcaFichero.clear();
    m_booSolicitudCancelacion = false;
    bool cancelled = false;

    QFile file(FileName);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (!opened) m_intError = int16_t(openErrorNumber(FileName));
    MD5Init();

    int32_t markLength = p_lngLongitudMarca;
    if (markLength < 0) {
        m_intError = rterr::InvalidArgument;
        markLength = 0;
    }

    if (p_strClave) {
        QByteArray key = platform::encode(*p_strClave).left(64);
        key.append(QByteArray(64 - key.size(), ' '));
        m_byteCounter += 64;
        transform(reinterpret_cast<const uint8_t*>(key.constData()));
    }

    int64_t n = 0;
    if (opened)
        n = file.size() - markLength;
    else
        m_intError = rterr::BadFileNameOrNumber;
    const int64_t rest = n % 64;
    const int64_t blocks = n / 64 + (rest > 0 ? 1 : 0);

    for (int64_t i = 1; i <= blocks; ++i) {
        if (p_objControlProceso) {
            Coleccion progress;
            progress.add(formatPercent(100.0 / double(blocks) * double(i)));
            try {
                p_objControlProceso->ControlProceso(progress);
            } catch (...) {
            }
        }
        if (!opened || file.read(reinterpret_cast<char*>(m_buffer.data()), 64) < 0)
            m_intError = rterr::BadFileNameOrNumber;
        const bool last = i == blocks;
        m_byteCounter += last && rest > 0 ? rest : 64;
        if (last) {
            MD5Final();
            if (lastFinalError()) m_intError = int16_t(lastFinalError());
        } else {
            transform(m_buffer.data());
        }
        if (m_booSolicitudCancelacion) {
            const auto answer = msgBoxUntitled(m_strMensajeSolicitudCancelacion, platform::MsgButtons::YesNo,
                                               platform::MsgIcon::Question);
            if (answer == platform::MsgResult::Yes) {
                cancelled = true;
                break;
            }
            m_booSolicitudCancelacion = false;
        }
    }

    if (!cancelled && blocks <= 0) {
        MD5Final();
        if (lastFinalError()) m_intError = int16_t(lastFinalError());
    }

    if (!cancelled && markLength > 0) {
        int kept = markLength;
        if (markLength > 64) {
            m_intError = rterr::SubscriptOutOfRange;
            kept = 64;
        }
        bool positioned = false;
        if (!opened)
            m_intError = rterr::BadFileNameOrNumber;
        else if (n < 0)
            m_intError = rterr::BadRecordNumber;
        else if (!file.seek(n) || file.read(reinterpret_cast<char*>(m_buffer.data()), 64) < 0)
            m_intError = rterr::BadFileNameOrNumber;
        else
            positioned = true;
        if (positioned) {
            const QString text = platform::decode(QByteArray(reinterpret_cast<const char*>(m_buffer.data()), kept));
            if (markLength < 3)
                m_intError = rterr::InvalidArgument;
            else
                m_strMarcaFichero = text.mid(1, markLength - 3);
        }
    }

    file.close();
    if (cancelled) {
        // A cancel is its own outcome, never a success with an empty digest.
        m_intError = kErrorCancelado;
        m_booSolicitudCancelacion = true;
        return QString();
    }
    return GetValues();
}

} // namespace common
