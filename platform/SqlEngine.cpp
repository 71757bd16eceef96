#include "platform/SqlEngine.h"

#include "platform/FileWriting.h"
#include "platform/SqlFileLayer.h"
#include "platform/Trust.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unordered_map>
#include <unistd.h>

namespace platform::sql {

namespace {

const int kNotOpen = SQLITE_MISUSE;

QString notOpenMessage()
{
    return QStringLiteral("the database is not open");
}

// The path the engine is given: the folder's real path and the name. A
// connection that writes refuses a link anywhere in the path it is given,
// while the folders on the way may well be links (a home or work folder
// reached through one); only the database's own name must not be. An
// absolute path can never be taken for a "file:" URI.
QByteArray enginePath(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString absolute = folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
    return absolute.toUtf8();
}

// The engine's settings for the whole process, made once before its first
// database.
bool setUpEngine()
{
    return filelayer::install();
}

// Why what stands beside the database stops the engine.
QString besideMessage(trust::BesideShape shape, const QString& file, const QString& owner, const QString& database,
                      const QString& superJournal = {})
{
    if (shape == trust::BesideShape::Journal)
        return QStringLiteral("another user's change is in progress (%1, of %2): %3").arg(file, owner, database);
    QString what;
    switch (shape) {
    case trust::BesideShape::Link: what = QStringLiteral("a symbolic link"); break;
    case trust::BesideShape::HardLink: what = QStringLiteral("a file with other names too"); break;
    case trust::BesideShape::Pipe:
    case trust::BesideShape::NotAFile: what = QStringLiteral("a named pipe, device or socket"); break;
    case trust::BesideShape::Folder: what = QStringLiteral("a folder"); break;
    case trust::BesideShape::OpenToOthers: what = QStringLiteral("a file others may write"); break;
    case trust::BesideShape::SuperJournalElsewhere:
        what = superJournal.isEmpty() ? QStringLiteral("a super-journal the engine did not make there")
                                      : QStringLiteral("a journal naming the super-journal %1").arg(superJournal);
        break;
    case trust::BesideShape::Empty: what = QStringLiteral("an empty journal this user may not write"); break;
    case trust::BesideShape::ForeignIndex:
        what = QStringLiteral("an index of the -wal that someone who may not write the database may have written");
        break;
    case trust::BesideShape::GroupWritable:
        what = QStringLiteral("a file its group may write, a group that may not write the database");
        break;
    case trust::BesideShape::UserWritable:
        what = QStringLiteral("a file a user its access list names may write, who may not write the database");
        break;
    case trust::BesideShape::BlankForeign:
        what = QStringLiteral("a journal holding no change, which someone who may not write the database may have written");
        break;
    case trust::BesideShape::Journal: break;
    }
    return QStringLiteral("what stands at %1 (%2, of %3) is no journal of the database: %4").arg(file, what, owner, database);
}

// The error of a refusal of the file layer since the count given: the
// engine's own words say no more than that it could not open a file.
bool takeRefusal(Error& error, unsigned since, const QString& path = {})
{
    if (filelayer::refusals() == since || !error) return false;
    const filelayer::Refusal& r = filelayer::lastRefusal();
    const QString database = !r.database.isEmpty() ? QFile::decodeName(r.database) : path;
    // Gone since it was refused: no owner is told for it.
    const QString owner = r.ownerKnown ? trust::userName(r.owner) : QStringLiteral("no one: it is gone now");
    error.kind = ErrorKind::ForeignChange;
    error.file = QFile::decodeName(r.file);
    error.message = besideMessage(r.shape, error.file, owner, database);
    return true;
}

// A writer killed while it wrote its change into the file (a power cut, a
// killed session) leaves the journal that undoes it; until a connection that
// may write rolls it back, every read-only connection is refused. Rolled back
// here, as the next writer would, when this process may write the file and
// its journal; the journal is never reached through a link.
bool rollBackHotJournal(const QString& path, int busyTimeoutMs)
{
    for (const char* suffix : {"", "-journal"})
        if (QFileInfo(path + QLatin1String(suffix)).isSymLink()) return false;
    const trust::UnfinishedChange change = trust::unfinishedChangeBeside(path);
    if (change.wal || change.kind != trust::UnfinishedChange::Kind::Undoable) return false;
    setUpEngine();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(enginePath(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, std::max(0, busyTimeoutMs));
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

// Rows committed to a `-wal` (another program's WAL mode, such as the
// sqlite3 tool leaves a database in) are folded into the file and the
// database put back in rollback mode, so that the file alone holds every
// committed row, as every road that copies or replaces it expects. False
// while another connection still has it in WAL mode.
bool foldWal(const QString& path, int busyTimeoutMs)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        if (QFileInfo(path + QLatin1String(suffix)).isSymLink()) return false;
    setUpEngine();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(enginePath(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    bool folded = false;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, std::max(0, busyTimeoutMs));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            folded = mode && std::strcmp(mode, "delete") == 0;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    return folded;
}

// Whether this user may write the file (and so fold its `-wal`).
bool mayWrite(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

bool isSuccess(int rc)
{
    return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// True when only blanks, ";" and comments remain.
bool onlyBlanksLeft(sqlite3* db, const char* tail)
{
    while (tail && *tail) {
        sqlite3_stmt* extra = nullptr;
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, -1, &extra, &next);
        if (extra) {
            sqlite3_finalize(extra);
            return false;
        }
        if (rc != SQLITE_OK || next == tail) return false;
        tail = next;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Database* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt)
{
    if (m_db) m_db->m_statements.push_back(this);
}

Statement::~Statement()
{
    release();
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_error(std::move(other.m_error))
{
    if (m_db) std::replace(m_db->m_statements.begin(), m_db->m_statements.end(), &other, this);
    other.m_db = nullptr;
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        release();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_error = std::move(other.m_error);
        if (m_db) std::replace(m_db->m_statements.begin(), m_db->m_statements.end(), &other, this);
        other.m_db = nullptr;
        other.m_stmt = nullptr;
    }
    return *this;
}

void Statement::release()
{
    if (m_stmt) sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    if (m_db) {
        auto& list = m_db->m_statements;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    m_db = nullptr;
}

bool Statement::fail(int code, const QString& message)
{
    m_error = Error{code, Database::classify(code), message, {}};
    if (m_db) m_db->m_error = m_error;
    return false;
}

bool Statement::check(int rc)
{
    if (isSuccess(rc)) return true;
    return fail(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))));
}

bool Statement::bind(int index, const QVariant& value)
{
    m_error = {};
    if (!m_stmt) return fail(kNotOpen, QStringLiteral("the statement is not prepared"));
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::ULongLong: {
            const qulonglong v = value.toULongLong();
            // Beyond the engine's integers it can only be kept as a number.
            rc = v > qulonglong(std::numeric_limits<qint64>::max())
                     ? sqlite3_bind_double(m_stmt, index, double(v))
                     : sqlite3_bind_int64(m_stmt, index, qint64(v));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            // The engine turns UTF-16 into its UTF-8 itself, in one copy; a
            // text with surrogates goes through Qt's conversion, so that an
            // unpaired one is stored as it always was.
            const QString& text = *static_cast<const QString*>(value.constData());
            const char16_t* data = reinterpret_cast<const char16_t*>(text.utf16());
            // ASCII (nearly every text) is its own UTF-8: narrowed here, the
            // engine copies it once instead of copying and converting it.
            char16_t todos = 0;
            for (const char16_t* c = data; c != data + text.size(); ++c) todos |= *c;
            if (todos < 0x80) {
                constexpr qsizetype kCorto = 256;
                char corto[kCorto];
                QByteArray largo;
                char* ascii = corto;
                if (text.size() > kCorto) {
                    largo.resize(text.size());
                    ascii = largo.data();
                }
                for (qsizetype i = 0; i < text.size(); ++i) ascii[i] = char(data[i]);
                rc = sqlite3_bind_text64(m_stmt, index, ascii, sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
                break;
            }
            const bool surrogates = std::any_of(data, data + text.size(), [](char16_t c) {
                return c >= 0xD800 && c <= 0xDFFF;
            });
            if (!surrogates) {
                rc = sqlite3_bind_text16(m_stmt, index, data, int(text.size() * 2), SQLITE_TRANSIENT);
                break;
            }
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        default: {
            if (value.metaType() == QMetaType::fromType<StoredText>()) {
                const QByteArray& bytes = static_cast<const StoredText*>(value.constData())->bytes;
                rc = sqlite3_bind_text64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    return check(rc);
}

bool Statement::bind(const QString& name, const QVariant& value)
{
    m_error = {};
    if (!m_stmt) return fail(kNotOpen, QStringLiteral("the statement is not prepared"));
    int index = 0;
    static const QString prefixes = QStringLiteral(":@$?");
    if (!name.isEmpty() && prefixes.contains(name.at(0))) {
        index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    } else {
        for (const char* prefix : {":", "@", "$"}) {
            index = sqlite3_bind_parameter_index(m_stmt, (prefix + name.toUtf8()).constData());
            if (index > 0) break;
        }
    }
    if (index <= 0) return fail(SQLITE_RANGE, QStringLiteral("no parameter named %1").arg(name));
    return bind(index, value);
}

int Statement::parameterCount() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

QString Statement::parameterName(int index) const
{
    if (!m_stmt) return {};
    return QString::fromUtf8(sqlite3_bind_parameter_name(m_stmt, index));
}

void Statement::clearBindings()
{
    if (m_stmt) sqlite3_clear_bindings(m_stmt);
}

bool Statement::next()
{
    m_error = {};
    if (!m_stmt) return fail(kNotOpen, QStringLiteral("the statement is not prepared"));
    const unsigned refusals = filelayer::refusals();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        check(rc);
        if (takeRefusal(m_error, refusals, m_db ? m_db->m_path : QString()) && m_db) m_db->m_error = m_error;
        // Rewinding ends the failed run, so it holds no lock any longer.
        sqlite3_reset(m_stmt);
    }
    return false;
}

bool Statement::exec()
{
    while (next()) {
    }
    const bool ok = !m_error;
    if (m_stmt) sqlite3_reset(m_stmt);
    return ok;
}

void Statement::reset()
{
    m_error = {};
    if (m_stmt) sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int index) const
{
    if (!m_stmt) return {};
    return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

QString Statement::declaredType(int index) const
{
    if (!m_stmt) return {};
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, index));
}

QStringList Statement::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columnCount(); ++i) names << columnName(i);
    return names;
}

int Statement::columnIndex(const QString& column) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// The value of a column of the row whose type the engine gave.
QVariant valorDeTipo(sqlite3_stmt* p_stmt, int index, int tipo)
{
    switch (tipo) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(p_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(p_stmt, index));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(p_stmt, index));
        return QVariant(QString::fromUtf8(text ? text : "", sqlite3_column_bytes(p_stmt, index)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(p_stmt, index));
        const int size = sqlite3_column_bytes(p_stmt, index);
        return QVariant(data ? QByteArray(data, size) : QByteArray(""));
    }
    default:
        return {};
    }
}

} // namespace

QVariant Statement::value(int index) const
{
    if (!m_stmt || index < 0 || index >= columnCount()) return {};
    return valorDeTipo(m_stmt, index, sqlite3_column_type(m_stmt, index));
}

namespace {

// Whether the bytes are UTF-8 as Qt decodes it without replacing anything:
// no stray or overlong sequence, no surrogate, nothing beyond U+10FFFF.
bool validUtf8(const unsigned char* s, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        // ASCII, nearly every text, eight bytes at a time.
        if (n - i >= 8) {
            quint64 w;
            std::memcpy(&w, s + i, 8);
            if (!(w & 0x8080808080808080ull)) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, lo = 0xA0;
        else if (c == 0xED) more = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) more = 2;
        else if (c == 0xF0) more = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else if (c == 0xF4) more = 3, hi = 0x8F;
        else return false;
        if (n - i <= more) return false;
        if (s[i + 1] < lo || s[i + 1] > hi) return false;
        for (int k = 2; k <= more; ++k)
            if ((s[i + k] & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

} // namespace

QVariant Statement::valueAsStored(int index) const
{
    if (!m_stmt || index < 0 || index >= columnCount()) return {};
    // Every line of a page comes through here: the engine is asked once,
    // its type too.
    const int tipo = sqlite3_column_type(m_stmt, index);
    if (tipo != SQLITE_TEXT) return valorDeTipo(m_stmt, index, tipo);
    const auto* text = sqlite3_column_text(m_stmt, index);
    const int size = sqlite3_column_bytes(m_stmt, index);
    if (!text || validUtf8(text, size))
        return QVariant(QString::fromUtf8(text ? reinterpret_cast<const char*>(text) : "", size));
    // Read as text, it is what Qt makes of any bytes it cannot decode.
    static const bool convertible = QMetaType::registerConverter<StoredText, QString>(
        [](const StoredText& t) { return QString::fromUtf8(t.bytes); });
    (void)convertible;
    return QVariant::fromValue(StoredText{QByteArray(reinterpret_cast<const char*>(text), size)});
}

QVariant Statement::value(const QString& column) const
{
    return value(columnIndex(column));
}

bool Statement::text(int index, QString& p_texto) const
{
    if (!m_stmt || index < 0 || index >= columnCount() || sqlite3_column_type(m_stmt, index) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    p_texto = QString::fromUtf8(text ? text : "", sqlite3_column_bytes(m_stmt, index));
    return true;
}

bool Statement::utf8(int index, QByteArrayView& p_bytes) const
{
    if (!m_stmt || index < 0 || index >= columnCount() || sqlite3_column_type(m_stmt, index) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    p_bytes = text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, index)) : QByteArrayView("", 0);
    return true;
}

bool Statement::isNull(int index) const
{
    if (!m_stmt || index < 0 || index >= columnCount()) return true;
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

// ----------------------------------------------------------------- Database

namespace {

// Every connection object alive, with the thread that made it: the caches
// of one thread's connections are freed by that thread only, never under a
// statement another thread is running.
struct Conexiones {
    std::mutex mutex;
    std::unordered_map<Database*, std::thread::id> vivas;
};
Conexiones& conexiones()
{
    // Never destroyed: a connection of a static object may end after it.
    static Conexiones* c = new Conexiones;
    return *c;
}

} // namespace

Database::Database()
{
    Conexiones& c = conexiones();
    const std::lock_guard<std::mutex> l(c.mutex);
    c.vivas.emplace(this, std::this_thread::get_id());
}

Database::~Database()
{
    close();
    Conexiones& c = conexiones();
    const std::lock_guard<std::mutex> l(c.mutex);
    c.vivas.erase(this);
}

void Database::releaseMemory()
{
    if (m_db) sqlite3_db_release_memory(m_db);
}

void releaseCacheMemory()
{
    Conexiones& c = conexiones();
    const std::lock_guard<std::mutex> l(c.mutex);
    const std::thread::id hilo = std::this_thread::get_id();
    for (const auto& [bd, deHilo] : c.vivas)
        if (deHilo == hilo) bd->releaseMemory();
}

ErrorKind Database::classify(int extendedCode)
{
    switch (extendedCode) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ErrorKind::None;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return ErrorKind::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ErrorKind::RelatedRecord;
    default:
        break;
    }
    if (extendedCode == SQLITE_CANTOPEN_SYMLINK) return ErrorKind::Link;
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrorKind::Busy;
    case SQLITE_READONLY:
        return ErrorKind::ReadOnly;
    case SQLITE_CONSTRAINT:
        return ErrorKind::Constraint;
    default:
        return ErrorKind::Other;
    }
}

QString Database::quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void Database::setError(int rc) const
{
    setError(rc, QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
}

void Database::setError(int code, const QString& message) const
{
    m_error = Error{code, classify(code), message, {}};
}

bool Database::execSimple(const char* sql)
{
    const unsigned refusals = filelayer::refusals();
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    setError(rc);
    takeRefusal(m_error, refusals, m_path);
    return false;
}

bool Database::refuseForeignChange(const QString& path)
{
    const trust::UnfinishedChange change = trust::unfinishedChangeBeside(path);
    // An empty journal holds no change: a read goes on, and a write is
    // refused by the engine, which may not write it.
    if (change.foreign() && change.shape != trust::BesideShape::Empty) {
        setError(SQLITE_CANTOPEN, besideMessage(change.shape, change.journal, change.owner, path, change.superJournal));
        m_error.kind = ErrorKind::ForeignChange;
        m_error.file = change.journal;
        return false;
    }
    return true;
}

bool Database::refuseForeignDatabase(const QString& path)
{
    const trust::PlantedCheck planted = trust::databaseForWriting(path);
    if (!planted) return true;
    setError(SQLITE_CANTOPEN, planted.kind == trust::Planted::OpenToOthers
                                  ? QStringLiteral("the database file may be written by others (of %2): %1").arg(path, planted.owner)
                                  : QStringLiteral("the database file is of %2, who may not write the folder's data: %1")
                                        .arg(path, planted.owner));
    m_error.kind = ErrorKind::ForeignChange;
    m_error.file = path;
    return false;
}

bool Database::open(const QString& path, OpenMode mode, bool create, int busyTimeoutMs)
{
    // A file beside the database that someone puts and takes away again
    // while the engine opens it (it saw it, then found nothing) fails the
    // open in the engine's words alone, "unable to open database file":
    // tried again, so that what stands there is judged and told.
    for (int tries = 0;; ++tries) {
        const bool ok = openFile(path, mode, create, busyTimeoutMs, true);
        if (ok || tries == 3) return ok;
        // Refused for a file that has gone since: what stands there now is
        // judged again.
        struct stat st {};
        const bool gone = m_error.kind == ErrorKind::ForeignChange && !m_error.file.isEmpty()
                          && ::lstat(QFile::encodeName(m_error.file).constData(), &st) != 0 && errno == ENOENT;
        if (!gone && (m_error.code != SQLITE_CANTOPEN || m_error.kind != ErrorKind::Other)) return ok;
    }
}

bool Database::openFile(const QString& path, OpenMode mode, bool create, int busyTimeoutMs, bool mayFold)
{
    close();
    m_error = {};
    m_path = path;
    m_mode = mode;

    // A database written to sits in a folder others may write (the shared
    // work folder): a link planted at its name, or at its journals' (which
    // the engine would refuse at the first write), is refused now and said.
    if (mode != OpenMode::ReadOnly && !path.isEmpty()) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const QString name = path + QLatin1String(suffix);
            if (QFileInfo(name).isSymLink()) {
                setError(SQLITE_CANTOPEN_SYMLINK, QStringLiteral("a symbolic link stands at the name: %1").arg(name));
                return false;
            }
        }
    }
    const bool exclusive = mode == OpenMode::Exclusive || mode == OpenMode::ExclusiveReadOnly;
    const bool mayCreate = create && (mode == OpenMode::Shared || mode == OpenMode::Exclusive);
    const QFileInfo info(path);
    if (path.isEmpty() || (!info.exists() && !mayCreate)) {
        setError(SQLITE_CANTOPEN, QStringLiteral("the database file does not exist: %1").arg(path));
        m_error.kind = ErrorKind::NotFound;
        return false;
    }

    // The exclusive read-only mode opens for writing only to be able to take
    // the exclusive lock; query_only then refuses every write.
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mayCreate) flags |= SQLITE_OPEN_CREATE;
    // The engine refuses a link at the name too, whatever planted it since
    // (and never opens a journal through one). A read follows links (an
    // installed program folder may be made of them).
    if (mode != OpenMode::ReadOnly) flags |= SQLITE_OPEN_NOFOLLOW;
    // Another user's change in progress is not the engine's to roll back,
    // nor one to read past: the file holds part of it, or lacks its rows.
    if (!refuseForeignChange(path)) return false;
    if (mode != OpenMode::ReadOnly && !refuseForeignDatabase(path)) return false;
    setUpEngine();
    const unsigned refusals = filelayer::refusals();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(enginePath(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        setError(code, code == SQLITE_CANTOPEN_SYMLINK
                           ? QStringLiteral("a symbolic link stands at the name: %1").arg(path)
                           : QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + QStringLiteral(": ") + path);
        if (!QFileInfo::exists(path)) m_error.kind = ErrorKind::NotFound;
        takeRefusal(m_error, refusals, path);
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, std::max(0, busyTimeoutMs));

    bool ok = execSimple("PRAGMA foreign_keys=ON");
    // A statement inside a transaction keeps the pages it changes in a
    // statement journal, to undo itself alone. On a file that journal is
    // written page by page for the rest of the transaction once it has
    // grown past 64 KiB, and an insert into the recipient lines touches a
    // dozen indexes (some fourteen pages a line in an import). Held in
    // memory, it is freed as each statement ends and is never written;
    // it never serves recovery after a crash, which is the main journal's.
    // (Raising the engine's spill threshold instead is a setting of the
    // whole process, and past 128 KiB the engine's own spill fails any
    // statement whose undo outgrows it as a full disk.) Temporary tables
    // and sorts stay in memory too.
    if (ok) ok = execSimple("PRAGMA temp_store=MEMORY");
    // Room for a large user database's pages, taken only as pages are
    // read: a bulk copy into a table of several indexes otherwise writes
    // out and reads back the same pages over and over.
    if (ok) ok = execSimple("PRAGMA cache_size=-65536");
    if (ok && exclusive) {
        ok = execSimple("PRAGMA locking_mode=EXCLUSIVE");
        if (ok) {
            if (sqlite3_db_readonly(m_db, "main") == 1) {
                // A file we may not write: a read keeps the shared lock, so
                // at least nobody writes while it is open.
                ok = execSimple("SELECT count(*) FROM sqlite_schema");
            } else {
                // In exclusive locking mode the lock outlives the commit.
                ok = execSimple("BEGIN EXCLUSIVE") && execSimple("COMMIT");
            }
        }
        if (ok && mode == OpenMode::ExclusiveReadOnly) ok = execSimple("PRAGMA query_only=ON");
    }
    // Reading the schema now turns a file that is not a database, or one
    // held exclusively elsewhere, into a failed open.
    if (ok) ok = execSimple("SELECT count(*) FROM sqlite_schema");
    // Rows that another program's WAL mode left in the `-wal` (or that it
    // still holds there) go into the file, and the database back to
    // rollback mode, at an open that may write: a road that copies or
    // replaces the file then finds every row in it. Folded by a connection
    // of its own, once this one holds no lock (the file is never opened here
    // outside the engine, whose locks one close of it would drop); not
    // waited for: while that program still has the database open, the
    // engine reads the rows where they are. A read-only open reads them so
    // too and writes nothing (settleUnfinishedChange folds them).
    if (ok && mayFold && (mode == OpenMode::Shared || mode == OpenMode::Exclusive) && mayWrite(path)) {
        const QVariant journalMode = scalar(QStringLiteral("PRAGMA journal_mode"));
        if (journalMode.toString() == QLatin1String("wal")) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            foldWal(path, 0);
            return openFile(path, mode, create, busyTimeoutMs, false);
        }
        m_error = {};
    }
    if (!ok && mode == OpenMode::ReadOnly && m_error.code == SQLITE_READONLY_ROLLBACK
        && rollBackHotJournal(path, busyTimeoutMs)) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return openFile(path, mode, create, busyTimeoutMs, mayFold);
    }
    if (!ok) {
        takeRefusal(m_error, refusals, path);
        const Error error = m_error;
        close();
        m_error = error;
        m_path = path;
        return false;
    }
    return true;
}

void Database::close()
{
    m_cache.clear();
    for (Statement* statement : m_statements) {
        if (statement->m_stmt) sqlite3_finalize(statement->m_stmt);
        statement->m_stmt = nullptr;
        statement->m_db = nullptr;
    }
    m_statements.clear();
    m_functions.clear();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_error = {};
}

Statement Database::prepare(const QString& sql)
{
    m_error = {};
    Statement statement;
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        statement.m_error = m_error;
        return statement;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const unsigned refusals = filelayer::refusals();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()) + 1, &stmt, &tail);
    if (rc != SQLITE_OK) {
        setError(rc);
        takeRefusal(m_error, refusals, m_path);
    } else if (!stmt) {
        setError(SQLITE_MISUSE, QStringLiteral("no statement to run"));
    } else if (!onlyBlanksLeft(m_db, tail)) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
        setError(SQLITE_MISUSE, QStringLiteral("only one statement can be run at a time: %1").arg(sql));
    }
    if (!stmt) {
        statement.m_error = m_error;
        return statement;
    }
    return Statement(this, stmt);
}

bool Database::exec(const QString& sql, const QVariantList& parameters)
{
    Statement statement = prepare(sql);
    if (!statement.isValid()) return false;
    if (parameters.size() != statement.parameterCount()) {
        setError(SQLITE_RANGE, QStringLiteral("%1 parameters given, %2 expected")
                                   .arg(parameters.size())
                                   .arg(statement.parameterCount()));
        return false;
    }
    for (int i = 0; i < parameters.size(); ++i)
        if (!statement.bind(i + 1, parameters.at(i))) return false;
    return statement.exec();
}

bool Database::execScript(const QString& sql)
{
    m_error = {};
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    // A script may change the schema: kept statements are prepared anew.
    clearStatementCache();
    return execSimple(sql.toUtf8().constData());
}

namespace {

// Statements that change the schema (or what the connection sees of it).
bool changesSchema(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql.at(i).isSpace()) ++i;
    // Nearly every text starts with none of the words' letters.
    const char16_t first = i < sql.size() ? char16_t(sql.at(i).unicode() & ~0x20) : u'\0';
    if (first != u'C' && first != u'A' && first != u'D' && first != u'V') return false;
    const QStringView head = QStringView(sql).mid(i, 8);
    for (const char* word : {"CREATE", "ALTER", "DROP", "ATTACH", "DETACH", "VACUUM"})
        if (head.startsWith(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

// Enough for every table and operation of the mappings; beyond it the
// texts are one-off queries and the statements not in use are dropped.
constexpr qsizetype kMaxCachedStatements = 256;

} // namespace

CachedStatement Database::cached(const QString& sql)
{
    CachedStatement lease;
    if (m_db && !changesSchema(sql)) {
        auto it = m_cache.constFind(sql);
        if (it != m_cache.constEnd() && !it.value()->inUse && it.value()->statement.isValid()) {
            m_error = {};
            lease.m_entry = it.value();
            lease.m_entry->inUse = true;
            lease.m_entry->statement.m_error = {};
            return lease;
        }
        auto entry = std::make_shared<CachedStatementEntry>();
        entry->statement = prepare(sql);
        entry->inUse = true;
        if (entry->statement.isValid() && it == m_cache.constEnd()) {
            if (m_cache.size() >= kMaxCachedStatements) {
                for (auto j = m_cache.begin(); j != m_cache.end();)
                    j = j.value()->inUse ? std::next(j) : m_cache.erase(j);
            }
            m_cache.insert(sql, entry);
        }
        lease.m_entry = std::move(entry);
        return lease;
    }
    if (m_db) clearStatementCache();
    lease.m_entry = std::make_shared<CachedStatementEntry>();
    lease.m_entry->statement = prepare(sql);
    lease.m_entry->inUse = true;
    return lease;
}

void Database::clearStatementCache()
{
    // Statements in use stay with their holders until given back.
    m_cache.clear();
}

CachedStatement::~CachedStatement()
{
    giveBack();
}

CachedStatement& CachedStatement::operator=(CachedStatement&& other) noexcept
{
    if (this != &other) {
        giveBack();
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

void CachedStatement::giveBack()
{
    if (!m_entry) return;
    Statement& statement = m_entry->statement;
    if (statement.m_stmt) {
        sqlite3_reset(statement.m_stmt);
        sqlite3_clear_bindings(statement.m_stmt);
    }
    // A statement the engine could not prepare again for a changed schema
    // is not kept.
    if (Database* db = statement.m_db; db && (statement.m_error.code & 0xff) == SQLITE_SCHEMA) {
        auto it = db->m_cache.find(db->m_cache.key(m_entry));
        if (it != db->m_cache.end() && it.value() == m_entry) db->m_cache.erase(it);
    }
    m_entry->inUse = false;
    m_entry.reset();
}

QVariant Database::scalar(const QString& sql, const QVariantList& parameters)
{
    Statement statement = prepare(sql);
    if (!statement.isValid()) return {};
    if (parameters.size() != statement.parameterCount()) {
        setError(SQLITE_RANGE, QStringLiteral("%1 parameters given, %2 expected")
                                   .arg(parameters.size())
                                   .arg(statement.parameterCount()));
        return {};
    }
    for (int i = 0; i < parameters.size(); ++i)
        if (!statement.bind(i + 1, parameters.at(i))) return {};
    return statement.next() ? statement.value(0) : QVariant();
}

bool Database::beginTransaction()
{
    m_error = {};
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    if (!sqlite3_get_autocommit(m_db)) {
        setError(SQLITE_ERROR, QStringLiteral("a transaction is already open"));
        return false;
    }
    // Taking the write lock at the start avoids two writers each waiting for
    // the other; a read-only connection can only read.
    const bool readOnly = m_mode == OpenMode::ReadOnly || m_mode == OpenMode::ExclusiveReadOnly
                          || sqlite3_db_readonly(m_db, "main") == 1;
    return execSimple(readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
}

bool Database::commit()
{
    m_error = {};
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    return execSimple("COMMIT");
}

bool Database::rollback()
{
    m_error = {};
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    return execSimple("ROLLBACK");
}

bool Database::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

namespace {

// The first column of every row of a query with at most one bound text.
bool listNames(sqlite3* db, const char* sql, const QString& argument, QStringList& names, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    if (sqlite3_bind_parameter_count(stmt) > 0) {
        const QByteArray text = argument.toUtf8();
        sqlite3_bind_text64(stmt, 1, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        names << QString::fromUtf8(text ? text : "", sqlite3_column_bytes(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return true;
}

} // namespace

QStringList Database::tables() const
{
    m_error = {};
    QStringList names;
    int rc = SQLITE_OK;
    if (!m_db)
        setError(kNotOpen, notOpenMessage());
    else if (!listNames(m_db,
                        "SELECT name FROM sqlite_schema WHERE type = 'table'"
                        " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name COLLATE NOCASE",
                        {}, names, rc))
        setError(rc);
    return names;
}

QStringList Database::views() const
{
    m_error = {};
    QStringList names;
    int rc = SQLITE_OK;
    if (!m_db)
        setError(kNotOpen, notOpenMessage());
    else if (!listNames(m_db, "SELECT name FROM sqlite_schema WHERE type = 'view' ORDER BY name COLLATE NOCASE",
                        {}, names, rc))
        setError(rc);
    return names;
}

QStringList Database::columns(const QString& table) const
{
    m_error = {};
    QStringList names;
    int rc = SQLITE_OK;
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return names;
    }
    // The stored name, found without regard to case beyond ASCII too.
    const QString stored = tableName(table);
    // The table-valued form takes the name as a bound value: nothing to quote.
    if (!listNames(m_db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid",
                   stored.isEmpty() ? table : stored, names, rc))
        setError(rc);
    return names;
}

QString Database::tableName(const QString& name) const
{
    // Compared here rather than by the engine, whose NOCASE folds ASCII only.
    for (const QString& table : tables())
        if (table.compare(name, Qt::CaseInsensitive) == 0) return table;
    return {};
}

bool Database::attach(const QString& path, const QString& alias)
{
    m_error = {};
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    // ATTACH would create a missing file; a missing file is an error here.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("the database file does not exist: %1").arg(path));
        m_error.kind = ErrorKind::NotFound;
        return false;
    }
    if (!refuseForeignChange(path)) return false;
    if (m_mode != OpenMode::ReadOnly && !refuseForeignDatabase(path)) return false;
    return exec(QStringLiteral("ATTACH DATABASE ?1 AS ") + quoteIdentifier(alias), {QString::fromUtf8(enginePath(path))});
}

bool Database::backupTo(const QString& path)
{
    m_error = {};
    if (!m_db) {
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    // The whole copy is read in one read transaction of the source, taken
    // (and waited for) as any read here is.
    const bool ownTransaction = sqlite3_get_autocommit(m_db) != 0;
    if (ownTransaction && !(execSimple("BEGIN") && execSimple("SELECT count(*) FROM main.sqlite_schema"))) {
        const Error error = m_error;
        if (!sqlite3_get_autocommit(m_db)) execSimple("ROLLBACK");
        m_error = error;
        return false;
    }
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(enginePath(path).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // A copy that fails half-way is thrown away: it needs no journal.
    if (rc == SQLITE_OK) rc = sqlite3_exec(target, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", m_db, "main");
        if (!backup) {
            rc = sqlite3_extended_errcode(target);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK) message = QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
    sqlite3_close_v2(target);
    if (ownTransaction) execSimple("COMMIT");
    if (rc != SQLITE_OK) {
        setError(rc, message + QStringLiteral(": ") + path);
        return false;
    }
    // The copy's first page says what the source's says, WAL mode too; no
    // -wal goes with it, and a copy that names WAL mode would make one
    // beside itself at its first open. The two bytes of the file format
    // (18 and 19) are set to rollback mode, as the engine sets them when a
    // database leaves WAL mode.
    // Through the file layer: another connection of this process may hold
    // the copy, and a descriptor of its own closed here would drop its locks.
    unsigned char version[2] = {};
    bool read = false;
    const QByteArray copy = QFile::encodeName(path);
    filelayer::look(copy, [&](int fd) { read = ::pread(fd, version, 2, 18) == 2; });
    bool ok = read;
    if (ok && (version[0] == 2 || version[1] == 2)) {
        const unsigned char rollback[2] = {1, 1};
        ok = filelayer::writeAt(copy, 18, rollback, 2);
    }
    if (!ok) {
        const int saved = read ? errno : EIO;
        setError(SQLITE_IOERR, QString::fromLocal8Bit(std::strerror(saved)) + QStringLiteral(": ") + path);
        return false;
    }
    return true;
}

bool Database::detach(const QString& alias)
{
    return exec(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(alias));
}

FunctionArguments::Type FunctionArguments::type(int index) const
{
    if (index < 0 || index >= m_count) return Type::Null;
    switch (sqlite3_value_type(m_values[index])) {
    case SQLITE_INTEGER: return Type::Integer;
    case SQLITE_FLOAT: return Type::Real;
    case SQLITE_TEXT: return Type::Text;
    case SQLITE_BLOB: return Type::Blob;
    default: return Type::Null;
    }
}

QByteArrayView FunctionArguments::utf8(int index) const
{
    switch (type(index)) {
    case Type::Text: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(m_values[index]));
        return text ? QByteArrayView(text, sqlite3_value_bytes(m_values[index])) : QByteArrayView();
    }
    case Type::Blob: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(m_values[index]));
        return data ? QByteArrayView(data, sqlite3_value_bytes(m_values[index])) : QByteArrayView();
    }
    default: return {};
    }
}

qint64 FunctionArguments::integer(int index) const
{
    return index < 0 || index >= m_count ? 0 : qint64(sqlite3_value_int64(m_values[index]));
}

QVariant FunctionArguments::value(int index) const
{
    switch (type(index)) {
    case Type::Integer: return QVariant(qint64(sqlite3_value_int64(m_values[index])));
    case Type::Real: return QVariant(sqlite3_value_double(m_values[index]));
    case Type::Text: return QVariant(QString::fromUtf8(utf8(index)));
    case Type::Blob: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(m_values[index]));
        const int size = sqlite3_value_bytes(m_values[index]);
        return QVariant(data ? QByteArray(data, size) : QByteArray(""));
    }
    case Type::Null: break;
    }
    return {};
}

namespace {

QString functionKey(const QString& name, int argumentCount)
{
    return name.toUpper() + QLatin1Char('/') + QString::number(argumentCount);
}

void callFunction(sqlite3_context* context, int count, sqlite3_value** values)
{
    const auto& function = *static_cast<const ScalarFunction*>(sqlite3_user_data(context));
    QVariant result;
    try {
        result = function(FunctionArguments(values, count));
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
        return;
    } catch (...) {
        sqlite3_result_error(context, "the function failed", -1);
        return;
    }
    // A truth or a small number, what a test for every row gives: read in
    // place, without the variant's conversions or checks.
    switch (result.typeId()) {
    case QMetaType::Int: sqlite3_result_int(context, *static_cast<const int*>(result.constData())); return;
    case QMetaType::Bool: sqlite3_result_int(context, *static_cast<const bool*>(result.constData()) ? 1 : 0); return;
    default: break;
    }
    if (!result.isValid() || result.isNull()) {
        sqlite3_result_null(context);
        return;
    }
    switch (result.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: sqlite3_result_int64(context, result.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_result_double(context, result.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = result.toByteArray();
        sqlite3_result_blob64(context, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = result.toString().toUtf8();
        sqlite3_result_text64(context, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
}

void destroyFunction(void* function)
{
    delete static_cast<ScalarFunction*>(function);
}

} // namespace

bool Database::createFunction(const QString& name, int argumentCount, ScalarFunction function)
{
    if (!function) return defineFunction(name, argumentCount, nullptr, nullptr, nullptr);
    // The engine frees the copy when the function is replaced or the
    // connection closes, and also when defining it fails.
    return defineFunction(name, argumentCount, new ScalarFunction(std::move(function)), callFunction, destroyFunction);
}

bool Database::createEngineFunction(const QString& name, int argumentCount, EngineFunction function)
{
    return defineFunction(name, argumentCount, nullptr, function, nullptr);
}

bool Database::defineFunction(const QString& name, int argumentCount, void* data, EngineFunction call,
                              void (*destroy)(void*))
{
    m_error = {};
    if (!m_db) {
        if (destroy) destroy(data);
        setError(kNotOpen, notOpenMessage());
        return false;
    }
    if (!call) {
        setError(SQLITE_MISUSE, QStringLiteral("no function given for %1").arg(name));
        return false;
    }
    const int rc = sqlite3_create_function_v2(m_db, name.toUtf8().constData(), argumentCount,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC, data, call, nullptr, nullptr,
                                              destroy);
    if (rc != SQLITE_OK) {
        setError(rc);
        return false;
    }
    const QString key = functionKey(name, argumentCount);
    if (!m_functions.contains(key)) m_functions << key;
    return true;
}

bool Database::hasFunction(const QString& name, int argumentCount) const
{
    return m_db && m_functions.contains(functionKey(name, argumentCount));
}

bool unfinishedChangeBeside(const QString& path)
{
    return bool(trust::unfinishedChangeBeside(path));
}

bool settleUnfinishedChange(const QString& path, int busyTimeoutMs)
{
    const trust::UnfinishedChange change = trust::unfinishedChangeBeside(path);
    if (change.foreign()) return false;
    if (change.wal)
        foldWal(path, busyTimeoutMs);
    else if (change)
        rollBackHotJournal(path, busyTimeoutMs);
    // No change, but WAL mode still (an empty -wal, or the file's header):
    // put back in rollback mode where no one holds it so, not waited for.
    else if (walModeBeside(path) && mayWrite(path))
        foldWal(path, 0);
    return !unfinishedChangeBeside(path);
}

bool walModeBeside(const QString& path)
{
    // A -shm alone indexes no -wal: the engine reads the file alone.
    struct stat st {};
    if (::lstat(QFile::encodeName(path + QStringLiteral("-wal")).constData(), &st) == 0) return true;
    // Bytes 18 and 19 of the file: 2 in WAL mode. Read through the file
    // layer, which never closes a descriptor of a file the engine may hold.
    bool wal = false;
    const QFileInfo info(path);
    const QString file = info.isSymLink() ? info.canonicalFilePath() : path;
    filelayer::look(QFile::encodeName(file), [&](int fd) {
        unsigned char header[20] = {};
        wal = ::pread(fd, header, sizeof header, 0) == qint64(sizeof header)
              && std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] == 2 || header[19] == 2);
    });
    return wal;
}

bool readHeader(const QString& path, QByteArray& bytes, int length, int* error)
{
    const QFileInfo info(path);
    const QString file = info.isSymLink() ? info.canonicalFilePath() : path;
    bool readable = false;
    qint64 got = -1;
    bytes = QByteArray(length, '\0');
    const filelayer::Seen seen = filelayer::look(
        QFile::encodeName(file), [&](int fd) { got = ::pread(fd, bytes.data(), size_t(length), 0); }, &readable);
    if (!seen.found || !readable || got < 0) {
        if (error) *error = !seen.found ? seen.error : (!S_ISREG(seen.st.st_mode) ? EISDIR : seen.error ? seen.error : EIO);
        bytes.clear();
        return false;
    }
    bytes.truncate(int(got));
    return true;
}

bool copyDatabaseFile(const QString& from, const QString& to, QString* error)
{
    const QFileInfo info(from);
    const QString file = info.isSymLink() ? info.canonicalFilePath() : from;
    ReplacingFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    bool readable = false;
    bool copied = false;
    QString why;
    const filelayer::Seen seen = filelayer::look(
        QFile::encodeName(file),
        [&](int fd) {
            QByteArray block(1 << 16, '\0');
            for (off_t at = 0;;) {
                const ssize_t got = ::pread(fd, block.data(), size_t(block.size()), at);
                if (got < 0) {
                    why = QString::fromLocal8Bit(std::strerror(errno));
                    return;
                }
                if (got == 0) break;
                if (out.write(block.constData(), got) != got) {
                    why = out.errorString();
                    return;
                }
                at += got;
            }
            copied = true;
        },
        &readable);
    if (!copied) {
        out.cancel();
        if (error)
            *error = !why.isEmpty() ? why
                     : !seen.found   ? QString::fromLocal8Bit(std::strerror(seen.error))
                     : !S_ISREG(seen.st.st_mode) ? QStringLiteral("not a file: %1").arg(from)
                                                 : QString::fromLocal8Bit(std::strerror(seen.error ? seen.error : EIO));
        return false;
    }
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

bool copyDatabase(const QString& from, const QString& to, QString* error)
{
    Database source;
    const bool ok = source.open(from, OpenMode::ReadOnly) && source.backupTo(to);
    if (!ok && error) *error = source.lastError().message;
    return ok;
}

} // namespace platform::sql
