#pragma once
// Named points at which a test stops a program to kill it exactly there
// ("half-way through its run"), instead of guessing the moment by the clock.
// When the environment variable ZKQ_PRUEBA_PARADA names the point reached,
// the process stops itself (SIGSTOP); the test, which waits for the stop
// (bash: `set -m`, then `wait` returns 147), kills or continues it.
// Without the variable, or with another name, nothing happens: a point
// changes no output.

namespace platform {

void stopPoint(const char* p_name);

} // namespace platform
