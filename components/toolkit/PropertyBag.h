#pragma once
// The stored properties of a control in its window's definition: named,
// typed entries (the type is the value's), keys matched without regard to
// case, kept in the order written.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace toolkit {

class PropertyBag {
public:
    // The entry's value, or defaultValue when there is none.
    QVariant read(const QString& key, const QVariant& defaultValue = QVariant()) const;
    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    // Writes or replaces an entry.
    void write(const QString& key, const QVariant& value);
    bool remove(const QString& key);
    QStringList keys() const;
    int count() const { return int(m_entries.size()); }

private:
    qsizetype indexOf(const QString& key) const;
    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace toolkit
