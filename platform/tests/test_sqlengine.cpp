#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/TestFolders.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "probe/SqlProbeCodes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::sql;

namespace {

// A fresh database file with a parent/child pair of tables.
class SqlEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("TRV180W15.MDB");
        ASSERT_TRUE(db.open(path, OpenMode::Shared, true)) << qPrintable(db.lastError().message);
        ASSERT_TRUE(db.execScript(
            "CREATE TABLE PERCEPTORES (NIF TEXT PRIMARY KEY, NOMBRE TEXT NOT NULL, IMPORTE REAL,"
            " EJERCICIO INTEGER, FOTO BLOB, CODIGO TEXT UNIQUE, CHECK (EJERCICIO IS NULL OR EJERCICIO > 1900));"
            "CREATE TABLE INMUEBLES (REF TEXT PRIMARY KEY, NIF TEXT NOT NULL REFERENCES PERCEPTORES(NIF));"))
            << qPrintable(db.lastError().message);
    }

    int count(const QString& table)
    {
        return db.scalar("SELECT count(*) FROM " + Database::quoteIdentifier(table)).toInt();
    }

    testsupport::TempDir dir;
    QString path;
    Database db;
};

int runProbe(const QString& file, const QString& how)
{
    QProcess probe;
    probe.start(QStringLiteral(ZKQ_SQL_PROBE), {file, how});
    if (!probe.waitForFinished(testsupport::kPlazoMs) || probe.exitStatus() != QProcess::NormalExit) return -1;
    return probe.exitCode();
}

} // namespace

TEST_F(SqlEngineTest, BoundValuesAreDataAndComeBackWithTheirTypes)
{
    const QString hostile = QStringLiteral("O'Brien \"Ñoño\"'); DROP TABLE PERCEPTORES; --");
    Statement insert = db.prepare(
        "INSERT INTO PERCEPTORES (NIF, NOMBRE, IMPORTE, EJERCICIO, FOTO, CODIGO) VALUES (?, :NOMBRE, @IMPORTE, $EJ, ?6, ?5)");
    ASSERT_TRUE(insert.isValid()) << qPrintable(db.lastError().message);
    EXPECT_TRUE(insert.bind(1, "12345678Z"));
    EXPECT_TRUE(insert.bind("NOMBRE", hostile));      // no prefix: tried with ":", "@", "$"
    EXPECT_TRUE(insert.bind("@IMPORTE", 1234.5));
    EXPECT_TRUE(insert.bind("$EJ", 2015));
    EXPECT_TRUE(insert.bind(6, QByteArray("\x00\x01\xff", 3)));
    EXPECT_TRUE(insert.bind(5, QVariant()));
    EXPECT_FALSE(insert.bind("NOSUCH", 1));
    EXPECT_FALSE(insert.bind(9, 1));
    ASSERT_TRUE(insert.exec()) << qPrintable(insert.error().message);
    EXPECT_EQ(db.changes(), 1);

    // The statement runs again with new values after exec rewound it.
    insert.clearBindings();
    insert.bind(1, "B");
    insert.bind(":NOMBRE", QString());  // a null text is the empty text, not NULL
    ASSERT_TRUE(insert.exec()) << qPrintable(insert.error().message);

    EXPECT_TRUE(db.hasTable("PERCEPTORES"));
    Statement select = db.prepare("SELECT NIF, NOMBRE, IMPORTE, EJERCICIO, FOTO, CODIGO FROM PERCEPTORES ORDER BY NIF");
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0), QVariant(QStringLiteral("12345678Z")));
    EXPECT_EQ(select.value("nombre").toString(), hostile);
    EXPECT_EQ(select.value("IMPORTE").metaType().id(), QMetaType::Double);
    EXPECT_EQ(select.value("IMPORTE").toDouble(), 1234.5);
    EXPECT_EQ(select.value(3).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(select.value(3).toLongLong(), 2015);
    EXPECT_EQ(select.value(4).toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(select.isNull(5));
    EXPECT_FALSE(select.value(5).isValid());
    EXPECT_FALSE(select.value("NO_SUCH_COLUMN").isValid());
    EXPECT_EQ(select.columnIndex("no_such_column"), -1);
    ASSERT_TRUE(select.next());
    EXPECT_FALSE(select.isNull(1));
    EXPECT_EQ(select.value(1), QVariant(QString("")));
    EXPECT_TRUE(select.isNull(2));
    EXPECT_FALSE(select.next());
    EXPECT_FALSE(select.error());

    EXPECT_EQ(db.scalar("SELECT NOMBRE FROM PERCEPTORES WHERE NIF = ?", {"12345678Z"}).toString(), hostile);
    EXPECT_FALSE(db.scalar("SELECT NOMBRE FROM PERCEPTORES WHERE NIF = ?", {"none"}).isValid());
    // Stored UTF-8 as the engine sees it.
    EXPECT_EQ(db.scalar("SELECT length(NOMBRE) FROM PERCEPTORES WHERE NIF = ?", {"12345678Z"}).toInt(), hostile.size());
}

TEST_F(SqlEngineTest, PositionalParametersMustMatchTheStatement)
{
    EXPECT_FALSE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES (?, ?)", {"A"}));
    EXPECT_EQ(db.lastError().kind, ErrorKind::Other);
    EXPECT_FALSE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES (?, ?)", {"A", "x", "y"}));
    EXPECT_EQ(count("PERCEPTORES"), 0);
    EXPECT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE, IMPORTE) VALUES (?, ?, ?)", {"A", "x", true}));
    EXPECT_EQ(db.scalar("SELECT IMPORTE FROM PERCEPTORES"), QVariant(qint64(1)));
}

TEST_F(SqlEngineTest, FailuresAreClassifiedAsTheCallersExpect)
{
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE, CODIGO) VALUES ('A', 'x', 'C1')"));
    ASSERT_TRUE(db.exec("INSERT INTO INMUEBLES VALUES ('R1', 'A')"));

    const struct {
        const char* sql;
        ErrorKind kind;
        int code;
    } cases[] = {
        {"INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('A', 'y')", ErrorKind::DuplicateKey, SQLITE_CONSTRAINT_PRIMARYKEY},
        {"INSERT INTO PERCEPTORES (NIF, NOMBRE, CODIGO) VALUES ('B', 'y', 'C1')", ErrorKind::DuplicateKey, SQLITE_CONSTRAINT_UNIQUE},
        {"INSERT INTO INMUEBLES VALUES ('R2', 'NOBODY')", ErrorKind::RelatedRecord, SQLITE_CONSTRAINT_FOREIGNKEY},
        {"DELETE FROM PERCEPTORES WHERE NIF = 'A'", ErrorKind::RelatedRecord, SQLITE_CONSTRAINT_FOREIGNKEY},
        {"INSERT INTO PERCEPTORES (NIF) VALUES ('C')", ErrorKind::Constraint, SQLITE_CONSTRAINT_NOTNULL},
        {"INSERT INTO PERCEPTORES (NIF, NOMBRE, EJERCICIO) VALUES ('D', 'y', 5)", ErrorKind::Constraint, SQLITE_CONSTRAINT_CHECK},
        {"INSERT INTO NO_SUCH_TABLE VALUES (1)", ErrorKind::Other, SQLITE_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_FALSE(db.exec(c.sql));
        EXPECT_EQ(db.lastError().kind, c.kind);
        EXPECT_EQ(db.lastError().code, c.code);
        EXPECT_FALSE(db.lastError().message.isEmpty());
    }
    EXPECT_EQ(count("PERCEPTORES"), 1);
    EXPECT_EQ(count("INMUEBLES"), 1);

    // A later success clears the last error.
    EXPECT_TRUE(db.exec("UPDATE PERCEPTORES SET NOMBRE = 'z'"));
    EXPECT_FALSE(db.lastError());

    for (int code : {SQLITE_BUSY, SQLITE_BUSY_SNAPSHOT, SQLITE_BUSY_TIMEOUT, SQLITE_LOCKED, SQLITE_LOCKED_SHAREDCACHE})
        EXPECT_EQ(Database::classify(code), ErrorKind::Busy) << code;
    for (int code : {SQLITE_READONLY, SQLITE_READONLY_DBMOVED, SQLITE_READONLY_ROLLBACK})
        EXPECT_EQ(Database::classify(code), ErrorKind::ReadOnly) << code;
    EXPECT_EQ(Database::classify(SQLITE_CONSTRAINT_ROWID), ErrorKind::DuplicateKey);
    EXPECT_EQ(Database::classify(SQLITE_DONE), ErrorKind::None);
}

TEST_F(SqlEngineTest, AFailedStatementLeavesTheDataAsBefore)
{
    ASSERT_TRUE(db.execScript("CREATE TABLE ORIGEN (NIF TEXT, NOMBRE TEXT);"
                              "INSERT INTO ORIGEN VALUES ('A', 'uno'), ('B', 'dos'), ('A', 'repetido');"));
    EXPECT_FALSE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) SELECT NIF, NOMBRE FROM ORIGEN ORDER BY rowid"));
    EXPECT_EQ(db.lastError().kind, ErrorKind::DuplicateKey);
    EXPECT_EQ(count("PERCEPTORES"), 0);
}

TEST_F(SqlEngineTest, OnlyOneStatementIsPrepared)
{
    for (const char* sql : {"SELECT 1; DROP TABLE INMUEBLES", "SELECT 1; SELECT 2;", "", "  -- nothing\n"}) {
        SCOPED_TRACE(sql);
        Statement st = db.prepare(sql);
        EXPECT_FALSE(st.isValid());
        EXPECT_TRUE(st.error());
        EXPECT_TRUE(db.lastError());
        EXPECT_FALSE(st.next());
    }
    EXPECT_TRUE(db.hasTable("INMUEBLES"));
    // Trailing semicolons and comments are not a second statement.
    EXPECT_TRUE(db.prepare("SELECT 1 ; ; -- done").isValid());
}

TEST_F(SqlEngineTest, SchemaListing)
{
    ASSERT_TRUE(db.execScript("CREATE TABLE \"AÑO \"\"raro\"\"\" (id INTEGER PRIMARY KEY AUTOINCREMENT, \"Mes\" TEXT, b);"
                              "CREATE VIEW V_PERCEPTORES AS SELECT NIF FROM PERCEPTORES;"
                              "CREATE INDEX IX_NOMBRE ON PERCEPTORES(NOMBRE);"
                              "INSERT INTO \"AÑO \"\"raro\"\"\" (Mes) VALUES ('enero');"));
    // sqlite_sequence exists now and stays hidden, as does the view.
    EXPECT_EQ(db.tables(), QStringList({"AÑO \"raro\"", "INMUEBLES", "PERCEPTORES"}));
    EXPECT_EQ(db.views(), QStringList({"V_PERCEPTORES"}));
    EXPECT_EQ(db.columns("perceptores"),
              QStringList({"NIF", "NOMBRE", "IMPORTE", "EJERCICIO", "FOTO", "CODIGO"}));
    EXPECT_EQ(db.columns("año \"RARO\""), QStringList({"id", "Mes", "b"}));
    EXPECT_TRUE(db.columns("NO_SUCH").isEmpty());
    EXPECT_EQ(db.tableName("inmuebles"), "INMUEBLES");
    EXPECT_EQ(db.tableName("año \"raro\""), "AÑO \"raro\"");
    EXPECT_EQ(db.tableName("V_PERCEPTORES"), "");
    EXPECT_FALSE(db.hasTable("NO_SUCH"));
    EXPECT_EQ(Database::quoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST_F(SqlEngineTest, StoredQueriesListTheirParametersAndFields)
{
    ASSERT_TRUE(db.execScript("CREATE TABLE CONSULTAS (NOMBRE TEXT PRIMARY KEY, SQL TEXT);"));
    ASSERT_TRUE(db.exec("INSERT INTO CONSULTAS VALUES (?, ?)",
                        {"LISTA_PERCEPTORES",
                         "SELECT NIF, NOMBRE AS [Nombre y apellidos] FROM PERCEPTORES"
                         " WHERE EJERCICIO = :EJERCICIO AND NOMBRE LIKE :FILTRO ORDER BY NIF"}));
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE, EJERCICIO) VALUES ('A', 'Ana', 2015), ('B', 'Bea', 2014)"));

    Statement query = db.prepare(db.scalar("SELECT SQL FROM CONSULTAS WHERE NOMBRE = ?", {"lista_perceptores"}).toString());
    EXPECT_FALSE(query.isValid());  // the key compares with case

    query = db.prepare(db.scalar("SELECT SQL FROM CONSULTAS WHERE NOMBRE = ?", {"LISTA_PERCEPTORES"}).toString());
    ASSERT_TRUE(query.isValid()) << qPrintable(db.lastError().message);
    EXPECT_EQ(query.parameterCount(), 2);
    EXPECT_EQ(query.parameterName(1), ":EJERCICIO");
    EXPECT_EQ(query.parameterName(2), ":FILTRO");
    EXPECT_EQ(query.columnNames(), QStringList({"NIF", "Nombre y apellidos"}));
    EXPECT_TRUE(query.bind("EJERCICIO", 2015));
    EXPECT_TRUE(query.bind(":FILTRO", "A%"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value("nombre Y APELLIDOS").toString(), "Ana");
    EXPECT_FALSE(query.next());
}

TEST_F(SqlEngineTest, TransactionsRollBackAndDoNotNest)
{
    ASSERT_TRUE(db.beginTransaction());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('A', 'x')"));
    EXPECT_FALSE(db.beginTransaction());
    EXPECT_TRUE(db.lastError());
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(count("PERCEPTORES"), 1);
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count("PERCEPTORES"), 0);

    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('B', 'x')"));
    ASSERT_TRUE(db.commit());
    EXPECT_FALSE(db.commit());
    EXPECT_FALSE(db.rollback());

    // A transaction left open when the file closes is rolled back.
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('C', 'x')"));
    db.close();
    ASSERT_TRUE(db.open(path));
    EXPECT_EQ(db.scalar("SELECT group_concat(NIF) FROM PERCEPTORES").toString(), "B");
}

TEST_F(SqlEngineTest, CloseFinalizesStatementsStillAlive)
{
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('A', 'x'), ('B', 'y')"));
    Statement reading = db.prepare("SELECT NIF FROM PERCEPTORES");
    ASSERT_TRUE(reading.next());
    Statement moved = db.prepare("SELECT 1");
    Statement target = std::move(moved);
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(reading.isValid());
    EXPECT_FALSE(target.isValid());
    EXPECT_FALSE(reading.next());
    EXPECT_TRUE(reading.error());
    EXPECT_FALSE(reading.value(0).isValid());

    // Closed: every member fails cleanly.
    EXPECT_FALSE(db.exec("SELECT 1"));
    EXPECT_FALSE(db.beginTransaction());
    EXPECT_TRUE(db.tables().isEmpty());
    EXPECT_TRUE(db.lastError());

    // A statement that outlives its database object.
    auto other = std::make_unique<Database>();
    ASSERT_TRUE(other->open(path));
    Statement orphan = other->prepare("SELECT NIF FROM PERCEPTORES");
    other.reset();
    EXPECT_FALSE(orphan.isValid());
    EXPECT_FALSE(orphan.next());
}

TEST_F(SqlEngineTest, ReadOnlyOpensRefuseWrites)
{
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('A', 'x')"));
    db.close();
    const QByteArray before = testsupport::readBytes(path);

    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::ExclusiveReadOnly}) {
        SCOPED_TRACE(int(mode));
        Database ro;
        ASSERT_TRUE(ro.open(path, mode)) << qPrintable(ro.lastError().message);
        EXPECT_EQ(ro.scalar("SELECT NOMBRE FROM PERCEPTORES").toString(), "x");
        EXPECT_FALSE(ro.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('B', 'y')"));
        EXPECT_EQ(ro.lastError().kind, ErrorKind::ReadOnly);
        EXPECT_TRUE(ro.beginTransaction());  // a read transaction
        EXPECT_EQ(ro.scalar("SELECT count(*) FROM PERCEPTORES").toInt(), 1);
        EXPECT_TRUE(ro.rollback());
    }
    EXPECT_EQ(testsupport::readBytes(path), before);
}

// A link planted at a database's name (the work folder is shared): opening
// it to write is refused, so neither the database it names nor a dangling
// link's target gets written or created; reading may follow it.
TEST_F(SqlEngineTest, ALinkAtTheNameIsNeverOpenedForWriting)
{
    db.close();
    testsupport::TempDir fuera;
    const QString victima = fuera.file("VICTIMA.MDB");
    ASSERT_TRUE(QFile::copy(path, victima));
    const QByteArray antes = testsupport::readBytes(victima);
    ASSERT_TRUE(QFile::link(victima, dir.file("ENLACE.MDB")));
    ASSERT_TRUE(QFile::link(fuera.file("NUEVA.MDB"), dir.file("COLGANTE.MDB")));
    // A link at a journal's name: the engine would write the journal
    // through it.
    ASSERT_TRUE(QFile::copy(path, dir.file("DIARIO.MDB")));
    ASSERT_TRUE(QFile::link(victima, dir.file("DIARIO.MDB-journal")));
    for (OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive, OpenMode::ExclusiveReadOnly}) {
        SCOPED_TRACE(int(mode));
        for (const char* nombre : {"ENLACE.MDB", "COLGANTE.MDB", "DIARIO.MDB"}) {
            Database d;
            EXPECT_FALSE(d.open(dir.file(nombre), mode, true)) << nombre;
            EXPECT_FALSE(d.isOpen());
            // Said as what it is, never as another user's lock.
            EXPECT_EQ(d.lastError().kind, ErrorKind::Link) << nombre;
            EXPECT_TRUE(d.lastError().message.contains(dir.file(nombre))) << d.lastError().message.toStdString();
        }
    }
    Database ro;
    EXPECT_TRUE(ro.open(dir.file("ENLACE.MDB"), OpenMode::ReadOnly));
    ro.close();
    EXPECT_EQ(testsupport::readBytes(victima), antes);
    EXPECT_EQ(QDir(fuera.path()).entryList(QDir::Files), QStringList{"VICTIMA.MDB"});
}

// A database whose folder is reached through a link (a home or work
// folder that is one, anywhere on the way) opens in every mode, is written
// and attached.
TEST_F(SqlEngineTest, AFolderOnTheWayMayBeALink)
{
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('1', 'UNO')"));
    db.close();
    testsupport::TempDir enlaces;
    ASSERT_TRUE(QFile::link(dir.path(), enlaces.file("casa")));
    ASSERT_TRUE(QDir().mkpath(dir.file("sub")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.file("sub/arriba")));
    for (const QString& ruta : {enlaces.file("casa/TRV180W15.MDB"), enlaces.file("casa/sub/arriba/TRV180W15.MDB")}) {
        for (OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive, OpenMode::ExclusiveReadOnly, OpenMode::ReadOnly}) {
            SCOPED_TRACE(ruta.toStdString() + " " + std::to_string(int(mode)));
            Database d;
            ASSERT_TRUE(d.open(ruta, mode)) << d.lastError().message.toStdString();
            EXPECT_EQ(d.scalar("SELECT count(*) FROM PERCEPTORES").toInt(), 1);
            if (mode == OpenMode::Shared || mode == OpenMode::Exclusive) {
                EXPECT_TRUE(d.exec("UPDATE PERCEPTORES SET NOMBRE = 'OTRO'")) << d.lastError().message.toStdString();
            }
        }
    }
    Database nueva;
    ASSERT_TRUE(nueva.open(enlaces.file("casa/NUEVA.MDB"), OpenMode::Shared, true))
        << nueva.lastError().message.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file("NUEVA.MDB")).isFile());
    ASSERT_TRUE(nueva.attach(enlaces.file("casa/sub/arriba/TRV180W15.MDB"), "W")) << nueva.lastError().message.toStdString();
    EXPECT_TRUE(nueva.exec("INSERT INTO W.PERCEPTORES (NIF, NOMBRE) VALUES ('2', 'DOS')")) << nueva.lastError().message.toStdString();
    EXPECT_EQ(nueva.scalar("SELECT count(*) FROM W.PERCEPTORES").toInt(), 2);
}

TEST_F(SqlEngineTest, MissingFilesAreNotFoundAndNotCreated)
{
    const QString missing = dir.file("NOEXISTE.MDB");
    for (OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive, OpenMode::ReadOnly, OpenMode::ExclusiveReadOnly}) {
        SCOPED_TRACE(int(mode));
        Database other;
        EXPECT_FALSE(other.open(missing, mode));
        EXPECT_EQ(other.lastError().kind, ErrorKind::NotFound);
        EXPECT_FALSE(other.isOpen());
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    Database other;
    EXPECT_FALSE(other.open(missing, OpenMode::ReadOnly, true));  // read-only never creates
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(other.open(dir.file("no/such/folder.MDB"), OpenMode::Shared, true));
    EXPECT_TRUE(other.lastError());

    // A file that is not a database fails at open, not at first use.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("TEXTO.MDB"), QByteArray(2048, 'x')));
    EXPECT_FALSE(other.open(dir.file("TEXTO.MDB")));
    EXPECT_EQ(other.lastError().kind, ErrorKind::Other);
    EXPECT_FALSE(other.isOpen());
}

// A function of the connection's SQL: its arguments as the engine holds
// them, its result as a bound value would be stored, a failure of its own
// as the statement's error; the engine refuses to replace it while a
// statement runs, and it ends with the connection.
TEST_F(SqlEngineTest, FunctionsOfTheConnectionSeeTheirArgumentsAndGiveTheirResult)
{
    QStringList vistos;
    ASSERT_FALSE(db.hasFunction("DESCRIBIR", 1));
    ASSERT_TRUE(db.createFunction("DESCRIBIR", 1, [&](const FunctionArguments& a) -> QVariant {
        using T = FunctionArguments::Type;
        const char* tipo = a.type(0) == T::Null ? "null" : a.type(0) == T::Integer ? "integer"
            : a.type(0) == T::Real ? "real" : a.type(0) == T::Text ? "text" : "blob";
        vistos << QString::fromLatin1(tipo) + QLatin1Char(':') + QString::fromUtf8(a.utf8(0).toByteArray());
        if (a.type(0) == T::Text && a.utf8(0) == "falla") throw std::runtime_error("no vale");
        return a.value(0);
    }));
    EXPECT_TRUE(db.hasFunction("describir", 1));
    EXPECT_FALSE(db.hasFunction("DESCRIBIR", 2));
    const QVariant nulo;
    const QVariantList valores{qint64(42), 2.5, QString::fromUtf8("Peña Ñ"), QByteArray("\0b", 2), nulo};
    for (const QVariant& v : valores) {
        SCOPED_TRACE(v.toString().toStdString());
        const QVariant r = db.scalar("SELECT DESCRIBIR(?)", {v});
        EXPECT_EQ(r.metaType().id(), v.isValid() ? v.metaType().id() : QMetaType::UnknownType);
        EXPECT_EQ(r, v);
    }
    EXPECT_EQ(vistos, (QStringList{"integer:", "real:", QString::fromUtf8("text:Peña Ñ"),
                                   QString::fromLatin1("blob:") + QString::fromUtf8(QByteArray("\0b", 2)), "null:"}));
    // Results of other types: a text, a truth, nothing.
    ASSERT_TRUE(db.createFunction("OTRO", 0, [](const FunctionArguments&) { return QVariant(QStringLiteral("Begoña")); }));
    EXPECT_EQ(db.scalar("SELECT OTRO() || typeof(OTRO())").toString(), QString::fromUtf8("Begoñatext"));
    ASSERT_TRUE(db.createFunction("OTRO", 0, [](const FunctionArguments&) { return QVariant(true); }));
    EXPECT_EQ(db.scalar("SELECT OTRO()").toLongLong(), 1);
    ASSERT_TRUE(db.createFunction("OTRO", 0, [](const FunctionArguments&) { return QVariant(); }));
    EXPECT_EQ(db.scalar("SELECT typeof(OTRO())").toString(), QStringLiteral("null"));

    // Its own failure fails the statement, and the data stays as it was.
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('1A', 'bien')"));
    EXPECT_FALSE(db.exec("UPDATE PERCEPTORES SET NOMBRE = DESCRIBIR('falla')"));
    EXPECT_EQ(db.lastError().message, QStringLiteral("no vale"));
    EXPECT_EQ(db.scalar("SELECT NOMBRE FROM PERCEPTORES").toString(), QStringLiteral("bien"));

    // Not replaced while a statement of the connection runs.
    auto st = db.prepare("SELECT DESCRIBIR(NIF) FROM PERCEPTORES");
    ASSERT_TRUE(st.next());
    EXPECT_FALSE(db.createFunction("DESCRIBIR", 1, [](const FunctionArguments&) { return QVariant(0); }));
    EXPECT_EQ(db.lastError().kind, ErrorKind::Busy);
    st.reset();
    EXPECT_FALSE(db.createFunction("VACIA", 1, ScalarFunction()));
    EXPECT_FALSE(db.hasFunction("VACIA", 1));

    db.close();
    EXPECT_FALSE(db.hasFunction("DESCRIBIR", 1));
    ASSERT_TRUE(db.open(path));
    EXPECT_FALSE(db.hasFunction("DESCRIBIR", 1));
    EXPECT_FALSE(db.scalar("SELECT DESCRIBIR(1)").isValid());
    EXPECT_NE(db.lastError().message.indexOf("no such function"), -1) << qPrintable(db.lastError().message);
}

// The engine's own call for a function of every row, and a text column's
// bytes as the engine holds them: a text that is not UTF-8 comes back as
// it is; a number, a blob and NULL are no text.
TEST_F(SqlEngineTest, EngineFunctionsAndTheBytesOfATextColumn)
{
    const auto largo = [](sqlite3_context* c, int, sqlite3_value** a) {
        sqlite3_result_int(c, sqlite3_value_type(a[0]) == SQLITE_TEXT ? sqlite3_value_bytes(a[0]) : -1);
    };
    ASSERT_TRUE(db.createEngineFunction("LARGO", 1, largo));
    EXPECT_TRUE(db.hasFunction("largo", 1));
    EXPECT_EQ(db.scalar("SELECT LARGO(?)", {QString::fromUtf8("Peña")}).toLongLong(), 5);
    EXPECT_EQ(db.scalar("SELECT LARGO(12)").toLongLong(), -1);
    EXPECT_FALSE(db.createEngineFunction("NADA", 1, nullptr));
    EXPECT_FALSE(db.hasFunction("NADA", 1));

    auto st = db.prepare("SELECT CAST(x'4f8a' AS TEXT), 'Peña', '', 7, x'41', NULL");
    ASSERT_TRUE(st.next());
    QByteArrayView b;
    ASSERT_TRUE(st.utf8(0, b));
    EXPECT_EQ(b, QByteArrayView("O\x8a"));
    ASSERT_TRUE(st.utf8(1, b));
    EXPECT_EQ(b, QByteArrayView("Pe\xc3\xb1" "a"));
    ASSERT_TRUE(st.utf8(2, b));
    EXPECT_TRUE(b.isEmpty());
    for (int i : {3, 4, 5, 6}) EXPECT_FALSE(st.utf8(i, b)) << i;
    db.close();
    EXPECT_FALSE(db.hasFunction("LARGO", 1));
}

TEST_F(SqlEngineTest, AttachTakesThePathAsData)
{
    const QString folder = dir.file("it's \"here\"");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString other = folder + "/O'Brien; DETACH.MDB";
    {
        Database source;
        ASSERT_TRUE(source.open(other, OpenMode::Shared, true));
        ASSERT_TRUE(source.execScript("CREATE TABLE PERCEPTORES (NIF TEXT, NOMBRE TEXT);"
                                      "INSERT INTO PERCEPTORES VALUES ('A', 'uno'), ('B', 'dos');"));
    }
    ASSERT_TRUE(db.attach(other, "ORIGEN")) << qPrintable(db.lastError().message);
    ASSERT_TRUE(db.exec("INSERT INTO main.PERCEPTORES (NIF, NOMBRE) SELECT NIF, NOMBRE FROM ORIGEN.PERCEPTORES"));
    EXPECT_EQ(count("PERCEPTORES"), 2);
    EXPECT_TRUE(db.detach("ORIGEN"));
    EXPECT_FALSE(db.exec("SELECT * FROM ORIGEN.PERCEPTORES"));

    const QString missing = folder + "/NOEXISTE.MDB";
    EXPECT_FALSE(db.attach(missing, "X"));
    EXPECT_EQ(db.lastError().kind, ErrorKind::NotFound);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(SqlEngineTest, AnExclusiveHolderKeepsEveryoneElseOut)
{
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('A', 'x')"));
    // An idle shared user holds no lock.
    EXPECT_EQ(runProbe(path, "exclusive"), sqlprobe::Ok);
    db.close();

    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::ExclusiveReadOnly}) {
        SCOPED_TRACE(int(mode));
        Database holder;
        ASSERT_TRUE(holder.open(path, mode)) << qPrintable(holder.lastError().message);
        EXPECT_EQ(runProbe(path, "shared"), sqlprobe::Busy);
        EXPECT_EQ(runProbe(path, "exclusive"), sqlprobe::Busy);

        // Also another connection of this process.
        Database second;
        EXPECT_FALSE(second.open(path, OpenMode::Shared, false, 50));
        EXPECT_EQ(second.lastError().kind, ErrorKind::Busy);

        // The holder itself works on as usual, and the lock outlives its writes.
        if (mode == OpenMode::Exclusive) {
            ASSERT_TRUE(holder.beginTransaction());
            ASSERT_TRUE(holder.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('B', 'y')"));
            ASSERT_TRUE(holder.commit());
            EXPECT_EQ(runProbe(path, "shared"), sqlprobe::Busy);
        }
        holder.close();
        EXPECT_EQ(runProbe(path, "shared"), sqlprobe::Ok);
        EXPECT_EQ(runProbe(path, "exclusive"), sqlprobe::Ok);
    }
    EXPECT_EQ(runProbe(dir.file("NOEXISTE.MDB"), "shared"), sqlprobe::NotFound);
    ASSERT_TRUE(db.open(path));
    EXPECT_EQ(count("PERCEPTORES"), 2);
    // Nothing but the database file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"TRV180W15.MDB"}));
}

TEST_F(SqlEngineTest, TextsAreStoredAsTheirUtf8)
{
    // Plain ASCII texts take a shorter road into the engine than others:
    // every kind, short and long, must be stored as the same UTF-8 bytes.
    const QString largo = QString(300, QLatin1Char('x')) + QLatin1Char('Z');
    const QString casos[] = {
        QString(""),
        QString("12345678Z"),
        QString(QChar(0)) + QString("tras un nulo"),
        QString(255, QLatin1Char('a')) + QLatin1Char('b'),
        QString(256, QLatin1Char('a')) + QLatin1Char('b'),
        largo,
        largo + QString::fromUtf8("Ñ"),
        QString::fromUtf8("ZELVORA €"),
        QString::fromUtf8("\xF0\x9F\x98\x80 cuatro bytes"),
        QString::fromUtf8("\x7F\xC2\x80"),
    };
    Statement insert = db.prepare("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES (?, ?)");
    int n = 0;
    for (const QString& texto : casos) {
        ASSERT_TRUE(insert.bind(1, QString::number(++n)));
        ASSERT_TRUE(insert.bind(2, texto));
        ASSERT_TRUE(insert.exec()) << qPrintable(insert.error().message);
        const QVariantList clave{QString::number(n)};
        EXPECT_EQ(db.scalar("SELECT NOMBRE FROM PERCEPTORES WHERE NIF = ?", clave).toString(), texto) << n;
        EXPECT_EQ(db.scalar("SELECT hex(NOMBRE) FROM PERCEPTORES WHERE NIF = ?", clave).toString(),
                  QString::fromLatin1(texto.toUtf8().toHex().toUpper()))
            << n;
        EXPECT_EQ(db.scalar("SELECT typeof(NOMBRE) FROM PERCEPTORES WHERE NIF = ?", clave).toString(), "text") << n;
    }
}

// In a work folder its group shares (setgid, or open to all), under the
// usual umask: a member killed while the engine writes a change into the
// database leaves the journal that undoes it; the other member's next look
// at the database undoes it and finds the database as it was, and can
// store into it.
TEST(SqlEngineCompartida, CambioDeUnMiembroMuertoLoDeshaceElOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    for (const mode_t modo : {mode_t(02770), mode_t(0777)}) {
        SCOPED_TRACE(modo);
        testsupport::TempDir raiz;
        ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0711), 0);
        const QString trabajo = raiz.file("trabajo");
        ASSERT_TRUE(QDir().mkpath(trabajo));
        ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), 0, grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), modo), 0);
        const QString bd = trabajo + "/TRV180W15.MDB";
        {
            Database d;
            ASSERT_TRUE(d.open(bd, OpenMode::Shared, true));
            ASSERT_TRUE(d.execScript("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                                     "INSERT INTO PERSONAS VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL');"));
        }
        ASSERT_EQ(::chown(QFile::encodeName(bd).constData(), testsupport::uidMiembro(1), grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(bd).constData(), 0660), 0);

        testsupport::HijoMiembro uno(1, 022, [&] {
            Database d;
            // A cache of a few pages makes the engine write pages of the
            // open change into the file long before it ends.
            if (!d.open(bd) || !d.exec("PRAGMA cache_size=2") || !d.beginTransaction()) return d.lastError().message;
            for (int i = 0; i < 2000; ++i)
                if (!d.exec("INSERT INTO PERSONAS VALUES (?, ?)", {QString("X%1").arg(i), QString(60, 'Z')}))
                    return d.lastError().message;
            std::raise(SIGSTOP);
            return QStringLiteral("sin matar");
        });
        ASSERT_TRUE(uno.esperarParada());
        ::kill(uno.pid(), SIGKILL);
        uno.esperar();
        ASSERT_GT(QFileInfo(bd + "-journal").size(), 0);

        const auto leer = [&] {
            Database d;
            if (!d.open(bd, OpenMode::ReadOnly)) return d.lastError().message;
            return d.scalar("SELECT count(*) FROM PERSONAS").toString() + " "
                   + d.scalar("PRAGMA integrity_check").toString();
        };
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, leer).strSalida, "1 ok");
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                      Database d;
                      if (!d.open(bd) || !d.exec("INSERT INTO PERSONAS VALUES ('12345678Z', 'GARAIALDE ANE')"))
                          return d.lastError().message;
                      return QStringLiteral("grabado");
                  }).strSalida,
                  "grabado");
    }
}

namespace {

// A work folder of the group under a test root the members may pass, with
// the user database of member 1 (mode given, the group's) holding the one
// named row and two thousand persons.
struct CarpetaDelGrupo {
    testsupport::TempDir raiz;
    QString trabajo;
    QString bd;
    CarpetaDelGrupo(mode_t p_carpeta, mode_t p_bd)
    {
        ::chmod(QFile::encodeName(raiz.path()).constData(), 0711);
        trabajo = raiz.file("trabajo");
        QDir().mkpath(trabajo);
        ::chown(QFile::encodeName(trabajo).constData(), 0, testsupport::gidGrupoCompartido());
        ::chmod(QFile::encodeName(trabajo).constData(), p_carpeta);
        bd = trabajo + "/TRV180W15.MDB";
        crear(bd, "ZELVORA ALOKAIRUAK SL");
        ::chown(QFile::encodeName(bd).constData(), testsupport::uidMiembro(1), testsupport::gidGrupoCompartido());
        ::chmod(QFile::encodeName(bd).constData(), p_bd);
    }
    static bool crear(const QString& p_strBD, const QString& p_strNombre)
    {
        Database d;
        // The named row first, in the first pages that a change of every
        // row writes into the file.
        return d.open(p_strBD, OpenMode::Shared, true)
               && d.execScript("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);")
               && d.exec("INSERT INTO PERSONAS VALUES ('B48000000', ?)", {p_strNombre})
               && d.execScript("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                               "INSERT INTO PERSONAS SELECT 'P' || i, printf('%060d', i) FROM n;");
    }
};

// What a user finds of the database through every road of the engine: the
// named row and the number of persons, or why it could not be opened.
QString lectura(const QString& p_strBD, OpenMode p_modo)
{
    Database d;
    if (!d.open(p_strBD, p_modo)) return d.lastError().message;
    return d.scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'").toString() + " "
           + d.scalar("SELECT count(*) FROM PERSONAS").toString() + " " + d.scalar("PRAGMA integrity_check").toString();
}

QString ajeno(const QString& p_strBD, uid_t p_uid)
{
    return QString("another user's change is in progress (%1-journal, of %2): %1")
        .arg(p_strBD, platform::trust::userName(p_uid));
}

bool hayPython() { return !QStandardPaths::findExecutable("python3").isEmpty(); }

// Every road of the owner's (member 1's) to the database in the folder:
// the verdict (kind, shape, what stands there, the group or user it names),
// the settle, a read-only and a writable open, an attachment, a copy.
testsupport::ResultadoHijo caminosDelDueno(const QString& p_strBD, const QString& p_strTrabajo)
{
    return testsupport::ejecutarComoMiembro(1, 022, [=] {
        const platform::trust::UnfinishedChange v = platform::trust::unfinishedChangeBeside(p_strBD);
        QStringList salida;
        salida << QString("%1 %2 %3").arg(int(v.kind)).arg(int(v.shape)).arg(v.journal) << v.group + v.writer;
        salida << QString::number(settleUnfinishedChange(p_strBD));
        salida << lectura(p_strBD, OpenMode::ReadOnly) << lectura(p_strBD, OpenMode::Shared);
        Database propia;
        const QString otra = p_strTrabajo + "/PROPIA.MDB";
        salida << (propia.open(otra, OpenMode::Shared, true) && propia.attach(p_strBD, "ajena")
                       ? QStringLiteral("adjuntada")
                       : propia.lastError().message);
        QString fallo;
        salida << (copyDatabase(p_strBD, p_strTrabajo + "/COPIA.MDB", &fallo) ? QStringLiteral("copiada") : fallo);
        QFile::remove(otra);
        return salida.join(" | ");
    });
}

// What every one of those roads says of a file that is refused as the
// shape given: no change of anyone's, which no road takes in.
QString caminosRehusados(platform::trust::BesideShape p_forma, const QString& p_strJunto, const QString& p_strQuien,
                         const QString& p_strVisto)
{
    using Kind = platform::trust::UnfinishedChange::Kind;
    return QStringList({QString("%1 %2 %3").arg(int(Kind::Foreign)).arg(int(p_forma)).arg(p_strJunto), p_strQuien, "0",
                        p_strVisto, p_strVisto, p_strVisto, p_strVisto})
        .join(" | ");
}

} // namespace

// A member's change killed half-way, whose journal the other member cannot
// read (closed to the group, or left with its writer's own group in a
// folder without the setgid bit, as the engine of another program leaves
// it): the other member sees a change in progress, undoes nothing, opens
// nothing and is told whose change it is; the member who made it undoes it
// at their next look, and every row is there. A journal of its writer's own
// group that its group may write is trusted by no one, its writer neither
// (no list tells who else has that group as their primary one): its writer
// makes it theirs alone, and then undoes it.
TEST(SqlEngineCompartida, CambioQueElOtroNoPuedeLeerNoSeDaPorTerminado)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    struct Caso {
        const char* nombre;
        mode_t carpeta;
        bool otroPrograma;
        mode_t diario;  // 0: as its writer left it
        bool suGrupo;   // left of its writer's own group, which may write it
    };
    const Caso casos[] = {
        {"another program, folder open to all", 0777, true, 0, true},
        {"another program, journal closed to the group", 02770, true, 0600, false},
        {"this program, journal closed to the group", 02770, false, 0600, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaDelGrupo g(c.carpeta, 0660);
        const QString diario = g.bd + "-journal";
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioDeMiembroMuerto(g.bd, c.otroPrograma, 1, 022, &motivo)) << motivo.toStdString();
        if (c.diario) {
            ASSERT_EQ(::chmod(QFile::encodeName(diario).constData(), c.diario), 0);
        }
        const QByteArray antes = testsupport::readBytes(g.bd);
        const QString esperado = ajeno(g.bd, testsupport::uidMiembro(1));
        const auto mirar = [&] {
            return QString("%1 %2 | %3 | %4")
                .arg(unfinishedChangeBeside(g.bd))
                .arg(settleUnfinishedChange(g.bd))
                .arg(lectura(g.bd, OpenMode::ReadOnly), lectura(g.bd, OpenMode::Shared));
        };
        EXPECT_EQ(testsupport::ejecutarComoMiembro(2, 022, mirar).strSalida, QString("1 0 | %1 | %1").arg(esperado));
        EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
        if (c.suGrupo) {
            const QString suyo = QString("what stands at %1-journal (a file its group may write, a group that may not "
                                         "write the database, of %2) is no journal of the database: %1")
                                     .arg(g.bd, platform::trust::userName(testsupport::uidMiembro(1)));
            EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, mirar).strSalida, QString("1 0 | %1 | %1").arg(suyo));
            EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
            EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                          return QString::number(::chmod(QFile::encodeName(diario).constData(), 0640));
                      }).strSalida,
                      "0");
        }
        EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] { return lectura(g.bd, OpenMode::ReadOnly); }).strSalida,
                  "ZELVORA ALOKAIRUAK SL 2001 ok");
        EXPECT_FALSE(QFileInfo::exists(diario));
    }
}

// A journal that someone who may not write the database made and put
// beside it, with the pages of a database of their own (another member
// beside a file only its owner may write; a user outside the group in a
// folder open to all): no road of the engine takes it into the file, not a
// read-only one, not one that writes, not an attachment; each says whose
// change stands there.
TEST(SqlEngineCompartida, DiarioAjenoNoEntraEnLaBase)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    struct Caso {
        const char* nombre;
        mode_t carpeta;
        mode_t bd;
        int quien;
        mode_t diario;  // what its maker gives it, so that the owner's engine may open it to roll it back
        const char* visto;  // how it is told: a journal another user's, or a file anyone may have written
    };
    const Caso casos[] = {
        {"the other member, a database only its owner may write", 02770, 0644, 2, 0660, ""},
        {"a stranger, a folder open to all", 0777, 0660, testsupport::kExtrano, 0666, "a file others may write"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaDelGrupo g(c.carpeta, c.bd);
        // The owner's copy has the database open already, and reads it once
        // the journal stands there.
        testsupport::HijoMiembro abierta(1, 022, [&] {
            Database d;
            if (!d.open(g.bd)) return d.lastError().message;
            std::raise(SIGSTOP);
            const QString nombre = d.scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'").toString();
            return nombre + "|" + d.lastError().message;
        });
        ASSERT_TRUE(abierta.esperarParada());
        // Their own database with their row for the named person, its change
        // killed half-way, and its journal put at the name of the other's.
        const QString suya = g.trabajo + "/SUYA.MDB";
        ASSERT_EQ(testsupport::ejecutarComoMiembro(c.quien, 022, [&] {
                      return CarpetaDelGrupo::crear(suya, "SUSTITUIDO") ? QString() : QStringLiteral("no creada");
                  }).strSalida,
                  "");
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, "UPDATE PERSONAS SET NOMBRE = 'Z' || NOMBRE",
                                                                c.quien, 022, &motivo))
            << motivo.toStdString();
        ASSERT_EQ(testsupport::ejecutarComoMiembro(c.quien, 022, [&] {
                      return ::chmod(QFile::encodeName(suya + "-journal").constData(), c.diario) == 0
                                     && ::rename(QFile::encodeName(suya + "-journal").constData(),
                                                 QFile::encodeName(g.bd + "-journal").constData())
                                            == 0
                                 ? QString()
                                 : QStringLiteral("no renombrado");
                  }).strSalida,
                  "");
        const QByteArray antes = testsupport::readBytes(g.bd);
        const QString esperado = *c.visto ? QString("what stands at %1-journal (%2, of %3) is no journal of the database: %1")
                                                .arg(g.bd, c.visto, platform::trust::userName(testsupport::uidMiembro(c.quien)))
                                          : ajeno(g.bd, testsupport::uidMiembro(c.quien));
        // The session already open is told the same, not the engine's "unable
        // to open database file".
        ::kill(abierta.pid(), SIGCONT);
        EXPECT_EQ(abierta.esperar().strSalida, "|" + esperado);
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
            QStringList visto;
            visto << QString::number(unfinishedChangeBeside(g.bd)) << QString::number(settleUnfinishedChange(g.bd));
            for (const OpenMode modo : {OpenMode::ReadOnly, OpenMode::ExclusiveReadOnly, OpenMode::Shared, OpenMode::Exclusive})
                visto << lectura(g.bd, modo);
            Database otra;
            if (!otra.open(g.trabajo + "/OTRA.MDB", OpenMode::Shared, true)) return otra.lastError().message;
            visto << (otra.attach(g.bd, "ANTERIOR") ? otra.scalar("SELECT NOMBRE FROM ANTERIOR.PERSONAS").toString()
                                                     : otra.lastError().message);
            return visto.join(" | ");
        });
        EXPECT_EQ(r.strSalida, QStringList({"1", "0", esperado, esperado, esperado, esperado, esperado}).join(" | "));
        EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
    }
}

// A database that another program keeps in WAL mode holds rows it has
// committed in the -wal alone until a checkpoint: a raw copy of the file
// lacks them. The engine's copy holds every committed row, the program
// still there (its session open) or killed after its commit, and is a
// database in rollback mode that needs no -wal; the source keeps every row.
TEST(SqlEngineWal, CopiaPorElMotorConLoQueHayEnElWal)
{
    using Programa = testsupport::EscritorWal::Programa;
    struct Caso {
        const char* nombre;
        Programa programa;
        bool matar;
    };
    const Caso casos[] = {
        {"sqlite3 tool, session open", Programa::Herramienta, false},
        {"sqlite3 tool, killed", Programa::Herramienta, true},
        {"python, session open", Programa::Python, false},
        {"python, killed", Programa::Python, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir d;
        const QString bd = d.file("Año 2015/TRV180W15.MDB");
        ASSERT_TRUE(QDir().mkpath(d.file("Año 2015")));
        {
            Database db;
            ASSERT_TRUE(db.open(bd, OpenMode::Shared, true));
            ASSERT_TRUE(db.execScript("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4001) "
                                      "INSERT INTO PERSONAS SELECT 'A' || i, 'ZELVORA ' || i FROM n;"));
        }
        testsupport::EscritorWal otro(bd, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                          "INSERT INTO PERSONAS SELECT 'W' || i, 'ZELVORA ' || i FROM n",
                                      c.programa);
        ASSERT_EQ(otro.strFallo(), "");
        if (c.matar) otro.matar();
        const QString copia = d.file("copia/TRV180W15.MDB");
        ASSERT_TRUE(QDir().mkpath(d.file("copia")));
        {
            Database db;
            ASSERT_TRUE(db.open(bd, OpenMode::ReadOnly)) << db.lastError().message.toStdString();
            ASSERT_TRUE(db.backupTo(copia)) << db.lastError().message.toStdString();
        }
        EXPECT_EQ(testsupport::strConsultaPython(copia, "SELECT count(*) FROM PERSONAS"), "5001");
        EXPECT_EQ(testsupport::strConsultaPython(copia, "PRAGMA journal_mode"), "delete");
        EXPECT_EQ(testsupport::strConsultaPython(copia, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(QDir(d.file("copia")).entryList(QDir::Files | QDir::Hidden), QStringList{"TRV180W15.MDB"});
        EXPECT_EQ(testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS"), "5001");
    }
}
namespace {

// The engine itself, asked without the wrapper's look beside the file first:
// what the file layer alone lets through. The layer is in place once a
// Database has been opened in this process.
QString motorSolo(const QString& p_strBD, bool p_booEscribir)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(p_strBD).constData(), &db,
                             p_booEscribir ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
    QString visto;
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'", -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        visto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        visto = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return visto;
}

QString escribirComoMiembro(int p_intMiembro, const QString& p_strRuta, const QByteArray& p_bytes, mode_t p_modo)
{
    return testsupport::ejecutarComoMiembro(p_intMiembro, 022, [&] {
               QFile f(p_strRuta);
               return f.open(QIODevice::WriteOnly) && f.write(p_bytes) == p_bytes.size()
                              && ::fchmod(f.handle(), p_modo) == 0
                          ? QString()
                          : QStringLiteral("no escrito: ") + f.errorString();
           })
        .strSalida;
}

QString nombreDelMiembro(int p_intMiembro)
{
    return platform::trust::userName(testsupport::uidMiembro(p_intMiembro));
}

} // namespace

// A member's own journal (the folder's group, a file the rule rightly
// trusts) whose one page record changes nothing names a super-journal: the
// engine deletes that file once it has rolled the journal back, unless it
// is a super-journal the engine made beside that database. A name in the
// other member's private home is never followed, by no road (the journal is
// refused, and says what it names); one of the engine's own shape beside
// the database is followed, and deleted only where it is a file of its own
// (a hard link of the other member's file there is kept).
TEST(SqlEngineCompartida, SuperDiarioSoloElPropioDeLaBase)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    enum class Super { EnCasaAjena, EnlaceDuro, Propio };
    for (const Super caso : {Super::EnCasaAjena, Super::EnlaceDuro, Super::Propio}) {
        SCOPED_TRACE(int(caso));
        CarpetaDelGrupo g(02770, 0660);
        // Member 1's home, closed to everyone else, and a file of theirs in it.
        const QString casa = g.raiz.file("casa1");
        ASSERT_TRUE(QDir().mkpath(casa));
        const QString precioso = casa + "/PRECIOSO.MDB";
        ASSERT_TRUE(testsupport::writeBytes(precioso, "datos de la casa"));
        // And a file of theirs the group may write, in the work folder.
        const QString ranura = g.trabajo + "/_Usuarios01";
        ASSERT_TRUE(testsupport::writeBytes(ranura, "ranura"));
        for (const QString& f : {casa, precioso, ranura})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), testsupport::uidMiembro(1),
                              f == ranura ? testsupport::gidGrupoCompartido() : gid_t(-1)),
                      0);
        ASSERT_EQ(::chmod(QFile::encodeName(casa).constData(), 0700), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ranura).constData(), 0660), 0);

        const QString super = caso == Super::EnCasaAjena ? precioso : g.bd + "-mj1A2B3C94F";
        if (caso == Super::EnlaceDuro) {
            ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                          return ::link(QFile::encodeName(ranura).constData(), QFile::encodeName(super).constData()) == 0
                                     ? QString()
                                     : QString::fromLocal8Bit(std::strerror(errno));
                      }).strSalida,
                      "");
        } else if (caso == Super::Propio) {
            // Listing the journal that names it, as the engine writes one.
            ASSERT_EQ(escribirComoMiembro(2, super, QFile::encodeName(g.bd + "-journal") + '\0', 0660), "");
        }
        ASSERT_EQ(escribirComoMiembro(2, g.bd + "-journal", testsupport::diarioConSuperDiario(g.bd, QFile::encodeName(super)), 0660), "");
        const QByteArray antes = testsupport::readBytes(g.bd);

        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
            QStringList visto;
            for (const OpenMode modo : {OpenMode::ReadOnly, OpenMode::Shared}) {
                Database d;
                visto << (d.open(g.bd, modo) ? QStringLiteral("abierta") : d.lastError().message);
            }
            visto << motorSolo(g.bd, true) << motorSolo(g.bd, false);
            return visto.join(" | ");
        });
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        EXPECT_TRUE(testsupport::readBytes(precioso) == "datos de la casa");
        EXPECT_TRUE(testsupport::readBytes(ranura) == "ranura");
        EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
        switch (caso) {
        case Super::EnCasaAjena: {
            const QString rechazo = QString("what stands at %1-journal (a journal naming the super-journal %2, of %3) "
                                            "is no journal of the database: %1")
                                        .arg(g.bd, precioso, nombreDelMiembro(2));
            // The engine alone: a journal it may not open is taken for a hot
            // one, which a read-only connection may not roll back.
            EXPECT_EQ(r.strSalida, QStringList({rechazo, rechazo, "unable to open database file",
                                                "attempt to write a readonly database"})
                                       .join(" | "));
            EXPECT_TRUE(QFileInfo::exists(g.bd + "-journal"));
            break;
        }
        case Super::EnlaceDuro:
            EXPECT_TRUE(QFileInfo::exists(super));
            break;
        case Super::Propio:
            EXPECT_EQ(r.strSalida, "abierta | abierta | ZELVORA ALOKAIRUAK SL | ZELVORA ALOKAIRUAK SL");
            EXPECT_FALSE(QFileInfo::exists(super));
            EXPECT_FALSE(QFileInfo::exists(g.bd + "-journal"));
            break;
        }
        EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                      if (caso == Super::EnCasaAjena) ::unlink(QFile::encodeName(g.bd + "-journal").constData());
                      return lectura(g.bd, OpenMode::Shared);
                  }).strSalida,
                  "ZELVORA ALOKAIRUAK SL 2001 ok");
    }
}

namespace {

QString strMilEnWal()
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                          "INSERT INTO PERSONAS SELECT 'W' || i, 'EN EL WAL' FROM n");
}

// The database file alone, as a raw copy of it would hold it.
QString soloElFichero(const QString& p_strBD, const QString& p_strCopia)
{
    if (!testsupport::writeBytes(p_strCopia, testsupport::readBytes(p_strBD))) return QStringLiteral("sin copia");
    return lectura(p_strCopia, OpenMode::ReadOnly);
}

// The versions for reading and writing in the file's header: 1 1 in
// rollback mode, 2 2 in WAL mode.
QString versiones(const QString& p_strBD)
{
    const QByteArray cabecera = testsupport::readBytes(p_strBD).mid(18, 2);
    return cabecera.size() == 2 ? QString("%1 %2").arg(int(cabecera.at(0))).arg(int(cabecera.at(1))) : QString();
}

} // namespace

// The sqlite3 tool puts a member's database in WAL mode (the file keeps it)
// and commits a thousand rows, which stand in the `-wal` until a checkpoint.
// The other member's engine reads every row, and its copy through the
// engine holds them; with the tool killed, its first open that may write
// folds them into the file and puts the database back in rollback mode, so
// the file alone holds them; while the tool is still open they stay a
// change beside the file, and are folded in once the tool has gone.
TEST(SqlEngineCompartida, FilasDelWalEnElFichero)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const bool matar : {true, false}) {
        SCOPED_TRACE(matar ? "tool killed" : "tool still open");
        CarpetaDelGrupo g(02770, 0660);
        testsupport::EscritorWal herramienta(g.bd, strMilEnWal(), testsupport::EscritorWal::Programa::Herramienta, 1, 022);
        ASSERT_EQ(herramienta.strFallo(), "");
        EXPECT_EQ(soloElFichero(g.bd, g.raiz.file("antes.MDB")), "ZELVORA ALOKAIRUAK SL 2001 ok");
        if (matar) herramienta.matar();
        const QString copia = g.trabajo + "/COPIA.MDB";
        const auto mirar = [&] {
            return testsupport::ejecutarComoMiembro(2, 022, [&] {
                       QStringList visto;
                       visto << QString::number(unfinishedChangeBeside(g.bd)) << lectura(g.bd, OpenMode::ReadOnly);
                       QFile::remove(copia);
                       QString e;
                       visto << (copyDatabase(g.bd, copia, &e) ? lectura(copia, OpenMode::ReadOnly) : e)
                             << versiones(copia) << QString::number(QFileInfo::exists(copia + "-wal"))
                             << lectura(g.bd, OpenMode::Shared) << versiones(g.bd)
                             << QString::number(QFileInfo::exists(g.bd + "-wal"))
                             << QString::number(settleUnfinishedChange(g.bd, 0));
                       return visto.join(" | ");
                   })
                .strSalida;
        };
        const QString todas = "ZELVORA ALOKAIRUAK SL 3001 ok";
        const QString plegadas = QStringList({"1", todas, todas, "1 1", "0", todas, "1 1", "0", "1"}).join(" | ");
        if (matar) {
            EXPECT_EQ(mirar(), plegadas);
        } else {
            EXPECT_EQ(mirar(), QStringList({"1", todas, todas, "1 1", "0", todas, "2 2", "1", "0"}).join(" | "));
            herramienta.matar();
            EXPECT_EQ(mirar(), plegadas);
        }
        EXPECT_EQ(soloElFichero(g.bd, g.raiz.file("despues.MDB")), todas);
    }
}

// What another member put beside a database only its owner may write (its
// group may read it): a `-wal` of their own copy of it, whose rows replace
// the named person's, and a hot journal written into a file of the owner's
// that the group may write and hard-linked at the journal's name (a hard
// link keeps its owner). The owner's engine reads neither as its data, by
// no road, and its file stays as it was.
TEST(SqlEngineCompartida, WalYEnlaceDuroDeOtroMiembroNoEntran)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    for (const bool wal : {true, false}) {
        SCOPED_TRACE(wal ? "-wal" : "hard link");
        CarpetaDelGrupo g(02770, 0640);
        const QString suya = g.trabajo + "/SUYA.MDB";
        QString esperado;
        if (wal) {
            ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                          return QFile::copy(g.bd, suya) ? QString() : QStringLiteral("no copiada");
                      }).strSalida,
                      "");
            testsupport::EscritorWal cambio(suya, "UPDATE PERSONAS SET NOMBRE = 'SUSTITUIDO'",
                                            testsupport::EscritorWal::Programa::Herramienta, 2, 022);
            ASSERT_EQ(cambio.strFallo(), "");
            cambio.matar();
            ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                          return ::rename(QFile::encodeName(suya + "-wal").constData(),
                                          QFile::encodeName(g.bd + "-wal").constData())
                                         == 0
                                     ? QString()
                                     : QStringLiteral("no renombrado");
                      }).strSalida,
                      "");
            esperado = QString("another user's change is in progress (%1-wal, of %2): %1").arg(g.bd, nombreDelMiembro(2));
        } else {
            const QString ranura = g.trabajo + "/_Usuarios01";
            ASSERT_TRUE(testsupport::writeBytes(ranura, "ranura"));
            ASSERT_EQ(::chown(QFile::encodeName(ranura).constData(), testsupport::uidMiembro(1),
                              testsupport::gidGrupoCompartido()),
                      0);
            ASSERT_EQ(::chmod(QFile::encodeName(ranura).constData(), 0660), 0);
            ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                          return CarpetaDelGrupo::crear(suya, "SUSTITUIDO") ? QString() : QStringLiteral("no creada");
                      }).strSalida,
                      "");
            QString motivo;
            ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, "UPDATE PERSONAS SET NOMBRE = 'Z' || NOMBRE",
                                                                    2, 022, &motivo))
                << motivo.toStdString();
            ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                          QFile f(ranura);
                          const QByteArray diario = testsupport::readBytes(suya + "-journal");
                          return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(diario) == diario.size()
                                         && (f.close(), ::link(QFile::encodeName(ranura).constData(),
                                                               QFile::encodeName(g.bd + "-journal").constData())
                                                            == 0)
                                     ? QString()
                                     : QStringLiteral("no enlazado: ") + QString::fromLocal8Bit(std::strerror(errno));
                      }).strSalida,
                      "");
            esperado = QString("what stands at %1-journal (a file with other names too, of %2) is no journal of the "
                               "database: %1")
                           .arg(g.bd, nombreDelMiembro(1));
        }
        const QByteArray antes = testsupport::readBytes(g.bd);
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
            QStringList visto;
            visto << QString::number(unfinishedChangeBeside(g.bd)) << QString::number(settleUnfinishedChange(g.bd, 0));
            for (const OpenMode modo : {OpenMode::ReadOnly, OpenMode::Shared, OpenMode::Exclusive})
                visto << lectura(g.bd, modo);
            visto << motorSolo(g.bd, false) << motorSolo(g.bd, true);
            return visto.join(" | ");
        });
        // The engine alone: a journal it may not open is taken for a hot one,
        // which a read-only connection may not roll back.
        const QString motor = "unable to open database file";
        EXPECT_EQ(r.strSalida, QStringList({"1", "0", esperado, esperado, esperado,
                                            wal ? motor : "attempt to write a readonly database", motor})
                                   .join(" | "));
        EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
    }
}

// Another member's hot journal (of their own copy, its rows renamed) beside
// a database only its owner may write, put at the journal's name and taken
// away again in a loop while the owner opens the database over and over,
// through the wrapper and through the engine alone: what the engine opens
// is judged on the file it opened, so no swap between a look and the open
// lets the journal in. The loop is seen during the opens (some find the
// journal, some do not), and the named person is never the other member's.
TEST(SqlEngineCompartida, DiarioQueVaYVieneNoEntra)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    CarpetaDelGrupo g(02770, 0640);
    const QString suya = g.trabajo + "/SUYA.MDB";
    const QString aparte = g.trabajo + "/APARTE";
    ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                  return CarpetaDelGrupo::crear(suya, "SUSTITUIDO") ? QString() : QStringLiteral("no creada");
              }).strSalida,
              "");
    QString motivo;
    ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, "UPDATE PERSONAS SET NOMBRE = 'Z' || NOMBRE", 2, 022,
                                                            &motivo))
        << motivo.toStdString();
    ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                  return ::chmod(QFile::encodeName(suya + "-journal").constData(), 0660) == 0
                                 && ::rename(QFile::encodeName(suya + "-journal").constData(),
                                             QFile::encodeName(aparte).constData())
                                        == 0
                             ? QString()
                             : QStringLiteral("no apartado");
              }).strSalida,
              "");
    const QByteArray antes = testsupport::readBytes(g.bd);
    int empezado[2];
    int parar[2];
    ASSERT_EQ(::pipe(empezado), 0);
    ASSERT_EQ(::pipe(parar), 0);
    const QByteArray nombre = QFile::encodeName(g.bd + "-journal");
    const QByteArray fuera = QFile::encodeName(aparte);
    testsupport::HijoMiembro vaivenes(2, 022, [&] {
        ::fcntl(parar[0], F_SETFL, O_NONBLOCK);
        qint64 n = 0;
        char c = 0;
        while (::read(parar[0], &c, 1) != 1) {
            if (::rename(fuera.constData(), nombre.constData()) != 0 || ::rename(nombre.constData(), fuera.constData()) != 0)
                return QStringLiteral("rename: ") + QString::fromLocal8Bit(std::strerror(errno));
            if (++n == 1 && ::write(empezado[1], "1", 1) != 1) return QStringLiteral("sin aviso");
        }
        return QString::number(n);
    });
    const testsupport::ResultadoHijo dueno = testsupport::ejecutarComoMiembro(1, 022, [&] {
        char c = 0;
        if (::read(empezado[0], &c, 1) != 1) return QStringLiteral("no empezó");
        // Until both have been seen many times by each road (or a bound on
        // the opens is reached): the loop runs all along.
        int vistos[2][2] = {{0, 0}, {0, 0}};  // [road][journal found]
        QStringList otros;
        const auto bastan = [&] {
            return vistos[0][0] >= 20 && vistos[0][1] >= 20 && vistos[1][0] >= 20 && vistos[1][1] >= 20;
        };
        for (int i = 0; i < 20000 && !bastan(); ++i) {
            const int via = i % 2;
            QString leido;
            if (via == 0) {
                Database d;
                leido = d.open(g.bd) ? d.scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'").toString()
                                     : QString();
                // A journal seen at the engine's look and gone by its open
                // leaves it unable to open the file, as on the engine's own
                // road: refused, nothing let in.
                if (leido.isEmpty() && d.lastError().kind != ErrorKind::ForeignChange
                    && (d.lastError().code & 0xff) != SQLITE_CANTOPEN)
                    otros << d.lastError().message;
            } else {
                leido = motorSolo(g.bd, true);
                if (leido == "unable to open database file") leido.clear();
            }
            if (!leido.isEmpty() && leido != "ZELVORA ALOKAIRUAK SL") otros << leido;
            ++vistos[via][leido.isEmpty()];
        }
        return QString("%1 %2").arg(bastan()).arg(otros.join(", "));
    });
    ASSERT_EQ(::write(parar[1], "1", 1), 1);
    const testsupport::ResultadoHijo r = vaivenes.esperar();
    for (const int fd : {empezado[0], empezado[1], parar[0], parar[1]}) ::close(fd);
    EXPECT_EQ(dueno.strSalida, "1 ");
    EXPECT_GT(r.strSalida.toLongLong(), 0) << r.strSalida.toStdString();
    EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
    EXPECT_EQ(lectura(g.bd, OpenMode::ReadOnly), "ZELVORA ALOKAIRUAK SL 2001 ok");
}

// A named pipe put at the journal's name while the database is open: the
// next save neither waits on it nor loses anything; it is refused, naming
// what stands there, and once the pipe is gone the same save goes in.
TEST_F(SqlEngineTest, UnaTuberiaPuestaDespuesNoDetieneLaGrabacion)
{
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL')"));
    db.close();
    ASSERT_TRUE(testsupport::darAlHijo(dir.path()));
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        Database d;
        if (!d.open(path)) return d.lastError().message;
        if (::mkfifo(QFile::encodeName(path + "-journal").constData(), 0600) != 0) return QStringLiteral("sin tubería");
        QStringList visto;
        const auto grabar = [&] {
            visto << (d.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('12345678Z', 'GARAIALDE ANE')")
                          ? QStringLiteral("grabado")
                          : QString("%1 %2 %3").arg(int(d.lastError().kind)).arg(d.lastError().file, d.lastError().message));
        };
        grabar();
        ::unlink(QFile::encodeName(path + "-journal").constData());
        grabar();
        visto << d.scalar("SELECT count(*) FROM PERCEPTORES").toString();
        return visto.join(" | ");
    }, testsupport::kPlazoMs);
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    const QString journal = path + "-journal";
    EXPECT_EQ(r.strSalida, QString("%1 %2 what stands at %2 (a named pipe, device or socket, of %3) is no journal of "
                                   "the database: %4 | grabado | 2")
                               .arg(int(ErrorKind::ForeignChange))
                               .arg(journal, platform::trust::userName(testsupport::uidDelHijo()), path));
}

// What stands at the journal's or the `-wal`'s name and is no journal
// (a link, a pipe, a folder, a file others may write, a file with other
// names): every open refuses it before the engine reads it, says which
// file it is, and the rule says what it is; once it is gone the database
// opens as before.
TEST_F(SqlEngineTest, LoQueNoEsDiarioSeDiceComoEs)
{
    using platform::trust::BesideShape;
    ASSERT_TRUE(db.exec("INSERT INTO PERCEPTORES (NIF, NOMBRE) VALUES ('B48000000', 'ZELVORA ALOKAIRUAK SL')"));
    db.close();
    const QString otro = dir.file("OTRO");
    ASSERT_TRUE(testsupport::writeBytes(otro, "otro"));
    struct Caso {
        const char* nombre;
        BesideShape forma;
        std::function<bool(const QByteArray&)> poner;
    };
    const QByteArray destino = QFile::encodeName(otro);
    const Caso casos[] = {
        {"link", BesideShape::Link, [&](const QByteArray& n) { return ::symlink(destino.constData(), n.constData()) == 0; }},
        {"pipe", BesideShape::Pipe, [](const QByteArray& n) { return ::mkfifo(n.constData(), 0600) == 0; }},
        {"folder", BesideShape::Folder, [](const QByteArray& n) { return ::mkdir(n.constData(), 0700) == 0; }},
        {"open to others", BesideShape::OpenToOthers,
         [](const QByteArray& n) {
             return testsupport::writeBytes(QFile::decodeName(n), "x") && ::chmod(n.constData(), 0666) == 0;
         }},
        {"hard link", BesideShape::HardLink, [&](const QByteArray& n) { return ::link(destino.constData(), n.constData()) == 0; }},
    };
    for (const char* sufijo : {"-journal", "-wal"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(sufijo) + " " + c.nombre);
            const QString nombre = path + sufijo;
            ASSERT_TRUE(c.poner(QFile::encodeName(nombre)));
            const platform::trust::UnfinishedChange visto = platform::trust::unfinishedChangeBeside(path);
            EXPECT_TRUE(visto.foreign());
            EXPECT_EQ(int(visto.shape), int(c.forma));
            EXPECT_EQ(visto.journal, nombre);
            EXPECT_EQ(visto.wal, std::strcmp(sufijo, "-wal") == 0);
            for (const OpenMode modo : {OpenMode::ReadOnly, OpenMode::Shared}) {
                Database d;
                EXPECT_FALSE(d.open(path, modo));
                if (modo == OpenMode::Shared && c.forma == BesideShape::Link) {
                    EXPECT_EQ(d.lastError().kind, ErrorKind::Link);
                    continue;
                }
                EXPECT_EQ(d.lastError().kind, ErrorKind::ForeignChange);
                EXPECT_EQ(d.lastError().file, nombre);
            }
            if (c.forma == BesideShape::Folder)
                ASSERT_TRUE(QDir().rmdir(nombre));
            else
                ASSERT_TRUE(QFile::remove(nombre));
            Database d;
            ASSERT_TRUE(d.open(path));
            EXPECT_EQ(d.scalar("SELECT NOMBRE FROM PERCEPTORES").toString(), "ZELVORA ALOKAIRUAK SL");
        }
    }
    EXPECT_TRUE(testsupport::readBytes(otro) == "otro");
}

// A `-shm` alone (no `-wal`) beside a member's database, put there by the
// other member (a file the group may write beside a file the group may
// write; or beside one only its owner may write), by a user outside the
// group (in a folder open to all), or as a link or a pipe, before the
// owner's look: with the database in rollback mode and in WAL mode. A
// `-shm` indexes only a `-wal`: the one verdict calls none of them a change,
// a link or a pipe is told as what it is and refused by every open; no open
// waits on the pipe; the engine uses a member's file it may write as its own
// and refuses the rest, whose bytes nobody reads or writes, nor what a link
// points at; the database's rows stay whole.
TEST(SqlEngineCompartida, ShmSoloSeJuzgaComoLoQueEs)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    enum class Pone { Miembro, MiembroSinEscribirLaBase, Extrano, Enlace, Tuberia };
    struct Caso {
        const char* nombre;
        Pone pone;
    };
    const Caso casos[] = {
        {"the other member's file", Pone::Miembro},
        {"the other member's file, the database not theirs to write", Pone::MiembroSinEscribirLaBase},
        {"a stranger's file in a folder open to all", Pone::Extrano},
        {"a link to the other member's file", Pone::Enlace},
        {"a pipe", Pone::Tuberia},
    };
    const QString todas = "ZELVORA ALOKAIRUAK SL 2001 ok";
    for (const bool modoWal : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(modoWal ? "WAL mode, " : "rollback mode, ") + c.nombre);
            const bool extrano = c.pone == Pone::Extrano;
            CarpetaDelGrupo g(extrano ? 0777 : 02770, c.pone == Pone::MiembroSinEscribirLaBase ? 0640 : 0660);
            if (modoWal) {
                // The file keeps the mode once its last connection has gone
                // (which removes its -wal and -shm).
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(g.bd).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
                EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(db);
                ASSERT_EQ(versiones(g.bd), "2 2");
                ASSERT_FALSE(QFileInfo::exists(g.bd + "-shm"));
            }
            const QString shm = g.bd + "-shm";
            const QString suyo = g.trabajo + "/SUYO";
            const QByteArray bytes(32768, 'x');
            const int quien = extrano ? testsupport::kExtrano : 2;
            ASSERT_EQ(testsupport::ejecutarComoMiembro(quien, 022, [&] {
                          const QByteArray n = QFile::encodeName(shm);
                          switch (c.pone) {
                          case Pone::Enlace:
                              return testsupport::writeBytes(suyo, bytes) && ::symlink(QFile::encodeName(suyo).constData(), n.constData()) == 0
                                         ? QString()
                                         : QStringLiteral("sin enlace");
                          case Pone::Tuberia: return ::mkfifo(n.constData(), 0660) == 0 ? QString() : QStringLiteral("sin tubería");
                          default:
                              return testsupport::writeBytes(shm, bytes) && ::chmod(n.constData(), extrano ? 0644 : 0660) == 0
                                         ? QString()
                                         : QStringLiteral("sin fichero");
                          }
                      }).strSalida,
                      "");
            const QByteArray antes = testsupport::readBytes(g.bd);
            const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
                const platform::trust::UnfinishedChange v = platform::trust::unfinishedChangeBeside(g.bd);
                QStringList visto;
                visto << QString("%1 %2 %3").arg(int(v.kind)).arg(int(v.shape)).arg(v.notAJournal() ? v.journal : QString());
                visto << lectura(g.bd, OpenMode::ReadOnly) << lectura(g.bd, OpenMode::Shared);
                return visto.join(" | ");
            });
            ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
            using Kind = platform::trust::UnfinishedChange::Kind;
            using Shape = platform::trust::BesideShape;
            const QString planta = platform::trust::userName(testsupport::uidMiembro(quien));
            const QString nada = QString("%1 %2 ").arg(int(Kind::None)).arg(int(Shape::Journal));
            const auto noEs = [&](Shape forma, const char* que) {
                return QString("%1 %2 %3").arg(int(Kind::Foreign)).arg(int(forma)).arg(shm) + " | "
                       + QString("what stands at %1 (%2, of %3) is no journal of the database: %4").arg(shm, que, planta, g.bd);
            };
            const char* const kIndiceAjeno =
                "an index of the -wal that someone who may not write the database may have written";
            QString esperado;
            switch (c.pone) {
            case Pone::Miembro: esperado = nada + " | " + todas + " | " + todas; break;
            case Pone::MiembroSinEscribirLaBase:
            case Pone::Extrano:
                // In WAL mode the engine would take it for the -wal's index:
                // refused, and the verdict says so as the engine does.
                esperado = modoWal ? noEs(Shape::ForeignIndex, kIndiceAjeno) + " | "
                                         + QString("what stands at %1 (%2, of %3) is no journal of the database: %4")
                                               .arg(shm, kIndiceAjeno, planta, g.bd)
                                   : nada + " | " + todas + " | " + todas;
                break;
            case Pone::Enlace:
                esperado = noEs(Shape::Link, "a symbolic link") + " | a symbolic link stands at the name: " + shm;
                break;
            case Pone::Tuberia:
                esperado = noEs(Shape::Pipe, "a named pipe, device or socket") + " | "
                           + QString("what stands at %1 (a named pipe, device or socket, of %2) is no journal of the database: %3")
                                 .arg(shm, planta, g.bd);
                break;
            }
            EXPECT_EQ(r.strSalida, esperado);
            if (c.pone == Pone::Enlace) {
                EXPECT_TRUE(testsupport::readBytes(suyo) == bytes);
            }
            // Nobody's but a member's the engine may write is written or removed.
            if (c.pone == Pone::MiembroSinEscribirLaBase || c.pone == Pone::Extrano) {
                EXPECT_TRUE(testsupport::readBytes(shm) == bytes);
            }
            if (c.pone != Pone::Miembro) {
                struct stat st {};
                EXPECT_EQ(::lstat(QFile::encodeName(shm).constData(), &st), 0);
                EXPECT_EQ(st.st_uid, testsupport::uidMiembro(quien));
            }
            if (!modoWal) {
                EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
            }
            ::unlink(QFile::encodeName(shm).constData());
            EXPECT_EQ(lectura(g.bd, OpenMode::ReadOnly), todas);
        }
    }
}

// A link to a file of the other member's and a named pipe, put at the
// `-shm`'s name beside a member's database in WAL mode (no `-wal`) and
// taken away again in a loop by the other member, while the owner opens
// the database over and over, read-only and through the engine alone: what
// the engine opens is judged on the file it opened, so no open waits on the
// pipe, nothing is written through the link, and the rows stay whole. The
// loop is seen during the opens (some are refused for what stands there,
// some read the rows).
TEST(SqlEngineCompartida, ShmQueVaYVieneNoEntraNiEspera)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const bool tuberia : {false, true}) {
        SCOPED_TRACE(tuberia ? "a pipe" : "a link");
        CarpetaDelGrupo g(02770, 0660);
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(g.bd).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            ASSERT_EQ(versiones(g.bd), "2 2");
        }
        const QString suyo = g.trabajo + "/SUYO";
        const QByteArray bytes(32768, 'x');
        ASSERT_EQ(escribirComoMiembro(2, suyo, bytes, 0660), "");
        int empezado[2];
        int parar[2];
        ASSERT_EQ(::pipe(empezado), 0);
        ASSERT_EQ(::pipe(parar), 0);
        const QByteArray nombre = QFile::encodeName(g.bd + "-shm");
        const QByteArray destino = QFile::encodeName(suyo);
        testsupport::HijoMiembro vaivenes(2, 022, [&] {
            ::fcntl(parar[0], F_SETFL, O_NONBLOCK);
            qint64 n = 0;
            char c = 0;
            while (::read(parar[0], &c, 1) != 1) {
                // The owner's engine may have made its own there meanwhile:
                // taken away too, as a member may.
                const int puesto = tuberia ? ::mkfifo(nombre.constData(), 0660) : ::symlink(destino.constData(), nombre.constData());
                if (puesto != 0 && errno != EEXIST) return QStringLiteral("sin poner: ") + QString::fromLocal8Bit(std::strerror(errno));
                if (::unlink(nombre.constData()) != 0 && errno != ENOENT)
                    return QStringLiteral("unlink: ") + QString::fromLocal8Bit(std::strerror(errno));
                if (++n == 1 && ::write(empezado[1], "1", 1) != 1) return QStringLiteral("sin aviso");
            }
            return QString::number(n);
        });
        const testsupport::ResultadoHijo dueno = testsupport::ejecutarComoMiembro(1, 022, [&] {
            char c = 0;
            if (::read(empezado[0], &c, 1) != 1) return QStringLiteral("no empezó");
            int vistos[2][2] = {{0, 0}, {0, 0}};  // [road][refused]
            QStringList otros;
            const auto bastan = [&] {
                return vistos[0][0] >= 20 && vistos[0][1] >= 20 && vistos[1][0] >= 20 && vistos[1][1] >= 20;
            };
            for (int i = 0; i < 20000 && !bastan(); ++i) {
                const int via = i % 2;
                QString leido;
                bool rechazado = false;
                if (via == 0) {
                    Database d;
                    leido = d.open(g.bd, OpenMode::ReadOnly)
                                ? d.scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'").toString()
                                : QString();
                    if (leido.isEmpty()) {
                        // What stood at the name told, or a name that came and
                        // went under the open as it tried it.
                        rechazado = d.lastError().kind == ErrorKind::ForeignChange || d.lastError().code == SQLITE_CANTOPEN;
                        if (!rechazado) otros << d.lastError().message;
                    }
                } else {
                    leido = motorSolo(g.bd, false);
                    rechazado = leido != "ZELVORA ALOKAIRUAK SL";
                }
                if (!rechazado && leido != "ZELVORA ALOKAIRUAK SL" && !leido.isEmpty()) otros << leido;
                ++vistos[via][rechazado];
            }
            return QString("%1 %2").arg(bastan()).arg(otros.join(", "));
        });
        ASSERT_EQ(::write(parar[1], "1", 1), 1);
        const testsupport::ResultadoHijo r = vaivenes.esperar(testsupport::kPlazoMs);
        for (const int fd : {empezado[0], empezado[1], parar[0], parar[1]}) ::close(fd);
        ASSERT_TRUE(dueno.booTerminado) << dueno.strFallo.toStdString();
        EXPECT_EQ(dueno.strSalida, "1 ");
        EXPECT_GT(r.strSalida.toLongLong(), 0) << r.strSalida.toStdString();
        EXPECT_TRUE(testsupport::readBytes(suyo) == bytes);
        ::unlink(nombre.constData());
        EXPECT_EQ(lectura(g.bd, OpenMode::ReadOnly), "ZELVORA ALOKAIRUAK SL 2001 ok");
    }
}

// The sqlite3 tool has a member's database open in WAL mode, its thousand
// committed rows still in the `-wal`, when the other member puts a pipe or
// a link to a file of theirs over its `-shm`: the owner's opens are refused,
// told what stands there, and none waits; nothing is folded, and once the
// thing is gone and the tool has ended, the next open that may write folds
// every row into the file; the link's file is never written.
TEST(SqlEngineCompartida, ShmPuestoConLaSesionAbiertaNoPierdeFilas)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const bool tuberia : {false, true}) {
        SCOPED_TRACE(tuberia ? "a pipe" : "a link");
        CarpetaDelGrupo g(02770, 0660);
        testsupport::EscritorWal herramienta(g.bd, strMilEnWal(), testsupport::EscritorWal::Programa::Herramienta, 1, 022);
        ASSERT_EQ(herramienta.strFallo(), "");
        const QString shm = g.bd + "-shm";
        const QString suyo = g.trabajo + "/SUYO";
        const QByteArray bytes(32768, 'x');
        ASSERT_EQ(escribirComoMiembro(2, suyo, bytes, 0660), "");
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                      const QByteArray aparte = QFile::encodeName(g.trabajo + "/PUESTO");
                      const bool puesto = tuberia ? ::mkfifo(aparte.constData(), 0660) == 0
                                                  : ::symlink(QFile::encodeName(suyo).constData(), aparte.constData()) == 0;
                      return puesto && ::rename(aparte.constData(), QFile::encodeName(shm).constData()) == 0
                                 ? QString()
                                 : QStringLiteral("no puesto: ") + QString::fromLocal8Bit(std::strerror(errno));
                  }).strSalida,
                  "");
        const QString planta = nombreDelMiembro(2);
        const QString que = tuberia ? "a named pipe, device or socket" : "a symbolic link";
        const QString noEs = QString("what stands at %1 (%2, of %3) is no journal of the database: %4").arg(shm, que, planta, g.bd);
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
            const platform::trust::UnfinishedChange v = platform::trust::unfinishedChangeBeside(g.bd);
            return QStringList({QString::number(v.notAJournal()), v.journal, lectura(g.bd, OpenMode::ReadOnly),
                                lectura(g.bd, OpenMode::Shared), QString::number(settleUnfinishedChange(g.bd, 0))})
                .join(" | ");
        });
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        EXPECT_EQ(r.strSalida, QStringList({"1", shm, noEs, tuberia ? noEs : "a symbolic link stands at the name: " + shm, "0"})
                                   .join(" | "));
        EXPECT_TRUE(testsupport::readBytes(suyo) == bytes);
        EXPECT_TRUE(QFileInfo::exists(g.bd + "-wal"));
        ASSERT_EQ(::unlink(QFile::encodeName(shm).constData()), 0);
        herramienta.matar();
        EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] { return lectura(g.bd, OpenMode::Shared); }).strSalida,
                  "ZELVORA ALOKAIRUAK SL 3001 ok");
        EXPECT_EQ(soloElFichero(g.bd, g.raiz.file("despues.MDB")), "ZELVORA ALOKAIRUAK SL 3001 ok");
    }
}

// A journal, or a `-wal`, that the other member wrote into a file of the
// owner's that the group may write (the owner's slot in `_Usuarios`) and
// then gave the name beside the owner's database, which only the owner may
// write, by `mv` or by `ln` and `rm` of the old name: one link, the owner's,
// its content the other member's. In a setgid folder and in a sticky one
// (where the other member cannot rename the owner's files in the folder
// itself), no road of the owner's takes it into the database: the verdict,
// the settle, a read-only and a writable open, an attachment, a copy; each
// says what stands there, and the database's bytes are those it had.
TEST(SqlEngineCompartida, DiarioConNombreDelDuenoEscritoPorOtroMiembroNoEntra)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    for (const mode_t carpeta : {mode_t(02770), mode_t(03770)}) {
        for (const bool wal : {false, true}) {
            for (const bool enlace : {false, true}) {
                SCOPED_TRACE(QString("%1 %2 %3")
                                 .arg(carpeta, 0, 8)
                                 .arg(wal ? "-wal" : "-journal", enlace ? "ln + rm" : "mv")
                                 .toStdString());
                CarpetaDelGrupo g(carpeta, 0640);
                const QString usuarios = g.trabajo + "/_Usuarios";
                ASSERT_TRUE(QDir().mkpath(usuarios));
                ASSERT_EQ(::chown(QFile::encodeName(usuarios).constData(), 0, testsupport::gidGrupoCompartido()), 0);
                ASSERT_EQ(::chmod(QFile::encodeName(usuarios).constData(), 02770), 0);
                const QString hueco = usuarios + "/Usuario_0001.TXT";
                // The owner's slot, the group's to write as every file the
                // program makes in a group folder.
                ASSERT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                              return testsupport::writeBytes(hueco, "1\r\n")
                                             && ::chmod(QFile::encodeName(hueco).constData(), 0660) == 0
                                         ? QString()
                                         : QStringLiteral("sin hueco");
                          }).strSalida,
                          "");
                // The other member's own database, its row changed, and the
                // change left beside it: a hot journal, or rows in a -wal.
                const QString suya = g.trabajo + "/SUYA.MDB";
                ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                              return CarpetaDelGrupo::crear(suya, "SUSTITUIDO") ? QString() : QStringLiteral("no creada");
                          }).strSalida,
                          "");
                QString motivo;
                std::unique_ptr<testsupport::EscritorWal> escritor;
                if (wal) {
                    escritor = std::make_unique<testsupport::EscritorWal>(
                        suya, "UPDATE PERSONAS SET NOMBRE = 'SUSTITUIDO EN EL WAL'",
                        testsupport::EscritorWal::Programa::Python, 2, 022);
                    ASSERT_EQ(escritor->strFallo(), "");
                    escritor->matar();
                } else {
                    ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(
                        suya, "UPDATE PERSONAS SET NOMBRE = 'Z' || NOMBRE", 2, 022, &motivo))
                        << motivo.toStdString();
                }
                const QString suyo = suya + (wal ? "-wal" : "-journal");
                const QString junto = g.bd + (wal ? "-wal" : "-journal");
                ASSERT_GT(QFileInfo(suyo).size(), 0);
                ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                              // Written into the owner's file, which keeps its owner.
                              QFile f(hueco);
                              if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                                  || f.write(testsupport::readBytes(suyo)) != QFileInfo(suyo).size())
                                  return QStringLiteral("no escrito");
                              f.close();
                              const QByteArray de = QFile::encodeName(hueco);
                              const QByteArray a = QFile::encodeName(junto);
                              const bool puesto = enlace ? ::link(de.constData(), a.constData()) == 0
                                                               && ::unlink(de.constData()) == 0
                                                         : ::rename(de.constData(), a.constData()) == 0;
                              return puesto ? QString() : QString("no puesto: %1").arg(std::strerror(errno));
                          }).strSalida,
                          "");
                struct stat st {};
                ASSERT_EQ(::lstat(QFile::encodeName(junto).constData(), &st), 0);
                ASSERT_EQ(st.st_nlink, 1u);
                ASSERT_EQ(st.st_uid, testsupport::uidMiembro(1));
                const QByteArray antes = testsupport::readBytes(g.bd);
                const QString dueno = platform::trust::userName(testsupport::uidMiembro(1));
                const QString visto = QString("what stands at %1 (a file its group may write, a group that may not "
                                              "write the database, of %2) is no journal of the database: %3")
                                          .arg(junto, dueno, g.bd);
                const testsupport::ResultadoHijo r = caminosDelDueno(g.bd, g.trabajo);
                ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
                EXPECT_EQ(r.strSalida, caminosRehusados(platform::trust::BesideShape::GroupWritable, junto,
                                                        platform::trust::groupName(testsupport::gidGrupoCompartido()),
                                                        visto));
                EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
                // Taken away, the file alone is the owner's database, whole.
                QFile::remove(junto);
                QFile::remove(g.bd + "-shm");
                EXPECT_EQ(testsupport::strConsultaPython(g.bd, "SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'"),
                          "ZELVORA ALOKAIRUAK SL");
                EXPECT_EQ(testsupport::strConsultaPython(g.bd, "PRAGMA integrity_check"), "ok");
            }
        }
    }
}

// The owner's own change killed half-way on a database only its owner may
// write (0640 in a setgid group folder, umask 022), by this program or by
// another one: the engine's journal gets the database's modes, so that no
// member could have written it, and the owner's next look undoes it.
TEST(SqlEngineCompartida, DiarioPropioDeUnaBase0640SeDeshace)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    for (const bool otroPrograma : {false, true}) {
        SCOPED_TRACE(otroPrograma ? "another program" : "this program");
        CarpetaDelGrupo g(02770, 0640);
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioDeMiembroMuerto(g.bd, otroPrograma, 1, 022, &motivo)) << motivo.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(g.bd + "-journal").constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] { return lectura(g.bd, OpenMode::ReadOnly); }).strSalida,
                  "ZELVORA ALOKAIRUAK SL 2001 ok");
        EXPECT_FALSE(QFileInfo::exists(g.bd + "-journal"));
    }
}

namespace {

// setfacl as the system has it, run as this process (the superuser in the
// tests of members); empty when it ran, else what it said.
QString setfacl(const QStringList& p_argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("setfacl"), p_argumentos);
    if (!p.waitForFinished(testsupport::kPlazoMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("setfacl %1: %2 %3").arg(p_argumentos.join(' '), p.errorString(), QString::fromLocal8Bit(p.readAll()));
    return QString();
}

bool haySetfacl() { return !QStandardPaths::findExecutable("setfacl").isEmpty(); }

// The user names of the access list's named entries, as getfacl lists
// them by number.
QString nombradosEn(const QString& p_strRuta)
{
    QProcess p;
    p.start(QStringLiteral("getfacl"), {"-n", "-p", "--omit-header", p_strRuta});
    p.waitForFinished(testsupport::kPlazoMs);
    QStringList nombrados;
    for (const QByteArray& l : p.readAll().split('\n'))
        if ((l.startsWith("user:") || l.startsWith("group:")) && !l.startsWith("user::") && !l.startsWith("group::"))
            nombrados << QString::fromLatin1(l.left(l.lastIndexOf(':')));
    return nombrados.join(',');
}

bool chownChmod(const QString& p_strRuta, uid_t p_uid, gid_t p_gid, mode_t p_modo)
{
    const QByteArray r = QFile::encodeName(p_strRuta);
    return ::chown(r.constData(), p_uid, p_gid) == 0 && ::chmod(r.constData(), p_modo) == 0;
}

} // namespace

// Who may write what stands beside the owner's database counts every
// writer, each of whom must be able to write the database. Member 1 owns
// the user database; another user, who may not write it, writes a change
// of their own database (another program's hot journal, its pages renamed)
// into a file that user may write and that stands, or is then renamed,
// beside it: members who share one primary group (useradd -N -g) in a
// folder of that group; a database its access list lets one colleague
// write, a journal of the database's group made by another member; the
// owner's own file whose access list lets a colleague write it; a folder
// whose default list lets a user outside the group write every new file in
// it; a journal another program of the owner's left of the owner's primary
// group (python's persistent journal, a folder without the setgid bit),
// written by a user outside the folder's group who shares that primary
// group. No road of the owner's takes it in (the owner's program that runs
// between two stores neither); each says what stands there and whose group
// or user may write it; the bytes are the database's own, and the database
// is whole once the file is gone.
TEST(SqlEngineCompartida, QuienPuedeEscribirLoDeJuntoCuentaATodos)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!hayPython()) GTEST_SKIP() << "python3 is missing";
    if (!haySetfacl()) GTEST_SKIP() << "setfacl is missing (the acl package)";
    using Shape = platform::trust::BesideShape;
    const gid_t grupo = testsupport::gidGrupoCompartido();
    const gid_t comun = testsupport::gidGrupoComun();
    const uid_t a = testsupport::uidMiembro(1);
    const uid_t b = testsupport::uidMiembro(2);
    const uid_t c = testsupport::uidMiembro(testsupport::kExtrano);
    const QString nombreB = QString::number(b);
    const QString nombreC = QString::number(c);
    enum class Donde { HuecoRenombrado, DiarioPersistente };
    struct Caso {
        const char* nombre;
        gid_t primario1, primario2, primario3;  // 0: their own
        std::vector<gid_t> grupos3;             // the groups the third user is listed in
        mode_t carpeta;
        gid_t grupo;     // of the folder and the database
        mode_t bd;
        QStringList aclBd, aclHueco, aclCarpeta;  // setfacl -m on each (the folder's default first)
        mode_t hueco;    // of the owner's file the other user writes
        int quien;
        Donde donde;
        const char* sufijo;
        Shape forma;
        QString nombrado;  // the group or user the verdict names
    };
    const QString nombreGrupo = platform::trust::groupName(grupo);
    const QString nombreComun = platform::trust::groupName(comun);
    const Caso casos[] = {
        {"one primary group, its setgid folder, the journal", comun, comun, 0, {}, 02770, comun, 0640, {}, {}, {}, 0660,
         2, Donde::HuecoRenombrado, "-journal", Shape::GroupWritable, nombreComun},
        {"one primary group, its sticky folder, the -wal", comun, comun, 0, {}, 03770, comun, 0640, {}, {}, {}, 0660, 2,
         Donde::HuecoRenombrado, "-wal", Shape::GroupWritable, nombreComun},
        {"the database's list lets a colleague write it; another member writes a file of its group", 0, 0, 0, {grupo},
         02770, grupo, 0640, {"u:" + nombreB + ":rw"}, {}, {}, 0660, testsupport::kExtrano, Donde::HuecoRenombrado,
         "-journal", Shape::GroupWritable, nombreGrupo},
        {"the owner's own file its list lets a colleague write, a folder without setgid", 0, 0, 0, {}, 0770, grupo,
         0640, {}, {"u:" + nombreB + ":rw"}, {}, 0640, 2, Donde::HuecoRenombrado, "-journal", Shape::UserWritable,
         nombreB},
        {"a folder's default list lets a user outside the group write its new files", 0, 0, 0, {}, 02770, grupo, 0640,
         {}, {}, {"u:" + nombreC + ":rwx", "d:u:" + nombreC + ":rw,d:g::r,d:o::-"}, 0660, testsupport::kExtrano,
         Donde::HuecoRenombrado, "-journal", Shape::UserWritable, nombreC},
        {"another program's persistent journal of the owner's primary group, written by an outsider who shares it",
         comun, 0, comun, {}, 0771, grupo, 0660, {}, {}, {}, 0, testsupport::kExtrano, Donde::DiarioPersistente,
         "-journal", Shape::GroupWritable, nombreComun},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::vector<std::unique_ptr<testsupport::MiembroConGrupos>> cuentas;
        if (k.primario1)
            cuentas.push_back(std::make_unique<testsupport::MiembroConGrupos>(
                1, k.primario1, k.primario1 == k.grupo ? std::vector<gid_t>{} : std::vector<gid_t>{k.grupo}));
        if (k.primario2) cuentas.push_back(std::make_unique<testsupport::MiembroConGrupos>(2, k.primario2, std::vector<gid_t>{}));
        if (k.primario3 || !k.grupos3.empty())
            cuentas.push_back(std::make_unique<testsupport::MiembroConGrupos>(
                testsupport::kExtrano, k.primario3 ? k.primario3 : gid_t(c), k.grupos3));
        CarpetaDelGrupo g(k.carpeta, k.bd);
        ASSERT_TRUE(chownChmod(g.trabajo, 0, k.grupo, k.carpeta));
        ASSERT_TRUE(chownChmod(g.bd, a, k.grupo, k.bd));
        // (The folder's default list is the users folder's, where the files are made.)
        for (const QString& acl : k.aclCarpeta) {
            if (!acl.startsWith("d:")) {
                ASSERT_EQ(setfacl({"-m", acl, g.trabajo}), "");
            }
        }
        for (const QString& acl : k.aclBd) ASSERT_EQ(setfacl({"-m", acl, g.bd}), "");
        const QString junto = g.bd + k.sufijo;
        // The owner's program runs, the database open, between two stores.
        testsupport::HijoMiembro abierta(1, 022, [&] {
            Database d;
            if (!d.open(g.bd) || !d.exec("INSERT INTO PERSONAS VALUES ('ANTES', 'ANTES')")) return d.lastError().message;
            std::raise(SIGSTOP);
            return d.exec("INSERT INTO PERSONAS VALUES ('DESPUES', 'DESPUES')") ? QStringLiteral("grabado")
                                                                                 : d.lastError().message;
        });
        ASSERT_TRUE(abierta.esperarParada());
        // The other user's own database, its row changed and the change left
        // beside it: a hot journal (or rows in a -wal), in a folder of its own.
        const QString suyaCarpeta = g.raiz.file("suya");
        ASSERT_TRUE(QDir().mkpath(suyaCarpeta));
        ASSERT_TRUE(chownChmod(suyaCarpeta, testsupport::uidMiembro(k.quien), 0, 0700));
        const QString suya = suyaCarpeta + "/SUYA.MDB";
        ASSERT_EQ(testsupport::ejecutarComoMiembro(k.quien, 022, [&] {
                      return CarpetaDelGrupo::crear(suya, "SUSTITUIDO") ? QString() : QStringLiteral("no creada");
                  }).strSalida,
                  "");
        QString motivo;
        std::unique_ptr<testsupport::EscritorWal> escritor;
        if (QByteArray(k.sufijo) == "-wal") {
            escritor = std::make_unique<testsupport::EscritorWal>(suya, "UPDATE PERSONAS SET NOMBRE = 'SUSTITUIDO EN EL WAL'",
                                                                  testsupport::EscritorWal::Programa::Python, k.quien, 022);
            ASSERT_EQ(escritor->strFallo(), "");
            escritor->matar();
        } else {
            ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, "UPDATE PERSONAS SET NOMBRE = 'Z' || NOMBRE",
                                                                    k.quien, 022, &motivo))
                << motivo.toStdString();
        }
        const QString suyo = suya + k.sufijo;
        ASSERT_GT(QFileInfo(suyo).size(), 0);
        // The owner's file the other user may write.
        QString hueco;
        if (k.donde == Donde::HuecoRenombrado) {
            const QString usuarios = g.trabajo + "/_Usuarios";
            ASSERT_TRUE(QDir().mkpath(usuarios));
            ASSERT_TRUE(chownChmod(usuarios, 0, k.grupo, (k.carpeta & 02000) | 0770));
            for (const QString& acl : k.aclCarpeta) ASSERT_EQ(setfacl({"-m", acl, usuarios}), "");
            hueco = usuarios + "/Usuario_0001.TXT";
            ASSERT_EQ(testsupport::ejecutarComoMiembro(1, 0, [&] {
                          const int fd = ::open(QFile::encodeName(hueco).constData(), O_WRONLY | O_CREAT | O_EXCL, k.hueco);
                          return fd >= 0 && ::write(fd, "1\r\n", 3) == 3 && ::close(fd) == 0 ? QString()
                                                                                           : QStringLiteral("sin hueco");
                      }).strSalida,
                      "");
            for (const QString& acl : k.aclHueco) ASSERT_EQ(setfacl({"-m", acl, hueco}), "");
        } else {
            // Another program of the owner's keeps its journal between
            // changes, its header blank: the owner's, of the owner's group,
            // with the database's modes.
            QProcess p;
            testsupport::prepararProcesoComoMiembro(p, 1, 022);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(testsupport::strPython(),
                    {"-c",
                     "import sqlite3, sys\n"
                     "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                     "c.execute('PRAGMA journal_mode=PERSIST')\n"
                     "c.execute(\"INSERT INTO PERSONAS VALUES ('X1', 'X')\")\n"
                     "c.execute(\"DELETE FROM PERSONAS WHERE NIF = 'X1'\")\n",
                     g.bd});
            ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
            ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(junto).constData(), &st), 0);
            ASSERT_EQ(st.st_gid, comun);
            ASSERT_EQ(st.st_mode & 0777, 0660u);
            hueco = junto;
        }
        // Written into that file, which keeps its owner, and given the name.
        ASSERT_EQ(testsupport::ejecutarComoMiembro(k.quien, 022, [&] {
                      QFile f(hueco);
                      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                          || f.write(testsupport::readBytes(suyo)) != QFileInfo(suyo).size())
                          return QStringLiteral("no escrito: ") + f.errorString();
                      f.close();
                      if (hueco == junto) return QString();
                      return ::rename(QFile::encodeName(hueco).constData(), QFile::encodeName(junto).constData()) == 0
                                 ? QString()
                                 : QString("no puesto: %1").arg(std::strerror(errno));
                  }).strSalida,
                  "");
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(junto).constData(), &st), 0);
        ASSERT_EQ(st.st_uid, a);
        const QByteArray antes = testsupport::readBytes(g.bd);
        const QString dueno = platform::trust::userName(a);
        QString visto;
        if (k.forma == Shape::GroupWritable)
            visto = QString("what stands at %1 (a file its group may write, a group that may not write the database, "
                            "of %2) is no journal of the database: %3")
                        .arg(junto, dueno, g.bd);
        else
            visto = QString("what stands at %1 (a file a user its access list names may write, who may not write the "
                            "database, of %2) is no journal of the database: %3")
                        .arg(junto, dueno, g.bd);
        ::kill(abierta.pid(), SIGCONT);
        EXPECT_EQ(abierta.esperar().strSalida, visto);
        const testsupport::ResultadoHijo r = caminosDelDueno(g.bd, g.trabajo);
        ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
        EXPECT_EQ(r.strSalida, caminosRehusados(k.forma, junto, k.nombrado, visto));
        EXPECT_TRUE(testsupport::readBytes(g.bd) == antes);
        QFile::remove(junto);
        QFile::remove(g.bd + "-shm");
        EXPECT_EQ(testsupport::strConsultaPython(g.bd, "SELECT NOMBRE || ' ' || (SELECT count(*) FROM PERSONAS) FROM "
                                                       "PERSONAS WHERE NIF = 'B48000000'"),
                  "ZELVORA ALOKAIRUAK SL 2002");
        EXPECT_EQ(testsupport::strConsultaPython(g.bd, "PRAGMA integrity_check"), "ok");
    }
}

// The owner's own change killed half-way (this program's engine, its
// writer killed in the middle of the change), where the journal the engine
// makes would otherwise get the writer's group, or a list the database has
// not: in a folder without the setgid bit the journal gets the database's
// group; where its owner is not in the database's group, it loses its
// group write; in a folder its members share as their primary group it has
// that group; beside a database whose list lets a colleague write it, in a
// folder whose default list names another user, it gets the database's
// list and not the folder's. Each time the next look of whoever may write
// the database undoes it, every row whole; and the `-wal` and `-shm` of a
// session in WAL mode get the database's group too.
TEST(SqlEngineCompartida, CambioPropioMuertoLoDeshaceElSiguienteConLoQueLaCapaLeDa)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    if (!haySetfacl()) GTEST_SKIP() << "setfacl is missing (the acl package)";
    const gid_t grupo = testsupport::gidGrupoCompartido();
    const gid_t comun = testsupport::gidGrupoComun();
    const uid_t a = testsupport::uidMiembro(1);
    const QString nombreB = QString::number(testsupport::uidMiembro(2));
    const QString nombreC = QString::number(testsupport::uidMiembro(testsupport::kExtrano));
    struct Caso {
        const char* nombre;
        gid_t primario1;  // 0: its own
        mode_t carpeta;
        gid_t grupoCarpeta, grupoBd;
        mode_t bd;
        QStringList aclBd, aclCarpeta;
        gid_t grupoDiario;
        mode_t diario;
        QString nombrados;  // in the journal's list
        int deshace;        // the member whose next look undoes it
    };
    const Caso casos[] = {
        {"a folder without setgid, the database of the group", 0, 0770, grupo, grupo, 0660, {}, {}, grupo, 0660, "",
         2},
        {"a database of a group its owner is not in", 0, 0770, grupo, comun, 0660, {}, {}, gid_t(a), 0640, "", 1},
        {"a folder of the primary group its members share", comun, 02770, comun, comun, 0640, {}, {}, comun, 0640, "",
         1},
        {"a database whose list lets a colleague write it, a folder whose default names another user", 0, 02770, grupo,
         grupo, 0640, {"u:" + nombreB + ":rw"}, {"d:u:" + nombreC + ":rw"}, grupo, 0660, "user:" + nombreB, 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::unique_ptr<testsupport::MiembroConGrupos> cuenta;
        if (k.primario1) cuenta = std::make_unique<testsupport::MiembroConGrupos>(1, k.primario1, std::vector<gid_t>{});
        CarpetaDelGrupo g(k.carpeta, k.bd);
        ASSERT_TRUE(chownChmod(g.trabajo, 0, k.grupoCarpeta, k.carpeta));
        ASSERT_TRUE(chownChmod(g.bd, a, k.grupoBd, k.bd));
        for (const QString& acl : k.aclCarpeta) ASSERT_EQ(setfacl({"-m", acl, g.trabajo}), "");
        for (const QString& acl : k.aclBd) ASSERT_EQ(setfacl({"-m", acl, g.bd}), "");
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioDeMiembroMuerto(g.bd, false, 1, 022, &motivo)) << motivo.toStdString();
        const QString diario = g.bd + "-journal";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(diario).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, a);
        EXPECT_EQ(st.st_gid, k.grupoDiario);
        EXPECT_EQ(st.st_mode & 07777, k.diario);
        EXPECT_EQ(nombradosEn(diario), k.nombrados);
        EXPECT_EQ(testsupport::ejecutarComoMiembro(k.deshace, 022, [&] { return lectura(g.bd, OpenMode::Shared); }).strSalida,
                  "ZELVORA ALOKAIRUAK SL 2001 ok");
        EXPECT_FALSE(QFileInfo::exists(diario));
        EXPECT_EQ(testsupport::strConsultaPython(g.bd, "SELECT count(*) FROM PERSONAS"), "2001");
        EXPECT_EQ(testsupport::strConsultaPython(g.bd, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(testsupport::ejecutarComoMiembro(1, 022, [&] {
                      Database d;
                      if (!d.open(g.bd) || !d.exec("PRAGMA journal_mode=WAL")
                          || !d.exec("INSERT INTO PERSONAS VALUES ('12345678Z', 'GARAIALDE ANE')"))
                          return d.lastError().message;
                      QStringList visto;
                      for (const char* sufijo : {"-wal", "-shm"}) {
                          struct stat f {};
                          if (::stat(QFile::encodeName(g.bd + sufijo).constData(), &f) != 0) return QString("sin ") + sufijo;
                          visto << QString("%1 %2").arg(f.st_gid).arg(f.st_mode & 07777, 0, 8);
                      }
                      return visto.join(" | ");
                  }).strSalida,
                  QString("%1 %2 | %1 %2").arg(k.grupoDiario).arg(k.diario, 0, 8));
    }
}
