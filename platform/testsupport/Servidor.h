#pragma once
// What the window system tells of the keyboard, told as the platform tells
// it, so that the window Qt gives the keys to (QGuiApplication::focusWindow)
// and the one the widgets take for active agree: a test stands for a bare X
// server, which leaves the keys where the program did not ask for them.

#include <Qt>

class QString;
class QWidget;
class QWindow;

namespace testsupport {

// The keyboard now with this window, or with none of the program's
// (nullptr): handled at once, before anything else due.
void elServidorDaLasTeclasA(QWidget* p_Ventana);

// Keys as the window system sends them: queued for p_Ventana (the window
// that has the keyboard in the server's eyes), each press with its
// modifiers' presses before it and the releases after, handled when the
// program next goes back to its loop, after what was due before, as a
// type-ahead tool's keys are. Not handled here.
void elServidorEnviaLaTecla(QWindow* p_Ventana, Qt::Key p_Tecla, Qt::KeyboardModifiers p_Mod = Qt::NoModifier);
// Each character of p_Texto (printable ASCII) as its key.
void elServidorEnviaElTexto(QWindow* p_Ventana, const QString& p_Texto);
// Keys the server sent are still queued, not yet handled.
bool quedanTeclasPorAtender();

} // namespace testsupport
