/*
 * Trims by moving indexes inward over blanks and copying the range between; the wait pointer guard
 * pushes an override cursor and pops it again.
 */
#include "toolkit/ToolkitHelpers.h"

#include <QCursor>
#include <QGuiApplication>

namespace toolkit::helpers {

QString vbTrim(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

QString vbLTrim(const QString& text)
{
    qsizetype b = 0;
    while (b < text.size() && text.at(b) == QLatin1Char(' ')) ++b;
    return text.mid(b);
}

// m_on records whether a cursor was pushed, so that the destructor pops only what this guard
// pushed.
WaitPointer::WaitPointer() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitPointer::~WaitPointer()
{
    if (m_on) QGuiApplication::restoreOverrideCursor();
}

} // namespace toolkit::helpers
