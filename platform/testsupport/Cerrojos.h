#pragma once
// The POSIX and open-file-description locks this test program holds, as
// the kernel lists them in /proc/locks: what a test compares before and
// after a look beside the engine, which must take none of them away.

#include <QStringList>

namespace testsupport {

// One line a lock, without the list's own numbering, in order; a single
// line saying so where the kernel lists none.
QStringList misCerrojos();

} // namespace testsupport
