#pragma once
// The wait of an opener for a window it showed without a modal run (a
// child window of the main window, a progress window): the events run
// while the program sleeps between them, and the wait ends when the window
// has closed. A poll with a sleep between looks handled the user's keys
// late, and keys typed by tools that remap the keyboard for a moment came
// through as nothing.

#include <functional>

class QWidget;

namespace screens {

// Returns when `p_booAbierta` is false after the window was closed or
// hidden, or when the window is destroyed; at once when it is already
// false. The flag is read again after each close or hide of the window
// has been handled (a refused close keeps the wait).
void EsperarCierre(QWidget* p_Ventana, const std::function<bool()>& p_booAbierta);

} // namespace screens
