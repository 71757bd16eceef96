#pragma once
// The desktop implementation of the UI service, over Qt Widgets dialogs.

#include "platform/UiService.h"

#include <QFont>

class QWidget;

namespace platform {

class QtUi : public UiService {
public:
    MsgResult messageBox(const MessageBoxCall& call) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString chooseFile(const FileDialogCall& call) override;
    bool shellOpen(const QString& target) override;
};

// The form font the twip geometry of the screens is designed for (8.25-point
// sans serif, drawn in the metric-compatible Liberation Sans).
QFont formFont();

// What every program of the system does first, once its QApplication is
// made: its name and default box title, the form font as the program's
// font, so that captions fit whatever the desktop's font is, and access
// keys that focus and press their button, also where several buttons share
// them.
void startProgram(const QString& name);

// An access key (Alt and the underlined letter) that several enabled
// buttons of one window share presses the first of them in the window's
// tab order, as a key of one button does. Qt only moves the focus between
// them and presses nothing, so "Nuevo" of a list whose "Modificar Nif" is
// enabled too looked pressed while nothing opened, and what was typed next
// went to the list. Every access key of a button gives it the focus before
// the press, as a click does, so the box the user was typing in runs its
// leave steps first and the press sees what was typed (Qt presses without
// moving the focus: Alt+A straight after the last IBAN group stored the
// account number of the group before). A key that the buttons of the
// window the user types in share with an entry of the menu bar is the
// buttons'. An Alt+letter that no control owns types nothing in a text
// box. Installed once for the application.
void installSharedAccessKeys();

// Without a window manager nobody gives the keys to a window that opens
// or back to one when a box or dialog over it closes: what the user typed
// went nowhere until he clicked. A window that opens while no window the
// user can type in is active is activated; once one closes, the dialog
// still open, the window it was shown over, or the one window left that
// takes keys gets them. A window that a modal one blocks and that takes
// the keys (the user clicked it) gives them to the modal window. Queued
// after the showing, closing or activation. Keys the window system sends
// to a window a modal one blocks (typed before the keyboard reached the
// modal window) go to that modal window, made active first. Installed
// once for the application by startProgram; the main program's window
// adds its own child-window steps.
void installKeysFollowWindows();

// A window or dialog the user types in (not a menu, a tip or the start
// screen, nor one shown without activation).
bool windowTakesKeys(const QWidget* w);
// The active window is shown, enabled and not blocked by a modal one.
bool keysInUsableWindow();
// The modal window that keeps w's window from input, as Qt decides it (an
// application-modal one every window but itself and those shown over it, a
// window-modal one the windows it was shown over); none when w takes input.
QWidget* modalBlocking(const QWidget* w);
// A modal window keeps w's window from input.
bool blockedByModal(const QWidget* w);
// Where the keys go once p_closed has closed and no window the user can
// type in is active: the modal window still open, p_owner (the window it
// was shown over), p_preferred, or the one window left that takes keys;
// none when that is not one window.
QWidget* windowForKeysAfterClose(const QWidget* p_closed, QWidget* p_owner, QWidget* p_preferred = nullptr);

// Installs QtUi when a display is available, HeadlessUi otherwise, and
// Qt's own texts in Spanish (installQtTranslation).
void installDesktopUi();

// Qt's own dialogs (the file and folder choosers, the buttons of its boxes)
// speak the program's language: "E" Basque, anything else Spanish. Their
// texts come from the translations Qt ships, where Spanish stands in for
// the Basque that Qt lacks; every standard button, in boxes and dialogs
// alike, takes the program's own text in either language. Replaces the
// translation installed before; false when Qt's own was not found.
bool installQtTranslation(const QString& idioma);

} // namespace platform
