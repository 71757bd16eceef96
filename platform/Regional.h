#pragma once
// The process-wide "regional settings": the decimal and thousands
// separators that the system reads from the user's settings. One setting,
// "," by default, so tests can run under "," and ".".

#include <QChar>
#include <QString>

namespace platform {

QString decimalSeparator();
QString thousandsSeparator();
// Sets the decimal separator; the thousands separator becomes the other one
// of "," and "." unless given ("." for a separator that is neither; an empty
// separator stands for ","). Safe to call from any thread.
void setDecimalSeparator(const QString& separator, const QString& thousands = QString());

// Restores the previous regional setting when it ends (for tests).
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(const QString& separator);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    QString m_decimal, m_thousands;
};

} // namespace platform
