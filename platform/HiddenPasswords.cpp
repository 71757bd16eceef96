#include "platform/HiddenPasswords.h"

#include <QList>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool isBlank(QChar c) { return c.isSpace(); }

// Where an address's authority ends: its path, query or fragment, or a
// blank (no address holds one).
bool endsAuthority(QChar c) { return c == u'/' || c == u'?' || c == u'#' || isBlank(c); }

bool isSchemeChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'
           || c == u'.';
}

qsizetype authorityEnd(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && !endsAuthority(text[end])) ++end;
    return end;
}

} // namespace

QString hidePasswords(const QString& text)
{
    // An address is read as the transfer library reads it: its authority
    // runs from "//" to the first "/", "?", "#"; the user part is what
    // precedes its last "@", and the password what follows the first ":"
    // in that part. So a user's name or a password may hold any other
    // character (quotes, "=", ":", "@") and still be found.
    QList<std::pair<qsizetype, qsizetype>> hidden;  // [from, to) of each password
    QList<std::pair<qsizetype, qsizetype>> authorities;
    for (qsizetype at = text.indexOf(QLatin1String("://")); at >= 0; at = text.indexOf(QLatin1String("://"), at + 3)) {
        qsizetype scheme = at;
        while (scheme > 0 && isSchemeChar(text[scheme - 1])) --scheme;
        while (scheme < at && !text[scheme].isLetter()) ++scheme;
        if (scheme == at) continue;
        const qsizetype from = at + 3, end = authorityEnd(text, from);
        authorities.append({from, end});
        const qsizetype arroba = text.lastIndexOf(u'@', end - 1);
        if (arroba < from) continue;
        const qsizetype colon = text.indexOf(u':', from);
        if (colon >= 0 && colon + 1 < arroba) hidden.append({colon + 1, arroba});
    }
    // Written without a scheme ("user:password@host", as a saved document's
    // address variable may be), the user part begins at the start of the
    // text, after a blank or after "=" ("URL=user:password@host"): the
    // nearest of those that leaves a named user before a ":".
    const auto inAuthority = [&](qsizetype i) {
        for (const auto& [from, to] : authorities)
            if (i >= from && i < to) return true;
        return false;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        if (isBlank(text[i]) || inAuthority(i)) {
            ++i;
            continue;
        }
        // One word: its authority's last "@".
        const qsizetype end = authorityEnd(text, i);
        const qsizetype arroba = text.lastIndexOf(u'@', end - 1);
        if (arroba >= i && arroba + 1 < end && !inAuthority(arroba)) {
            for (qsizetype start = arroba; start >= i; --start) {
                if (start != i && text[start - 1] != u'=') continue;
                const qsizetype colon = text.indexOf(u':', start);
                if (colon > start && colon < arroba) {
                    if (colon + 1 < arroba) hidden.append({colon + 1, arroba});
                    break;
                }
            }
        }
        i = std::max(end, i + 1);
    }
    std::sort(hidden.begin(), hidden.end());
    QString result;
    qsizetype from = 0;
    for (const auto& [start, end] : hidden) {
        if (start < from) continue;
        result += QStringView(text).mid(from, start - from);
        result += QStringLiteral("****");
        from = end;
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
