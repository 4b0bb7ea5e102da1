#include "catalogue/CatalogueWorker.h"
#include "catalogue/SqliteConnection.h"
#include "files/RealFileSystem.h"
#include "startup/App.h"
#include "support/FixedClock.h"
#include "support/TempProgramFolder.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace {

// The serial is the same for every disk, so the label alone makes two of them different volumes.
DiskRecord diskOf(const QString& label, const QList<CatalogueLine>& lines)
{
    DiskRecord disk;
    disk.identity = {label, 7, QStringLiteral("FAT32"), 1'000'000, QStringLiteral("F")};
    disk.title = label + QStringLiteral(" (残 1MB 26.12.20)");
    disk.scanned = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    disk.drive = QStringLiteral("F:");
    disk.scanRoot = QStringLiteral("F:\\");
    disk.lines = lines;
    return disk;
}

PrintRecord printOf(const QString& title)
{
    return {QDateTime(QDate(2026, 12, 20), QTime(11, 0)), QStringLiteral("Q7-40916"), 2, QStringLiteral("label"),
            {title}, QString()};
}

struct CatalogueWrites : ::testing::Test {
    QString path() const { return folder.filePath(CatalogueFileName); }
    // The returned function reads the fixture through this, so a worker that holds it must end
    // before the fixture does.
    CatalogueWorker::Opener opener()
    {
        return [this] { return openCatalogue(path(), QDate(2026, 12, 20)); };
    }
    TempProgramFolder folder;
};

// Writes are handed over and the caller goes on; they are done in order, each print with the
// disk of the scan handed over before it.
TEST_F(CatalogueWrites, AScanIsWrittenLaterAndItsPrintsGoWithIt)
{
    std::promise<void> opened;
    std::shared_future<void> gate = opened.get_future().share();
    CatalogueWorker worker(
        [this, gate] {
            gate.wait();
            return openCatalogue(path(), QDate(2026, 12, 20));
        },
        {});
    const auto photo = worker.recordScan(diskOf(QStringLiteral("PHOTO"), {{0, QStringLiteral("写真")}}));
    worker.recordPrint(photo, printOf(QStringLiteral("photo 1")), {});
    const auto music = worker.recordScan(diskOf(QStringLiteral("MUSIC"), {{0, QStringLiteral("音楽")}}));
    worker.recordPrint(music, printOf(QStringLiteral("music")), {});
    worker.recordPrint(photo, printOf(QStringLiteral("photo 2")), {});
    EXPECT_EQ(photo->disk(), 0) << "nothing is written while the catalogue is not open";

    opened.set_value();
    QList<PrintRecord> photoPrints;
    QList<PrintRecord> musicPrints;
    ASSERT_TRUE(worker.use([&](DiskCatalogue& catalogue) {
        photoPrints = catalogue.prints(photo->disk());
        musicPrints = catalogue.prints(music->disk());
    }));
    EXPECT_NE(photo->disk(), 0);
    EXPECT_NE(photo->disk(), music->disk());
    ASSERT_EQ(photoPrints.size(), 2);
    EXPECT_EQ(photoPrints[0].cells, QStringList({"photo 1"}));
    EXPECT_EQ(photoPrints[1].cells, QStringList({"photo 2"}));
    ASSERT_EQ(musicPrints.size(), 1);
    EXPECT_EQ(musicPrints[0].cells, QStringList({"music"}));
}

// Another program holds the write lock longer than the wait: the writes are kept, the
// failure told once, and at the next write all are done and the user told so.
TEST_F(CatalogueWrites, WritesThatFindTheFileLockedAreDoneAtTheNextWrite)
{
    { SqliteCatalogue create(path()); }
    std::atomic<int> told = 0;
    CatalogueWorker worker([this] { return openCatalogue(path(), QDate(2026, 12, 20), 20); }, [&told] { ++told; });
    auto other = std::make_unique<SqliteConnection>(path(), 0);
    other->execute("BEGIN IMMEDIATE");
    const auto first = worker.recordScan(diskOf(QStringLiteral("A"), {{0, QStringLiteral("写真")}}));
    worker.recordPrint(first, printOf(QStringLiteral("a")), {});
    const auto second = worker.recordScan(diskOf(QStringLiteral("B"), {}));
    worker.finish();
    EXPECT_EQ(told, 1);
    const QStringList failed = worker.takeMessages();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].startsWith(QStringLiteral("ディスク目録に書込めません。次に書込むときにもう一度試みます。\n")))
        << failed[0].toStdString();
    EXPECT_TRUE(failed[0].contains(QStringLiteral("locked"))) << failed[0].toStdString();
    EXPECT_EQ(first->disk(), 0);

    other->execute("ROLLBACK");
    other.reset();
    const auto third = worker.recordScan(diskOf(QStringLiteral("C"), {}));
    worker.finish();
    EXPECT_EQ(worker.takeMessages(),
              QStringList({"ディスク目録にまた書込めるようになりました。書込めなかった分も記録しました。"}));
    QList<DiskSummary> disks;
    QList<PrintRecord> prints;
    ASSERT_TRUE(worker.use([&](DiskCatalogue& catalogue) {
        disks = catalogue.disks();
        prints = catalogue.prints(first->disk());
    }));
    EXPECT_EQ(disks.size(), 3);
    EXPECT_NE(second->disk(), 0);
    EXPECT_GT(third->disk(), second->disk());
    ASSERT_EQ(prints.size(), 1);
    EXPECT_EQ(prints[0].cells, QStringList({"a"}));
}

// The disk was removed (from the command line) while the window showed it: its print makes
// its entry again from what the entry and the window hold, and nothing fails.
TEST_F(CatalogueWrites, APrintForADiskRemovedMeanwhileMakesItsEntryAgain)
{
    const QList<CatalogueLine> lines = {{0, QStringLiteral("写真")}, {1, QStringLiteral("Kyoto")}};
    CatalogueWorker worker(opener(), {});
    const auto photo = worker.recordScan(diskOf(QStringLiteral("PHOTO"), lines));
    worker.finish();
    const int64_t removed = photo->disk();
    ASSERT_TRUE(SqliteCatalogue(path()).removeDisk(removed));
    worker.recordPrint(photo, printOf(QStringLiteral("写真 2026")), DiskList(lines).texts());
    std::optional<DiskRecord> made;
    ASSERT_TRUE(worker.use([&](DiskCatalogue& catalogue) { made = catalogue.disk(photo->disk()); }));
    EXPECT_TRUE(worker.takeMessages().isEmpty());
    EXPECT_GT(photo->disk(), removed);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->lines, lines);
    EXPECT_EQ(made->identity.label, QStringLiteral("PHOTO"));
    EXPECT_EQ(made->shownTitle(), QStringLiteral("写真 2026"));
}

// The program ends right after a scan: the scan is in the file all the same.
TEST_F(CatalogueWrites, EndingWritesWhatWasHandedOver)
{
    QList<CatalogueLine> lines;
    for (int n = 0; n < 3000; ++n)
        lines.append({n % 10 == 0 ? 0 : 1, QStringLiteral("フォルダ%1").arg(n)});
    {
        // The worker goes out of scope straight after the handover, with no finish(), so its
        // destructor has to see the write through.
        CatalogueWorker worker(opener(), {});
        worker.recordScan(diskOf(QStringLiteral("LAST"), lines));
    }
    {
        RealFileSystem files;
        FixedClock clock;
        // The optional lets reset() end the App before the file is read below. The App holds
        // pointers to files and clock, which are declared first and so outlive it.
        std::optional<App> app(std::in_place, AppServices{.programFolder = folder.path(), .files = &files, .clock = &clock});
        app->recordScan(diskOf(QStringLiteral("CLOSED"), lines));
        app.reset();
    }
    SqliteCatalogue catalogue(path());
    ASSERT_EQ(catalogue.disks().size(), 2);
    for (const DiskSummary& disk : catalogue.disks())
        EXPECT_EQ(catalogue.disk(disk.id)->lines, lines);
}

}  // namespace
