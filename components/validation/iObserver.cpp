/*
 * Supplies empty defaults; the call without data passes on 0.
 */
#include "components/validation/iObserver.h"

namespace validation {

iObserver::~iObserver() = default;

void iObserver::obsUpdate(QVariant&) {}

void iObserver::obsUpdate()
{
    QVariant datos(0);
    obsUpdate(datos);
}

} // namespace validation
