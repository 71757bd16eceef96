#pragma once
// The one road for every message box, question, input box, file or folder
// chooser and shell open. Programs install the Qt implementation; tests
// install RecordingUi; with nothing installed (a print module with no
// display) every call answers at once without blocking.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };

// VB's button sets and answers, with their numeric values kept so that
// stored settings and callers comparing numbers read the same.
enum class MsgButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxCall {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 1;  // 1-based position of the default button
};

struct FileDialogCall {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString initialPath;  // folder or file
    QString filter;       // "Text (*.txt)|*.txt|All (*.*)|*.*" or Qt form
};

class UiService {
public:
    virtual ~UiService() = default;

    virtual MsgResult messageBox(const MessageBoxCall& call) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // Empty text when the user cancels.
    virtual QString chooseFile(const FileDialogCall& call) = 0;
    // Opens a file or address with the program the desktop associates with it.
    virtual bool shellOpen(const QString& target) = 0;
};

// The installed service; a non-blocking headless one when none was installed.
UiService& ui();
// Installs a service and returns the previous one (may be null).
std::unique_ptr<UiService> setUi(std::unique_ptr<UiService> service);

// Shorthand for the common case; an empty title becomes defaultTitle().
MsgResult msgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString());

// The program's default box title (the program or library name), used when
// a caller gives none.
void setDefaultTitle(const QString& title);
QString defaultTitle();

// Answers every box with its default button (a box offering Retry with
// Cancel or Abort, since a retry without a person would never end), every
// input and chooser with a cancel, and opens nothing (a shell open answers
// false). Never blocks.
class HeadlessUi : public UiService {
public:
    MsgResult messageBox(const MessageBoxCall& call) override;
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override;
    QString chooseFile(const FileDialogCall&) override;
    bool shellOpen(const QString&) override;
};

// The answer of a button set's n-th button (1-based); a position outside
// the set gives the first button, as a box does with such a default.
MsgResult buttonAnswer(MsgButtons buttons, int position);
// What a box answers when no person is there: its default button, except
// that a Retry box gives up (retrying what nobody can mend loops for ever).
MsgResult unattendedAnswer(const MessageBoxCall& call);

// What a chooser answered names a folder of the user's: the chosen folder,
// or the folder of a file chosen to be saved, may be a link the user made,
// and the program writes there through it. Every chooser service calls it.
void noteChosenFolder(const FileDialogCall& call, const QString& answer);

// A chooser filter in Qt form. The VB form "Desc|*.a;*.b|Desc2|*.*" becomes
// "Desc (*.a *.b);;Desc2 (*)"; a filter without "|" is taken as Qt form
// already and comes back unchanged.
QString qtFileFilter(const QString& filter);

} // namespace platform
