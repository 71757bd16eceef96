// The collection wrapper, language texts, property collections and the
// observer interfaces.

#include "components/validation/clsColPropiedades.h"
#include "components/validation/clsColeccion.h"
#include "components/validation/clsTextoIdioma.h"
#include "components/validation/iObservable.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using namespace validation;

// Positions count from one and keys match whatever their case, so the item stored under "B" is
// found as "b". A lookup that finds nothing reports that through its result and does not throw.
TEST(Collection, KeysAndPositions)
{
    clsColeccion c;
    EXPECT_EQ(c.lngCount(), 0);
    c.Add("a", "A");
    c.Add("b", "B");
    c.Add("c", "C");
    EXPECT_EQ(c.lngCount(), 3);
    EXPECT_EQ(c.strClave(2), "B");
    EXPECT_EQ(c.lngIndice("b"), 2);
    EXPECT_EQ(c.Item("b").toString(), "b");
    EXPECT_EQ(c.Item(2).toString(), "b");
    // An unknown key and a position past the end both give an invalid QVariant, so a caller has to
    // test isValid() before using the result.
    EXPECT_FALSE(c.Item("z").isValid());
    EXPECT_FALSE(c.Item(9).isValid());

    c.Add("again", "a");  // a key already present adds nothing
    EXPECT_EQ(c.lngCount(), 3);
    c.Add("free", "  ");  // a blank key adds without key
    // The item without key still takes position 4, and its key reads as an empty text.
    EXPECT_EQ(c.strClave(4), "");
    // Zero can't be mistaken for a position because counting starts at one. The item without key
    // is not found through a blank key.
    EXPECT_EQ(c.lngIndice(""), 0);
    EXPECT_EQ(c.NewEnum(), (QVariantList{"a", "b", "c", "free"}));
}

// Positions and keys follow removals: nothing goes stale.
TEST(Collection, RemovalKeepsListsInStep)
{
    clsColeccion c;
    c.Add("a", "A");
    c.Add("b", "B");
    c.Add("free");
    c.Add("d", "D");
    // Before this, B, free and D sit at 2, 3 and 4. Removing A moves them to 1, 2 and 3, so D must
    // report 3. If the item without key were left out of the count, D would come out as 2.
    c.Remove("A");
    EXPECT_EQ(c.lngIndice("B"), 1);
    EXPECT_EQ(c.lngIndice("D"), 3);
    EXPECT_EQ(c.strClave(3), "D");
    c.Remove(2);  // the item without key
    EXPECT_EQ(c.NewEnum(), (QVariantList{"b", "d"}));
    // Removal by key has to work after a removal by position, which shows that the keys moved
    // along with the items.
    c.Remove("D");
    EXPECT_EQ(c.lngCount(), 1);
    EXPECT_EQ(c.strClave(1), "B");
    // Removing an unknown key or position is harmless: it does not throw and the count stays at 1.
    c.Remove("missing");
    c.Remove(7);
    EXPECT_EQ(c.lngCount(), 1);

    c.Clear();
    EXPECT_EQ(c.lngCount(), 0);
    // B was still in use just before Clear(). If Clear() left the key behind, this Add would count
    // as a repeat and add nothing.
    c.Add("x", "B");
    EXPECT_EQ(c.lngIndice("B"), 1);
}

TEST(LanguageTexts, OneTextPerCode)
{
    clsTextoIdioma t;
    EXPECT_EQ(t.intCount(), 0);
    t.Add("C", "  Hola  ");
    t.Add("E", "Kaixo");
    // Codes match whatever their case, so "c" repeats "C" and the first text stays. The count
    // remains 2 and the reading is still "Hola", stored without its outer spaces.
    t.Add("c", "Otro");
    EXPECT_EQ(t.intCount(), 2);
    EXPECT_EQ(t.strTexto("c"), "Hola");
    EXPECT_EQ(t.strTexto("E"), "Kaixo");
    EXPECT_EQ(t.strTexto("F"), "");
}

TEST(PropertyCollection, TypedReadings)
{
    // The five items cover the readings that differ: a number, a null QString, a null variant, a
    // number written with a comma, and a text that is no number.
    auto col = common::newColeccion();
    col->add(7, "N");
    col->add(QString(), "T");
    col->add(QVariant::fromValue(nullptr), "NUL");
    col->add(QString("2,5"), "D");
    col->add(QString("abc"), "X");
    clsColPropiedades p;
    // Until a collection is handed over, booExiste answers false, but Propiedad raises
    // RunTimeError. Once there is one, a missing key raises CollectionError instead.
    EXPECT_FALSE(p.booExiste("N"));
    EXPECT_THROW(p.Propiedad("N"), common::RunTimeError);
    p.colPropiedades(col);

    EXPECT_TRUE(p.booTieneValor("N"));
    EXPECT_EQ(p.lngPropiedad("N"), 7);
    EXPECT_EQ(p.intPropiedad("N"), 7);
    EXPECT_EQ(p.strPropiedad("N"), "7");
    EXPECT_EQ(p.curPropiedad("N"), common::Currency::fromUnits(7));
    // A null QString counts as having a value. The null variant under "NUL" exists but has none,
    // and its typed readings fall back to an empty text or 0.
    EXPECT_TRUE(p.booTieneValor("T"));
    EXPECT_EQ(p.strPropiedad("T"), "");
    // The typed reading turns a missing key into 0, while the plain Propiedad throws for the same
    // key.
    EXPECT_EQ(p.lngPropiedad("missing"), 0);
    EXPECT_THROW(p.Propiedad("missing"), common::CollectionError);
    EXPECT_EQ(p.Propiedad(1).toInt(), 7);

    EXPECT_TRUE(p.booExiste("NUL"));
    EXPECT_FALSE(p.booTieneValor("NUL"));
    EXPECT_EQ(p.strPropiedad("NUL"), "");
    EXPECT_EQ(p.dblPropiedad("NUL"), 0.0);

    QVariant out;
    // A number is taken as a position counted from one, so 1 is the item "N". The second argument
    // receives the value found.
    EXPECT_TRUE(p.booExiste(1, &out));
    EXPECT_EQ(out.toInt(), 7);
    EXPECT_FALSE(p.booExiste(99, &out));

    {
        // Reading "2,5" as a number depends on the regional decimal separator, so it is fixed for
        // this block.
        platform::ScopedDecimalSeparator comma(",");
        EXPECT_DOUBLE_EQ(p.dblPropiedad("D"), 2.5);
        EXPECT_EQ(p.lngPropiedad("D"), 2);  // halves to the even neighbour
    }
    // A text that is no number raises an error. It is not read as 0 the way a missing key or a
    // null is.
    EXPECT_THROW(p.lngPropiedad("X"), common::ConversionError);
}

TEST(Observers, InterfacesDoNothing)
{
    iObservable observable;
    iObserver observer;
    // The base interfaces can be created and called directly, but they keep no state: after adding
    // an observer the count is 0, and after setChanged() hasChanged() is still false.
    observable.addObserver(observer, "k");
    observable.setChanged();
    observable.notifyObservers();
    observer.obsUpdate();
    EXPECT_EQ(observable.countObserver(), 0);
    EXPECT_FALSE(observable.hasChanged());
}
