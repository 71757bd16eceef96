/*
 * Lets forms reach their controls by name, index and property name at run time, with failures
 * thrown as RunTimeError. Registration writes the name and index into the Qt object itself, and
 * lookups walk the form's object tree and read them back, so a control must be named before it can
 * be found. Reads and writes of a property pick the Qt call by testing the object's class. Other
 * helpers fit captions and paths to their widgets. Registering a control also installs one
 * application-wide key filter, which turns Escape into a click on the screen's cancel or leave
 * button.
 */
#include "common/FormControls.h"

#include "common/RunTimeError.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QFontMetrics>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace common::formcontrols {

namespace {

// Serves two cases: a missing element of an existing control array, and reading "Index" from a
// control that has none.
constexpr int kNotAnArray = 343;

// Being noreturn, it can close a branch of get or set without a return value after it.
[[noreturn]] void unsupported()
{
    throw RunTimeError(rterr::NotSupported);
}

// Qt property names are case-sensitive, so both spellings are tried; registerControl writes the
// lower-case one, which wins.
QVariant indexProperty(const QObject* control)
{
    QVariant v = control->property("index");
    if (!v.isValid()) v = control->property("Index");
    return v;
}

// Leaves out unnamed objects and Qt's own inner parts, whose names start with "qt_".
bool isControl(const QObject* object)
{
    const QString n = object->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

// Position and size exist only on widgets, so an action passed here ends in NotSupported.
QWidget* widget(QObject* control)
{
    QWidget* w = qobject_cast<QWidget*>(control);
    if (!w) unsupported();
    return w;
}

} // namespace

// An array element gets a unique object name plus its index: "txt" with 3 becomes "txt_3", and
// name() takes the suffix off again. A negative index means a single control and leaves the index
// property unset.
void registerControl(QObject* control, const QString& controlName, int controlIndex)
{
    installScreenKeys();
    if (controlIndex >= 0) {
        control->setObjectName(controlName + QLatin1Char('_') + QString::number(controlIndex));
        control->setProperty("index", controlIndex);
    } else {
        control->setObjectName(controlName);
    }
}

namespace {

// Depth first, in creation order. A child window's frame holds another
// form, whose controls are its own: the main window's menu must not be
// confused with a same-named menu of a list open inside it.
void collectControls(const QObject* parent, QList<QObject*>& out)
{
    for (QObject* o : parent->children()) {
        // Skipping before the recursion drops the whole subtree of the frame, not just the frame.
        if (qobject_cast<QMdiSubWindow*>(o)) continue;
        if (isControl(o)) out.append(o);
        // Descends even when the object itself was not listed, because named controls may sit
        // inside unnamed or "qt_" containers.
        collectControls(o, out);
    }
}

} // namespace

QList<QObject*> controls(QWidget* form)
{
    QList<QObject*> out;
    if (form) collectControls(form, out);
    return out;
}

// Gives -1 for a missing, non-numeric or negative index, so callers need test only the sign.
int index(const QObject* control)
{
    const QVariant v = indexProperty(control);
    bool ok = false;
    const int i = v.isValid() ? v.toInt(&ok) : -1;
    return ok && i >= 0 ? i : -1;
}

QString name(const QObject* control)
{
    QString n = control->objectName();
    const int i = index(control);
    const QString suffix = QLatin1Char('_') + QString::number(i);
    // The suffix goes only when it matches the stored index: "txt_3" with index 3 gives "txt",
    // while a single control called "txt_3" keeps its full name.
    if (i >= 0 && n.endsWith(suffix)) n.chop(suffix.size());
    return n;
}

// Names match regardless of case, and the first match in tree order wins. A negative index accepts
// only controls without an index; otherwise the index must be equal.
QObject* find(QWidget* form, const QString& controlName, int controlIndex)
{
    if (!form) throw RunTimeError(91);
    bool nameSeen = false;
    for (QObject* o : controls(form)) {
        if (name(o).compare(controlName, Qt::CaseInsensitive) != 0) continue;
        nameSeen = true;
        const int own = index(o);
        if (controlIndex < 0 ? own < 0 : own == controlIndex) return o;
    }
    // The name exists but this element does not. Asking without an index for a name that only
    // array elements bear falls through to ControlNotFound instead.
    if (nameSeen && controlIndex >= 0)
        throw RunTimeError(kNotAnArray, QStringLiteral("El elemento %1 de la matriz de controles '%2' no existe")
                                            .arg(controlIndex)
                                            .arg(controlName));
    throw RunTimeError(rterr::ControlNotFound, QStringLiteral("No se encontró el control '%1'").arg(controlName));
}

// Property names are compared exactly, case included; an unknown name, or one the object's class
// lacks, ends in NotSupported.
QVariant get(QObject* c, const char* p)
{
    if (!c) throw RunTimeError(91);
    if (!std::strcmp(p, "Name")) return name(c);
    if (!std::strcmp(p, "Index")) {
        const int i = index(c);
        if (i < 0) throw RunTimeError(kNotAnArray, QStringLiteral("El objeto no es una matriz"));
        return i;
    }
    if (!std::strcmp(p, "Left")) return widget(c)->x();
    if (!std::strcmp(p, "Top")) return widget(c)->y();
    if (!std::strcmp(p, "Width")) return widget(c)->width();
    if (!std::strcmp(p, "Height")) return widget(c)->height();
    if (!std::strcmp(p, "Enabled")) {
        // Reads the widget's own setting, not isEnabled(), which would also be false when merely a
        // parent is disabled.
        if (auto* w = qobject_cast<QWidget*>(c)) return !w->testAttribute(Qt::WA_ForceDisabled);
        if (auto* a = qobject_cast<QAction*>(c)) return a->isEnabled();
        unsupported();
    }
    if (!std::strcmp(p, "Tag")) return c->property("Tag").toString();
    if (!std::strcmp(p, "Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
        if (auto* e = qobject_cast<QPlainTextEdit*>(c)) return e->toPlainText();
        if (auto* e = qobject_cast<QTextEdit*>(c)) return e->toPlainText();
        if (auto* e = qobject_cast<QComboBox*>(c)) return e->currentText();
        unsupported();
    }
    if (!std::strcmp(p, "Caption")) {
        if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(c)) return g->title();
        if (auto* a = qobject_cast<QAction*>(c)) return a->text();
        if (auto* w = qobject_cast<QWidget*>(c); w && (w->isWindow() || isMdiChild(w))) return w->windowTitle();
        unsupported();
    }
    if (!std::strcmp(p, "ToolTipText")) {
        if (auto* w = qobject_cast<QWidget*>(c)) return w->toolTip();
        if (auto* a = qobject_cast<QAction*>(c)) return a->toolTip();
        unsupported();
    }
    if (!std::strcmp(p, "Value")) {
        // "Value" maps to the property Qt marks as the class's user property, such as the checked
        // state of a button, and is returned as text ("true" or "false" there).
        const QMetaProperty user = c->metaObject()->userProperty();
        if (!user.isValid()) unsupported();
        return user.read(c).toString();
    }
    unsupported();
}

// Accepts the same names as get except "Name" and "Index", which end in NotSupported.
void set(QObject* c, const char* p, const QVariant& v)
{
    if (!c) throw RunTimeError(91);
    if (!std::strcmp(p, "Left") || !std::strcmp(p, "Top") || !std::strcmp(p, "Width") || !std::strcmp(p, "Height")) {
        QWidget* w = widget(c);
        const int n = v.toInt();
        // Each call changes one coordinate or dimension and passes the current value for the
        // other.
        if (!std::strcmp(p, "Left")) w->move(n, w->y());
        else if (!std::strcmp(p, "Top")) w->move(w->x(), n);
        else if (!std::strcmp(p, "Width")) w->resize(n, w->height());
        else w->resize(w->width(), n);
        return;
    }
    if (!std::strcmp(p, "Enabled")) {
        if (auto* w = qobject_cast<QWidget*>(c)) return w->setEnabled(v.toBool());
        if (auto* a = qobject_cast<QAction*>(c)) return a->setEnabled(v.toBool());
        unsupported();
    }
    if (!std::strcmp(p, "Tag")) {
        c->setProperty("Tag", v.toString());
        return;
    }
    const QString text = v.toString();
    if (!std::strcmp(p, "Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(c)) return e->setText(text);
        if (auto* e = qobject_cast<QPlainTextEdit*>(c)) return e->setPlainText(text);
        if (auto* e = qobject_cast<QTextEdit*>(c)) return e->setPlainText(text);
        if (auto* e = qobject_cast<QComboBox*>(c)) {
            // A list that is not editable can only select an existing entry; a text it does not
            // contain leaves the selection as it was.
            if (e->isEditable()) return e->setEditText(text);
            return e->setCurrentText(text);
        }
        unsupported();
    }
    if (!std::strcmp(p, "Caption")) {
        if (auto* l = qobject_cast<QLabel*>(c)) return l->setText(text);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->setText(text);
        if (auto* g = qobject_cast<QGroupBox*>(c)) return g->setTitle(text);
        if (auto* a = qobject_cast<QAction*>(c)) return a->setText(text);
        // An MDI child's caption is the title its frame shows.
        if (auto* w = qobject_cast<QWidget*>(c); w && (w->isWindow() || isMdiChild(w))) return w->setWindowTitle(text);
        unsupported();
    }
    if (!std::strcmp(p, "ToolTipText")) {
        if (auto* w = qobject_cast<QWidget*>(c)) return w->setToolTip(text);
        if (auto* a = qobject_cast<QAction*>(c)) return a->setToolTip(text);
        unsupported();
    }
    if (!std::strcmp(p, "Value")) {
        const QMetaProperty user = c->metaObject()->userProperty();
        if (!user.isValid() || !user.isWritable()) unsupported();
        QVariant converted(text);
        // The text must convert to the property's type: for an integer property "12" becomes 12,
        // while "abc" throws.
        if (!converted.convert(user.metaType())) throw RunTimeError(rterr::InvalidPropertyValue);
        if (!user.write(c, converted)) throw RunTimeError(rterr::InvalidPropertyValue);
        return;
    }
    unsupported();
}

bool isMdiChild(QWidget* form)
{
    if (!form) throw RunTimeError(91);
    const QVariant flag = form->property("MDIChild");
    // An explicit "MDIChild" property decides before the parent is looked at, so a form can count
    // as a child before it has a frame.
    if (flag.isValid()) return flag.toBool();
    return qobject_cast<QMdiSubWindow*>(form) || qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

// Breaks a caption at spaces so that it fits the button, and returns true only when the text was
// changed. A caption that already has a line break is left alone, so a second call does nothing.
bool wrapButtonCaption(QAbstractButton* b)
{
    const QString t = b->text();
    const QFontMetrics fm(b->font());
    // Room inside the frame; the mnemonic mark is not drawn.
    const auto ancho = [&](const QString& x) { return fm.horizontalAdvance(QString(x).remove(u'&')); };
    const int sitio = b->width() - 8;
    // Counts whole lines only: height 40 with a line spacing of 16 gives 36 / 16 = 2.
    const int lineasCaben = (b->height() - 4) / fm.lineSpacing();
    if (t.contains(u'\n') || ancho(t) <= sitio || lineasCaben < 2) return false;
    const QStringList palabras = t.split(u' ');
    const int n = int(palabras.size());
    if (n < 2) return false;
    // The widest line of words i..j-1.
    const auto linea = [&](int i, int j) { return palabras.mid(i, j - i).join(u' '); };
    // For each number of lines, the break that keeps the widest line
    // narrowest (mejor[k][j]: the first j words on k lines); the fewest
    // lines that fit win, else the most the button holds.
    const int maxLineas = std::min(lineasCaben, n);
    // Marks combinations not yet computed; any real width is smaller.
    constexpr int kSinValor = std::numeric_limits<int>::max();
    std::vector<std::vector<int>> mejor(maxLineas + 1, std::vector<int>(n + 1, kSinValor));
    std::vector<std::vector<int>> corte(maxLineas + 1, std::vector<int>(n + 1, 0));
    for (int j = 1; j <= n; ++j) mejor[1][j] = ancho(linea(0, j));
    int elegidas = maxLineas;
    for (int k = 2; k <= maxLineas; ++k) {
        // Each line holds at least one word, so k lines need j >= k, and the last line can start
        // at word k - 1 at the earliest.
        for (int j = k; j <= n; ++j)
            for (int i = k - 1; i < j; ++i) {
                // With word widths 40, 10 and 30 and a space of 5, two lines give max(40, 45) = 45
                // when broken after the first word and max(55, 30) = 55 after the second; 45 is
                // kept with cut 1.
                const int w = std::max(mejor[k - 1][i], ancho(linea(i, j)));
                if (w < mejor[k][j]) {
                    mejor[k][j] = w;
                    corte[k][j] = i;
                }
            }
        if (mejor[k][n] <= sitio) {
            elegidas = k;
            break;
        }
    }
    QStringList lineas;
    // Walks the cuts backwards: the start of line k is the end of line k - 1. In the example, cut
    // 1 yields words 1..2 as the last line, then word 0 as the first.
    for (int k = elegidas, j = n; k >= 1; --k) {
        const int i = k > 1 ? corte[k][j] : 0;
        lineas.prepend(linea(i, j));
        j = i;
    }
    b->setText(lineas.join(u'\n'));
    return true;
}

// Shortens the middle, so both ends of the path stay readable, and keeps the full path in the
// tooltip. The text is cut for the label's present width, so a later resize needs another call.
void setPathText(QLabel* label, const QString& path)
{
    const QRect r = label->contentsRect();
    // An unset indent is negative in Qt and must not widen the room.
    const int ancho = r.width() - 2 * label->margin() - std::max(label->indent(), 0);
    label->setText(label->fontMetrics().elidedText(path, Qt::ElideMiddle, std::max(ancho, 0)));
    label->setToolTip(path);
}

} // namespace common::formcontrols

namespace common::formcontrols {

namespace {

// Captions of the buttons Escape may press, without the mnemonic, in the
// order of preference: those that cancel, then those that leave.
int cancelRank(const QAbstractButton* b)
{
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    static const char* const cancel[] = {"Cancelar", "Ezeztatu", "Utzi"};
    static const char* const leave[] = {"Salir", "Irten", "Cerrar", "Itxi"};
    for (const char* c : cancel)
        if (t.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return 0;
    for (const char* c : leave)
        if (t.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return 1;
    return -1;
}

// Filters the events of the whole application; returning true consumes the key, false lets Qt
// deliver it as usual.
class ScreenKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Only once the key has come up to the screen itself, unused on the
        // way; an open popup (a list, a menu) takes it first.
        if (!w || QApplication::activePopupWidget() || screenOf(w) != w) return false;
        QAbstractButton* button = cancelButton(w);
        // Without a suitable button the key goes on to the screen's own handling.
        if (!button) return false;
        // The click may close and destroy the screen, so nothing here touches w or button
        // afterwards.
        button->click();
        return true;
    }
};

} // namespace

// Cuts only the connections from the form's descendants to the form itself; those to other
// receivers stay. The form must not be null.
void disconnectControls(QWidget* form)
{
    for (QObject* o : form->findChildren<QObject*>()) QObject::disconnect(o, nullptr, form, nullptr);
}

// Climbs from the widget, itself included, to the nearest window or MDI child content; null gives
// null.
QWidget* screenOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    return nullptr;
}

QAbstractButton* cancelButton(QWidget* screen)
{
    QAbstractButton* best = nullptr;
    // One above the worst rank, so any ranked button beats it; the strict comparison below keeps
    // the first button found among equals.
    int bestRank = 2;
    for (QObject* o : controls(screen)) {
        auto* b = qobject_cast<QAbstractButton*>(o);
        // Drops buttons hidden within the screen, for instance on a tab page not shown, and those
        // of a dialog whose parent is this screen. isEnabled() also rules out buttons inside a
        // disabled container.
        if (!b || !b->isVisibleTo(screen) || !b->isEnabled() || screenOf(b) != screen) continue;
        const int rank = cancelRank(b);
        if (rank >= 0 && rank < bestRank) {
            best = b;
            bestRank = rank;
        }
    }
    return best;
}

void installScreenKeys()
{
    // The application owns the filter, and the QPointer turns null when it is deleted, so a later
    // application object gets a new one. With no QApplication yet, nothing is stored and the next
    // call tries again.
    static QPointer<QObject> installed;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = new ScreenKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

} // namespace common::formcontrols
