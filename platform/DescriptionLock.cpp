/*
 * Takes, drops and queries whole-file locks through fcntl's F_OFD commands; setLock makes each
 * change, the timed wait polls the non-blocking attempt, and a failed call leaves its reason in
 * errno.
 */
#include "platform/DescriptionLock.h"

#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <time.h>

namespace platform {

namespace {

struct flock wholeFile(short type)
{
    // Zeroing also clears l_pid, which the F_OFD commands require to be 0, else they fail with
    // EINVAL.
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

bool setLock(int fd, short type, int command)
{
    struct flock fl = wholeFile(type);
    int r = 0;
    do r = ::fcntl(fd, command, &fl);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

} // namespace

bool lockDescription(int fd, DescriptionLock kind, LockWait wait)
{
    return setLock(fd, kind == DescriptionLock::Exclusive ? F_WRLCK : F_RDLCK,
                   wait == LockWait::Yes ? F_OFD_SETLKW : F_OFD_SETLK);
}

bool lockDescriptionWithin(int fd, DescriptionLock kind, int p_intMs)
{
    const auto ahora = [] {
        timespec t {};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    // Counted in nanoseconds, so the wait is never shorter than asked.
    const qint64 fin = ahora() + qint64(p_intMs) * 1000000;
    // The lock is tried before the clock is checked, so even 0 ms gets one attempt; with 50 ms,
    // tries fall at about 0, 20, 40 and 60.
    for (;;) {
        if (lockDescription(fd, kind)) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
        if (ahora() >= fin) {
            errno = EAGAIN;
            return false;
        }
        // Held only for the moment a holder makes or clears something:
        // asking again often costs nothing.
        const timespec paso {0, 20 * 1000 * 1000};
        ::nanosleep(&paso, nullptr);
    }
}

bool unlockDescription(int fd)
{
    return setLock(fd, F_UNLCK, F_OFD_SETLK);
}

bool descriptionLockedElsewhere(int fd)
{
    struct flock fl = wholeFile(F_WRLCK);
    // The kernel sets l_type to F_UNLCK when a write lock could be placed, so a shared holder
    // elsewhere counts too.
    return ::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
}

} // namespace platform
