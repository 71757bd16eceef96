/*
 * Supplies the empty defaults of an observable, so a derived class overrides what it needs.
 */
#include "components/validation/iObservable.h"

namespace validation {

iObservable::~iObservable() = default;

void iObservable::addObserver(iObserver&, const QString&) {}
void iObservable::deleteObserver(iObserver&, const QString&) {}
void iObservable::deleteObservers() {}
qint16 iObservable::countObserver() { return 0; }
void iObservable::setChanged() {}
void iObservable::clearChanged() {}
bool iObservable::hasChanged() { return false; }
void iObservable::notifyObservers(QVariant&) {}

void iObservable::notifyObservers()
{
    // The virtual overload takes a non-const reference, which needs a named variable; observers
    // get 0.
    QVariant datos(0);
    notifyObservers(datos);
}

} // namespace validation
