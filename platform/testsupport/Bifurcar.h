#pragma once
// fork() for the test programs, which are Qt programs that may have threads.
// A forked copy has only the thread that forked, yet it inherits, as they
// stood, whatever the others held or counted: a lock taken, a pool's idle
// threads. Qt's raster engine paints large areas in strips through
// QThreadPool::globalInstance(), whose threads wait idle for 30 s after
// their work; a copy forked meanwhile that paints hands its strips to
// threads it does not have and waits for them for ever. So every test that
// forks its program, to run code in the copy, forks through here: the
// global pool's threads are ended first (their work done, each one joined,
// those of any other pool waited for as they expire), and the copy is made
// only while the test program runs on the calling thread alone. A child
// that only makes async-signal-safe calls before it ends or execs may be
// forked directly.

#include <QString>

#include <sys/types.h>

namespace testsupport {

// The forked copy (0 in the copy, its process number in the test program)
// once the test program has no thread but the caller; -1, with the reason
// in p_strPorQue (or on stderr), when fork() fails or another thread stays
// (one a test started, a folder model's reader): no copy is made then.
pid_t bifurcar(QString* p_strPorQue = nullptr);

// The threads of the test program besides the caller, each as
// "<number> <name>"; empty when it runs on one thread.
QStringList otrosHilos();

} // namespace testsupport
