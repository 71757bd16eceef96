#include "platform/StopPoint.h"

#include <QByteArray>
#include <QtGlobal>
#include <csignal>
#include <cstring>

namespace platform {

void stopPoint(const char* p_name)
{
    // Read once: the variable belongs to the process's start.
    static const QByteArray named = qgetenv("ZKQ_PRUEBA_PARADA");
    if (named.isEmpty() || std::strcmp(named.constData(), p_name) != 0) return;
    std::raise(SIGSTOP);
}

} // namespace platform
