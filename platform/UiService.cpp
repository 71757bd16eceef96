/*
 * Routes message boxes, input prompts, file choosers and shell opens to one process-wide service,
 * falling back to a headless one that answers without a person. The service slot and the default
 * title share one mutex, held only while they are read or replaced, so no box runs under it. The
 * remaining functions are stateless helpers that turn button positions into answers and VB filters
 * into Qt ones.
 */
#include "platform/UiService.h"

#include "platform/FileWriting.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <mutex>

namespace platform {

namespace {

// Function-local statics are built on first use, so these accessors also work from another file's
// static initialisers. Hold this mutex whenever touching installed() or titleText().
std::mutex& stateMutex()
{
    static std::mutex m;
    return m;
}

std::unique_ptr<UiService>& installed()
{
    static std::unique_ptr<UiService> service;
    return service;
}

HeadlessUi& headless()
{
    static HeadlessUi service;
    return service;
}

QString& titleText()
{
    static QString title;
    return title;
}

// One VB pattern list ("*.txt;*.doc") in Qt form ("*.txt *.doc"). Windows
// reads "*.*" as every file, Qt as every name holding a dot.
QString qtPatterns(const QString& vbPatterns)
{
    QStringList out;
    const QStringList parts = vbPatterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString p = part == QLatin1String("*.*") ? QStringLiteral("*") : part;
        if (!out.contains(p)) out << p;
    }
    // Repeats are dropped and an empty list means every file: "*.txt;*.*;*.txt" gives "*.txt *".
    return out.isEmpty() ? QStringLiteral("*") : out.join(QLatin1Char(' '));
}

} // namespace

UiService& ui()
{
    // The lock covers the lookup, not the use of the result: the reference is good only while that
    // service lives, so whoever replaces it must keep the old one until calls on it have ended.
    std::lock_guard lock(stateMutex());
    if (installed()) return *installed();
    return headless();
}

std::unique_ptr<UiService> setUi(std::unique_ptr<UiService> service)
{
    std::lock_guard lock(stateMutex());
    // After the swap the parameter holds the previous service, which passes to the caller.
    // Installing null brings the headless fallback back.
    std::swap(installed(), service);
    return service;
}

MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    MessageBoxCall call;
    call.text = text;
    call.title = title.isEmpty() ? defaultTitle() : title;
    call.icon = icon;
    call.buttons = buttons;
    return ui().messageBox(call);
}

void setDefaultTitle(const QString& title)
{
    std::lock_guard lock(stateMutex());
    titleText() = title;
}

QString defaultTitle()
{
    {
        std::lock_guard lock(stateMutex());
        if (!titleText().isEmpty()) return titleText();
    }
    // Reached with the lock released, as the mutex is not recursive.
    return programName();
}

MsgResult buttonAnswer(MsgButtons buttons, int position)
{
    static const QList<MsgResult> ok{MsgResult::Ok};
    static const QList<MsgResult> okCancel{MsgResult::Ok, MsgResult::Cancel};
    static const QList<MsgResult> abortRetryIgnore{MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    static const QList<MsgResult> yesNoCancel{MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    static const QList<MsgResult> yesNo{MsgResult::Yes, MsgResult::No};
    static const QList<MsgResult> retryCancel{MsgResult::Retry, MsgResult::Cancel};

    // Starting from the OK set covers a number cast to MsgButtons that matches no case.
    const QList<MsgResult>* set = &ok;
    switch (buttons) {
    case MsgButtons::Ok: set = &ok; break;
    case MsgButtons::OkCancel: set = &okCancel; break;
    case MsgButtons::AbortRetryIgnore: set = &abortRetryIgnore; break;
    case MsgButtons::YesNoCancel: set = &yesNoCancel; break;
    case MsgButtons::YesNo: set = &yesNo; break;
    case MsgButtons::RetryCancel: set = &retryCancel; break;
    }
    // For YesNo, position 2 gives No, while 0 or 3 becomes 1 and gives Yes.
    if (position < 1 || position > set->size()) position = 1;
    return set->at(position - 1);
}

QString qtFileFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|'))) return filter;

    // A description often shows its patterns already ("Texto (*.txt)"); the
    // patterns that count are the VB ones, so that group gives way to them.
    static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));

    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        const QString patterns = qtPatterns(i + 1 < parts.size() ? parts.at(i + 1) : QString());
        // "Texto (*.txt)" becomes "Texto", but "Datos (2)" stays whole because its brackets hold
        // no wildcard.
        description.remove(shownPatterns);
        // A trailing "|" leaves a lone empty part, which would otherwise add an unwanted "all
        // files" group.
        if (description.isEmpty() && patterns == QLatin1String("*") && i + 1 >= parts.size()) continue;
        out << (description.isEmpty() ? patterns : description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

MsgResult unattendedAnswer(const MessageBoxCall& call)
{
    if (call.buttons == MsgButtons::RetryCancel) return MsgResult::Cancel;
    if (call.buttons == MsgButtons::AbortRetryIgnore) return MsgResult::Abort;
    return buttonAnswer(call.buttons, call.defaultButton);
}

MsgResult HeadlessUi::messageBox(const MessageBoxCall& call)
{
    return unattendedAnswer(call);
}

std::optional<QString> HeadlessUi::inputBox(const QString&, const QString&, const QString&)
{
    return std::nullopt;
}

void noteChosenFolder(const FileDialogCall& call, const QString& answer)
{
    const QString ruta = fromNativeSeparators(answer).trimmed();
    // Cancelled choosers answer with empty text, and a file picked for opening names no folder to
    // write in.
    if (ruta.isEmpty() || call.kind == FileDialogCall::Kind::Open) return;
    acceptLinkAtFolderNamedByUser(call.kind == FileDialogCall::Kind::Folder ? ruta : QFileInfo(ruta).absolutePath());
}

QString HeadlessUi::chooseFile(const FileDialogCall&)
{
    return QString();
}

bool HeadlessUi::shellOpen(const QString&)
{
    return false;
}

} // namespace platform
