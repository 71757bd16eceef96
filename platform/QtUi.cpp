#include "platform/QtUi.h"

#include "platform/Folders.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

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

// The captions a system box shows on the users' desktops, whatever
// language Qt itself was built with.
QString caption(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("Aceptar");
    case QMessageBox::Cancel: return QStringLiteral("Cancelar");
    case QMessageBox::Abort: return QStringLiteral("&Anular");
    case QMessageBox::Retry: return QStringLiteral("&Reintentar");
    case QMessageBox::Ignore: return QStringLiteral("&Omitir");
    case QMessageBox::Yes: return QStringLiteral("&S\u00ed");
    case QMessageBox::No: return QStringLiteral("&No");
    default: return QString();
    }
}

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

QString QtUi::chooseFile(const FileDialogCall& call)
{
    const QString initial = fromNativeSeparators(call.initialPath);
    switch (call.kind) {
    case FileDialogCall::Kind::Open:
        return QFileDialog::getOpenFileName(dialogParent(), call.title, initial, qtFileFilter(call.filter));
    case FileDialogCall::Kind::Save:
        return QFileDialog::getSaveFileName(dialogParent(), call.title, initial, qtFileFilter(call.filter));
    case FileDialogCall::Kind::Folder:
        return QFileDialog::getExistingDirectory(dialogParent(), call.title, initial);
    }
    return QString();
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
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    static QPointer<QTranslator> instalada;
    if (instalada) {
        QCoreApplication::removeTranslator(instalada);
        delete instalada;
    }
    QStringList nombres;
    if (idioma.trimmed().toUpper() == QLatin1String("E")) nombres << QStringLiteral("qtbase_eu");
    nombres << QStringLiteral("qtbase_es");
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& nombre : nombres) {
        auto* traduccion = new QTranslator(app);
        if (traduccion->load(nombre, carpeta)) {
            QCoreApplication::installTranslator(traduccion);
            instalada = traduccion;
            return true;
        }
        delete traduccion;
    }
    return false;
}

} // namespace platform
