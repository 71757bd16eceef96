#pragma once
// Helpers over the keyed collection that every deliverable shares: emptying
// a collection and telling whether a key is taken. Neither shows a box nor
// lets a failure reach its caller.

#include "common/KeyedCollection.h"

#include <QString>
#include <memory>

namespace BFG_COL {

// How booPertenece asks the collection.
enum class Sonda {
    // Adds an empty item under the key and takes it out again: a failed add
    // means the key is taken, and a missing collection counts as taken.
    Agregar,
    // Reads the item under the key: a missing collection counts as not taken.
    // The collection is never changed.
    Leer,
};

namespace detail {
QString claveSonda(const QString& strClave);  // upper-cased, blanks trimmed
}

// Removes the first item while the collection holds any; a missing
// collection is left alone.
template <typename T>
void VaciarColeccion(common::KeyedCollection<T>* colDatos)
{
    if (!colDatos) return;
    while (colDatos->count() > 0) colDatos->remove(1);
}
template <typename T>
void VaciarColeccion(common::KeyedCollection<T>& colDatos)
{
    VaciarColeccion(&colDatos);
}
template <typename T>
void VaciarColeccion(const std::shared_ptr<common::KeyedCollection<T>>& colDatos)
{
    VaciarColeccion(colDatos.get());
}

// True when the key, upper-cased and trimmed, is taken in the collection
// (keys compare without regard to case). Both probes answer alike for an
// existing collection; they differ only for a missing one.
template <typename T>
bool booPertenece(const QString& strClave, common::KeyedCollection<T>* colDatos, Sonda sonda = Sonda::Agregar)
{
    const QString clave = detail::claveSonda(strClave);
    if (sonda == Sonda::Leer) return colDatos && colDatos->find(clave) != nullptr;
    if (!colDatos) return true;
    if (!colDatos->add(T(), clave)) return true;
    colDatos->remove(colDatos->count());
    return false;
}
template <typename T>
bool booPertenece(const QString& strClave, common::KeyedCollection<T>& colDatos, Sonda sonda = Sonda::Agregar)
{
    return booPertenece(strClave, &colDatos, sonda);
}
template <typename T>
bool booPertenece(const QString& strClave, const std::shared_ptr<common::KeyedCollection<T>>& colDatos,
                  Sonda sonda = Sonda::Agregar)
{
    return booPertenece(strClave, colDatos.get(), sonda);
}

} // namespace BFG_COL
