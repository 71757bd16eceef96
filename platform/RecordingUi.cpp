#include "platform/RecordingUi.h"

namespace platform {

QList<MessageBoxCall> RecordingUi::boxes() const
{
    QList<MessageBoxCall> out;
    for (const Call& c : m_calls)
        if (c.kind == Call::Kind::MessageBox) out << c.box;
    return out;
}

QStringList RecordingUi::boxTexts() const
{
    QStringList out;
    for (const Call& c : m_calls)
        if (c.kind == Call::Kind::MessageBox) out << c.box.text;
    return out;
}

QStringList RecordingUi::openedTargets() const
{
    QStringList out;
    for (const Call& c : m_calls)
        if (c.kind == Call::Kind::ShellOpen) out << c.target;
    return out;
}

void RecordingUi::clear()
{
    m_calls.clear();
}

MsgResult RecordingUi::messageBox(const MessageBoxCall& call)
{
    Call c{Call::Kind::MessageBox, call, {}, {}, {}, {}};
    m_calls << c;
    if (m_boxAnswers.empty()) return unattendedAnswer(call);
    const MsgResult answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return answer;
}

std::optional<QString> RecordingUi::inputBox(const QString& prompt, const QString& title,
                                             const QString& defaultText)
{
    Call c{Call::Kind::InputBox, {}, prompt, defaultText, {}, {}};
    c.box.title = title;
    m_calls << c;
    if (m_inputAnswers.empty()) return std::nullopt;
    const bool given = m_inputAnswers.front().has_value();
    const QString text = given ? *m_inputAnswers.front() : QString();
    m_inputAnswers.pop_front();
    if (!given) return std::nullopt;
    return text;
}

QString RecordingUi::chooseFile(const FileDialogCall& call)
{
    m_calls << Call{Call::Kind::ChooseFile, {}, {}, {}, call, {}};
    if (m_fileAnswers.empty()) return QString();
    const QString answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    noteChosenFolder(call, answer);
    return answer;
}

bool RecordingUi::shellOpen(const QString& target)
{
    m_calls << Call{Call::Kind::ShellOpen, {}, {}, {}, {}, target};
    return m_shellOk;
}

ScopedRecordingUi::ScopedRecordingUi()
{
    auto recording = std::make_unique<RecordingUi>();
    m_ui = recording.get();
    m_previous = setUi(std::move(recording));
}

ScopedRecordingUi::~ScopedRecordingUi()
{
    setUi(std::move(m_previous));
}

} // namespace platform
