#include "support/StoredListDamage.h"

#include "catalogue/SqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

void overwriteStoredList(const QString& catalogueFile, int64_t disk, const QByteArray& bytes)
{
    const SqliteConnection db(catalogueFile, 0);
    db.prepare("UPDATE disk_lists SET lines = ? WHERE disk = ?").bindBytes(0, bytes).bind(1, disk).run();
    EXPECT_EQ(sqlite3_changes(db.handle()), 1) << "no stored list of disk " << disk;
    SqliteStatement integrity = db.prepare("PRAGMA integrity_check");
    ASSERT_TRUE(integrity.next());
    EXPECT_EQ(integrity.text(0), QStringLiteral("ok"));
}

int64_t diskLabelled(const QString& catalogueFile, const QString& label)
{
    SqliteStatement disk = SqliteConnection(catalogueFile, 0).prepare("SELECT id FROM disks WHERE label = ?");
    disk.bind(0, label);
    const int64_t id = disk.next() ? disk.integer(0) : 0;
    disk.reset();
    return id;
}
