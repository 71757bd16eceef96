#include "screens/EsperaVentana.h"

#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace screens {

namespace {

// Hands every close or hide of the watched window to a check that runs
// once the event has been handled.
class Vigia : public QObject {
public:
    explicit Vigia(std::function<void()> p_Comprobar) : m_Comprobar(std::move(p_Comprobar)) {}

protected:
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override
    {
        switch (p_Evento->type()) {
        case QEvent::Close:
        case QEvent::Hide:
        case QEvent::HideToParent:
            QTimer::singleShot(0, this, m_Comprobar);
            break;
        default:
            break;
        }
        return QObject::eventFilter(p_Objeto, p_Evento);
    }

private:
    std::function<void()> m_Comprobar;
};

} // namespace

void EsperarCierre(QWidget* p_Ventana, const std::function<bool()>& p_booAbierta)
{
    if (!p_Ventana || !p_booAbierta()) return;
    QEventLoop bucle;
    QPointer<QWidget> ventana(p_Ventana);
    Vigia vigia([&] {
        if (!ventana || !p_booAbierta()) bucle.quit();
    });
    p_Ventana->installEventFilter(&vigia);
    QObject::connect(p_Ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    bucle.exec();
    if (ventana) ventana->removeEventFilter(&vigia);
}

} // namespace screens
