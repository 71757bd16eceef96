/*
 * Hands window activation and key events to Qt through the interface its platform plugins use, so
 * they take the same path as real ones. Activation is handled before the call returns; keys are
 * only queued, and the test has to run the event loop before it sees their effect. Both public
 * senders go through pulsar(), which wraps a key in its modifiers.
 */
#include "platform/testsupport/Servidor.h"

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <iterator>

namespace testsupport {

void elServidorDaLasTeclasA(QWidget* p_Ventana)
{
    // A widget whose window has no native window yet gives nullptr here, the same as no window at
    // all.
    QWindow* ventana = p_Ventana ? p_Ventana->window()->windowHandle() : nullptr;
    QWindowSystemInterface::handleWindowActivated(ventana, Qt::ActiveWindowFocusReason);
    // Excluding user input leaves keys queued earlier where they are, while the activation is
    // handled now.
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

void enviar(QWindow* p_Ventana, QEvent::Type p_Tipo, int p_Tecla, Qt::KeyboardModifiers p_Mod, const QString& p_Texto)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(p_Ventana, p_Tipo, p_Tecla,
                                                                                       p_Mod, p_Texto);
}

void pulsar(QWindow* p_Ventana, Qt::Key p_Tecla, Qt::KeyboardModifiers p_Mod, const QString& p_Texto)
{
    struct Modificador {
        Qt::KeyboardModifier mod;
        Qt::Key tecla;
    };
    static constexpr Modificador modificadores[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    // Each modifier's press as the server tells it, with those held before
    // it; its release with itself held.
    Qt::KeyboardModifiers pulsados;
    for (const Modificador& m : modificadores)
        if (p_Mod & m.mod) {
            enviar(p_Ventana, QEvent::KeyPress, m.tecla, pulsados, QString());
            pulsados |= m.mod;
        }
    enviar(p_Ventana, QEvent::KeyPress, p_Tecla, p_Mod, p_Texto);
    enviar(p_Ventana, QEvent::KeyRelease, p_Tecla, p_Mod, p_Texto);
    // Released in reverse. Ctrl+Shift+A goes: Shift down with none held, Control down with Shift,
    // A down and up with both, Control up with both, Shift up with Shift.
    for (auto m = std::rbegin(modificadores); m != std::rend(modificadores); ++m)
        if (p_Mod & m->mod) {
            enviar(p_Ventana, QEvent::KeyRelease, m->tecla, pulsados, QString());
            pulsados &= ~m->mod;
        }
}

} // namespace

void elServidorEnviaLaTecla(QWindow* p_Ventana, Qt::Key p_Tecla, Qt::KeyboardModifiers p_Mod)
{
    const char ascii = QTest::keyToAscii(p_Tecla);
    // Keys such as Return, and any key with Control, carry no text.
    const bool imprimible = ascii >= 32 && ascii < 127 && !(p_Mod & Qt::ControlModifier);
    pulsar(p_Ventana, p_Tecla, p_Mod, imprimible ? QString(QLatin1Char(ascii)) : QString());
}

void elServidorEnviaElTexto(QWindow* p_Ventana, const QString& p_Texto)
{
    // 'b' and 'B' share one key, so the character goes along as the text, and a capital adds
    // Shift.
    for (QChar c : p_Texto)
        pulsar(p_Ventana, QTest::asciiToKey(c.toLatin1()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}

bool quedanTeclasPorAtender()
{
    // Peeking leaves the event in the queue, so asking does not change what is handled later.
    return QWindowSystemInterfacePrivate::peekWindowSystemEvent(QWindowSystemInterfacePrivate::Key) != nullptr;
}

} // namespace testsupport
