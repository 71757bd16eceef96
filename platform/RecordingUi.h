#pragma once
// A UI service for tests: keeps every call and answers from a script.

#include "platform/UiService.h"

#include <QList>
#include <deque>

namespace platform {

class RecordingUi : public UiService {
public:
    struct Call {
        enum class Kind { MessageBox, InputBox, ChooseFile, ShellOpen };
        Kind kind;
        MessageBoxCall box;     // MessageBox; box.title is also an InputBox's title
        QString prompt;         // InputBox
        QString defaultText;    // InputBox
        FileDialogCall dialog;  // ChooseFile
        QString target;         // ShellOpen
    };

    // Scripted answers, taken in order; when a queue is empty a box answers
    // as an unattended run does (its default button, but Retry boxes give
    // up), an input box and a chooser answer a cancel, and a shell open
    // answers true. Calls are kept exactly as made (a box with no
    // title keeps its empty title; msgBox() fills in the default beforehand).
    void queueAnswer(MsgResult answer) { m_boxAnswers.push_back(answer); }
    void queueInput(std::optional<QString> answer) { m_inputAnswers.push_back(std::move(answer)); }
    void queueFile(const QString& path) { m_fileAnswers.push_back(path); }
    void setShellOpenResult(bool ok) { m_shellOk = ok; }

    const QList<Call>& calls() const { return m_calls; }
    QList<MessageBoxCall> boxes() const;
    QStringList boxTexts() const;
    QStringList openedTargets() const;
    // Forgets the kept calls; answers still queued stay queued.
    void clear();

    MsgResult messageBox(const MessageBoxCall& call) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString chooseFile(const FileDialogCall& call) override;
    bool shellOpen(const QString& target) override;

private:
    QList<Call> m_calls;
    std::deque<MsgResult> m_boxAnswers;
    std::deque<std::optional<QString>> m_inputAnswers;
    std::deque<QString> m_fileAnswers;
    bool m_shellOk = true;
};

// Installs a RecordingUi for the lifetime of the guard and restores the
// previous service afterwards.
class ScopedRecordingUi {
public:
    ScopedRecordingUi();
    ~ScopedRecordingUi();
    ScopedRecordingUi(const ScopedRecordingUi&) = delete;
    ScopedRecordingUi& operator=(const ScopedRecordingUi&) = delete;
    RecordingUi& operator*() { return *m_ui; }
    RecordingUi* operator->() { return m_ui; }
    RecordingUi& get() { return *m_ui; }

private:
    RecordingUi* m_ui;
    std::unique_ptr<UiService> m_previous;
};

} // namespace platform
