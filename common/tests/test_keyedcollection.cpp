#include "common/KeyedCollection.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::Coleccion;
using common::ColeccionPtr;

namespace {

QStringList texts(const Coleccion& c)
{
    QStringList out;
    for (const auto& e : c) out << e.value.toString();
    return out;
}

} // namespace

TEST(KeyedCollection, KeepsOrderAndOneBasedPositions)
{
    Coleccion c;
    EXPECT_TRUE(c.add("a", "K1"));
    EXPECT_TRUE(c.add("b"));
    EXPECT_TRUE(c.add("c", "K3"));
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.item(1).toString(), "a");
    EXPECT_EQ(c.item(2).toString(), "b");
    EXPECT_EQ(c.item(3).toString(), "c");
    EXPECT_EQ(c.position("k3"), 3);
    EXPECT_EQ(c.keyAt(1), "K1");
    EXPECT_EQ(c.findAt(0), nullptr);
    EXPECT_EQ(c.findAt(4), nullptr);
    EXPECT_THROW(c.item(0), common::CollectionError);
    EXPECT_THROW(c.item(4), common::CollectionError);
}

TEST(KeyedCollection, KeysIgnoreCaseIncludingNonAscii)
{
    Coleccion c;
    ASSERT_TRUE(c.add(1, "Año"));
    ASSERT_TRUE(c.add(2, "ÑANDÚ"));
    EXPECT_TRUE(c.contains("AÑO"));
    EXPECT_TRUE(c.contains("ñandú"));
    EXPECT_EQ(c.item("año").toInt(), 1);
    // A duplicate in another case is refused and leaves the collection alone.
    EXPECT_FALSE(c.add(3, "ñAndÚ"));
    EXPECT_EQ(c.count(), 2);
    EXPECT_FALSE(c.contains("ANO"));
}

TEST(KeyedCollection, MissingKeyFails)
{
    Coleccion c;
    c.add("x", "A");
    EXPECT_EQ(c.find("B"), nullptr);
    EXPECT_THROW(c.item("B"), common::CollectionError);
    EXPECT_FALSE(c.remove("B"));
    EXPECT_FALSE(c.remove(2));
    EXPECT_FALSE(c.contains(""));
}

TEST(KeyedCollection, AddBeforeAndAfterKeyOrPosition)
{
    Coleccion c;
    c.add("a", "A");
    c.add("c", "C");
    EXPECT_TRUE(c.addBefore("b", "B", "c"));
    EXPECT_TRUE(c.addAfter("d", "D", "C"));
    EXPECT_TRUE(c.addBefore("first", QString(), 1));
    EXPECT_TRUE(c.addAfter("last", "Z", 5));
    EXPECT_EQ(texts(c), QStringList({"first", "a", "b", "c", "d", "last"}));
    EXPECT_FALSE(c.addBefore("x", "X", "missing"));
    EXPECT_FALSE(c.addAfter("x", "A", "C"));  // key taken
    EXPECT_FALSE(c.addBefore("x", "X", 7));
    // Keys still reach the right items after the inserts moved them.
    EXPECT_EQ(c.item("b").toString(), "b");
    EXPECT_EQ(c.position("Z"), 6);
}

TEST(KeyedCollection, RemoveByKeyAndPositionReindexes)
{
    Coleccion c;
    for (QString k : {"A", "B", "C", "D"}) c.add(k.toLower(), k);
    EXPECT_TRUE(c.remove("b"));
    EXPECT_TRUE(c.remove(1));
    EXPECT_EQ(texts(c), QStringList({"c", "d"}));
    EXPECT_EQ(c.position("D"), 2);
    EXPECT_TRUE(c.add("b again", "B"));  // a removed key is free again
    c.clear();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_FALSE(c.contains("C"));
}

TEST(KeyedCollection, RecordSharedByTwoHolders)
{
    ColeccionPtr record = common::newColeccion();
    record->add(QString("Ana"), "NOMBRE");
    Coleccion list;
    list.add(QVariant::fromValue(record), "K1");
    ColeccionPtr other = list.item("K1").value<ColeccionPtr>();
    other->item("NOMBRE") = QString("Eva");
    other->add(7, "EDAD");
    EXPECT_EQ(record->item("nombre").toString(), "Eva");
    EXPECT_EQ(record->item("edad").toInt(), 7);
    EXPECT_EQ(record.get(), other.get());
}

TEST(KeyedCollection, SameRulesOnceTheCollectionIsLarge)
{
    // Small and large collections are searched differently; the rules must
    // not change when a collection grows or shrinks across the limit.
    Coleccion c;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(c.add(i, QStringLiteral("Clave%1").arg(i)));
    EXPECT_TRUE(c.add(99, "Año"));
    EXPECT_FALSE(c.add(98, "AÑO"));
    EXPECT_FALSE(c.add(97, "clave7"));
    EXPECT_EQ(c.item("CLAVE13").toInt(), 13);
    EXPECT_EQ(c.item("año").toInt(), 99);
    EXPECT_TRUE(c.addBefore(50, "Medio", "clave10"));
    EXPECT_EQ(c.position("medio"), 11);
    EXPECT_EQ(c.position("CLAVE10"), 12);
    for (int i = 0; i < 18; ++i) ASSERT_TRUE(c.remove(1));
    EXPECT_EQ(c.count(), 4);
    EXPECT_EQ(c.position("clave19"), 3);
    EXPECT_FALSE(c.add(0, "CLAVE18"));
    EXPECT_TRUE(c.add(0, "clave1"));  // removed keys are free again
    c.clear();
    EXPECT_TRUE(c.add(1, "clave19"));
    EXPECT_EQ(c.position("Clave19"), 1);

    // A value replaced in the middle (removed, then added at the end, as a
    // record's property is assigned), with unkeyed items and a key outside
    // ASCII among them: every key still finds its own item.
    c.clear();
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(c.add(i, i == 5 ? QStringLiteral("Peña") : QStringLiteral("P%1").arg(i)));
        ASSERT_TRUE(c.add(-1));
    }
    ASSERT_TRUE(c.remove("PEÑA"));
    ASSERT_TRUE(c.add(55, "peña"));
    ASSERT_TRUE(c.remove("p2"));
    ASSERT_TRUE(c.remove(1));
    EXPECT_FALSE(c.contains("P0"));
    EXPECT_FALSE(c.contains("P2"));
    EXPECT_EQ(c.count(), 22);
    for (int pos = 1; pos <= c.count(); ++pos) {
        if (!c.keyAt(pos).isEmpty()) {
            EXPECT_EQ(c.position(c.keyAt(pos)), pos) << c.keyAt(pos).toStdString();
        }
    }
    EXPECT_EQ(c.item("PEÑA").toInt(), 55);
    EXPECT_EQ(c.position("Peña"), c.count());
    EXPECT_EQ(c.item("p11").toInt(), 11);
}

TEST(KeyedCollection, IndexFollowsInsertsAndRemovesAnywhere)
{
    // Inserts and removals at the front, middle and end of a collection past
    // the linear-search size, checked against a plain list after every step.
    Coleccion c;
    std::vector<QString> modelo;
    quint32 x = 7;
    auto siguiente = [&](quint32 n) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % n;
    };
    for (int paso = 0; paso < 600; ++paso) {
        const int n = int(modelo.size());
        const QString clave = QStringLiteral("Clave%1").arg(paso);
        if (n > 4 && siguiente(3) == 0) {
            const int i = int(siguiente(quint32(n)));
            ASSERT_TRUE(c.remove(modelo[size_t(i)].toLower()));
            modelo.erase(modelo.begin() + i);
        } else if (n > 0 && siguiente(3) == 0) {
            // A value replaced: the item goes to the end under the key as
            // now given.
            const int i = int(siguiente(quint32(n)));
            const QString nueva = siguiente(2) ? modelo[size_t(i)].toLower() : modelo[size_t(i)].toUpper();
            c.replace(nueva, paso);
            modelo.erase(modelo.begin() + i);
            modelo.push_back(nueva);
        } else if (n > 0 && siguiente(2) == 0) {
            const int i = int(siguiente(quint32(n)));
            ASSERT_TRUE(c.addBefore(paso, clave, i + 1));
            modelo.insert(modelo.begin() + i, clave);
        } else {
            ASSERT_TRUE(c.add(paso, clave));
            modelo.push_back(clave);
        }
        ASSERT_EQ(c.count(), int(modelo.size()));
        for (size_t i = 0; i < modelo.size(); ++i) {
            ASSERT_EQ(c.position(modelo[i].toUpper()), int(i) + 1) << "step " << paso;
            ASSERT_EQ(c.keyAt(int(i) + 1), modelo[i]);
        }
        ASSERT_FALSE(c.add(0, modelo[0].toLower()));
        ASSERT_TRUE(std::equal(c.begin(), c.end(), modelo.begin(), modelo.end(),
                               [](const auto& e, const QString& k) { return e.key == k; }));
    }
}

TEST(KeyedCollection, ReplacedValueGoesToTheEndAndCopiesStayApart)
{
    for (int n : {5, 40}) {  // searched in order, and through the index
        Coleccion original;
        for (int i = 0; i < n; ++i) ASSERT_TRUE(original.add(i, QStringLiteral("P%1").arg(i)));
        Coleccion copia = original;
        copia.replace("p2", 100);
        copia.replace("NUEVA", 101);  // absent: added
        copia.replace("P0", 102);
        copia.replace("p0", 103);
        EXPECT_EQ(copia.count(), n + 1);
        EXPECT_EQ(copia.keyAt(n - 1), "p2");
        EXPECT_EQ(copia.keyAt(n), "NUEVA");
        EXPECT_EQ(copia.keyAt(n + 1), "p0");
        EXPECT_EQ(copia.item("P0").toInt(), 103);
        EXPECT_EQ(copia.position("P2"), n - 1);
        EXPECT_EQ(copia.position("P1"), 1);
        EXPECT_EQ((copia.begin() + (n - 2))->key, "p2");
        EXPECT_FALSE(copia.add(0, "p2"));
        // The collection it was copied from is as it was.
        EXPECT_EQ(original.count(), n);
        EXPECT_EQ(original.item("P2").toInt(), 2);
        EXPECT_EQ(original.position("P2"), 3);
        EXPECT_FALSE(original.contains("NUEVA"));
        ASSERT_TRUE(original.remove("P1"));
        EXPECT_EQ(copia.item("P1").toInt(), 1);
    }
}
