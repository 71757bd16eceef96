// Statements a connection keeps for reuse: one prepared statement per text,
// given back rewound, never stale after a change of the schema.

#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace platform::sql;

namespace {

// How many prepared statements the engine holds for the connection.
int preparadas(const Database& db)
{
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s; s = sqlite3_next_stmt(db.handle(), s)) ++n;
    return n;
}

class SqlCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file("TRV180W15.MDB");
        ASSERT_TRUE(db.open(path, OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript("CREATE TABLE T (A INTEGER PRIMARY KEY, B TEXT);"
                                  "INSERT INTO T VALUES (1, 'uno'), (2, 'dos');"));
    }

    // The row of key a through the kept SELECT, as "A|B|...".
    QString fila(int a, const QString& sql = "SELECT * FROM T WHERE A = ?")
    {
        CachedStatement st = db.cached(sql);
        if (!st.isValid()) return "invalid: " + db.lastError().message;
        st->bind(1, a);
        if (!st->next()) return st->error() ? "error: " + st->error().message : QString("none");
        QStringList valores;
        for (int i = 0; i < st->columnCount(); ++i) valores << st->columnName(i) + "=" + st->value(i).toString();
        return valores.join('|');
    }

    testsupport::TempDir dir;
    QString path;
    Database db;
};

} // namespace

TEST_F(SqlCacheTest, OneStatementPerTextRewoundAndUnboundBetweenUses)
{
    EXPECT_EQ(fila(1), "A=1|B=uno");
    EXPECT_EQ(fila(2), "A=2|B=dos");
    EXPECT_EQ(preparadas(db), 1);

    // Given back between rows: rewound (no read lock kept) and unbound.
    {
        CachedStatement st = db.cached("SELECT B FROM T WHERE A = ? OR ? IS NULL ORDER BY A");
        st->bind(1, 2);
        st->bind(2, 0);
        ASSERT_TRUE(st->next());
    }
    EXPECT_FALSE(sqlite3_stmt_busy(sqlite3_next_stmt(db.handle(), nullptr)));
    {
        CachedStatement st = db.cached("SELECT B FROM T WHERE A = ? OR ? IS NULL ORDER BY A");
        ASSERT_TRUE(st->next());  // both parameters Null again: every row
        EXPECT_EQ(st->value(0).toString(), "uno");
    }
    EXPECT_EQ(preparadas(db), 2);

    // A nested use of a text in use gets a statement of its own.
    {
        CachedStatement fuera = db.cached("SELECT A FROM T ORDER BY A");
        ASSERT_TRUE(fuera->next());
        EXPECT_EQ(fila(2, "SELECT A FROM T WHERE A = ?"), "A=2");
        CachedStatement dentro = db.cached("SELECT A FROM T ORDER BY A");
        ASSERT_TRUE(dentro.isValid());
        ASSERT_TRUE(dentro->next());
        EXPECT_EQ(dentro->value(0).toInt(), 1);
        ASSERT_TRUE(fuera->next());
        EXPECT_EQ(fuera->value(0).toInt(), 2);
    }
    EXPECT_EQ(preparadas(db), 4);

    // A text the engine refuses is reported and not kept.
    CachedStatement malo = db.cached("SELECT NADA FROM T");
    EXPECT_FALSE(malo.isValid());
    EXPECT_NE(db.lastError().message.indexOf("NADA"), -1);
}

TEST_F(SqlCacheTest, KeptStatementsSeeSchemaChanges)
{
    ASSERT_EQ(fila(1), "A=1|B=uno");
    ASSERT_EQ(fila(1, "SELECT B FROM T WHERE A = ?"), "B=uno");

    // This connection changes the schema: the kept statements go.
    ASSERT_TRUE(db.execScript("ALTER TABLE T ADD COLUMN C TEXT DEFAULT 'c'"));
    EXPECT_EQ(preparadas(db), 0);
    EXPECT_EQ(fila(1), "A=1|B=uno|C=c");

    // Through a kept statement too.
    {
        CachedStatement alter = db.cached("ALTER TABLE T ADD COLUMN D TEXT DEFAULT 'd'");
        ASSERT_TRUE(alter->exec());
    }
    EXPECT_EQ(fila(2), "A=2|B=dos|C=c|D=d");

    // Another user rebuilds the table with its columns in another order
    // and other rows: the kept statements read the new table.
    {
        Database otro;
        ASSERT_TRUE(otro.open(path));
        ASSERT_TRUE(otro.execScript("DROP TABLE T; CREATE TABLE T (B TEXT, A INTEGER PRIMARY KEY);"
                                    "INSERT INTO T VALUES ('one', 1);"));
    }
    EXPECT_EQ(fila(1), "B=one|A=1");
    EXPECT_EQ(fila(1, "SELECT B FROM T WHERE A = ?"), "B=one");

    // A column a kept statement reads is gone: an error, never a stale row.
    {
        Database otro;
        ASSERT_TRUE(otro.open(path));
        ASSERT_TRUE(otro.execScript("DROP TABLE T; CREATE TABLE T (A INTEGER PRIMARY KEY, X TEXT);"
                                    "INSERT INTO T VALUES (1, 'x');"));
    }
    EXPECT_TRUE(fila(1, "SELECT B FROM T WHERE A = ?").startsWith("error: ")) << qPrintable(fila(1, "SELECT B FROM T WHERE A = ?"));
    EXPECT_EQ(fila(1), "A=1|X=x");
}

TEST_F(SqlCacheTest, CloseFinalizesKeptStatements)
{
    ASSERT_EQ(fila(1), "A=1|B=uno");
    CachedStatement enUso = db.cached("SELECT B FROM T");
    ASSERT_TRUE(enUso.isValid());
    db.close();
    EXPECT_FALSE(enUso.isValid());
    enUso = CachedStatement();  // giving back a finalized statement is harmless

    ASSERT_TRUE(db.open(path));
    EXPECT_EQ(preparadas(db), 0);
    EXPECT_EQ(fila(2), "A=2|B=dos");
}
