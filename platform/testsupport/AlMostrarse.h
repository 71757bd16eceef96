#pragma once
// Acts once on the first window of type T shown from now on. The action
// runs from the event loop after the show, that is inside the opener's own
// wait for the window (a modal run or a wait for its close), so a command
// that shows the window and waits for it is answered without any timing.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace testsupport {

template <typename T>
class AlMostrarse : public QObject {
public:
    explicit AlMostrarse(std::function<void(T&)> p_accion) : m_accion(std::move(p_accion))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AlMostrarse() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool booVisto() const { return m_booVisto; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_booVisto && e->type() == QEvent::Show)
            if (auto* v = qobject_cast<T*>(o)) {
                m_booVisto = true;
                QPointer<T> p(v);
                QTimer::singleShot(0, this, [this, p] {
                    if (p) m_accion(*p);
                });
            }
        return false;
    }

private:
    std::function<void(T&)> m_accion;
    bool m_booVisto = false;
};

} // namespace testsupport
