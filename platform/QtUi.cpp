#include "platform/QtUi.h"
#include "platform/TextLanguage.h"
#include "platform/TraduccionQtEuskera.h"

#include "platform/Folders.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QUrl>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

namespace platform {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    QMessageBox::StandardButton qt;
    MsgResult answer;
};

// The program's language for the texts of Qt's own boxes and dialogs: "E"
// Basque, anything else Spanish (set by installQtTranslation).
bool& euskera()
{
    static bool valor = false;
    return valor;
}

// Every standard button's text in both languages of the program, in one
// place: the boxes of the UI service take them from here, and so do Qt's
// own dialogs (choosers, input boxes, button rows) through the translator
// below, since Qt ships no Basque. "qt" is the source text Qt asks to be
// translated, in its context. Each has its access key, none alike in one
// box (Ez &ikusi beside &Eten).
struct TextoBoton {
    QMessageBox::StandardButton boton;
    const char* contexto;
    const char* qt;
    const char* castellano;
    const char* vasco;
};
constexpr TextoBoton kTextosBotones[] = {
    {QMessageBox::Ok, "QPlatformTheme", "OK", "&Aceptar", "&Onartu"},
    {QMessageBox::Cancel, "QPlatformTheme", "Cancel", "&Cancelar", "&Utzi"},
    {QMessageBox::Abort, "QPlatformTheme", "Abort", "&Anular", "&Eten"},
    {QMessageBox::Retry, "QPlatformTheme", "Retry", "&Reintentar", "&Berriro saiatu"},
    {QMessageBox::Ignore, "QPlatformTheme", "Ignore", "&Omitir", "Ez &ikusi"},
    {QMessageBox::Yes, "QPlatformTheme", "&Yes", "&S\u00ed", "&Bai"},
    {QMessageBox::No, "QPlatformTheme", "&No", "&No", "&Ez"},
    {QMessageBox::YesToAll, "QPlatformTheme", "Yes to &All", "S\u00ed a &todo", "Bai &guztiei"},
    {QMessageBox::NoToAll, "QPlatformTheme", "N&o to All", "N&o a todo", "E&z guztiei"},
    {QMessageBox::Open, "QPlatformTheme", "Open", "&Abrir", "&Ireki"},
    {QMessageBox::Save, "QPlatformTheme", "Save", "&Guardar", "&Gorde"},
    {QMessageBox::SaveAll, "QPlatformTheme", "Save All", "Guardar &todo", "Gorde &dena"},
    {QMessageBox::Close, "QPlatformTheme", "Close", "&Cerrar", "&Itxi"},
    {QMessageBox::Discard, "QPlatformTheme", "Discard", "&Descartar", "&Baztertu"},
    {QMessageBox::Apply, "QPlatformTheme", "Apply", "A&plicar", "&Aplikatu"},
    {QMessageBox::Reset, "QPlatformTheme", "Reset", "&Restablecer", "Be&rrezarri"},
    {QMessageBox::RestoreDefaults, "QPlatformTheme", "Restore Defaults", "Restaurar valores &predeterminados",
     "&Lehenetsiak berrezarri"},
    {QMessageBox::Help, "QPlatformTheme", "Help", "Ay&uda", "&Laguntza"},
    // The file chooser names its accept button itself.
    {QMessageBox::Open, "QFileDialog", "&Open", "&Abrir", "&Ireki"},
    {QMessageBox::Save, "QFileDialog", "&Save", "&Guardar", "&Gorde"},
    {QMessageBox::Open, "QFileDialog", "&Choose", "&Elegir", "&Aukeratu"},
};

QString texto(const TextoBoton& t)
{
    return QString::fromUtf8(euskera() ? t.vasco : t.castellano);
}

// The caption of a box's button in the program's language.
QString caption(QMessageBox::StandardButton button)
{
    for (const TextoBoton& t : kTextosBotones)
        if (t.boton == button && qstrcmp(t.contexto, "QPlatformTheme") == 0) return texto(t);
    return QString();
}

// Qt's own button texts from the table, in the program's language; every
// other text goes on to the translation installed before this one.
class TraduccionBotones : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!context || !sourceText) return QString();
        for (const TextoBoton& t : kTextosBotones)
            if (qstrcmp(t.contexto, context) == 0 && qstrcmp(t.qt, sourceText) == 0) return texto(t);
        return QString();
    }
};

QList<ButtonPair> qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {{QMessageBox::Ok, MsgResult::Ok}};
    case MsgButtons::OkCancel: return {{QMessageBox::Ok, MsgResult::Ok}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgResult::Abort}, {QMessageBox::Retry, MsgResult::Retry},
                {QMessageBox::Ignore, MsgResult::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No},
                {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case MsgButtons::RetryCancel: return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
    }
    return {{QMessageBox::Ok, MsgResult::Ok}};
}

// Texts come with CR LF line ends; a box shows them as plain lines.
QString shownText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// The type column of the file chooser in the program's own words and
// language, instead of the desktop's MIME names (in English on most
// systems): a folder is a folder, a file takes the name of the first group
// of the chooser's filter that it matches, and any other file is named by
// its extension.
class TiposFichero : public QFileIconProvider {
public:
    explicit TiposFichero(const QString& filtroQt)
    {
        static const QRegularExpression grupo(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
        for (const QString& parte : filtroQt.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = grupo.match(parte.trimmed());
            if (!m.hasMatch()) continue;
            const QString nombre = m.captured(1).trimmed();
            QList<QRegularExpression> patrones;
            for (const QString& p : m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // "All files" says nothing of a file's type.
                if (p == QLatin1String("*") || p == QLatin1String("*.*")) continue;
                patrones << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                               QRegularExpression::CaseInsensitiveOption);
            }
            if (!nombre.isEmpty() && !patrones.isEmpty()) m_grupos.append({nombre, patrones});
        }
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir()) return euskera() ? QStringLiteral("Karpeta") : QStringLiteral("Carpeta");
        for (const auto& g : m_grupos)
            for (const QRegularExpression& p : g.second)
                if (p.match(info.fileName()).hasMatch()) return g.first;
        const QString extension = info.suffix().toUpper();
        if (extension.isEmpty()) return euskera() ? QStringLiteral("Fitxategia") : QStringLiteral("Fichero");
        return euskera() ? extension + QStringLiteral(" fitxategia") : QStringLiteral("Fichero ") + extension;
    }

private:
    QList<QPair<QString, QList<QRegularExpression>>> m_grupos;
};

// The chooser's sizes and dates in the program's language and its own date
// form (day/month/year, as every date of the program reads), instead of the
// desktop locale's ("18 Dec", "1.5 KiB"), which is English on most systems.
class FechasYTamanos : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        auto* modelo = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!modelo || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex origen = mapToSource(index);
        if (index.column() == kColumnaTamano && role == Qt::DisplayRole) {
            if (modelo->isDir(origen)) return QString();
            return strTamano(modelo->size(origen));
        }
        if (index.column() == kColumnaFecha && role == Qt::DisplayRole) {
            const QDateTime fecha = modelo->lastModified(origen);
            return fecha.isValid() ? strFecha(fecha) : QString();
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            // Qt has no Basque texts; Spanish ones only when its translation
            // is installed: the program's own words in either case.
            switch (section) {
            case 0: return euskera() ? QStringLiteral("Izena") : QStringLiteral("Nombre");
            case kColumnaTamano: return euskera() ? QStringLiteral("Tamaina") : QStringLiteral("Tamaño");
            case 2: return euskera() ? QStringLiteral("Mota") : QStringLiteral("Tipo");
            case kColumnaFecha: return euskera() ? QStringLiteral("Aldatze-data") : QStringLiteral("Fecha de modificación");
            default: break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    static QString strFecha(const QDateTime& fecha)
    {
        return fecha.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }

    static QString strTamano(qint64 bytes)
    {
        const QLocale idioma(euskera() ? QLocale::Basque : QLocale::Spanish, QLocale::Spain);
        return idioma.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    }

    static constexpr int kColumnaTamano = 1;
    static constexpr int kColumnaFecha = 3;
};

// The chooser's side panel (its places: the computer, the home folder) as
// wide as the longest place's name once the chooser is laid out: Qt gives
// it a fixed share that cuts a longer home folder's name.
class AnchoDeLugares : public QObject {
public:
    explicit AnchoDeLugares(QFileDialog* dialogo) : QObject(dialogo), m_dialogo(dialogo)
    {
        dialogo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == m_dialogo && evento->type() == QEvent::Show) ajustar();
        return false;
    }

private:
    void ajustar()
    {
        auto* lugares = m_dialogo->findChild<QListView*>(QStringLiteral("sidebar"));
        auto* division = m_dialogo->findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!lugares || !division || division->count() < 2 || division->indexOf(lugares) != 0) return;
        int necesario = lugares->sizeHintForColumn(0) + 2 * lugares->frameWidth() + 2 * lugares->spacing();
        if (lugares->verticalScrollBar()->isVisible()) necesario += lugares->verticalScrollBar()->sizeHint().width();
        QList<int> tamanos = division->sizes();
        // The file list keeps at least half its room.
        const int falta = std::min(necesario - tamanos.value(0), tamanos.value(1) / 2);
        if (falta <= 0) return;
        tamanos[0] += falta;
        tamanos[1] -= falta;
        division->setSizes(tamanos);
    }

    QFileDialog* m_dialogo;
};

} // namespace

MsgResult QtUi::messageBox(const MessageBoxCall& call)
{
    QMessageBox box(dialogParent());
    box.setIcon(qtIcon(call.icon));
    box.setWindowTitle(call.title.isEmpty() ? defaultTitle() : call.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(call.text));

    const QList<ButtonPair> pairs = qtButtons(call.buttons);
    QList<QAbstractButton*> added;
    for (const ButtonPair& p : pairs) {
        added << box.addButton(p.qt);
        added.back()->setText(caption(p.qt));
    }
    const int position = call.defaultButton >= 1 && call.defaultButton <= pairs.size() ? call.defaultButton : 1;
    box.setDefaultButton(static_cast<QPushButton*>(added.at(position - 1)));

    box.exec();
    const int clicked = added.indexOf(box.clickedButton());
    if (clicked >= 0) return pairs.at(clicked).answer;
    for (const ButtonPair& p : pairs)
        if (p.answer == MsgResult::Cancel) return MsgResult::Cancel;
    return buttonAnswer(call.buttons, call.defaultButton);
}

std::optional<QString> QtUi::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title.isEmpty() ? defaultTitle() : title,
                                               shownText(prompt), QLineEdit::Normal, defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

namespace {

// Where the chooser opens. Qt's chooser falls back to the process's current
// folder (often "/" or the program folder when started from a menu) for an
// empty or relative path and for a folder that does not exist: it opens in
// the user's home folder instead, or in the nearest folder that exists on
// the way to the one proposed. A file name proposed in a folder that exists
// is kept.
QString strCarpetaInicial(const QString& p_strRuta)
{
    QString ruta = fromNativeSeparators(p_strRuta).trimmed();
    if (ruta.isEmpty()) return homeFolder();
    if (QDir::isRelativePath(ruta)) ruta = QDir(homeFolder()).filePath(ruta);
    ruta = QDir::cleanPath(ruta);
    const QFileInfo info(ruta);
    if (info.isDir() || info.absoluteDir().exists()) return ruta;
    QString carpeta = info.absolutePath();
    while (!QFileInfo(carpeta).isDir() && carpeta != QFileInfo(carpeta).path()) carpeta = QFileInfo(carpeta).path();
    return carpeta;
}

} // namespace

QString QtUi::chooseFile(const FileDialogCall& call)
{
    const QString initial = strCarpetaInicial(call.initialPath);
    const QString filtro = call.kind == FileDialogCall::Kind::Folder ? QString() : qtFileFilter(call.filter);
    // Made before the chooser, so that it outlives the chooser's model.
    TiposFichero tipos(filtro);
    QFileDialog dialogo(dialogParent(), call.title, initial, filtro);
    // Qt's own chooser, so that its texts and type names are the program's.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setIconProvider(&tipos);
    // Sizes and dates in the program's words; the size, type and date
    // columns as wide as what they show once the folder has been read (the
    // chooser sizes them for short English texts).
    auto* fechas = new FechasYTamanos(&dialogo);
    dialogo.setProxyModel(fechas);
    new AnchoDeLugares(&dialogo);
    if (auto* modelo = dialogo.findChild<QFileSystemModel*>()) {
        auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
        auto ajustar = [vista] {
            if (!vista) return;
            for (int c = 1; c <= 3; ++c) vista->resizeColumnToContents(c);
        };
        QObject::connect(modelo, &QFileSystemModel::directoryLoaded, &dialogo, ajustar);
        QObject::connect(modelo, &QAbstractItemModel::dataChanged, &dialogo, ajustar);
        ajustar();
    }
    switch (call.kind) {
    case FileDialogCall::Kind::Open:
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogCall::Kind::Save:
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogCall::Kind::Folder:
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (dialogo.exec() != QDialog::Accepted) return QString();
    const QString elegido = dialogo.selectedFiles().value(0);
    noteChosenFolder(call, elegido);
    return elegido;
}

bool QtUi::shellOpen(const QString& target)
{
    const QString path = fromNativeSeparators(target.trimmed());
    if (path.isEmpty()) return false;
    QUrl url;
    const QUrl asUrl(target.trimmed(), QUrl::StrictMode);
    // A scheme of one letter is a drive, not an address.
    if (!QFileInfo::exists(path) && asUrl.isValid() && asUrl.scheme().size() > 1)
        url = asUrl;
    else
        url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

QFont formFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    return f;
}

void startProgram(const QString& name)
{
    adoptUsableHome();
    setProgramName(name);
    setDefaultTitle(name);
    QApplication::setFont(formFont());
    installSharedAccessKeys();
    installKeysFollowWindows();
}

bool windowTakesKeys(const QWidget* w)
{
    if (!w || !w->isWindow() || w->testAttribute(Qt::WA_ShowWithoutActivating)
        || w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return false;
    return w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
}

QWidget* modalBlocking(const QWidget* w)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !w) return nullptr;
    const QWidget* ventana = w->window();
    // The modal window and the windows shown over it take input.
    for (const QWidget* p = ventana; p; p = p->parentWidget())
        if (p == modal) return nullptr;
    if (modal->windowModality() != Qt::WindowModal) return modal;
    // A window-modal one blocks the windows it was shown over and theirs.
    for (const QWidget* dueno = modal->parentWidget(); dueno; dueno = dueno->parentWidget())
        for (const QWidget* p = ventana; p; p = p->parentWidget())
            if (p == dueno) return modal;
    return nullptr;
}

bool blockedByModal(const QWidget* w)
{
    return modalBlocking(w) != nullptr;
}

bool keysInUsableWindow()
{
    const QWidget* activa = QApplication::activeWindow();
    return activa && activa->isVisible() && activa->isEnabled() && !blockedByModal(activa);
}

QWidget* windowForKeysAfterClose(const QWidget* p_closed, QWidget* p_owner, QWidget* p_preferred)
{
    if (QWidget* modal = QApplication::activeModalWidget()) return modal->isVisible() ? modal : nullptr;
    for (QWidget* w : {p_owner, p_preferred})
        if (w && w != p_closed && w->isVisible() && w->isEnabled()) return w;
    QWidget* unica = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t == p_closed || t == p_preferred || !windowTakesKeys(t) || !t->isVisible() || !t->isEnabled()) continue;
        if (unica) return nullptr;
        unica = t;
    }
    return unica;
}

namespace {

// A button pressed by its access key takes the focus first, as a click
// gives it: the box the user was typing in is left before the press, and
// its leave steps (the checks and derived fields of what was typed) run as
// they do on Tab. Qt presses the button where the focus is. False when the
// button went away or can no longer be pressed meanwhile.
bool enfocarAntesDePulsar(QAbstractButton* p_Boton)
{
    QPointer<QAbstractButton> boton(p_Boton);
    if ((boton->focusPolicy() & Qt::ClickFocus) && QApplication::focusWidget() != boton && boton->isEnabled()
        && boton->isVisible())
        boton->setFocus(Qt::ShortcutFocusReason);
    return boton && boton->isEnabled() && boton->isVisible();
}

// Turns the ambiguous access key Qt hands to one of the buttons sharing it
// into a press of the first of them that can be pressed; every access key
// of a button gives it the focus before the press. The press is made at
// once, while the key is handled, not a tenth of a second later as Qt's
// own shows the button down first: what the user types straight after the
// key belongs to what the press opens, and meanwhile it went to the button
// and was lost.
class TeclasCompartidas : public QObject {
protected:
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override
    {
        if (p_Evento->type() == QEvent::KeyPress) return booAltSinDueno(p_Objeto, static_cast<QKeyEvent*>(p_Evento));
        if (p_Evento->type() != QEvent::Shortcut) return false;
        auto* atajo = static_cast<QShortcutEvent*>(p_Evento);
        auto* boton = qobject_cast<QAbstractButton*>(p_Objeto);
        if (atajo->key().isEmpty()) return false;
        // A key that a button shares with an entry of the window's menu bar
        // (Qt hands such a key to each owner in turn) is the button's, the
        // one the user sees underlined in the window he types in: in
        // Basque, Alt+I of the form-115 list's "Irten" opened the form-180
        // presentation every other time.
        QWidget* origen = boton;
        if (!boton) {
            origen = QApplication::focusWidget();
            if (!atajo->isAmbiguous() || !origen || !qobject_cast<QMenuBar*>(p_Objeto)) return false;
        }
        // A button gone or locked by the leave steps takes no key.
        if (boton && !atajo->isAmbiguous()) {
            if (atajo->key() != boton->shortcut()) return false;
            if (enfocarAntesDePulsar(boton)) boton->click();
            return true;
        }
        // The buttons the key could reach: those of the same child window
        // of a multiple-document window, or of the same window.
        QWidget* ambito = origen->window();
        for (QWidget* w = origen->parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) {
                ambito = w;
                break;
            }
        QAbstractButton* primero = nullptr;
        for (QWidget* w = ambito->nextInFocusChain(); w && w != ambito; w = w->nextInFocusChain()) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            if (b && ambito->isAncestorOf(b) && b->isVisible() && b->isEnabled() && b->shortcut() == atajo->key()) {
                primero = b;
                break;
            }
        }
        if (!primero) return false;
        if (enfocarAntesDePulsar(primero)) primero->click();
        return true;
    }

private:
    // An Alt+letter that no control of the window owns reaches the focused
    // box as a plain key, and a text box typed its letter: "PRUEBA" and
    // Alt+X gave "PRUEBAX". Such a key types nothing. Alt with Control
    // (AltGr on some keyboards) still types its character.
    static bool booAltSinDueno(QObject* p_Objeto, const QKeyEvent* p_Tecla)
    {
        const Qt::KeyboardModifiers m = p_Tecla->modifiers();
        if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier))) return false;
        const QString texto = p_Tecla->text();
        if (texto.isEmpty() || texto.at(0).unicode() < 32 || texto.at(0).unicode() == 127) return false;
        return qobject_cast<QLineEdit*>(p_Objeto) || qobject_cast<QAbstractSpinBox*>(p_Objeto)
            || qobject_cast<QTextEdit*>(p_Objeto) || qobject_cast<QPlainTextEdit*>(p_Objeto)
            || (qobject_cast<QComboBox*>(p_Objeto) && static_cast<QComboBox*>(p_Objeto)->isEditable());
    }
};

} // namespace

namespace {

class TeclasTrasLasVentanas : public QObject {
protected:
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override
    {
        switch (p_Evento->type()) {
        case QEvent::WindowActivate:
            DevolverAlModal(p_Objeto);
            break;
        case QEvent::Show:
            ModalConTeclasYa(p_Objeto);
            Mostrada(p_Objeto);
            break;
        case QEvent::ShowToParent:
            if (auto* w = ventanaDeTeclas(p_Objeto); w && !keysInUsableWindow() && w->isVisible()
                                                   && w->isEnabled() && !blockedByModal(w))
                DarLasTeclasYa(w);
            break;
        case QEvent::Hide:
            Ocultada(p_Objeto);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QWidget* ventanaDeTeclas(QObject* p_Objeto)
    {
        auto* w = qobject_cast<QWidget*>(p_Objeto);
        return w && windowTakesKeys(w) && !QApplication::activePopupWidget() ? w : nullptr;
    }

    // Keys typed as soon as a window is seen go to it, and those typed as
    // soon as it closes to the window it was opened from. The platform
    // tells the activation later, after whatever is already due (a timer,
    // the keys queued meanwhile), which would still go to the window that
    // had them and, blocked by a new modal one, be dropped. So it is asked
    // for now, and what the platform has already told is handled now; input
    // is left in its queue. Run once the window is shown or hidden, with its
    // modality in force.
    static void DarLasTeclasYa(QWidget* p_Ventana)
    {
        p_Ventana->activateWindow();
        QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // A modal window has the keys from the moment it is seen, before what
    // its showing does (the 10-I loads its certificate there, a list its
    // lines) and before the platform maps it: meanwhile the window the keys
    // went to is the one the modal window is about to block. Qt alone is
    // told here; the platform's own activation follows the mapping and
    // finds it done.
    static void ModalConTeclasYa(QObject* p_Objeto)
    {
        QWidget* w = ventanaDeTeclas(p_Objeto);
        if (!w || w->windowModality() == Qt::NonModal || !w->isVisible() || !w->isEnabled()) return;
        QWindow* ventana = w->windowHandle();
        if (!ventana || QGuiApplication::focusWindow() == ventana) return;
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            ventana, Qt::ActiveWindowFocusReason);
    }

    // Without a window manager the platform may leave no window active, or
    // tell so after the window was given the keys: asked again once the
    // program is back in its loop.
    void Mostrada(QObject* p_Objeto)
    {
        QWidget* w = ventanaDeTeclas(p_Objeto);
        if (!w) return;
        QPointer<QWidget> ventana(w);
        QTimer::singleShot(0, this, [ventana] {
            if (QApplication::activePopupWidget()) return;
            if (!keysInUsableWindow() && ventana && ventana->isVisible() && ventana->isEnabled()
                && !blockedByModal(ventana))
                ventana->activateWindow();
        });
    }

    // The window that gets the keys is the one chosen as this one closes, and
    // only when this one had them: a window closed long before must not
    // take them from one the user went to since.
    void Ocultada(QObject* p_Objeto)
    {
        QWidget* w = ventanaDeTeclas(p_Objeto);
        if (!w || keysInUsableWindow()) return;
        QWidget* elegida = windowForKeysAfterClose(w, w->parentWidget() ? w->parentWidget()->window() : nullptr);
        if (!elegida) return;
        DarLasTeclasYa(elegida);
        // Qt may still take for active the window the keys fell from (the
        // server gave them to its root): that one is asked again.
        QPointer<QWidget> destino(elegida);
        QTimer::singleShot(0, this, [destino] {
            if (!destino || QApplication::activePopupWidget() || !destino->isVisible() || !destino->isEnabled())
                return;
            if (!keysInUsableWindow() || QApplication::activeWindow() == destino) destino->activateWindow();
        });
    }

    // A click on a window that a modal one blocks gives it the keys (Qt asks
    // for them at every press), and there they are dropped: a window manager
    // hands them to the modal window, Qt itself only for an application-
    // modal one. Given back to the modal window once the activation is over.
    void DevolverAlModal(QObject* p_Objeto)
    {
        auto* w = qobject_cast<QWidget*>(p_Objeto);
        if (!w || !w->isWindow() || !modalBlocking(w)) return;
        QPointer<QWidget> bloqueada(w);
        QTimer::singleShot(0, this, [bloqueada] {
            if (!bloqueada || QApplication::activePopupWidget() || QApplication::activeWindow() != bloqueada) return;
            QWidget* modal = modalBlocking(bloqueada);
            if (modal && modal->isVisible() && modal->isEnabled()) modal->activateWindow();
        });
    }
};

// Under X the keyboard reaches a modal window some time after it is mapped,
// and the keys typed meanwhile (the dates straight after the Alt+I that
// opens the 10-I) are sent to the window it was opened from, which it
// blocks; Qt drops them there. Nobody can type in a blocked window, so the
// keys the window system sends to one go to the modal window that blocks
// it, that window first made the one with the keys, as its activation
// would, so that its focus control takes them in the order typed. Seen
// before Qt handles each key, its access keys included. Not while a menu
// or another popup is open: that takes the keys itself.
class TeclasAlModal : public QWindowSystemEventHandler {
public:
    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* p_Evento) override
    {
        if (p_Evento->type == QWindowSystemInterfacePrivate::Key)
            Desviar(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(p_Evento));
        return QWindowSystemEventHandler::sendEvent(p_Evento);
    }

private:
    static void Desviar(QWindowSystemInterfacePrivate::KeyEvent& p_Tecla)
    {
        QWindow* ventana = p_Tecla.nullWindow() ? QGuiApplication::focusWindow() : p_Tecla.window.data();
        QWindow* modal = modalQueLaBloquea(ventana);
        if (!modal || QApplication::activePopupWidget()) return;
        if (p_Tecla.keyType == QEvent::KeyPress && QGuiApplication::focusWindow() != modal)
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                modal, Qt::ActiveWindowFocusReason);
        p_Tecla.window = modal;
        p_Tecla.flags &= ~QWindowSystemInterfacePrivate::WindowSystemEvent::NullWindow;
    }

    // The modal window that keeps p_Ventana from input, as Qt decides it
    // (the last shown first: an application-modal one blocks every window
    // but itself and those shown over it, a window-modal one the windows it
    // was shown over), or the one that keeps that one in turn.
    static QWindow* modalQueLaBloquea(QWindow* p_Ventana)
    {
        QWindow* modal = nullptr;
        for (QWindow* w = p_Ventana; w && QGuiApplicationPrivate::instance()->isWindowBlocked(w);) {
            QWindow* bloqueante = nullptr;
            for (QWindow* m : QGuiApplicationPrivate::instance()->modalWindowList) {
                if (m == w || m->isAncestorOf(w, QWindow::IncludeTransients)) break;
                if (m->modality() != Qt::WindowModal || debajo(w, m)) {
                    bloqueante = m;
                    break;
                }
            }
            if (!bloqueante || bloqueante == modal) break;
            modal = w = bloqueante;
        }
        if (!modal || !modal->isVisible() || modal->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) return nullptr;
        return modal;
    }

    // p_Modal was shown over p_Ventana or over a window p_Ventana was shown over.
    static bool debajo(QWindow* p_Ventana, QWindow* p_Modal)
    {
        const auto dueno = [](QWindow* w) { return w->parent() ? w->parent() : w->transientParent(); };
        for (QWindow* w = p_Ventana; w; w = dueno(w))
            for (QWindow* m = dueno(p_Modal); m; m = dueno(m))
                if (m == w) return true;
        return false;
    }
};

} // namespace

void installKeysFollowWindows()
{
    static QPointer<QObject> filtro;
    if (filtro || !qApp) return;
    filtro = new TeclasTrasLasVentanas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
    static TeclasAlModal teclasAlModal;
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(&teclasAlModal);
}

void installSharedAccessKeys()
{
    static QPointer<QObject> filtro;
    if (filtro || !qApp) return;
    filtro = new TeclasCompartidas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

void installDesktopUi()
{
    // Widgets need a QApplication; the offscreen and minimal platforms have
    // no one to answer a box.
    const bool display = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
        && QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    if (display)
        setUi(std::make_unique<QtUi>());
    else
        setUi(std::make_unique<HeadlessUi>());
    installQtTranslation(QStringLiteral("C"));
}

bool installQtTranslation(const QString& idioma)
{
    // The reasons this layer gives follow the program's language, with or
    // without Qt's.
    setTextLanguage(idioma);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    euskera() = idioma.trimmed().toUpper() == QLatin1String("E");
    static QPointer<QTranslator> instalada;
    static QPointer<QTranslator> botones;
    if (instalada) {
        QCoreApplication::removeTranslator(instalada);
        delete instalada;
    }
    if (botones) {
        QCoreApplication::removeTranslator(botones);
        delete botones;
    }
    QStringList nombres;
    if (euskera()) nombres << QStringLiteral("qtbase_eu");
    nombres << QStringLiteral("qtbase_es");
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool hallada = false;
    for (const QString& nombre : nombres) {
        auto* traduccion = new QTranslator(app);
        if (traduccion->load(nombre, carpeta)) {
            QCoreApplication::installTranslator(traduccion);
            instalada = traduccion;
            hallada = true;
            break;
        }
        delete traduccion;
    }
    installBasqueQtTexts(euskera());
    // Installed last, so it is asked first: the buttons in the program's
    // language even where Qt has no translation for it.
    botones = new TraduccionBotones(app);
    QCoreApplication::installTranslator(botones);
    return hallada;
}

} // namespace platform
