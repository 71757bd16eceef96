#include "common/clsB64.h"

#include "common/RunTimeError.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>

namespace common {

const char* const clsB64::kAlfabetoPropio = "R2BhjJQ3eEmX89ZyqWlT+iVUswMa1bF5LSC6NxP0v7dKGznItpgruDfOAY/oHck4";
const char* const clsB64::kAlfabetoStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace {

constexpr int kLine = 76;
constexpr qint64 kCodeChunk = 3000;    // a multiple of 3: chunk codes join up
constexpr qint64 kDecodeChunk = 4000;

// Drops the line ends and the padding, wherever they stand.
QByteArray cleaned(const QByteArray& coded)
{
    QByteArray out;
    out.reserve(coded.size());
    for (char c : coded)
        if (c != '\r' && c != '\n' && c != '=') out.append(c);
    return out;
}

} // namespace

clsB64::clsB64()
{
    booInicializarModoPropio();
}

void clsB64::addError(const QString& procedure, const QString& message)
{
    m_colErrores.add(procedure + QStringLiteral(": ") + message);
}

bool clsB64::booInicializar(const QByteArray& tabla)
{
    m_colErrores.clear();
    m_decoding.fill(-1);
    for (int i = 0; i < 64; ++i) {
        m_coding[size_t(i)] = tabla[i];
        m_decoding[uchar(tabla[i])] = i;
    }
    return true;
}

bool clsB64::booInicializarModoPropio()
{
    return booInicializar(QByteArray(kAlfabetoPropio));
}

bool clsB64::booInicializarModoStandard()
{
    return booInicializar(QByteArray(kAlfabetoStandard));
}

bool clsB64::booInicializarModoPersonalizado(const QString& p_strTabla)
{
    const QString tabla = trimBlanks(p_strTabla);
    if (tabla.size() != 64) {
        addError(QStringLiteral("booInicializarModoPersonalizado"), QStringLiteral("La tabla debe tener 64 posiciones."));
        return false;
    }
    // A character standing for two values, or one that decoding drops (line
    // ends, padding), would decode to other bytes than were coded.
    const QByteArray bytes = platform::encode(tabla);
    for (int i = 0; i < 64; ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n' || c == '=' || !platform::representable(tabla.mid(i, 1))) {
            addError(QStringLiteral("booInicializarModoPersonalizado"),
                     QStringLiteral("La tabla no puede contener el carácter '") + tabla.at(i) + QStringLiteral("'."));
            return false;
        }
        if (bytes.indexOf(c, i + 1) >= 0) {
            addError(QStringLiteral("booInicializarModoPersonalizado"),
                     QStringLiteral("La tabla repite el carácter '") + tabla.at(i) + QStringLiteral("'."));
            return false;
        }
    }
    return booInicializar(bytes);
}

bool clsB64::booCodificarByteArray(const QByteArray& bytes, QByteArray& coded, bool lines)
{
    coded.clear();
    if (bytes.isEmpty()) {
        addError(QStringLiteral("booCodificarByteArray"), runTimeErrorText(rterr::SubscriptOutOfRange));
        return false;
    }
    const qsizetype n = bytes.size();
    coded.reserve(4 * ((n + 2) / 3) + 2 * (4 * ((n + 2) / 3) / kLine));
    int lineLength = 0;
    auto put = [&](uint32_t v, int count) {
        for (int k = 0; k < count; ++k) coded.append(m_coding[(v >> (18 - 6 * k)) & 0x3f]);
    };
    for (qsizetype i = 0; i < n; i += 3) {
        const uint32_t b0 = uchar(bytes[i]);
        const uint32_t b1 = i + 1 < n ? uchar(bytes[i + 1]) : 0;
        const uint32_t b2 = i + 2 < n ? uchar(bytes[i + 2]) : 0;
        const uint32_t v = (b0 << 16) | (b1 << 8) | b2;
        if (lines && lineLength == kLine) {
            coded.append("\r\n");
            lineLength = 0;
        }
        if (i + 2 < n) {
            put(v, 4);
        } else if (i + 1 < n) {
            put(v, 3);
            coded.append('=');
        } else {
            put(v, 2);
            coded.append("==");
        }
        lineLength += 4;
    }
    return true;
}

bool clsB64::booDecodificarEnByteArray(const QByteArray& coded, QByteArray& bytes)
{
    bytes.clear();
    const qsizetype n = coded.size();
    if (n == 0) {
        addError(QStringLiteral("booDecodificarEnByteArray"), runTimeErrorText(rterr::SubscriptOutOfRange));
        return false;
    }
    // A character outside the alphabet is refused, never read as 0.
    for (qsizetype i = 0; i < n; ++i) {
        if (m_decoding[uchar(coded[i])] < 0) {
            addError(QStringLiteral("booDecodificarEnByteArray"),
                     QStringLiteral("Carácter no válido en la posición %1: código %2.").arg(i + 1).arg(uchar(coded[i])));
            return false;
        }
    }
    bytes.reserve(3 * (n / 4) + 2);
    for (qsizetype i = 0; i + 1 < n; i += 4) {
        const uint32_t w = uint32_t(m_decoding[uchar(coded[i])]);
        const uint32_t x = uint32_t(m_decoding[uchar(coded[i + 1])]);
        bytes.append(char(w * 4 + x / 16));
        if (i + 2 < n) {
            const uint32_t y = uint32_t(m_decoding[uchar(coded[i + 2])]);
            bytes.append(char((x % 16) * 16 + y / 4));
            if (i + 3 < n) {
                const uint32_t z = uint32_t(m_decoding[uchar(coded[i + 3])]);
                bytes.append(char((y % 4) * 64 + z));
            }
        }
    }
    return true;
}

bool clsB64::booCodificarCadena(const QString& p_strCadena, QString& p_strCadenaB64, bool p_booGenerarRetornosCarro)
{
    p_strCadenaB64.clear();
    QByteArray coded;
    if (!booCodificarByteArray(platform::encode(p_strCadena), coded, p_booGenerarRetornosCarro)) return false;
    p_strCadenaB64 = QString::fromLatin1(coded);
    return true;
}

bool clsB64::booDecodificarCadena(const QString& p_strCadenaB64, QString& p_strCadena)
{
    p_strCadena.clear();
    QByteArray bytes;
    if (!booDecodificarEnByteArray(cleaned(platform::encode(p_strCadenaB64)), bytes)) return false;
    p_strCadena = platform::decode(bytes);
    return true;
}

bool clsB64::removeTarget(const QString& path, const QString& procedure, const QString& shownName)
{
    Q_UNUSED(procedure);
    if (QFileInfo::exists(path)) {
        QFile::remove(path);
        if (QFileInfo::exists(path)) {
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
            QFile::remove(path);
        }
    }
    if (QFileInfo::exists(path)) {
        addError(procedure, QStringLiteral("No se pudo eliminar: ") + shownName);
        return false;
    }
    return true;
}

bool clsB64::booGrabarCadenaB64(QFile& target, QByteArray& pending, bool lines, bool last)
{
    QByteArray out;
    if (!lines) {
        out.swap(pending);
    } else {
        qsizetype taken = 0;
        const bool startsEmpty = target.pos() == 0;
        while (pending.size() - taken >= kLine || (last && pending.size() > taken)) {
            const qsizetype length = std::min<qsizetype>(kLine, pending.size() - taken);
            if (!(startsEmpty && out.isEmpty())) out.append("\r\n");
            out.append(pending.constData() + taken, length);
            taken += length;
        }
        pending.remove(0, taken);
    }
    if (out.isEmpty()) return true;
    if (target.write(out) != out.size()) {
        addError(QStringLiteral("booGrabarCadenaB64"), runTimeErrorText(rterr::DeviceIoError));
        return false;
    }
    return true;
}

// Clears the way for the target (trimmed of blanks), checks the source is a
// file and opens both; on failure the error is listed and false returned.
bool clsB64::openFiles(const QString& procedure, const QString& source, const QString& target, QFile& in, QFile& out)
{
    const QString targetPath = trimBlanks(target);
    bool ok = removeTarget(targetPath, procedure, target);
    const QFileInfo info(source);
    if (!info.exists() || !info.isFile()) {
        addError(procedure, QStringLiteral("No se encuentra: ") + source);
        ok = false;
    }
    if (!ok) return false;

    in.setFileName(source);
    if (!in.open(QIODevice::ReadOnly)) {
        addError(procedure, runTimeErrorText(rterr::PermissionDenied));
        return false;
    }
    // out names the target itself (a file written beside it and renamed).
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        addError(procedure, runTimeErrorText(rterr::PathFileAccessError));
        return false;
    }
    return true;
}

bool clsB64::booCodificarFichero(const QString& p_strFichero, const QString& p_strFicB64, bool p_booInsertarSaltosLinea)
{
    const QString procedure = QStringLiteral("booCodificarFichero");
    QFile in;
    // A new file beside the target, put in place only when whole.
    platform::ReplacingFile out(trimBlanks(p_strFicB64));
    if (!openFiles(procedure, p_strFichero, p_strFicB64, in, out)) return false;
    bool ok = true;
    QByteArray pending;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kCodeChunk);
        if (chunk.isEmpty()) {
            addError(procedure, runTimeErrorText(rterr::DeviceIoError));
            ok = false;
            break;
        }
        QByteArray coded;
        ok = booCodificarByteArray(chunk, coded, false) && booGrabarCadenaB64(out, pending += coded, p_booInsertarSaltosLinea, false);
    }
    if (ok) ok = booGrabarCadenaB64(out, pending, p_booInsertarSaltosLinea, true);
    in.close();
    return ok && out.commit();
}

bool clsB64::booDecodificarFichero(const QString& p_strFicB64, const QString& p_strFic)
{
    const QString procedure = QStringLiteral("booDecodificarFichero");
    QFile in;
    platform::ReplacingFile out(trimBlanks(p_strFic));
    if (!openFiles(procedure, p_strFicB64, p_strFic, in, out)) return false;
    bool ok = true;
    QByteArray carried;
    while (ok && !in.atEnd()) {
        const QByteArray chunk = in.read(kDecodeChunk);
        if (chunk.isEmpty()) {
            addError(procedure, runTimeErrorText(rterr::DeviceIoError));
            ok = false;
            break;
        }
        // Line ends are dropped character by character, so a CR LF cut by
        // the chunk boundary is dropped as well.
        carried += cleaned(chunk);
        const bool last = in.atEnd();
        const qsizetype usable = last ? carried.size() : carried.size() - carried.size() % 4;
        if (usable == 0) continue;
        QByteArray bytes;
        ok = booDecodificarEnByteArray(carried.left(usable), bytes);
        if (ok && out.write(bytes) != bytes.size()) {
            addError(procedure, runTimeErrorText(rterr::DeviceIoError));
            ok = false;
        }
        carried.remove(0, usable);
    }
    in.close();
    return ok && out.commit();
}

} // namespace common
