#pragma once
// The clock the system reads. Several rules depend on the current year, so
// tests set it.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

namespace platform {

QDateTime now();
QDate today();
QTime currentTime();

// Replaces the clock (an empty function restores the system clock).
void setClock(std::function<QDateTime()> clock);

// Fixes the clock at a moment for the lifetime of the guard.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& moment);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::function<QDateTime()> m_previous;
};

} // namespace platform
