#pragma once
// Locks of an open file description (not of the process): they conflict with
// every other opening of the file, also in this same process, so two holders
// in one test program behave like two copies; they live while any descriptor
// of that opening is open, in whatever process, and closing an unrelated
// descriptor of the same file never drops them. A copy on another machine
// sharing the folder sees them too. They cover the whole file.

namespace platform {

enum class DescriptionLock { Shared, Exclusive };

enum class LockWait { No, Yes };

// Takes the lock on the descriptor's opening; with LockWait::No, false at
// once (errno EAGAIN or EACCES) when another opening holds a conflicting
// one. A lock already held by this opening is changed to the kind asked.
bool lockDescription(int fd, DescriptionLock kind, LockWait wait = LockWait::No);

// Waits for the lock at most p_intMs milliseconds: a holder that is hung or
// stopped, or one that never lets go, must not keep the caller for ever.
// False (errno EAGAIN) when it is still held elsewhere at the end.
bool lockDescriptionWithin(int fd, DescriptionLock kind, int p_intMs);

// Drops whatever lock this opening holds.
bool unlockDescription(int fd);

// Whether another opening holds a lock that keeps an exclusive one from this
// descriptor; a descriptor that cannot be asked counts as held.
bool descriptionLockedElsewhere(int fd);

} // namespace platform
