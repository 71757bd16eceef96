#include "platform/TemporaryFiles.h"
#include "platform/TextLanguage.h"

#include "platform/FileWriting.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QRegularExpression& filePattern()
{
    static const QRegularExpression re(QStringLiteral("^[^/]{0,3}[0-9A-F]{4}-([0-9]+)\\.TMP$"));
    return re;
}

const QRegularExpression& folderPattern()
{
    static const QRegularExpression re(QStringLiteral("^ZKQ[A-Z]*-([0-9]+)-[0-9A-Za-z]{6}$"));
    return re;
}

QString process()
{
    return QString::number(qint64(::getpid()));
}

// The folder and every folder above it, as the path names them and as they
// really are (a link on the way is followed by the one and not the other).
QStringList chain(const QString& folder)
{
    QStringList folders;
    const auto add = [&](const QString& path) {
        if (path.isEmpty()) return;
        QString sofar;
        folders << QStringLiteral("/");
        for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            sofar += QLatin1Char('/') + part;
            folders << sofar;
        }
    };
    add(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    add(QFileInfo(folder).canonicalFilePath());
    folders.removeDuplicates();
    return folders;
}

// A process that may still run keeps what it made.
bool ended(const QString& pid)
{
    bool ok = false;
    const qint64 n = pid.toLongLong(&ok);
    if (!ok || n <= 0 || n == qint64(::getpid())) return false;
    return ::kill(pid_t(n), 0) != 0 && errno == ESRCH;
}

// The temporary folder as TMPDIR names it (a link on the way counts) and as
// the system resolves it, checked; the reason when it is refused.
QString refused(const QString& folder, QString* error)
{
    const QString given = qEnvironmentVariable("TMPDIR");
    QString why = given.isEmpty() ? QString() : temporaryFolderProblem(given);
    if (why.isEmpty()) why = temporaryFolderProblem(folder);
    if (error) *error = why;
    return why;
}

} // namespace

QString temporaryFolderProblem(const QString& folder)
{
    const uid_t self = ::geteuid();
    for (const QString& f : chain(folder)) {
        struct stat st {};
        if (::stat(QFile::encodeName(f).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return textIn(QStringLiteral("La carpeta temporal '%1' no existe o no es una carpeta."), QStringLiteral("'%1' aldi baterako karpeta ez da existitzen edo ez da karpeta bat.")).arg(folder);
        // The owner may always rename what a folder holds; others may when
        // they can write it, unless the sticky bit keeps each file to its
        // own owner.
        const bool otherOwner = st.st_uid != self && st.st_uid != 0;
        const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0;
        if (otherOwner || othersWrite)
            return textIn(QStringLiteral("La carpeta temporal '%1' no es segura: otros usuarios pueden cambiar de "
                                         "nombre o sustituir lo que contiene la carpeta '%2'. Indique como carpeta "
                                         "temporal (TMPDIR) una que solo usted pueda modificar."),
                          QStringLiteral("'%1' aldi baterako karpeta ez da segurua: beste erabiltzaile batzuek '%2' "
                                         "karpetan dagoena izenez alda edo ordez dezakete. Adierazi aldi baterako "
                                         "karpetatzat (TMPDIR) zuk bakarrik alda dezakezun bat."))
                .arg(folder, f);
    }
    return QString();
}

QString createTemporaryFile(const QString& prefix, QString* error)
{
    const QString folder = tempFolder();
    if (!refused(folder, error).isEmpty()) return QString();
    const QString base = prefix.left(3);
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        const quint32 n = QRandomGenerator::global()->bounded(0x10000u);
        const QString path = joinPath(folder, base + QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper()
                                                  + QLatin1Char('-') + process() + QStringLiteral(".TMP"));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) {
            if (error)
                *error = textIn(QStringLiteral("No se puede crear un fichero en la carpeta temporal '%1': %2."), QStringLiteral("Ezin da fitxategirik sortu '%1' aldi baterako karpetan: %2."))
                             .arg(folder, systemErrorText(errno));
            return QString();
        }
    }
    if (error) *error = textIn(QStringLiteral("No quedan nombres libres en la carpeta temporal '%1'."), QStringLiteral("Ez da izen librerik geratzen '%1' aldi baterako karpetan.")).arg(folder);
    return QString();
}

QString createTemporaryFolder(const QString& prefix, QString* error)
{
    const QString folder = tempFolder();
    if (!refused(folder, error).isEmpty()) return QString();
    // mkdtemp makes the folder new and the user's alone.
    QByteArray path = QFile::encodeName(joinPath(folder, prefix + QLatin1Char('-') + process() + QStringLiteral("-XXXXXX")));
    if (!::mkdtemp(path.data())) {
        if (error)
            *error = textIn(QStringLiteral("No se puede crear una carpeta en la carpeta temporal '%1': %2."), QStringLiteral("Ezin da karpetarik sortu '%1' aldi baterako karpetan: %2."))
                         .arg(folder, systemErrorText(errno));
        return QString();
    }
    return QFile::decodeName(path);
}

bool isTemporaryName(const QString& name)
{
    return filePattern().match(name).hasMatch() || folderPattern().match(name).hasMatch();
}

namespace {

const QRegularExpression& markPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\.(.+)\\.zkq-([0-9]+)$"));
    return re;
}

// Removes from one folder (never entered through a link) what ended runs
// of this user made: files and folders named with their process, and
// marked folders (what earlier builds made in "ZKQ") with their marks.
void removeFrom(const QString& folder)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    const int listing = ::dup(dir);
    DIR* d = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!d) {
        if (listing >= 0) ::close(listing);
        ::close(dir);
        return;
    }
    QStringList files, folders;
    QList<std::pair<QString, QString>> marks;  // the mark, its folder
    while (const dirent* e = ::readdir(d)) {
        const QString name = QFile::decodeName(e->d_name);
        const QRegularExpressionMatch file = filePattern().match(name);
        const QRegularExpressionMatch sub = folderPattern().match(name);
        const QRegularExpressionMatch mark = markPattern().match(name);
        if (file.hasMatch() && ended(file.captured(1))) files << name;
        if (sub.hasMatch() && ended(sub.captured(1))) folders << name;
        if (mark.hasMatch() && ended(mark.captured(2)) && mark.captured(1) != QLatin1String(".")
            && mark.captured(1) != QLatin1String(".."))
            marks.append({name, mark.captured(1)});
    }
    ::closedir(d);
    const uid_t self = ::geteuid();
    const auto mine = [&](const QString& name, mode_t type) {
        struct stat st {};
        return ::fstatat(dir, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
               && (st.st_mode & S_IFMT) == type && st.st_uid == self;
    };
    for (const QString& name : files)
        if (mine(name, S_IFREG)) ::unlinkat(dir, QFile::encodeName(name).constData(), 0);
    QStringList ours;
    for (const QString& name : folders)
        if (mine(name, S_IFDIR)) ours << name;
    // A marked folder goes only on a mark of this user's, and its mark
    // after it.
    QStringList ownMarks;
    for (const auto& [mark, marked] : marks) {
        if (!mine(mark, S_IFREG)) continue;
        if (mine(marked, S_IFDIR)) ours << marked;
        ownMarks << mark;
    }
    // Removed without entering a link found inside.
    for (const QString& name : ours) removeFolder(joinPath(folder, name));
    for (const QString& mark : ownMarks) ::unlinkat(dir, QFile::encodeName(mark).constData(), 0);
    ::close(dir);
}

} // namespace

void removeTemporaryLeftovers()
{
    const QString folder = tempFolder();
    removeFrom(folder);
    removeFrom(joinPath(folder, QStringLiteral("ZKQ")));
    removeFrom(joinPath(folder, QStringLiteral("ZKQ-%1").arg(qulonglong(::geteuid()))));
    removeReplacingLeftovers(folder);
}

} // namespace platform
