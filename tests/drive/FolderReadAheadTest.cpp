#include "drive/FolderReadAhead.h"

#include "FailureOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FolderReadAheadTest : public ::testing::Test {
protected:
    QTemporaryDir disk;

    QList<QByteArray> makeFolders(int count)
    {
        QList<QByteArray> folders;
        for (int folder = 0; folder < count; ++folder) {
            const QString name = QStringLiteral("F%1").arg(folder);
            QDir(disk.path()).mkpath(name);
            for (int entry = 0; entry <= folder % 5; ++entry)
                QDir(disk.path()).mkpath(name + QStringLiteral("/E%1").arg(entry));
            folders.append(QFile::encodeName(disk.filePath(name)));
        }
        return folders;
    }

    static QStringList namesOf(const LinuxFolderListing& listing)
    {
        QStringList names;
        for (const DirEntry& entry : listing.entries)
            names.append(entry.name);
        return names;
    }
};

// However many threads read and however far ahead, each folder comes out as a listing of
// its own made in its turn would.
TEST_F(FolderReadAheadTest, EachFolderComesOutAsReadInItsTurn)
{
    const QList<QByteArray> folders = makeFolders(40);
    const struct {
        int threads;
        int ahead;
    } cases[] = {{1, 1}, {2, 1}, {3, 4}, {8, 40}};
    for (const auto& c : cases) {
        FolderReadAhead reading(c.threads, c.ahead);
        reading.readAhead(folders);
        for (const QByteArray& folder : folders) {
            const std::optional<LinuxFolderListing> listing = reading.take(folder);
            ASSERT_TRUE(listing) << c.threads << " " << c.ahead;
            EXPECT_EQ(namesOf(*listing), namesOf(LinuxFolderListing::of(folder)))
                << folder.constData() << " " << c.threads << " " << c.ahead;
        }
        EXPECT_FALSE(reading.take(folders.first()));
    }
}

// A folder that fails fails in its turn, with the number its own reading gives; the folders
// around it are not touched by it.
TEST_F(FolderReadAheadTest, AFailingFolderFailsInItsTurn)
{
    QList<QByteArray> folders = makeFolders(6);
    const QByteArray missing = QFile::encodeName(disk.filePath("MISSING"));
    folders.insert(3, missing);
    const int expected = failureOf([&] { LinuxFolderListing::of(missing); });
    ASSERT_NE(expected, 0);
    FolderReadAhead reading(3, 4);
    reading.readAhead(folders);
    for (const QByteArray& folder : folders) {
        if (folder == missing) {
            EXPECT_EQ(failureOf([&] { reading.take(folder); }), expected);
            continue;
        }
        const std::optional<LinuxFolderListing> listing = reading.take(folder);
        ASSERT_TRUE(listing);
        EXPECT_EQ(namesOf(*listing), namesOf(LinuxFolderListing::of(folder)));
    }
}

// A folder asked out of turn is not read ahead, and ends the reading: the scan has gone its
// own way. Without threads nothing is read ahead at all.
TEST_F(FolderReadAheadTest, OutOfTurnOrWithoutThreadsNothingIsReadAhead)
{
    const QList<QByteArray> folders = makeFolders(5);
    FolderReadAhead reading(2, 2);
    reading.readAhead(folders);
    ASSERT_TRUE(reading.take(folders[0]));
    EXPECT_FALSE(reading.take(folders[2]));
    EXPECT_FALSE(reading.take(folders[1]));
    reading.readAhead(folders);
    EXPECT_TRUE(reading.take(folders[0]));

    FolderReadAhead noThreads(0, 4);
    noThreads.readAhead(folders);
    EXPECT_FALSE(noThreads.take(folders[0]));
}

}  // namespace
