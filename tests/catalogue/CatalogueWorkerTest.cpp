/*
 * Hands scans and prints to a CatalogueWorker and checks what reaches the catalogue when opening
 * is slow, when a write fails and when the program ends at once. recordScan returns a handle whose
 * disk() stays 0 until the scan is written, and recordPrint takes that handle to name its disk.
 * use() takes its turn after the writes handed over before it, so the tests read through it or
 * after the worker has ended.
 */
#include "catalogue/CatalogueWorker.h"
#include "catalogue/NullCatalogue.h"
#include "startup/App.h"
#include "support/FixedClock.h"
#include "support/TempProgramFolder.h"
#include "text/RealFileSystem.h"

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
            // Holds the opening back until set_value() below, so all five handovers come before
            // any write. Were the opener run on the caller's thread, the test would hang here.
            gate.wait();
            return openCatalogue(path(), QDate(2026, 12, 20));
        },
        {});
    const auto photo = worker.recordScan(diskOf(QStringLiteral("PHOTO"), {{0, QStringLiteral("写真")}}));
    worker.recordPrint(photo, printOf(QStringLiteral("photo 1")));
    const auto music = worker.recordScan(diskOf(QStringLiteral("MUSIC"), {{0, QStringLiteral("音楽")}}));
    worker.recordPrint(music, printOf(QStringLiteral("music")));
    // This print comes after the music scan, so only the handle, not the latest scan, can lead it
    // to the photo disk.
    worker.recordPrint(photo, printOf(QStringLiteral("photo 2")));
    EXPECT_EQ(photo->disk(), 0) << "nothing is written while the catalogue is not open";

    opened.set_value();
    QList<PrintRecord> photoPrints;
    QList<PrintRecord> musicPrints;
    // The writes queued above are done by the time the function runs, so both handles already give
    // their real numbers inside it.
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

// A catalogue whose writes fail as a full or locked file's do.
class FailingCatalogue : public NullCatalogue {
public:
    // Reports itself usable, so the failure comes with the first write and not with the opening.
    bool available() const override { return true; }
    int64_t recordScan(DiskRecord) override { throw CatalogueError(QStringLiteral("disk I/O error")); }
};

TEST_F(CatalogueWrites, AFailedWriteLeavesOneMessageAndTheRestRunsOnNoCatalogue)
{
    // Atomic because the callback may run on another thread than the test's.
    std::atomic<int> told = 0;
    CatalogueWorker worker([] { return OpenedCatalogue{std::make_unique<FailingCatalogue>(), QString()}; },
                           [&told] { ++told; });
    const auto first = worker.recordScan(diskOf(QStringLiteral("A"), {}));
    worker.recordPrint(first, printOf(QStringLiteral("a")));
    const auto second = worker.recordScan(diskOf(QStringLiteral("B"), {}));
    // The handles and messages are settled only once the queue has been worked off, so this comes
    // before every check.
    worker.finish();
    EXPECT_EQ(told, 1);
    const QStringList messages = worker.takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ディスク目録を使えません。目録なしで続けます。\n")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("disk I/O error")));
    // Taking the messages also empties the store, so one failure is not shown twice.
    EXPECT_TRUE(worker.takeMessages().isEmpty());
    EXPECT_EQ(first->disk(), 0);
    EXPECT_EQ(second->disk(), 0);
    EXPECT_FALSE(worker.use([](DiskCatalogue&) {}));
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
