/*
 * Finds a key by a linear, case-insensitive search that reading, writing and removing share, so a
 * key has at most one entry.
 */
#include "toolkit/PropertyBag.h"

namespace toolkit {

qsizetype PropertyBag::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).first.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant PropertyBag::read(const QString& key, const QVariant& defaultValue) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? defaultValue : m_entries.at(i).second;
}

void PropertyBag::write(const QString& key, const QVariant& value)
{
    const qsizetype i = indexOf(key);
    // A replaced entry keeps its place and the spelling of its first key; a new one goes to the
    // end.
    if (i < 0)
        m_entries.append({key, value});
    else
        m_entries[i].second = value;
}

bool PropertyBag::remove(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (i < 0) return false;
    m_entries.removeAt(i);
    return true;
}

QStringList PropertyBag::keys() const
{
    QStringList out;
    for (const auto& e : m_entries) out << e.first;
    return out;
}

} // namespace toolkit
