#pragma once
// The run-time's error numbers and descriptions, and the "trap and go on"
// pattern of the helper classes: a step that fails shows its description in
// an information box under the member's title, sets the member's failure
// flag, and the member goes on with its next step. No exception leaves a
// public member.

#include "platform/UiService.h"

#include <QString>
#include <exception>
#include <stdexcept>
#include <utility>

namespace common {

// Error numbers of the run-time library that the classes report.
namespace rterr {
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIoError = 57;
constexpr int BadRecordNumber = 63;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
constexpr int NotSupported = 438;
constexpr int DuplicateKey = 457;
constexpr int ControlNotFound = 730;
constexpr int ElementNotFound = 35601;
constexpr int KeyNotUnique = 35602;
} // namespace rterr

// The platform's description of a run-time error number, in the run's
// language; a generic text for numbers not listed.
QString runTimeErrorText(int number);

// A failing step: the error number and its description.
class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(int number, const QString& description = QString());
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Number and description of whatever a failing step threw.
int errorNumberOf(const std::exception_ptr& error);
QString errorTextOf(const std::exception_ptr& error);

// Runs the steps of one member. Each failing step shows one box (the
// description, OK, the icon, the title) unless the trap is silent, and
// sets failed().
class StepTrap {
public:
    // title: the box title exactly as given (an empty text is an empty title).
    explicit StepTrap(QString title, platform::MsgIcon icon = platform::MsgIcon::Information)
        : m_title(std::move(title)), m_icon(icon) {}
    // A trap whose boxes bear the program's default title.
    static StepTrap defaultTitled(platform::MsgIcon icon = platform::MsgIcon::Information)
    {
        StepTrap t{QString(), icon};
        t.m_defaultTitle = true;
        return t;
    }
    // A trap that records failures without any box.
    static StepTrap silent()
    {
        StepTrap t{QString()};
        t.m_silent = true;
        return t;
    }

    template <typename F>
    bool step(F&& f)
    {
        try {
            f();
            return true;
        } catch (...) {
            fail(std::current_exception());
            return false;
        }
    }

    bool failed() const { return m_failed; }
    int lastError() const { return m_lastError; }
    const QString& lastText() const { return m_lastText; }
    void fail(const std::exception_ptr& error);

private:
    QString m_title;
    platform::MsgIcon m_icon;
    bool m_silent = false;
    bool m_defaultTitle = false;
    bool m_failed = false;
    int m_lastError = 0;
    QString m_lastText;
};

// Shows a box with an explicitly empty title (not the default title).
platform::MsgResult msgBoxUntitled(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon);

// Trims space characters only, at both ends.
QString trimBlanks(const QString& text);

} // namespace common
