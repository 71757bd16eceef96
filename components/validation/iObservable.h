#pragma once
// The observable side of the observer scheme: an observable keeps observers
// under text keys, marks itself changed and calls each observer's obsUpdate
// with the data given to notifyObservers. The library gives it no
// behaviour: every member does nothing, countObserver is 0 and hasChanged
// false; client classes derive from it.

#include "components/validation/iObserver.h"

#include <QString>
#include <QVariant>

namespace validation {

class iObservable {
public:
    virtual ~iObservable();
    virtual void addObserver(iObserver& p_obs, const QString& p_strClave);
    virtual void deleteObserver(iObserver& p_obj, const QString& p_strClave);
    virtual void deleteObservers();
    virtual qint16 countObserver();
    virtual void setChanged();
    virtual void clearChanged();
    virtual bool hasChanged();
    virtual void notifyObservers(QVariant& p_varDatos);
    void notifyObservers();
};

} // namespace validation
