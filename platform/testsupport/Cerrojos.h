#pragma once
// The POSIX and open-file-description locks this test program holds, as
// the kernel lists them: what a test compares before and after a look
// beside the engine, which must take none of them away.

#include <QStringList>

namespace testsupport {

// One line a lock, as /proc/locks words it without its numbering
// ("POSIX ADVISORY WRITE 4242 fe:00:1234 0 EOF"), in order; a single line
// saying so where the kernel tells nothing.
//
// Read from the kernel's list of each descriptor (/proc/self/fdinfo/N),
// which it writes whole at one go. /proc/locks lists every process's locks
// a page per read, counting its place by position: on a busy machine other
// programs' locks come and go between two pages, and one of ours is then
// read twice or not at all. Every lock this process holds is on a file it
// still has open, since closing any descriptor of a file drops them all.
QStringList misCerrojos();

} // namespace testsupport
