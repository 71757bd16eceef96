#pragma once
// Thin engine wrapper over the SQLite C API: what the database object
// library was to the original. Values always go in as bound parameters.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QByteArrayView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace platform::sql {

enum class OpenMode {
    Shared,             // read and write, others may open it too
    Exclusive,          // read and write, nobody else while it is open
    ReadOnly,           // shared, never written
    ExclusiveReadOnly,  // nobody else while it is open, never written
};

// Facilities of the original engine that callers tell apart.
enum class ErrorKind {
    None,
    DuplicateKey,        // unique or primary-key constraint
    RelatedRecord,       // foreign-key constraint
    Busy,                // held by another user (SQLITE_BUSY / LOCKED)
    NotFound,            // the file does not exist
    ReadOnly,            // write on a read-only database
    Constraint,          // other constraint
    Link,                // a link stands at the name of a database opened to write
    ForeignChange,       // another user's change in progress, which this user may not undo
    Other,
};

struct Error {
    int code = 0;          // SQLite extended result code
    ErrorKind kind = ErrorKind::None;
    QString message;
    // The file beside the database (a journal, a super-journal, the `-wal`
    // or `-shm`) that stopped the engine, when one did: kind is then
    // ForeignChange, and platform/Trust.h tells what stands there.
    QString file;
    explicit operator bool() const { return kind != ErrorKind::None; }
};

class Database;

// A text as the engine holds it, in bytes another program may have stored
// that are not UTF-8: bound back as that same text (not a blob), so that
// the engine finds, compares and orders it as the stored value. As a
// QString (toString) it reads as any text that cannot be decoded does.
struct StoredText {
    QByteArray bytes;
    bool operator==(const StoredText& o) const { return bytes == o.bytes; }
};

class Database;

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // False when preparing failed or its database has been closed.
    bool isValid() const { return m_stmt != nullptr; }

    // Binding: 1-based index, or a name with its prefix (":NAME", "@NAME",
    // "$NAME"); a name without prefix is tried with ":", "@" and "$".
    // QVariant types: null/invalid -> NULL, integers -> INTEGER, bool ->
    // INTEGER 1/0, double -> REAL, QByteArray -> BLOB, StoredText -> TEXT
    // of its bytes, anything else -> its text (a null QString is the empty
    // text, not NULL).
    bool bind(int index, const QVariant& value);
    bool bind(const QString& name, const QVariant& value);
    int parameterCount() const;
    QString parameterName(int index) const;  // with its prefix
    void clearBindings();

    // One step: true while a row is ready. Errors leave error() set.
    // A statement left between rows keeps the file's read lock, which stops
    // other users' writes: step it to the end, reset or drop it.
    bool next();
    // Runs to the end and rewinds (bindings kept); true when no error.
    bool exec();
    // Rewinds for another run; bindings are kept.
    void reset();

    int columnCount() const;
    QString columnName(int index) const;  // 0-based
    QStringList columnNames() const;
    // The declared type of a column that is a table's column (through
    // views and subqueries too); empty for an expression.
    QString declaredType(int index) const;
    int columnIndex(const QString& column) const;  // without regard to case; -1 when absent
    // The column's value: NULL -> invalid QVariant, INTEGER -> qint64,
    // REAL -> double, TEXT -> QString, BLOB -> QByteArray.
    QVariant value(int index) const;
    QVariant value(const QString& column) const;  // name without regard to case; invalid when absent
    // As value(index), but a TEXT whose bytes are not UTF-8 comes as a
    // StoredText of them: a value to be bound back as the engine gave it.
    QVariant valueAsStored(int index) const;
    bool isNull(int index) const;
    // A TEXT column's value as value(index) gives it, without a QVariant
    // (false, and p_texto untouched, for any other type).
    bool text(int index, QString& p_texto) const;
    // The same as the engine holds it, UTF-8, until the next step or reset.
    bool utf8(int index, QByteArrayView& p_bytes) const;

    const Error& error() const { return m_error; }

private:
    friend class Database;
    friend class CachedStatement;
    Statement(Database* db, sqlite3_stmt* stmt);
    bool check(int rc);
    bool fail(int code, const QString& message);
    void release();  // finalizes and leaves the database's list

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    Error m_error;
};

// A statement kept by its connection for reuse (Database::cached).
struct CachedStatementEntry {
    Statement statement;
    bool inUse = false;
};

// The use of a kept statement: while it lives the statement is the
// holder's; when it ends the statement is rewound, its bindings cleared and
// it goes back to its connection.
class CachedStatement {
public:
    CachedStatement() = default;
    ~CachedStatement();
    CachedStatement(CachedStatement&& other) noexcept = default;
    CachedStatement& operator=(CachedStatement&& other) noexcept;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    bool isValid() const { return m_entry && m_entry->statement.isValid(); }
    Statement& operator*() const { return m_entry->statement; }
    Statement* operator->() const { return &m_entry->statement; }

private:
    friend class Database;
    void giveBack();
    std::shared_ptr<CachedStatementEntry> m_entry;
};

// The arguments the engine hands a function of its SQL, read where the
// engine keeps them: a function called for every row of a large table
// copies nothing it does not need.
class FunctionArguments {
public:
    FunctionArguments(sqlite3_value** values, int count) : m_values(values), m_count(count) {}
    enum class Type { Null, Integer, Real, Text, Blob };
    int count() const { return m_count; }
    Type type(int index) const;  // 0-based; Null beyond the last
    // A text's UTF-8 bytes or a blob's bytes, valid until the function
    // returns; empty for a number or NULL (value() reads those: asking
    // the engine for a number's text would change the argument's type).
    QByteArrayView utf8(int index) const;
    qint64 integer(int index) const;
    // As Statement::value reads a column.
    QVariant value(int index) const;

private:
    sqlite3_value** m_values;
    int m_count;
};

// A scalar function of the engine's SQL: its result as a bound value is
// (invalid or null QVariant: NULL).
using ScalarFunction = std::function<QVariant(const FunctionArguments&)>;

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file (a missing file is a NotFound error unless
    // create is set; the read-only modes never create). An open database is
    // closed first. The file is read at once, so a file that is not a
    // database or is held exclusively elsewhere fails here. Foreign keys are
    // on; a busy database is retried for busyTimeoutMs before Busy is
    // reported. The exclusive modes take the file's lock at once and keep it
    // until close, so a second user finds it Busy.
    bool open(const QString& path, OpenMode mode = OpenMode::Shared, bool create = false,
              int busyTimeoutMs = 2000);
    // Finalizes the statements still alive (they become invalid), rolls an
    // open transaction back and closes the file.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    OpenMode mode() const { return m_mode; }

    // One statement; text after it other than blanks is an error.
    Statement prepare(const QString& sql);
    // The prepared statement of this text kept by the connection, rewound
    // and without bindings: preparing a statement again for every row costs
    // as much as running it. Kept statements are finalized when the
    // connection closes and when it changes the schema itself (execScript,
    // or a CREATE, ALTER or DROP through here); a schema change by another
    // connection makes the engine prepare a kept statement again before it
    // runs. When the kept one is in use (a nested run of the same text) a
    // statement of its own is prepared. An invalid result leaves lastError.
    CachedStatement cached(const QString& sql);
    void clearStatementCache();
    // Runs one statement with positional parameters (1-based in order).
    bool exec(const QString& sql, const QVariantList& parameters = {});
    // Runs several statements separated by ";" (no parameters).
    bool execScript(const QString& sql);
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& parameters = {});

    // No nesting: beginTransaction inside a transaction fails and leaves
    // the open one untouched.
    bool beginTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;

    qint64 lastInsertRowId() const;
    int changes() const;

    // Schema: tables (no views, no internal tables) and views in name order
    // without regard to case, a table's columns in order, whether a table
    // exists (name without regard to case, answered with the stored name).
    QStringList tables() const;
    QStringList views() const;
    QStringList columns(const QString& table) const;
    QString tableName(const QString& name) const;  // empty when absent
    bool hasTable(const QString& name) const { return !tableName(name).isEmpty(); }

    // ATTACH with a bound path; the file must exist (never created here).
    bool attach(const QString& path, const QString& alias);

    // Copies the main database as this connection reads it (rows committed
    // into a -wal beside it included), in one read transaction, into the
    // file at path: a new or empty file of the caller's own, written
    // without a journal of its own and left in rollback mode, whatever the
    // source's. A file copied raw beside a -wal would lack what the -wal
    // holds. False, with lastError, on failure (the file then holds no
    // usable copy).
    bool backupTo(const QString& path);
    bool detach(const QString& alias);

    // Defines on this connection a deterministic scalar function of so many
    // arguments, or replaces the one it defined; false (lastError) when the
    // engine refuses, as it does while a statement of the connection runs.
    // It lasts until the connection closes.
    bool createFunction(const QString& name, int argumentCount, ScalarFunction function);
    // The same with the engine's own call, for a test the engine makes of
    // every row of a large table: no wrapper, no QVariant either way.
    using EngineFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
    bool createEngineFunction(const QString& name, int argumentCount, EngineFunction function);
    // Whether this connection has defined that function (either way).
    bool hasFunction(const QString& name, int argumentCount) const;

    const Error& lastError() const { return m_error; }
    sqlite3* handle() const { return m_db; }

    // Frees the pages this connection keeps in its cache that it may read
    // again from the file (the engine's shrink_memory); what a transaction
    // has changed and not yet written stays.
    void releaseMemory();

    // Quotes an identifier for SQL ("a""b").
    static QString quoteIdentifier(const QString& name);
    static ErrorKind classify(int extendedCode);

private:
    friend class Statement;
    friend class CachedStatement;
    void setError(int rc) const;
    void setError(int code, const QString& message) const;
    bool execSimple(const char* sql);
    // False (lastError) when another user's change stands beside the file;
    // a `-wal` this user may fold is folded in first.
    // A database file to write that is no one's data of its folder
    // (platform/Trust.h): refused, with the error set.
    bool refuseForeignDatabase(const QString& path);
    bool refuseForeignChange(const QString& path);
    bool openFile(const QString& path, OpenMode mode, bool create, int busyTimeoutMs, bool mayFold);
    // Both kinds of function: the engine calls `destroy` on `data` when it
    // is done with it, or at once when defining fails.
    bool defineFunction(const QString& name, int argumentCount, void* data, EngineFunction call,
                        void (*destroy)(void*));

    sqlite3* m_db = nullptr;
    std::vector<Statement*> m_statements;  // alive, finalized by close()
    QHash<QString, std::shared_ptr<CachedStatementEntry>> m_cache;
    QStringList m_functions;  // "NAME/count" of those createFunction defined
    QString m_path;
    OpenMode m_mode = OpenMode::Shared;
    mutable Error m_error;  // schema listings report through it too
};

// Frees the page caches of every connection the calling thread made
// (Database::releaseMemory), once a road that read or wrote many pages has
// ended: the pages are read again from the file as they are needed.
void releaseCacheMemory();

// Whether the database's journal holds a change that has not ended: one
// whose pages may already stand in the file (a change that outgrew its
// memory, or one being committed), while only the journal makes the file
// whole; a journal that cannot be read is taken for one. Or whether its
// `-wal` holds rows committed there and not yet in the file. A copy of the
// file alone would then hold part of that change, or lack those rows, and a
// file put in its place would take the journal's undo or the `-wal`'s rows
// for its own. What stands at those names and is no journal counts too.
bool unfinishedChangeBeside(const QString& path);

// Undoes, as the next connection would, the change of a writer killed
// half-way through it, or folds the rows of a `-wal` into the file and puts
// the database back in rollback mode, where platform/Trust.h finds it may
// be done here (a database in WAL mode with nothing in its `-wal` is put
// back in rollback mode too, where no one holds it so); true when no
// unfinished change is left beside the database (false while a live writer
// is in the middle of one or still has rows of the database in its `-wal`,
// and for another user's change or what is no journal).
bool settleUnfinishedChange(const QString& path, int busyTimeoutMs = 2000);

// Whether the engine reads more of the database than its file holds: a
// -wal stands beside it, or the file itself says WAL mode (a -wal may be
// made beside it at any open). A -shm alone indexes nothing. A raw copy of such a file would lack
// the rows committed into the -wal; copyDatabase reads them.
bool walModeBeside(const QString& path);

// The first bytes of the file at the name (a link followed), read without
// a descriptor whose close would drop the locks of a connection of this
// process on it; false, with errno's number, when it could not be read.
bool readHeader(const QString& path, QByteArray& bytes, int length, int* error = nullptr);

// Copies the bytes of the database file at from (a link followed) into a
// new file put at to, reading it without a descriptor whose close would
// drop the locks of a connection of this process on it (a raw copy, for a
// file with no journal or -wal beside it); false, with why, on failure.
bool copyDatabaseFile(const QString& from, const QString& to, QString* error = nullptr);

// Copies the database at from into to (a new or empty file of the
// caller's own) through the engine, opened read-only, as
// Database::backupTo does; false, with the engine's reason, on failure.
bool copyDatabase(const QString& from, const QString& to, QString* error = nullptr);

} // namespace platform::sql

Q_DECLARE_METATYPE(platform::sql::StoredText)
