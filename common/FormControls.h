#pragma once
// How the helper classes reach a form's controls by name, index and the
// run-time's property names ("Name", "Index", "Left", "Top", "Width",
// "Height", "Enabled", "Tag", "Text", "Caption", "ToolTipText", "Value").
//
// A form is a QWidget; its controls are its descendant objects that carry
// an objectName not starting with "qt_" (Qt's own inner widgets), in the
// form's order (depth first, in creation order). A control outside a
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

} // namespace common::formcontrols
