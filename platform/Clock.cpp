/*
 * Serves the time through one replaceable function guarded by a mutex; while it is empty, the
 * system clock answers.
 */
#include "platform/Clock.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& clockMutex()
{
    static std::mutex m;
    return m;
}

std::function<QDateTime()>& clockFunction()
{
    static std::function<QDateTime()> f;
    return f;
}

std::function<QDateTime()> exchangeClock(std::function<QDateTime()> clock)
{
    std::lock_guard lock(clockMutex());
    // Leaves the previous clock in the parameter, for ScopedClock to put back.
    std::swap(clockFunction(), clock);
    return clock;
}

} // namespace

QDateTime now()
{
    std::function<QDateTime()> clock;
    {
        // Copied under the lock but called outside it, so a clock may call setClock() without
        // deadlock.
        std::lock_guard lock(clockMutex());
        clock = clockFunction();
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QTime currentTime()
{
    return now().time();
}

void setClock(std::function<QDateTime()> clock)
{
    exchangeClock(std::move(clock));
}

ScopedClock::ScopedClock(const QDateTime& moment)
    : m_previous(exchangeClock([moment] { return moment; }))
{
}

ScopedClock::~ScopedClock()
{
    // Nested guards must end in reverse order, or an outdated clock returns.
    exchangeClock(std::move(m_previous));
}

} // namespace platform
