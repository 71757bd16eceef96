#include "platform/HiddenPasswords.h"

#include <QRegularExpression>
#include <QUrl>

namespace platform {

QString hidePasswords(const QString& text)
{
    // The user part runs up to the last "@" before the path; the password
    // from the first ":" in it, so a password may hold ":" or "@".
    static const QRegularExpression address(QStringLiteral(
        "(?:([A-Za-z][A-Za-z0-9+.\\-]*://)|(?<=^|[\\s=]))([^\\s:/?#@='\"]*):([^\\s/?#]*)@(?=[^\\s/?#@]+)"));
    QString result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = address.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Without a scheme only a named user counts: "a:@b" is no address.
        if (m.capturedLength(1) == 0 && m.capturedLength(2) == 0) continue;
        result += QStringView(text).mid(from, m.capturedStart(3) - from);
        result += QStringLiteral("****");
        from = m.capturedEnd(3);
    }
    result += QStringView(text).mid(from);
    return result;
}

QString serverOf(const QString& address)
{
    QString a = address.trimmed();
    if (!a.contains(QStringLiteral("://"))) a.prepend(QStringLiteral("ftp://"));
    const QUrl url(a);
    if (!url.isValid() || url.host().isEmpty()) return QString();
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

} // namespace platform
