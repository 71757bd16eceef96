#pragma once
// The one keyed collection of the system ("keyed record", "collection",
// "list of records", code lists, caches): items in the order added, reached
// by 1-based position or by an optional text key compared without regard to
// case (also for letters such as "Ñ"). Adding under a taken key, and
// reading or removing a missing key or position, fail.

#include <QHash>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace common {

// Thrown by the members that return an item, where VB raised error 5 or 9.
class CollectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a caller keeps with a collection and every copy of it, which no
// member of the collection reads (the SQL mapping's note of what a record
// was read as). Immutable once attached: copies share it.
class AnexoColeccion {
public:
    virtual ~AnexoColeccion() = default;
};

template <typename T>
class KeyedCollection {
public:
    struct Entry {
        QString key;  // as given; empty when the item has none
        T value;
    };

    // Walks the entries in order.
    template <bool Const>
    class Iterador {
        using Huecos = std::conditional_t<Const, const std::vector<Entry>, std::vector<Entry>>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;

        Iterador() = default;
        Iterador(Huecos* huecos, const int* orden) : m_huecos(huecos), m_orden(orden) {}
        operator Iterador<true>() const { return Iterador<true>(m_huecos, m_orden); }

        reference operator*() const { return (*m_huecos)[size_t(*m_orden)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iterador& operator++() { ++m_orden; return *this; }
        Iterador operator++(int) { Iterador i = *this; ++m_orden; return i; }
        Iterador& operator--() { --m_orden; return *this; }
        Iterador operator--(int) { Iterador i = *this; --m_orden; return i; }
        Iterador& operator+=(difference_type n) { m_orden += n; return *this; }
        Iterador& operator-=(difference_type n) { m_orden -= n; return *this; }
        friend Iterador operator+(Iterador i, difference_type n) { return i += n; }
        friend Iterador operator+(difference_type n, Iterador i) { return i += n; }
        friend Iterador operator-(Iterador i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iterador& a, const Iterador& b) { return a.m_orden - b.m_orden; }
        friend bool operator==(const Iterador& a, const Iterador& b) { return a.m_orden == b.m_orden; }
        friend auto operator<=>(const Iterador& a, const Iterador& b) { return a.m_orden <=> b.m_orden; }

    private:
        Huecos* m_huecos = nullptr;
        const int* m_orden = nullptr;
    };
    using iterator = Iterador<false>;
    using const_iterator = Iterador<true>;

    int count() const { return int(m_orden.size()); }
    bool isEmpty() const { return m_orden.empty(); }

    // Appends. False (nothing added) when the key is taken.
    bool add(const T& value, const QString& key = QString()) { return insertAt(count(), value, key); }
    bool add(T&& value, const QString& key = QString()) { return insertAt(count(), std::move(value), key); }
    // Room for n items without growing (a hint; nothing changes otherwise).
    void reserve(int n) {
        if (n <= count()) return;
        m_huecos.reserve(size_t(n));
        m_orden.reserve(size_t(n));
        if (n > kLinearLimit) m_index.reserve(n);
    }
    // The item under the key takes the value and goes to the end, as
    // removing it and adding it again does (a record's property assigned);
    // added when the key is absent. The index is left as it is.
    void replace(const QString& key, T value) {
        const int h = huecoDe(key);
        if (h < 0) {
            insertAt(count(), std::move(value), key);
            return;
        }
        m_huecos[size_t(h)].key = key;
        replaceInSlot(h, std::move(value));
    }
    // The slot of the item under the key (-1: none). An item keeps its slot
    // while it stays in the collection, whatever replace does to the order,
    // and collections built alike (the records of one object) share their
    // slots: a caller that assigns the same keys row after row keeps them.
    int slotOf(const QString& key) const { return huecoDe(key); }
    // True when the slot holds the item of exactly that key.
    bool slotHolds(int slot, const QString& key) const {
        return slot >= 0 && slot < int(m_huecos.size()) && !key.isEmpty() && m_huecos[size_t(slot)].key == key;
    }
    // replace() of the item in a slot that slotHolds.
    void replaceInSlot(int h, T value) {
        Entry& e = m_huecos[size_t(h)];
        e.value = std::move(value);
        const int i = posicionDe(h);
        if (i == count() - 1) return;
        m_orden.erase(m_orden.begin() + i);
        m_orden.push_back(h);
        m_enOrden = false;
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
        int h = huecoDe(key);
        return h < 0 ? nullptr : &m_huecos[size_t(h)].value;
    }
    const T* find(const QString& key) const {
        int h = huecoDe(key);
        return h < 0 ? nullptr : &m_huecos[size_t(h)].value;
    }
    T* findAt(int pos) { return validPos(pos) ? &en(pos - 1).value : nullptr; }
    const T* findAt(int pos) const { return validPos(pos) ? &en(pos - 1).value : nullptr; }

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
    QString keyAt(int pos) const { return validPos(pos) ? en(pos - 1).key : QString(); }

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
    // The caller's note kept with the collection (null: none); copies of the
    // collection keep it, clear() drops it.
    const std::shared_ptr<const AnexoColeccion>& anexo() const { return m_anexo; }
    void anexo(std::shared_ptr<const AnexoColeccion> p_anexo) { m_anexo = std::move(p_anexo); }

    void clear() {
        m_anexo.reset();
        m_huecos.clear();
        m_orden.clear();
        m_index.clear();
        m_indexed = false;
        m_enOrden = true;
        m_libres = 0;
    }

    // Iteration in order over the entries.
    iterator begin() { return iterator(&m_huecos, m_orden.data()); }
    iterator end() { return iterator(&m_huecos, m_orden.data() + m_orden.size()); }
    const_iterator begin() const { return const_iterator(&m_huecos, m_orden.data()); }
    const_iterator end() const { return const_iterator(&m_huecos, m_orden.data() + m_orden.size()); }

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
    Entry& en(int i) { return m_huecos[size_t(m_orden[size_t(i)])]; }
    const Entry& en(int i) const { return m_huecos[size_t(m_orden[size_t(i)])]; }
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
    // The slot of a key's item, -1 when absent.
    int huecoDe(const QString& key) const {
        if (key.isEmpty()) return -1;
        if (!m_indexed) {
            for (int h : m_orden)
                if (sameKey(m_huecos[size_t(h)].key, key)) return h;
            return -1;
        }
        auto it = m_index.constFind(foldedForLookup(key));
        return it == m_index.constEnd() ? -1 : it.value();
    }
    // The 0-based position of the item in a slot.
    int posicionDe(int h) const {
        if (m_enOrden) return h;
        return int(std::find(m_orden.begin(), m_orden.end(), h) - m_orden.begin());
    }
    int indexOf(const QString& key) const {
        const int h = huecoDe(key);
        return h < 0 ? -1 : posicionDe(h);
    }
    bool insertAt(int i, T value, const QString& key) {
        QString folded;
        if (!key.isEmpty()) {
            if (!m_indexed) {
                if (huecoDe(key) >= 0) return false;
            } else {
                folded = foldKey(key);
                if (m_index.contains(folded)) return false;
            }
        }
        // A new item takes a new slot; only the order makes room for it.
        const int h = int(m_huecos.size());
        m_huecos.push_back(Entry{key, std::move(value)});
        if (i < count() || h != i) m_enOrden = false;
        m_orden.insert(m_orden.begin() + i, h);
        if (!m_indexed) {
            if (count() > kLinearLimit) reindex();
        } else if (!key.isEmpty()) {
            m_index.insert(folded, h);
        }
        return true;
    }
    void eraseAt(int i) {
        const int h = m_orden[size_t(i)];
        Entry& e = m_huecos[size_t(h)];
        if (m_indexed && !e.key.isEmpty()) m_index.remove(foldedForLookup(e.key));
        m_orden.erase(m_orden.begin() + i);
        if (h == int(m_huecos.size()) - 1) {
            m_huecos.pop_back();
            return;
        }
        // The slot stays empty, so no other item's slot changes; the slots
        // are packed again once the empty ones outnumber the items.
        e = Entry{};
        m_enOrden = false;
        if (++m_libres > kLinearLimit && m_libres > count()) compactar();
    }
    void compactar() {
        std::vector<Entry> huecos;
        huecos.reserve(m_orden.size());
        std::vector<int> nuevo(m_huecos.size(), -1);
        for (int h : m_orden) {
            nuevo[size_t(h)] = int(huecos.size());
            huecos.push_back(std::move(m_huecos[size_t(h)]));
        }
        m_huecos = std::move(huecos);
        for (int i = 0; i < count(); ++i) m_orden[size_t(i)] = i;
        for (auto it = m_index.begin(); it != m_index.end(); ++it) it.value() = nuevo[size_t(it.value())];
        m_libres = 0;
        m_enOrden = true;
    }
    void reindex() {
        m_indexed = true;
        m_index.clear();
        for (int h : m_orden)
            if (!m_huecos[size_t(h)].key.isEmpty()) m_index.insert(foldKey(m_huecos[size_t(h)].key), h);
    }

    // The items live in slots that keep their place while the collection
    // changes; the order lists the slots position by position and the index
    // maps each folded key to its slot, so a removal or a replaced value
    // leaves the index alone (and a copied collection shares it).
    std::vector<Entry> m_huecos;
    std::vector<int> m_orden;
    QHash<QString, int> m_index;
    bool m_indexed = false;
    bool m_enOrden = true;  // the order is the slots' own, with no empty slot
    int m_libres = 0;       // empty slots
    std::shared_ptr<const AnexoColeccion> m_anexo;
};

// A collection of values (texts, numbers, amounts, flags, dates, nested
// collections), shared by reference where the receiver must see changes.
using Coleccion = KeyedCollection<QVariant>;
using ColeccionPtr = std::shared_ptr<Coleccion>;

inline ColeccionPtr newColeccion() { return std::make_shared<Coleccion>(); }

} // namespace common

Q_DECLARE_METATYPE(common::ColeccionPtr)
