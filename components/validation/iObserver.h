#pragma once
// The observer side of the observer scheme. The library gives it no
// behaviour; client classes derive from it.

#include <QVariant>

namespace validation {

class iObserver {
public:
    virtual ~iObserver();
    // Called by an observable with the data given to its notifyObservers.
    virtual void obsUpdate(QVariant& p_varDatos);
    void obsUpdate();
};

} // namespace validation
