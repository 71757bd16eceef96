#include "platform/DescriptionLock.h"

#include <cerrno>
#include <fcntl.h>

namespace platform {

namespace {

struct flock wholeFile(short type)
{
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

bool unlockDescription(int fd)
{
    return setLock(fd, F_UNLCK, F_OFD_SETLK);
}

bool descriptionLockedElsewhere(int fd)
{
    struct flock fl = wholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
}

} // namespace platform
