#include "platform/ZipArchive.h"

#include "platform/FileModes.h"
#include "platform/TextLanguage.h"

#include "platform/FileWriting.h"
#include "platform/StopPoint.h"
#include "platform/TextCodec.h"
#include "platform/ZipBlockDeflate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

namespace platform::zip {

namespace {

// The unpacked folders: never anything others or the group may write, less
// what the umask takes.
constexpr mode_t kFolderMode = 0755;

void setError(QString* error, const QString& text)
{
    if (error) *error = text;
}

// What went wrong with an archive, said to the user: the library's own
// texts are in English.
QString archiveError(const QString& archivePath, int code)
{
    QString motivo;
    switch (code) {
    case ZIP_ER_NOZIP:
        motivo = textIn(QStringLiteral("no es un archivo zip"), QStringLiteral("ez da zip artxibo bat"));
        break;
    case ZIP_ER_NOENT:
        motivo = textIn(QStringLiteral("no existe"), QStringLiteral("ez da existitzen"));
        break;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        motivo = textIn(QStringLiteral("no se puede leer"), QStringLiteral("ezin da irakurri"));
        break;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        motivo = textIn(QString::fromUtf8("necesita otra contraseña"), QString::fromUtf8("beste pasahitz bat behar du"));
        break;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        motivo = textIn(QString::fromUtf8("está comprimido o cifrado de una forma que este programa no conoce"), QString::fromUtf8("programa honek ezagutzen ez duen modu batean dago konprimatuta edo zifratuta"));
        break;
    case ZIP_ER_MEMORY:
        motivo = textIn(QStringLiteral("no cabe en la memoria"), QStringLiteral("ez da memorian sartzen"));
        break;
    default:
        motivo = textIn(QString::fromUtf8("está dañado"), QString::fromUtf8("hondatuta dago"));
        break;
    }
    return textIn(QStringLiteral("El archivo '%1' %2."), QStringLiteral("'%1' artxiboa: %2.")).arg(archivePath, motivo);
}

QString archiveError(const QString& archivePath, zip_t* za)
{
    return archiveError(archivePath, zip_error_code_zip(zip_get_error(za)));
}

// The library's own text, for the writer's failures.
QString libraryError(zip_t* za)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(za)));
}

QString entryError(const QString& archivePath, const QString& name, const QString& what)
{
    return QString::fromUtf8("La entrada '%1' del archivo '%2' %3.").arg(name, archivePath, what);
}

QString entryError(const QString& archivePath, const QString& name, const char* what)
{
    return entryError(archivePath, name, QString::fromUtf8(what));
}

// Passwords go to the archive in the ANSI code page, as the system's
// programs typed them.
QByteArray passwordBytes(const QString& password)
{
    return encode(password, CodePage::Ansi1252);
}

struct Archive {
    zip_t* za = nullptr;
    ~Archive()
    {
        if (za) zip_discard(za);
    }
};

bool openForReading(const QString& archivePath, const QString& password, Archive& archive, QString* error)
{
    int code = 0;
    archive.za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
    if (!archive.za) {
        setError(error, archiveError(archivePath, code));
        return false;
    }
    if (!password.isEmpty()) zip_set_default_password(archive.za, passwordBytes(password).constData());
    return true;
}

// A file descriptor closed when it goes.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

// The parts of a checked entry name, a backslash read as "/" and "." parts
// left out.
QStringList pathParts(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    return parts;
}

// Opens the folder that holds the name's last part, walking from root one
// part at a time without following a link (a link, or a part that is no
// folder, gives -1 with errno ELOOP or ENOTDIR, and *failed the part's
// index). With create, missing folders are made; without it a missing one
// sets *missing and gives -1.
int openParent(int root, const QStringList& parts, bool create, bool* missing, qsizetype* failed = nullptr)
{
    if (missing) *missing = false;
    int current = ::dup(root);
    for (qsizetype i = 0; current >= 0 && i + 1 < parts.size(); ++i) {
        const QByteArray part = QFile::encodeName(parts.at(i));
        int next = ::openat(current, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT) {
            if (!create) {
                if (missing) *missing = true;
                ::close(current);
                return -1;
            }
            if (::mkdirat(current, part.constData(), kFolderMode) == 0 || errno == EEXIST)
                next = ::openat(current, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        const int cause = errno;
        ::close(current);
        current = next;
        if (current < 0) {
            if (failed) *failed = i;
            errno = cause;
        }
    }
    return current;
}

// Why an entry cannot go where its name puts it, when its part at index
// (its own last part included) could not be passed: a link (ELOOP), or a
// file where a folder is wanted (ENOTDIR), already in the destination
// folder, or what else the system said.
QString blockedError(const QString& archivePath, const QString& name, const QStringList& parts, qsizetype index,
                     int cause)
{
    const QString where = parts.mid(0, index + 1).join(QLatin1Char('/'));
    if (cause == ELOOP) return entryError(archivePath, name, "pasaría por un enlace simbólico");
    if (cause == ENOTDIR)
        return entryError(archivePath, name,
                          QString::fromUtf8("necesita una carpeta '%1', y en la carpeta de destino hay un fichero "
                                            "con ese nombre")
                              .arg(where));
    return entryError(archivePath, name,
                      QString::fromUtf8("no puede ir a '%1': %2").arg(where, systemErrorText(cause)));
}

QString nameAt(zip_t* za, zip_uint64_t index, bool* ok)
{
    const char* raw = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    *ok = raw != nullptr;
    return raw ? QString::fromUtf8(raw) : QString();
}

// The archive's bytes as the library writes them (it goes back to fill in
// each entry's header), into the platform's writer. Nothing stands at the
// name for the library to read: the archive is always made new.
class ArchiveOutput {
public:
    explicit ArchiveOutput(const QString& path) : m_file(path) { zip_error_init(&m_error); }
    ~ArchiveOutput() { zip_error_fini(&m_error); }
    ArchiveOutput(const ArchiveOutput&) = delete;
    ArchiveOutput& operator=(const ArchiveOutput&) = delete;

    ReplacingFile& file() { return m_file; }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        return static_cast<ArchiveOutput*>(self)->command(data, len, cmd);
    }

private:
    zip_int64_t fail(int code, int system = 0)
    {
        zip_error_set(&m_error, code, system);
        return -1;
    }

    zip_int64_t command(void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_STAT:
            return fail(ZIP_ER_READ, ENOENT);  // no archive yet
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_BEGIN_WRITE:
            return m_file.isOpen() && m_file.seek(0) ? 0 : fail(ZIP_ER_OPEN);
        case ZIP_SOURCE_WRITE:
            return m_file.write(static_cast<const char*>(data), qint64(len)) == qint64(len) ? zip_int64_t(len)
                                                                                           : fail(ZIP_ER_WRITE);
        case ZIP_SOURCE_SEEK_WRITE: {
            const auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &m_error);
            if (!args) return -1;
            qint64 to = args->offset;
            if (args->whence == SEEK_CUR) to += m_file.pos();
            else if (args->whence == SEEK_END) to += m_file.size();
            else if (args->whence != SEEK_SET) return fail(ZIP_ER_INVAL);
            return to >= 0 && m_file.seek(to) ? 0 : fail(ZIP_ER_SEEK);
        }
        case ZIP_SOURCE_TELL_WRITE:
            return m_file.pos();
        case ZIP_SOURCE_COMMIT_WRITE:
            return m_file.flush() ? 0 : fail(ZIP_ER_WRITE);
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            m_file.cancel();
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, len);
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        default:
            return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    ReplacingFile m_file;
    zip_error_t m_error;
};

} // namespace

bool createArchive(const QString& archivePath, const QStringList& files, const QString& password, QString* error,
                   int level)
{
    Compression compression;
    compression.level = level;
    return createArchive(archivePath, files, password, error, compression);
}

bool createArchive(const QString& archivePath, const QStringList& files, const QString& password, QString* error,
                   const Compression& compression)
{
    return createArchive(archivePath, files, password, error, compression, {});
}

bool createArchive(const QString& archivePath, const QStringList& files, const QString& password, QString* error,
                   const Compression& compression, const std::function<bool(int)>& beforeName)
{
    const int level = compression.level;
    if (files.isEmpty()) {
        setError(error, QStringLiteral("no files to compress"));
        return false;
    }
    QSet<QString> names;
    for (const QString& f : files) {
        const QFileInfo info(f);
        if (!info.isFile() || !info.isReadable()) {
            setError(error, QStringLiteral("cannot read ") + f);
            return false;
        }
        if (names.contains(info.fileName())) {
            setError(error, QStringLiteral("two files named ") + info.fileName());
            return false;
        }
        names.insert(info.fileName());
    }

    // Written by the library straight into the platform's writer, a new
    // file beside the name that takes the name once complete: the
    // library's own writer makes "<name>.XXXXXX" beside the name, which a
    // killed run leaves there (a whole compressed copy of the data) and no
    // clean-up knows; nor is the whole archive held in memory.
    ArchiveOutput output(archivePath);
    if (!output.file().open(QIODevice::WriteOnly)) {
        setError(error, output.file().errorText());
        return false;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* destination = zip_source_function_create(&ArchiveOutput::callback, &output, &ze);
    Archive archive;
    if (destination) archive.za = zip_open_from_source(destination, ZIP_CREATE | ZIP_TRUNCATE, &ze);
    zip_error_fini(&ze);
    if (!archive.za) {
        if (destination) zip_source_free(destination);
        setError(error, QStringLiteral("cannot create ") + archivePath);
        return false;
    }
    // Where a test kills a run half-way through the compression.
    zip_register_progress_callback_with_state(
        archive.za, 0.01, [](zip_t*, double, void*) { stopPoint("zip_comprimiendo"); }, nullptr, nullptr);
    const zip_uint16_t method =
        zip_encryption_method_supported(ZIP_EM_AES_256, 1) ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
    const QByteArray pw = passwordBytes(password);
    // The block deflaters, asked after a failed close which of them failed.
    std::vector<std::shared_ptr<BlockDeflate>> deflaters;
    const auto failed = [&](const QString& text) {
        for (const auto& d : deflaters) {
            const QString why = blockDeflateFailure(*d);
            if (!why.isEmpty()) return why;
        }
        return text;
    };
    // The files the library reads, as they were before it read them.
    QList<std::pair<QString, struct stat>> taken;
    for (const QString& f : files) {
        // Deflated here, the library takes the stream as it is: no level to
        // set on the entry.
        const bool blocks = password.isEmpty() && QFileInfo(f).size() >= compression.parallelFrom;
        zip_source_t* source = nullptr;
        if (blocks) {
            std::shared_ptr<BlockDeflate> deflater;
            QString why;
            source = blockDeflateSource(archive.za, f, level > 0 ? level : 9, compression.blockSize, &deflater, &why);
            if (!source) {
                setError(error, why);
                return false;
            }
            deflaters.push_back(deflater);
        } else {
            struct stat st {};
            if (::stat(QFile::encodeName(f).constData(), &st) != 0) {
                setError(error, QStringLiteral("cannot read ") + f);
                return false;
            }
            taken.append({f, st});
            source = zip_source_file(archive.za, QFile::encodeName(f).constData(), 0, -1);
        }
        if (!source) {
            setError(error, libraryError(archive.za));
            return false;
        }
        const QByteArray name = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t index = zip_file_add(archive.za, name.constData(), source, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(source);
            setError(error, libraryError(archive.za));
            return false;
        }
        if (level > 0 && !blocks
            && zip_set_file_compression(archive.za, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(level)) != 0) {
            setError(error, libraryError(archive.za));
            return false;
        }
        if (!password.isEmpty()
            && zip_file_set_encryption(archive.za, zip_uint64_t(index), method, pw.constData()) != 0) {
            setError(error, libraryError(archive.za));
            return false;
        }
    }
    if (zip_close(archive.za) != 0) {
        setError(error, failed(libraryError(archive.za)));
        return false;  // the destructor discards it
    }
    archive.za = nullptr;
    // A file changed while it was read may be stored half old, half new
    // (a database's pages of two moments): no archive rather than that.
    for (const auto& [f, st] : std::as_const(taken)) {
        const QString why = fileChangedSince(f, st);
        if (!why.isEmpty()) {
            setError(error, why);
            return false;
        }
    }

    ReplacingFile& out = output.file();
    if (!out.flush()) {
        setError(error, QStringLiteral("cannot write ") + archivePath);
        return false;
    }
    if (beforeName && !beforeName(out.handle())) {
        setError(error, QStringLiteral("cannot prepare ") + archivePath);
        return false;
    }
    stopPoint("zip_escrito");
    if (!out.commit()) {
        setError(error, out.errorText());
        return false;
    }
    return true;
}

int entryCount(const QString& archivePath, const QString& password, QString* error)
{
    Archive archive;
    if (!openForReading(archivePath, password, archive, error)) return -1;
    const zip_int64_t n = zip_get_num_entries(archive.za, 0);
    if (n < 0 || n > 0x7fffffff) {
        setError(error, archiveError(archivePath, archive.za));
        return -1;
    }
    return int(n);
}

bool entryName(const QString& archivePath, const QString& password, int index, QString* name, QString* error)
{
    Archive archive;
    if (index < 0 || !openForReading(archivePath, password, archive, error)) return false;
    bool ok = false;
    const QString n = nameAt(archive.za, zip_uint64_t(index), &ok);
    if (!ok) {
        setError(error, archiveError(archivePath, archive.za));
        return false;
    }
    if (name) *name = n;
    return true;
}

bool safeEntryName(const QString& name)
{
    if (name.isEmpty()) return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/'))) return false;
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':')) return false;  // a drive
    const QStringList parts = n.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (p == QLatin1String("..")) return false;
    return !parts.isEmpty();
}

QString extractedPath(const QString& name)
{
    return pathParts(name).join(QLatin1Char('/'));
}

bool extractAll(const QString& archivePath, const QString& folder, const QString& password, QString* error,
                qint64 maxSize)
{
    Archive archive;
    if (!openForReading(archivePath, password, archive, error)) return false;
    const zip_int64_t n = zip_get_num_entries(archive.za, 0);
    if (n < 0) {
        setError(error, archiveError(archivePath, archive.za));
        return false;
    }
    // Every name is checked before anything is written, and the sizes the
    // entries declare are added up: an archive that would not fit on the
    // disk is refused whole rather than filling it.
    struct Entry {
        QString name;  // as the archive has it, for the messages
        QStringList parts;
        bool folder = false;
        zip_uint64_t size = 0;
    };
    QList<Entry> entries;
    zip_uint64_t total = 0;
    // Two files of one name would leave only the last, unsaid; a file and a
    // folder of one name cannot both be there.
    QSet<QString> files;
    for (zip_int64_t i = 0; i < n; ++i) {
        bool ok = false;
        Entry e;
        e.name = nameAt(archive.za, zip_uint64_t(i), &ok);
        if (!ok) {
            setError(error, archiveError(archivePath, archive.za));
            return false;
        }
        if (!safeEntryName(e.name)) {
            setError(error, entryError(archivePath, e.name, "saldría de la carpeta de destino"));
            return false;
        }
        // ".", "./" or "a/./." is neither a file's name nor a folder's.
        e.parts = pathParts(e.name);
        if (e.parts.isEmpty() || QString(e.name).replace(QLatin1Char('\\'), QLatin1Char('/'))
                                         .split(QLatin1Char('/'), Qt::SkipEmptyParts)
                                         .constLast() == QLatin1String(".")) {
            setError(error, entryError(archivePath, e.name, "no es un nombre de fichero ni de carpeta"));
            return false;
        }
        // A part the file system cannot name would be refused half-way,
        // once the folders before it were made.
        for (const QString& part : std::as_const(e.parts))
            if (QFile::encodeName(part).size() > NAME_MAX) {
                setError(error, entryError(archivePath, e.name,
                                           QString::fromUtf8("tiene un nombre demasiado largo: la parte '%1' ocupa "
                                                             "%2 bytes, y el sistema de archivos no admite más de %3")
                                               .arg(part)
                                               .arg(QFile::encodeName(part).size())
                                               .arg(NAME_MAX)));
                return false;
            }
        e.folder = e.name.endsWith(QLatin1Char('/')) || e.name.endsWith(QLatin1Char('\\'));
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            setError(error, archiveError(archivePath, archive.za));
            return false;
        }
        e.size = st.size;
        total = st.size > ~zip_uint64_t(0) - total ? ~zip_uint64_t(0) : total + st.size;
        if (!e.folder) {
            const QString file = e.parts.join(QLatin1Char('/'));
            if (files.contains(file)) {
                setError(error, entryError(archivePath, e.name, "está repetida"));
                return false;
            }
            files.insert(file);
        }
        entries << e;
    }
    for (const Entry& e : std::as_const(entries)) {
        // The folders it needs: those on its way, and itself when it is one.
        for (qsizetype k = 1; k <= e.parts.size() - (e.folder ? 0 : 1); ++k) {
            const QString needed = e.parts.mid(0, k).join(QLatin1Char('/'));
            if (files.contains(needed)) {
                setError(error, entryError(archivePath, e.name,
                                           QString::fromUtf8("necesita una carpeta '%1', y el archivo trae un "
                                                             "fichero con ese nombre")
                                               .arg(needed)));
                return false;
            }
        }
    }
    if (maxSize >= 0 && total > zip_uint64_t(maxSize)) {
        setError(error, QString::fromUtf8("El archivo '%1' ocupa %2 bytes descomprimido, más de los %3 que se admiten.")
                            .arg(archivePath)
                            .arg(total)
                            .arg(maxSize));
        return false;
    }
    // The folder is made, or taken, only when no link stands at its name.
    if (!makeFolder(folder)) {
        setError(error, textIn(QStringLiteral("No se puede crear la carpeta '%1'."), QStringLiteral("Ezin da '%1' karpeta sortu.")).arg(folder));
        return false;
    }
    const Fd root(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (root.fd < 0) {
        setError(error, textIn(QStringLiteral("No se puede abrir la carpeta '%1'."), QStringLiteral("Ezin da '%1' karpeta ireki.")).arg(folder));
        return false;
    }
    // What is unpacked gets what the programs give what they make there.
    const MadeMode made = madeModeIn(folder);
    struct statvfs disk;
    if (::fstatvfs(root.fd, &disk) == 0 && total > zip_uint64_t(disk.f_bavail) * disk.f_frsize) {
        setError(error, QString::fromUtf8("El archivo '%1' ocupa %2 bytes descomprimido y no cabe en el espacio "
                                          "libre de '%3'.")
                            .arg(archivePath)
                            .arg(total)
                            .arg(folder));
        return false;
    }
    // Nothing is written while any entry would pass through, or land on, a
    // symbolic link already in the folder, or pass through a file there.
    for (const Entry& e : std::as_const(entries)) {
        bool missing = false;
        qsizetype failed = 0;
        const Fd parent(openParent(root.fd, e.parts, false, &missing, &failed));
        if (missing) continue;
        if (parent.fd < 0) {
            setError(error, blockedError(archivePath, e.name, e.parts, failed, errno));
            return false;
        }
        struct stat st;
        if (::fstatat(parent.fd, QFile::encodeName(e.parts.last()).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode) || (e.folder && !S_ISDIR(st.st_mode))) {
            setError(error, blockedError(archivePath, e.name, e.parts, e.parts.size() - 1, S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR));
            return false;
        }
        if (!e.folder && S_ISDIR(st.st_mode)) {
            setError(error, entryError(archivePath, e.name, "es un fichero, y en la carpeta de destino hay una "
                                                            "carpeta con ese nombre"));
            return false;
        }
    }
    for (zip_int64_t i = 0; i < n; ++i) {
        const Entry& e = entries.at(qsizetype(i));
        const QString& name = e.name;
        const QStringList& parts = e.parts;
        // Folders are made and entered one at a time, never through a link.
        qsizetype failed = 0;
        const Fd parent(openParent(root.fd, parts, true, nullptr, &failed));
        if (parent.fd < 0) {
            setError(error, blockedError(archivePath, name, parts, failed, errno));
            return false;
        }
        const QByteArray last = QFile::encodeName(parts.last());
        if (e.folder) {
            if (::mkdirat(parent.fd, last.constData(), kFolderMode) != 0 && errno != EEXIST) {
                setError(error, entryError(archivePath, name, "no se puede crear"));
                return false;
            }
            const Fd made(::openat(parent.fd, last.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (made.fd < 0) {
                setError(error, blockedError(archivePath, name, parts, parts.size() - 1, errno));
                return false;
            }
            continue;
        }
        zip_file_t* entry = zip_fopen_index(archive.za, zip_uint64_t(i), 0);
        if (!entry) {
            setError(error, archiveError(archivePath, archive.za));
            return false;
        }
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(entry, zip_fclose);
        // Written to a fresh file beside it and renamed over the name: an
        // existing file's contents (which a hard link may share with a file
        // elsewhere) are never written into.
        QByteArray temporary;
        Fd out;
        out.fd = createUnfinishedFile(parent.fd, &temporary);
        if (out.fd < 0) {
            setError(error, entryError(archivePath, name, "no se puede escribir"));
            return false;
        }
        applyMadeMode(out.fd, made);
        const auto fail = [&](const QString& text) {
            ::unlinkat(parent.fd, temporary.constData(), 0);
            setError(error, text);
            return false;
        };
        char buffer[64 * 1024];
        // The library gives whatever the compressed data holds, past the
        // size the entry declares: that is a damaged or hostile archive.
        zip_uint64_t written = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
            if (got < 0) return fail(archiveError(archivePath, zip_error_code_zip(zip_file_get_error(entry))));
            if (got == 0) break;
            written += zip_uint64_t(got);
            if (written > e.size)
                return fail(QString::fromUtf8("El archivo '%1' está dañado: '%2' contiene más de los %3 bytes "
                                              "que declara.")
                                .arg(archivePath, name)
                                .arg(e.size));
            for (zip_int64_t done = 0; done < got;) {
                const ssize_t w = ::write(out.fd, buffer + done, size_t(got - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) return fail(entryError(archivePath, name, "no se puede escribir"));
                done += w;
            }
        }
        // Renamed while still open, and so locked: a clean-up never takes it
        // between its last write and its rename.
        if (::renameat(parent.fd, temporary.constData(), parent.fd, last.constData()) != 0)
            return fail(entryError(archivePath, name, "no se puede escribir"));
        if (::close(out.fd) != 0) {
            out.fd = -1;
            return fail(entryError(archivePath, name, "no se puede escribir"));
        }
        out.fd = -1;
    }
    return true;
}

} // namespace platform::zip
