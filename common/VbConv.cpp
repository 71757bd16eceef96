#include "common/VbConv.h"

#include "platform/Regional.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace common {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "&H..." / "&O..." after blanks were removed; value as the run-time gives it
// (up to 4 hex digits a 16-bit value, else a 32-bit one, both signed).
std::optional<double> radixNumber(const QString& s, bool strict)
{
    if (s.size() < 2 || s[0] != u'&') return std::nullopt;
    QChar kind = s[1].toUpper();
    int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (!base) return std::nullopt;
    int i = 2;
    quint64 v = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        int d = s[i].isDigit() ? s[i].unicode() - '0' : (s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F') ? s[i].toUpper().unicode() - 'A' + 10 : 99;
        if (d >= base) break;
        v = v * quint64(base) + quint64(d);
        ++digits;
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    if (strict && (i != s.size() || digits == 0)) return std::nullopt;
    if (v <= 0xFFFF && (base == 16 ? digits <= 4 : v <= 0177777)) return double(int16_t(uint16_t(v)));
    return double(int32_t(uint32_t(v)));
}

} // namespace

std::optional<qint64> plainDigits(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > std::min(maxDigits, 18)) return std::nullopt;
    qint64 n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

double Val(const QString& text)
{
    // The usual field: plain digits, read exactly without the general parse.
    if (const auto n = plainDigits(text, 15)) return double(*n);
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c)) s.append(c);
    if (auto r = radixNumber(s, false)) return *r;

    int i = 0;
    QString number;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) number.append(s[i++]);
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) { number.append(s[i++]); digits = true; }
    if (i < s.size() && s[i] == u'.') {
        number.append(s[i++]);
        while (i < s.size() && isDigit(s[i])) { number.append(s[i++]); digits = true; }
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        int j = i + 1;
        QString exp = "e";
        if (j < s.size() && (s[j] == u'-' || s[j] == u'+')) exp.append(s[j++]);
        bool expDigits = false;
        while (j < s.size() && isDigit(s[j])) { exp.append(s[j++]); expDigits = true; }
        if (expDigits) number.append(exp);
    }
    bool ok = false;
    double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}

std::optional<double> parseNumeric(const QString& text)
{
    const QString dec = platform::decimalSeparator();
    const QString thou = platform::thousandsSeparator();
    QString s = text.trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (s[0] == u'&') return radixNumber(s, true);

    bool negative = false;
    if (s[0] == u'-' || s[0] == u'+') {
        negative = s[0] == u'-';
        s = s.mid(1).trimmed();
    } else if (s.endsWith(u'-') || s.endsWith(u'+')) {
        negative = s.endsWith(u'-');
        s.chop(1);
        s = s.trimmed();
    }
    QString normal;
    int i = 0;
    bool intDigits = false, fracDigits = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            normal.append(s[i++]);
            intDigits = true;
        } else if (!thou.isEmpty() && s.mid(i, thou.size()) == thou && intDigits) {
            i += thou.size();
        } else {
            break;
        }
    }
    if (s.mid(i, dec.size()) == dec) {
        i += dec.size();
        normal.append(u'.');
        while (i < s.size() && isDigit(s[i])) { normal.append(s[i++]); fracDigits = true; }
    }
    if (!intDigits && !fracDigits) return std::nullopt;
    if (i < s.size() && (s[i].toUpper() == u'E' || s[i].toUpper() == u'D')) {
        normal.append(u'e');
        ++i;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) normal.append(s[i++]);
        bool expDigits = false;
        while (i < s.size() && isDigit(s[i])) { normal.append(s[i++]); expDigits = true; }
        if (!expDigits) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    bool ok = false;
    double v = normal.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

bool IsNumeric(const QString& text)
{
    return parseNumeric(text).has_value();
}

bool IsNumeric(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return true;  // Empty
    if (value.typeId() == QMetaType::QString) return IsNumeric(value.toString());
    return value.typeId() == QMetaType::Bool || isNumberType(value)
        || value.metaType() == QMetaType::fromType<Currency>();
}

bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double roundHalfEven(double value)
{
    double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    return r;
}

namespace {

double toNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return 0.0;
    if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>().toDouble();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        auto v = parseNumeric(value.toString());
        if (!v) throw ConversionError(13, "Type mismatch");
        return *v;
    }
    default:
        bool ok = false;
        double d = value.toDouble(&ok);
        if (!ok) throw ConversionError(13, "Type mismatch");
        return d;
    }
}

template <typename Int>
Int toInt(double value)
{
    if (std::isnan(value)) throw ConversionError(6, "Overflow");
    double r = roundHalfEven(value);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        throw ConversionError(6, "Overflow");
    return Int(r);
}

} // namespace

int32_t CLng(double value)
{
    return toInt<int32_t>(value);
}

int16_t CInt(double value)
{
    return toInt<int16_t>(value);
}

int32_t CLng(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>()) return CLng(value.value<Currency>());
    // Codes, lengths and counters of the definitions are texts of plain
    // digits, read for every record built: those need no numeric parse.
    if (value.typeId() == QMetaType::QString) {
        const QString* texto = static_cast<const QString*>(value.constData());
        if (!texto->isEmpty() && texto->size() <= 9) {
            int32_t n = 0;
            bool digitos = true;
            for (QChar c : *texto) {
                if (c < u'0' || c > u'9') {
                    digitos = false;
                    break;
                }
                n = n * 10 + (c.unicode() - u'0');
            }
            if (digitos) return n;
        }
    }
    return CLng(toNumber(value));
}

int16_t CInt(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        int32_t l = CLng(value.value<Currency>());
        if (l < INT16_MIN || l > INT16_MAX) throw ConversionError(6, "Overflow");
        return int16_t(l);
    }
    return CInt(toNumber(value));
}

int32_t CLng(Currency value)
{
    // Exact half-to-even on the ten-thousandths, no double on the way.
    int64_t raw = value.raw();
    int64_t q = raw / Currency::kScale;
    int64_t rem = raw % Currency::kScale;
    int64_t twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > Currency::kScale || (twice == Currency::kScale && (q % 2 != 0))) q += raw < 0 ? -1 : 1;
    if (q < INT32_MIN || q > INT32_MAX) throw ConversionError(6, "Overflow");
    return int32_t(q);
}

} // namespace common
