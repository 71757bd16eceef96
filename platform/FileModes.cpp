#include "platform/FileModes.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The group bits cut down to what others may do.
mode_t sinGrupoPropio(mode_t mode) { return (mode & ~mode_t(070)) | ((mode & 07) << 3 & mode & 070); }

// Gives the file the group, or limits the group bits when it cannot.
mode_t conGrupo(int fd, gid_t group, mode_t mode)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return sinGrupoPropio(mode);
    if (st.st_gid == group) return mode;
    if (group == gid_t(-1) || ::fchown(fd, uid_t(-1), group) != 0) return sinGrupoPropio(mode);
    return mode;
}

} // namespace

mode_t currentUmask()
{
    // Linux states it in the process's status; changing it to read it would
    // race with other threads creating files.
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char linea[256];
        unsigned valor = 0;
        bool hallado = false;
        while (!hallado && std::fgets(linea, sizeof linea, f))
            hallado = std::sscanf(linea, "Umask: %o", &valor) == 1;
        std::fclose(f);
        if (hallado) return mode_t(valor) & 0777;
    }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

bool takeModeOf(int fd, const QString& original)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(original).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::fchmod(fd, conGrupo(fd, st.st_gid, st.st_mode & 0777)) == 0;
}

bool copyModeOf(const QStringList& sources, CopyMode& out)
{
    out = CopyMode{};
    mode_t mode = 0666 & ~currentUmask();
    bool primero = true;
    for (const QString& s : sources) {
        struct stat st {};
        if (::stat(QFile::encodeName(s).constData(), &st) != 0) return false;
        mode &= st.st_mode & 0777;
        if (primero) out.group = st.st_gid;
        else if (out.group != st.st_gid) out.group = gid_t(-1);
        primero = false;
    }
    out.mode = mode;
    return true;
}

namespace {

// What every source grants.
bool grantedBy(const QStringList& sources, mode_t& granted)
{
    granted = 0666;
    for (const QString& s : sources) {
        struct stat st {};
        if (::stat(QFile::encodeName(s).constData(), &st) != 0) return false;
        granted &= st.st_mode & 0777;
    }
    return true;
}

} // namespace

bool copyModeIn(const QStringList& sources, const QString& folder, CopyMode& out)
{
    mode_t granted = 0;
    if (!copyModeOf(sources, out) || !grantedBy(sources, granted)) return false;
    if (sharedModeOf(folder).shared) out.mode = granted;
    return true;
}

bool copyModeFor(const QStringList& sources, const QString& target, CopyMode& out)
{
    const QString folder = QFileInfo(target).absolutePath();
    mode_t granted = 0;
    if (!copyModeIn(sources, folder, out) || !grantedBy(sources, granted)) return false;
    struct stat st {};
    if (::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        out.mode = (st.st_mode & 0777 & ~mode_t(07)) | (st.st_mode & granted & 07);
        // In a shared folder the group keeps what the data grant it, so a
        // file an older run made under its umask serves the group again.
        if (sharedModeOf(folder).shared) out.mode |= granted & 060;
        out.group = st.st_gid;
    }
    return true;
}

SharedMode sharedModeOf(const QString& folder, const QString& reference)
{
    SharedMode r;
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_IWGRP))
        return r;
    r.shared = true;
    r.group = st.st_gid;
    struct stat ref {};
    if (!reference.isEmpty() && ::stat(QFile::encodeName(reference).constData(), &ref) == 0)
        r.others = ref.st_mode & st.st_mode & 06;
    return r;
}

bool applySharedMode(int fd, const SharedMode& mode)
{
    if (!mode.shared) return true;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const bool folder = S_ISDIR(st.st_mode);
    mode_t bits = (folder ? 0770 : 0660) | mode.others;
    if (folder && mode.others) bits |= 01;
    // The group bit first: without the folder's group its setgid bit would
    // hand a stranger's group to what others make inside.
    bits = conGrupo(fd, mode.group, bits);
    if (folder && (bits & 070) == 070) bits |= S_ISGID;
    return ::fchmod(fd, bits) == 0;
}

bool shareOwnFolder(const QString& folder, const QString& reference)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && st.st_uid == ::geteuid())
        ok = applySharedMode(fd, sharedModeOf(QFileInfo(QFileInfo(folder).absoluteFilePath()).path(), reference));
    ::close(fd);
    return ok;
}

bool applyCopyMode(int fd, const CopyMode& mode)
{
    return ::fchmod(fd, conGrupo(fd, mode.group, mode.mode)) == 0;
}

} // namespace platform
