#pragma once
// Waits of the tests on events, never on the clock: a gate that a child
// program waits at until the test opens it, and the stop of a child at a
// named point (platform/StopPoint.h). Each has a generous limit, so a fault
// fails its test instead of hanging the run.

#include <QString>

namespace testsupport {

// The limit of every wait for an event, however loaded the machine.
constexpr int kPlazoMs = 120000;

// A named pipe in a fresh place. A child's shell command waits at it with
// strEsperarShell(); abrir() lets it through.
class Compuerta {
public:
    explicit Compuerta(const QString& p_strRuta);
    ~Compuerta();
    Compuerta(const Compuerta&) = delete;
    Compuerta& operator=(const Compuerta&) = delete;

    QString ruta() const { return m_strRuta; }
    // Shell text that blocks until the gate opens (or the limit passes).
    QString strEsperarShell() const;
    // Waits until a child waits at the gate and lets it through; false when
    // none came within the limit.
    bool abrir();

private:
    QString m_strRuta;
};

// Lets everything already queued run (posted events, deferred deletes and
// zero-time timers, also those they queue in turn once): returns when a
// zero-time timer queued now has fired.
void vaciarEventos();

// Blocks until the child p_pid stops or ends: true when it stopped. Its
// end, if it ended, is left for whoever started it to collect.
bool esperarParada(qint64 p_pid);

} // namespace testsupport
