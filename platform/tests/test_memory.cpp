// What a road took, given back once it has ended: the page caches of the
// calling thread's connections and the heap's free pages.

#include "platform/Memory.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <thread>

using namespace platform::sql;

namespace {

// The bytes of the connection's page cache.
int cacheUsada(const Database& db)
{
    int actual = 0, pico = 0;
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &actual, &pico, 0);
    return actual;
}

constexpr int kMB = 1024 * 1024;

} // namespace

TEST(ReturnFreeMemory, FreesThisThreadsPageCachesAndKeepsAChangeNotYetCommitted)
{
    testsupport::TempDir dir;
    const QString path = dir.file("TRV180W15.MDB");
    {
        Database db;
        ASSERT_TRUE(db.open(path, OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript("CREATE TABLE T (A INTEGER PRIMARY KEY, B TEXT);"
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                  "INSERT INTO T SELECT i, printf('%0200d', i) FROM n;"));
    }
    const auto leerTodo = [](Database& db) { return db.scalar("SELECT sum(length(B)) FROM T").toLongLong(); };

    // A connection another thread made and read through: its cache is that
    // thread's to free.
    std::optional<Database> otra;
    qint64 sumaOtra = 0;
    std::thread([&] {
        otra.emplace();
        if (otra->open(path, OpenMode::Shared)) sumaOtra = leerTodo(*otra);
    }).join();
    ASSERT_EQ(sumaOtra, 20000 * 200);

    Database db;
    ASSERT_TRUE(db.open(path, OpenMode::Shared));
    ASSERT_EQ(leerTodo(db), 20000 * 200);
    ASSERT_GT(cacheUsada(db), 2 * kMB);
    ASSERT_GT(cacheUsada(*otra), 2 * kMB);
    // A change in progress on this thread's connection.
    ASSERT_TRUE(db.beginTransaction());
    ASSERT_TRUE(db.exec("UPDATE T SET B = 'cambiada' WHERE A = 7"));

    platform::returnFreeMemory();

    EXPECT_LT(cacheUsada(db), kMB / 4);
    EXPECT_GT(cacheUsada(*otra), 2 * kMB);
    // The change is still there to be committed, and every row reads as before.
    ASSERT_TRUE(db.commit()) << qPrintable(db.lastError().message);
    EXPECT_EQ(db.scalar("SELECT B FROM T WHERE A = 7").toString(), "cambiada");
    EXPECT_EQ(leerTodo(db), 19999 * 200 + 8);
    otra.reset();
}
