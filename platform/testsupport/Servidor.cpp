#include "platform/testsupport/Servidor.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testsupport {

void elServidorDaLasTeclasA(QWidget* p_Ventana)
{
    QWindow* ventana = p_Ventana ? p_Ventana->window()->windowHandle() : nullptr;
    QWindowSystemInterface::handleWindowActivated(ventana, Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace testsupport
