#pragma once
// The one keyed collection of the system ("keyed record", "collection",
// "list of records", code lists, caches): items in the order added, reached
// by 1-based position or by an optional text key compared without regard to
// case (also for letters such as "Ñ"). Adding under a taken key, and
// reading or removing a missing key or position, fail.

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace common {

// Thrown by the members that return an item, where VB raised error 5 or 9.
class CollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <typename T>
class KeyedCollection {
public:
    struct Entry {
        QString key;  // as given; empty when the item has none
        T value;
    };

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    // Appends. False (nothing added) when the key is taken.
    bool add(const T& value, const QString& key = QString()) { return insertAt(count(), value, key); }
    bool add(T&& value, const QString& key = QString()) { return insertAt(count(), std::move(value), key); }
    // Room for n items without growing (a hint; nothing changes otherwise).
    void reserve(int n) {
        if (n <= count()) return;
        m_items.reserve(size_t(n));
        if (n > kLinearLimit) m_index.reserve(n);
    }
    // Inserts before / after the item with the given key or 1-based position.
    bool addBefore(const T& value, const QString& key, const QString& beforeKey) {
        int i = indexOf(beforeKey);
        return i >= 0 && insertAt(i, value, key);
    }
    bool addAfter(const T& value, const QString& key, const QString& afterKey) {
        int i = indexOf(afterKey);
        return i >= 0 && insertAt(i + 1, value, key);
    }
    bool addBefore(const T& value, const QString& key, int beforePos) {
        return beforePos >= 1 && beforePos <= count() && insertAt(beforePos - 1, value, key);
    }
    bool addAfter(const T& value, const QString& key, int afterPos) {
        return afterPos >= 1 && afterPos <= count() && insertAt(afterPos, value, key);
    }

    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    // 1-based position of a key, 0 when absent.
    int position(const QString& key) const { return indexOf(key) + 1; }

    // Pointer to the item, or null when absent.
    T* find(const QString& key) {
        int i = indexOf(key);
        return i < 0 ? nullptr : &m_items[size_t(i)].value;
    }
    const T* find(const QString& key) const {
        int i = indexOf(key);
        return i < 0 ? nullptr : &m_items[size_t(i)].value;
    }
    T* findAt(int pos) { return validPos(pos) ? &m_items[size_t(pos - 1)].value : nullptr; }
    const T* findAt(int pos) const { return validPos(pos) ? &m_items[size_t(pos - 1)].value : nullptr; }

    // The item; throws CollectionError when absent.
    T& item(const QString& key) {
        T* p = find(key);
        if (!p) throw CollectionError("Key not found: " + key.toStdString());
        return *p;
    }
    const T& item(const QString& key) const {
        const T* p = find(key);
        if (!p) throw CollectionError("Key not found: " + key.toStdString());
        return *p;
    }
    T& item(int pos) {
        T* p = findAt(pos);
        if (!p) throw CollectionError("Subscript out of range");
        return *p;
    }
    const T& item(int pos) const {
        const T* p = findAt(pos);
        if (!p) throw CollectionError("Subscript out of range");
        return *p;
    }
    T& operator[](const QString& key) { return item(key); }
    const T& operator[](const QString& key) const { return item(key); }
    T& operator[](int pos) { return item(pos); }
    const T& operator[](int pos) const { return item(pos); }

    // The key an item was added with (empty when none or out of range).
    QString keyAt(int pos) const { return validPos(pos) ? m_items[size_t(pos - 1)].key : QString(); }

    bool remove(const QString& key) {
        int i = indexOf(key);
        if (i < 0) return false;
        eraseAt(i);
        return true;
    }
    bool remove(int pos) {
        if (!validPos(pos)) return false;
        eraseAt(pos - 1);
        return true;
    }
    void clear() {
        m_items.clear();
        m_index.clear();
        m_indexed = false;
    }

    // Iteration in order over the entries.
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The form a key is indexed under: ASCII letters in capitals (the keys
    // of this system are nearly all written so, and then fold without a
    // copy), other letters through Unicode case folding first.
    static QString foldKey(const QString& key)
    {
        bool upper = true;
        for (QChar c : key) {
            if (c.unicode() >= 128) return asciiUpper(key.toCaseFolded());
            if (c >= u'a' && c <= u'z') upper = false;
        }
        return upper ? key : asciiUpper(key);
    }

private:
    static QString asciiUpper(const QString& key)
    {
        QString folded(key.size(), Qt::Uninitialized);
        QChar* out = folded.data();
        for (QChar c : key) *out++ = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
        return folded;
    }

    // The folded key for a look-up: a key with small ASCII letters is
    // folded into a buffer kept per thread, so that reading a record by
    // property allocates nothing.
    static const QString& foldedForLookup(const QString& key)
    {
        bool upper = true;
        for (QChar c : key) {
            if (c.unicode() >= 128) {
                thread_local QString folded;
                folded = asciiUpper(key.toCaseFolded());
                return folded;
            }
            if (c >= u'a' && c <= u'z') upper = false;
        }
        if (upper) return key;
        thread_local QString buffer;
        buffer.resize(key.size());
        QChar* out = buffer.data();
        for (QChar c : key) *out++ = (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
        return buffer;
    }

    // Small collections (most records, a printed field's properties) are
    // searched in order: no hash and no folded copy of each key. The index
    // is built once a collection grows past this size.
    static constexpr int kLinearLimit = 16;

    bool validPos(int pos) const { return pos >= 1 && pos <= count(); }
    // ASCII keys (nearly all) are compared here; the Unicode tables only
    // when a letter outside ASCII differs.
    static bool sameKey(const QString& a, const QString& b) {
        if (a.size() != b.size()) return false;
        const QChar* x = a.constData();
        const QChar* y = b.constData();
        if (x == y) return true;
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t c = x[i].unicode(), d = y[i].unicode();
            if (c == d) continue;
            if (c >= 128 || d >= 128) return QString::compare(a, b, Qt::CaseInsensitive) == 0;
            if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
            if (d >= u'A' && d <= u'Z') d = char16_t(d + 32);
            if (c != d) return false;
        }
        return true;
    }
    int indexOf(const QString& key) const {
        if (key.isEmpty()) return -1;
        if (!m_indexed) {
            for (int i = 0; i < count(); ++i)
                if (sameKey(m_items[size_t(i)].key, key)) return i;
            return -1;
        }
        auto it = m_index.constFind(foldedForLookup(key));
        return it == m_index.constEnd() ? -1 : it.value();
    }
    bool insertAt(int i, T value, const QString& key) {
        if (!m_indexed) {
            if (indexOf(key) >= 0) return false;
            m_items.insert(m_items.begin() + i, Entry{key, std::move(value)});
            if (count() > kLinearLimit) reindex();
            return true;
        }
        const QString folded = key.isEmpty() ? QString() : foldKey(key);
        if (!key.isEmpty() && m_index.contains(folded)) return false;
        // Items after the new one move one place on; the index follows
        // without being rebuilt.
        if (i < count())
            for (auto it = m_index.begin(); it != m_index.end(); ++it)
                if (it.value() >= i) ++it.value();
        m_items.insert(m_items.begin() + i, Entry{key, std::move(value)});
        if (!key.isEmpty()) m_index.insert(folded, i);
        return true;
    }
    void eraseAt(int i) {
        if (m_indexed) {
            if (!m_items[size_t(i)].key.isEmpty()) m_index.remove(foldedForLookup(m_items[size_t(i)].key));
            if (i < count() - 1)
                for (auto it = m_index.begin(); it != m_index.end(); ++it)
                    if (it.value() > i) --it.value();
        }
        m_items.erase(m_items.begin() + i);
    }
    void reindex() {
        m_indexed = true;
        m_index.clear();
        for (int i = 0; i < count(); ++i)
            if (!m_items[size_t(i)].key.isEmpty()) m_index.insert(foldKey(m_items[size_t(i)].key), i);
    }

    std::vector<Entry> m_items;
    QHash<QString, int> m_index;
    bool m_indexed = false;
};

// A collection of values (texts, numbers, amounts, flags, dates, nested
// collections), shared by reference where the receiver must see changes.
using Coleccion = KeyedCollection<QVariant>;
using ColeccionPtr = std::shared_ptr<Coleccion>;

inline ColeccionPtr newColeccion() { return std::make_shared<Coleccion>(); }

} // namespace common

Q_DECLARE_METATYPE(common::ColeccionPtr)
