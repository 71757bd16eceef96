#pragma once
// How the helper classes reach a form's controls by name, index and the
// run-time's property names ("Name", "Index", "Left", "Top", "Width",
// "Height", "Enabled", "Tag", "Text", "Caption", "ToolTipText", "Value").
//
// A form is a QWidget; its controls are its descendant objects that carry
// an objectName not starting with "qt_" (Qt's own inner widgets), in the
// form's order (depth first, in creation order), except what lies in a
// child-window frame (QMdiSubWindow: another form). A control outside a
// control array is named by its objectName. A member of a control array
// carries its index in the dynamic property "index" (or "Index"); its
// objectName is "name_index" or the plain name (registerControl writes
// "name_index"). Names compare without regard to letter case.
//
// Property mapping: Left/Top/Width/Height are the widget's geometry in
// pixels (the form's units); Enabled is the control's own flag; Tag is the
// dynamic property "Tag"; Text is the text of an entry control (line edit,
// text edit, combo box); Caption is the text of a label, button or group
// box, or a window's title; ToolTipText the tooltip; Value the widget's
// user property (QMetaObject::userProperty), read and written as text.
// A form is an MDI child when its dynamic property "MDIChild" is true, or,
// when that is not set, when it sits in a QMdiSubWindow.
//
// Accesses that a control does not support throw common::RunTimeError
// (438; 730 for a control not found; 343 for an index read on a control
// outside an array), so callers trap them step by step.

#include <QList>
#include <QString>
#include <QVariant>

class QAbstractButton;
class QLabel;
class QObject;
class QWidget;

namespace common::formcontrols {

// Names a control (and makes it a control-array member when index >= 0).
void registerControl(QObject* control, const QString& name, int index = -1);

QList<QObject*> controls(QWidget* form);
// The control's name and index (-1 outside an array).
QString name(const QObject* control);
int index(const QObject* control);
// The control named so (index < 0: outside an array); throws when absent.
QObject* find(QWidget* form, const QString& controlName, int controlIndex = -1);

QVariant get(QObject* control, const char* property);
void set(QObject* control, const char* property, const QVariant& value);

// Throws 438 for a null form.
bool isMdiChild(QWidget* form);

// Old-style buttons wrapped a caption wider than themselves; a Qt button draws
// one line. When the button is tall enough for two lines or more, break its
// caption at blanks onto the fewest lines that fit its width (balanced, so
// the widest line is as narrow as it can be), or onto as many as its height
// holds when none fit. Returns whether it was broken.
bool wrapButtonCaption(QAbstractButton* button);

// Signals of the form's controls stop reaching the form. For the first line
// of a screen's destructor: the controls go after it, and the one with the
// focus loses it as it goes; its handler must not run on a screen whose
// own part is already destroyed.
void disconnectControls(QWidget* form);

// Escape on a screen presses its cancel button, as the old forms' "Cancel"
// button did: the shown, enabled button among the screen's controls whose
// caption reads "Cancelar" (or its Basque forms), else the one that leaves
// the screen ("Salir", "Cerrar", ...), as a list has no other. A screen is
// a window or the screen inside a child-window frame. Null when the screen
// has none.
QAbstractButton* cancelButton(QWidget* screen);
// The screen a widget belongs to (see cancelButton).
QWidget* screenOf(QWidget* widget);

// Escape reaches the screen only when the focused control did not use it
// (an open list, an edit in a grid cell); then the screen's cancel button is
// pressed. Installed on the application once, when the first control is
// registered, so every screen of every program shares it.
void installScreenKeys();

// Shows a file or folder path on a label of fixed width: a path wider than
// the label loses its middle to an ellipsis, so both its root and its name
// stay in view; the whole path is the label's tooltip.
void setPathText(QLabel* label, const QString& path);

} // namespace common::formcontrols
