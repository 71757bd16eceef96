#include "common/VbVariant.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <cmath>

namespace common::vb {

QString flagText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString currencyText(Currency value)
{
    const int64_t raw = value.raw();
    const bool negative = raw < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    QString text = QString::number(magnitude / uint64_t(Currency::kScale));
    QString fraction = QStringLiteral("%1").arg(magnitude % uint64_t(Currency::kScale), 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    if (!fraction.isEmpty()) text += platform::decimalSeparator() + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

QString doubleText(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), platform::decimalSeparator());
    return text;
}

QString CStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return QString();
    if (value.metaType() == QMetaType::fromType<Currency>()) return currencyText(value.value<Currency>());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return flagText(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleText(value.toDouble());
    case QMetaType::QString:
        return value.toString();
    default:
        if (value.canConvert<QString>()) return value.toString();
        throw RunTimeError(rterr::TypeMismatch);
    }
}

bool CBool(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return false;
    if (value.metaType() == QMetaType::fromType<Currency>()) return !value.value<Currency>().isZero();
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        const auto number = parseNumeric(text);
        if (!number) throw RunTimeError(rterr::TypeMismatch);
        return *number != 0.0;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) throw RunTimeError(rterr::TypeMismatch);
    return d != 0.0;
}

Currency CCur(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return Currency();
    if (value.metaType() == QMetaType::fromType<Currency>()) return value.value<Currency>();
    double number = 0.0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Currency::fromUnits(value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return Currency::fromUnits(value.toLongLong());
    case QMetaType::QString: {
        const auto parsed = parseNumeric(value.toString());
        if (!parsed) throw RunTimeError(rterr::TypeMismatch);
        number = *parsed;
        break;
    }
    default: {
        bool ok = false;
        number = value.toDouble(&ok);
        if (!ok) throw RunTimeError(rterr::TypeMismatch);
    }
    }
    if (!std::isfinite(number) || std::fabs(number) >= 922337203685477.0) throw RunTimeError(rterr::Overflow);
    return Currency::fromDouble(number);
}

} // namespace common::vb
