#include "platform/Folders.h"

#include "platform/FileModes.h"
#include "platform/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::mutex& nameMutex()
{
    static std::mutex m;
    return m;
}

QString& nameText()
{
    static QString name;
    return name;
}

// The value of an overriding variable, "/"-separated and without a trailing
// separator; empty when the variable is unset or empty.
QString overridden(const char* variable)
{
    const QString value = qEnvironmentVariable(variable);
    if (value.trimmed().isEmpty()) return QString();
    return QDir::cleanPath(fromNativeSeparators(value));
}

// An XDG base folder: the variable when it holds an absolute path, else
// the standard fallback under the home folder.
QString xdgFolder(const char* variable, const QString& fallback)
{
    const QString value = overridden(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    return joinPath(homeFolder(), fallback);
}

QString executablePath()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString created(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) makeFolder(folder);
    return folder;
}

// The state folder holds the taxpayers' data (the exchange files kept from
// the last presentation, the logs): the user's alone, the folders made for
// it too. The default one, the program's own, is closed again where an
// older run made it under its umask; one named by its variable is the
// user's choice, left as the user made it; where others reach what it
// holds, what an older release left there is the user's alone again.
QString privateState(const QString& folder, bool ownDefault)
{
    keepPrivate(folder);
    created(folder);
    static std::mutex m;
    static QSet<QString> closed;
    std::lock_guard lock(m);
    if (!closed.contains(folder)) {
        if (ownDefault) giveMadeMode(folder);
        if (othersMayReach(folder + QStringLiteral("/x"))) narrowToUser(folder);
        closed.insert(folder);
    }
    return folder;
}

// A folder named by its variable is the user's (or the administrator's)
// choice: a link there leads to it, as the work folder's does.
QString named(const QString& folder)
{
    acceptLinkAtFolderNamedByUser(folder);
    return folder;
}

} // namespace

QString programFolder()
{
    const QString value = overridden("ZKQ_PROGRAM_DIR");
    if (!value.isEmpty()) return value;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(executablePath()).absolutePath();
}

QString stateFolder(const QString& name)
{
    const QString value = overridden("ZKQ_STATE_DIR");
    if (!value.isEmpty()) return privateState(named(value), false);
    const QString program = name.isEmpty() ? programName() : name;
    return privateState(joinPath(xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")), QStringLiteral("zkq/") + program),
                        true);
}

QString windowsFolder()
{
    const QString value = overridden("ZKQ_WINDIR");
    if (!value.isEmpty()) return created(named(value));
    return created(joinPath(xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")), QStringLiteral("zkq")));
}

QString tempFolder()
{
    // Qt gives nothing for a TMPDIR that is not a folder; like the C library,
    // fall back to the system's one then.
    const QString path = QDir::tempPath();
    return path.isEmpty() ? QStringLiteral("/tmp") : path;
}

QString homeFolder()
{
    // Unset, empty or relative (a program started by a service, or with a
    // cleared environment), HOME names no home: Qt then gives the root
    // folder, or a folder that moves with the current one. The home the
    // user database gives the user is the one meant then, as the C
    // library's "~" takes it.
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) return QDir::cleanPath(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        const QString own = QFile::decodeName(found->pw_dir);
        if (QDir::isAbsolutePath(own)) return QDir::cleanPath(own);
    }
    return QDir::rootPath();
}

void adoptUsableHome()
{
    if (QDir::isAbsolutePath(qEnvironmentVariable("HOME"))) return;
    qputenv("HOME", QFile::encodeName(homeFolder()));
}

QString defaultWorkFolder()
{
    const QString value = overridden("ZKQ_WORK_DIR");
    if (!value.isEmpty()) return named(value);
    return joinPath(homeFolder(), QStringLiteral("ZKQ/TRV180_2015"));
}

void setProgramName(const QString& name)
{
    std::lock_guard lock(nameMutex());
    nameText() = name;
}

QString programName()
{
    {
        std::lock_guard lock(nameMutex());
        if (!nameText().isEmpty()) return nameText();
    }
    return QFileInfo(executablePath()).completeBaseName();
}

QString findExisting(const QString& path)
{
    const QString wanted = fromNativeSeparators(path);
    if (wanted.isEmpty()) return QString();
    if (QFileInfo::exists(wanted)) return wanted;

    const bool absolute = wanted.startsWith(QLatin1Char('/'));
    const QStringList parts = wanted.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString found = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        const QString exact = found.isEmpty() ? part : joinPath(found, part);
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        // Names on disk and names typed may differ in Unicode composition as
        // well as in case ("Ñ" as one character or as "N" and a tilde).
        const QString key = part.normalized(QString::NormalizationForm_C);
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString match;
        for (const QString& entry : entries) {
            if (entry.normalized(QString::NormalizationForm_C).compare(key, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty()) return QString();
        found = found.isEmpty() ? match : joinPath(found, match);
    }
    return found;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) return name;
    qsizetype end = folder.size();
    while (end > 0 && folder.at(end - 1) == QLatin1Char('/')) --end;
    qsizetype start = 0;
    while (start < name.size() && name.at(start) == QLatin1Char('/')) ++start;
    return folder.left(end) + QLatin1Char('/') + name.mid(start);
}

QString fromNativeSeparators(const QString& path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

} // namespace platform
