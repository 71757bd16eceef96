#pragma once
// What the window system tells of the keyboard, told as the platform tells
// it, so that the window Qt gives the keys to (QGuiApplication::focusWindow)
// and the one the widgets take for active agree: a test stands for a bare X
// server, which leaves the keys where the program did not ask for them.

class QWidget;

namespace testsupport {

// The keyboard now with this window, or with none of the program's
// (nullptr): handled at once, before anything else due.
void elServidorDaLasTeclasA(QWidget* p_Ventana);

} // namespace testsupport
