#pragma once
// Small helpers that the toolkit's classes share: VB-style trimming (blanks
// only) and the application's wait pointer.

#include <QString>

namespace toolkit::helpers {

// VB's Trim and LTrim: spaces only.
QString vbTrim(const QString& text);
QString vbLTrim(const QString& text);

// The application's wait pointer for the life of the guard (nothing
// without a GUI application).
class WaitPointer {
public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool m_on;
};

} // namespace toolkit::helpers
