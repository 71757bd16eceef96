#include "platform/Regional.h"

#include <mutex>

namespace platform {

namespace {

struct Setting {
    std::mutex mutex;
    QString decimal = QStringLiteral(",");
    QString thousands = QStringLiteral(".");
};

Setting& setting()
{
    static Setting s;
    return s;
}

} // namespace

QString decimalSeparator()
{
    Setting& s = setting();
    std::lock_guard lock(s.mutex);
    return s.decimal;
}

QString thousandsSeparator()
{
    Setting& s = setting();
    std::lock_guard lock(s.mutex);
    return s.thousands;
}

void setDecimalSeparator(const QString& separator, const QString& thousands)
{
    const QString decimal = separator.isEmpty() ? QStringLiteral(",") : separator;
    QString group = thousands;
    if (group.isEmpty()) group = decimal.endsWith(QLatin1Char('.')) ? QStringLiteral(",") : QStringLiteral(".");
    Setting& s = setting();
    std::lock_guard lock(s.mutex);
    s.decimal = decimal;
    s.thousands = group;
}

ScopedDecimalSeparator::ScopedDecimalSeparator(const QString& separator)
{
    Setting& s = setting();
    {
        std::lock_guard lock(s.mutex);
        m_decimal = s.decimal;
        m_thousands = s.thousands;
    }
    setDecimalSeparator(separator);
}

ScopedDecimalSeparator::~ScopedDecimalSeparator()
{
    setDecimalSeparator(m_decimal, m_thousands);
}

} // namespace platform
