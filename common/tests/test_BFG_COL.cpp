/*
 * Checks that emptying accepts null collections and that both ways of probing for a key agree and
 * leave the collection unchanged.
 */
#include "common/BFG_COL.h"

#include <gtest/gtest.h>

using BFG_COL::Sonda;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

QStringList estado(const Coleccion& c)
{
    QStringList out;
    for (const auto& e : c) out << e.key + "=" + e.value.toString();
    return out;
}

} // namespace

TEST(BFG_COL, EmptiesCollectionsAndIgnoresMissingOnes)
{
    Coleccion c;
    c.add("a", "A");
    c.add("b");
    BFG_COL::VaciarColeccion(c);
    EXPECT_EQ(c.count(), 0);
    EXPECT_TRUE(c.add("otra vez", "A"));  // the keys went too
    ColeccionPtr nula;
    BFG_COL::VaciarColeccion(nula);
    BFG_COL::VaciarColeccion(static_cast<Coleccion*>(nullptr));
}

TEST(BFG_COL, BothProbesTellTakenKeys)
{
    Coleccion c;
    c.add("1", "ABC");
    c.add("2");
    c.add("3", "Año");
    // A probe may touch the collection while it works, so content and order are compared after
    // each call.
    const QStringList antes = estado(c);
    const struct {
        QString clave;
        bool tomada;
    } casos[] = {{"ABC", true}, {"abc", true}, {"  abc ", true}, {"año", true}, {"XYZ", false}, {"", false}};
    for (Sonda sonda : {Sonda::Agregar, Sonda::Leer}) {
        for (const auto& k : casos) {
            EXPECT_EQ(BFG_COL::booPertenece(k.clave, c, sonda), k.tomada) << k.clave.toStdString();
            EXPECT_EQ(estado(c), antes);  // content and order as before
        }
    }
    ColeccionPtr nula;
    // The probes part ways on a null collection: Agregar reports the key as taken, Leer as free.
    EXPECT_TRUE(BFG_COL::booPertenece("X", nula, Sonda::Agregar));
    EXPECT_FALSE(BFG_COL::booPertenece("X", nula, Sonda::Leer));
}
