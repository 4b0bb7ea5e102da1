#include "catalogue/SqliteConnection.h"
#include "catalogue/SqliteError.h"

#include "support/TempProgramFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The failure a piece of work throws; an empty one when it throws nothing.
template <typename Work>
SqliteError failureOf(Work work)
{
    try {
        work();
    } catch (const SqliteError& error) {
        return error;
    }
    return SqliteError(SQLITE_OK, QString());
}

struct SqliteAdapter : ::testing::Test {
    TempProgramFolder folder;
    QString path() const { return folder.filePath(QStringLiteral("Catalogue.db")); }
};

// Each failure keeps SQLite's code, so a damaged file is told from a busy or missing one, and
// a message that says what went wrong.
TEST_F(SqliteAdapter, EachFailureKeepsItsCodeAndSaysWhatWentWrong)
{
    folder.writeFile(QStringLiteral("notes.db"), QByteArray(4096, 'x'));
    const SqliteConnection db(path(), 0);
    db.execute("CREATE TABLE disks(id INTEGER PRIMARY KEY, identity TEXT UNIQUE)");
    db.execute("INSERT INTO disks(identity) VALUES ('k1')");
    const struct {
        const char* name;
        std::function<void()> work;
        int primary;
        bool damaged;
        const char* said;
    } cases[] = {
        {"a folder that does not exist", [&] { SqliteConnection(folder.filePath("missing/x.db"), 0); },
         SQLITE_CANTOPEN, false, "unable to open"},
        {"a file that is no database",
         [&] { SqliteConnection(folder.filePath("notes.db"), 0).execute("PRAGMA user_version"); }, SQLITE_NOTADB,
         true, "not a database"},
        {"a statement SQLite cannot read", [&] { db.prepare("SELEC id FROM disks"); }, SQLITE_ERROR, false,
         "syntax error"},
        {"a table that is not there", [&] { db.prepare("SELECT id FROM prints"); }, SQLITE_ERROR, false,
         "no such table: prints"},
        {"a broken constraint", [&] { db.execute("INSERT INTO disks(identity) VALUES ('k1')"); },
         SQLITE_CONSTRAINT, false, "UNIQUE constraint failed: disks.identity"},
    };
    for (const auto& c : cases) {
        const SqliteError error = failureOf(c.work);
        EXPECT_EQ(error.code() & 0xff, c.primary) << c.name;
        EXPECT_EQ(error.damaged(), c.damaged) << c.name;
        EXPECT_TRUE(error.text().contains(QString::fromLatin1(c.said))) << c.name << ": " << error.text().toStdString();
    }
}

// A writer that finds the file locked by another connection fails as busy once its timeout
// has passed, and the file is whole for both afterwards.
TEST_F(SqliteAdapter, ALockedFileIsBusyNotDamaged)
{
    const SqliteConnection holder(path(), 0);
    holder.execute("PRAGMA journal_mode=WAL");
    holder.execute("CREATE TABLE t(x)");
    holder.execute("BEGIN IMMEDIATE");
    const SqliteConnection waiter(path(), 50);
    const SqliteError error = failureOf([&] { waiter.execute("BEGIN IMMEDIATE"); });
    EXPECT_EQ(error.code() & 0xff, SQLITE_BUSY);
    EXPECT_FALSE(error.damaged());
    holder.execute("COMMIT");
    EXPECT_NO_THROW(waiter.execute("INSERT INTO t VALUES (1)"));
}

// A failed step leaves the statement ready to run again with other values, and one ended
// early starts again from its first row.
TEST_F(SqliteAdapter, AStatementRunsAgainAfterAFailureAndAfterAnEarlyEnd)
{
    const SqliteConnection db(path(), 0);
    db.execute("CREATE TABLE t(x TEXT UNIQUE)");
    SqliteStatement insert = db.prepare("INSERT INTO t VALUES (?)");
    insert.bind(0, QStringLiteral("写真")).run();
    EXPECT_THROW(insert.bind(0, QStringLiteral("写真")).run(), SqliteError);
    EXPECT_NO_THROW(insert.bind(0, QStringLiteral("音楽")).run());
    SqliteStatement rows = db.prepare("SELECT x FROM t ORDER BY x");
    ASSERT_TRUE(rows.next());
    rows.reset();
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(0), QStringLiteral("写真"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(0), QStringLiteral("音楽"));
    EXPECT_FALSE(rows.next());
    EXPECT_TRUE(rows.next()) << "a statement at its end runs again from the start";
}

}  // namespace
