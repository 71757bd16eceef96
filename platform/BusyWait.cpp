#include "platform/BusyWait.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>

namespace platform {

namespace {

BusyWait* g_activa = nullptr;
int g_pasos = 0;
// Units of work between two turns of the window system's events: a turn
// with nothing to do costs a few microseconds.
constexpr int kPasosPorTurno = 128;

bool booEntrada(QEvent::Type p_tipo)
{
    switch (p_tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

void turno()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

BusyWait::BusyWait()
{
    if (g_activa || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    m_booPropia = true;
    g_activa = this;
    g_pasos = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) m_ventanas.emplace_back(w);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The pointer changes and the window that closed before the work (a
    // question) goes now, not once the work is over.
    turno();
}

BusyWait::~BusyWait()
{
    if (!m_booPropia) return;
    // What the user did meanwhile is refused, not left for after the work.
    turno();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    g_activa = nullptr;
}

void BusyWait::step()
{
    if (!g_activa) return;
    if (++g_pasos % kPasosPorTurno == 0) turno();
}

bool BusyWait::active()
{
    return g_activa != nullptr;
}

bool BusyWait::eventFilter(QObject* p_obj, QEvent* p_event)
{
    const QEvent::Type tipo = p_event->type();
    // Only the window system's close: the work may close its own windows.
    const bool cierre = tipo == QEvent::Close && p_event->spontaneous();
    if (!cierre && !booEntrada(tipo)) return false;
    auto* w = qobject_cast<QWidget*>(p_obj);
    if (!w) return false;
    const QWidget* ventana = w->window();
    for (const auto& v : m_ventanas)
        if (v == ventana) {
            p_event->ignore();
            return true;
        }
    return false;
}

} // namespace platform
