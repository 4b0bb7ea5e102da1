#include "FileListFixture.h"

#include "catalogue/CatalogueWorker.h"
#include "catalogue/SqliteCatalogue.h"
#include "filelist/ScanRecord.h"
#include "support/DrivePaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Fake = FakeVolumeServices;

class ScanRecord : public ::testing::Test {
protected:
    ScanRecord()
    {
        f.addDataWorkRoot();
        nameVolume(QStringLiteral("STICK"), 0x1A2B3C4D);
    }

    // Replaces the whole entry for f:, so a second call with another label and serial acts as a
    // change of disk in the drive.
    void nameVolume(const QString& label, int32_t serial)
    {
        f.fake.volumes[QStringLiteral("f:\\")] = {1, label, serial, 255, 0, QStringLiteral("FAT32")};
    }

    // The catalogue as a second program on the folder reads it.
    SqliteCatalogue reader() { return SqliteCatalogue(f.app.programFile(QStringLiteral("Catalogue.db"))); }

    // Keeps the prompts that mention the catalogue, so a count of them is not disturbed by errors
    // of the scan.
    QStringList catalogueTexts()
    {
        QStringList texts;
        for (const QString& text : f.promptTexts()) {
            if (text.contains(QStringLiteral("目録")))
                texts.append(text);
        }
        return texts;
    }

    FileListFixture f;
};

// Both scans see the same label and serial, so they must end in one entry. The new sub-folder of
// WORK tells them apart: four lines mean the second scan replaced the three of the first instead
// of adding to them.
TEST_F(ScanRecord, EachScanKeepsTheDiskAndARescanReplacesIt)
{
    f.setTitleFile("営業資料 (残 1MB 00.1.1)\r\n");
    f.scan();
    f.fake.addFolder(onF({"WORK"}), {Fake::folderEntry("2024年夏")});
    f.scan();
    f.app.finishCatalogueWrites();
    SqliteCatalogue catalogue = reader();
    const QList<DiskSummary> disks = catalogue.disks();
    ASSERT_EQ(disks.size(), 1);
    EXPECT_EQ(f.app.catalogueDisk->disk(), disks[0].id);
    const std::optional<DiskRecord> disk = catalogue.disk(disks[0].id);
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->title, f.cell(0));
    EXPECT_EQ(disk->usage, QString::fromUtf8("残 1234KB"));
    EXPECT_EQ(disk->drive, "f:");
    EXPECT_EQ(disk->diskAll, 1440000);
    // The number is the depth, 0 for a root folder and 1 for its sub-folder; the three spaces the
    // list shows before OLD are not part of the stored text.
    EXPECT_EQ(disk->lines, (QList<CatalogueLine>{{0, "DATA"}, {1, "OLD"}, {0, "WORK"}, {1, "2024年夏"}}));
    EXPECT_EQ(catalogue.search(QString::fromUtf8("2024年夏"), 10).size(), 1);
    EXPECT_TRUE(f.boxes.prompts.empty());

    // A different label and serial make a second entry, and the first one stays.
    nameVolume(QStringLiteral("OTHER"), 0x55556666);
    f.scan();
    f.app.finishCatalogueWrites();
    EXPECT_EQ(reader().disks().size(), 2);
}

// Two volumes of one size that say neither label nor serial, one after the other at F: (as
// without udev): two disks, each rescan replacing its own only.
TEST_F(ScanRecord, TwoVolumesOfOneSizeWithoutLabelOrSerialAreTwoDisks)
{
    nameVolume(QString(), 0);
    f.scan();
    const QStringList firstCells = f.cells(4);
    f.fake.addFolder(onF(), {Fake::folderEntry("MUSIC"), Fake::folderEntry("VIDEO")});
    f.fake.addFolder(onF({"MUSIC"}), {});
    f.fake.addFolder(onF({"VIDEO"}), {});
    f.scan();
    f.fake.addFolder(onF(), {Fake::folderEntry("DATA"), Fake::folderEntry("WORK")});
    f.scan();
    f.app.finishCatalogueWrites();
    SqliteCatalogue catalogue = reader();
    QList<int> lines;
    for (const DiskSummary& disk : catalogue.disks())
        lines.append(disk.lineCount);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, QList<int>({2, 3}));
    EXPECT_EQ(f.cells(4), firstCells);
}

// A failure inside WORK comes after DATA, OLD and WORK were listed, so those three lines are
// stored. A failure at the root comes before any line, and then no entry is made at all.
TEST_F(ScanRecord, AScanThatFailsKeepsWhatItListedOrNothingBeforeTheRoot)
{
    const struct {
        bool failRoot;
        int entries;
        QList<CatalogueLine> lines;
    } cases[] = {{false, 1, {{0, "DATA"}, {1, "OLD"}, {0, "WORK"}}}, {true, 0, {}}};
    for (const auto& c : cases) {
        // A new fixture gives the case its own program folder; with a shared one the entry of the
        // first case would spoil the count of 0 in the second.
        FileListFixture g;
        g.addDataWorkRoot();
        g.fake.volumes[QStringLiteral("f:\\")] = {1, QStringLiteral("STICK"), 7, 255, 0, QStringLiteral("FAT32")};
        if (c.failRoot)
            g.fake.failFolder(onF(), 71);
        else
            g.fake.failFolder(onF({"WORK"}), 71);
        g.scan();
        g.app.finishCatalogueWrites();
        // The one prompt is the scan's own error; keeping a partial list adds no message.
        ASSERT_EQ(g.promptTexts().size(), 1);
        SqliteCatalogue catalogue(g.app.programFile(QStringLiteral("Catalogue.db")));
        ASSERT_EQ(catalogue.disks().size(), c.entries) << c.failRoot;
        if (c.entries == 1) {
            EXPECT_EQ(catalogue.disk(catalogue.disks()[0].id)->lines, c.lines);
        }
    }
}

TEST_F(ScanRecord, ARecordedListComesBackAsTheScanLeftItAndWritesNoTitle)
{
    f.scan();
    f.app.finishCatalogueWrites();
    // Taken before the window is overwritten, as the reload is compared with what the scan itself
    // showed.
    const QStringList scannedCells = f.cells(174);
    const QString title = f.cell(0);
    const ListModel scannedList = f.app.list;
    SqliteCatalogue catalogue = reader();
    const int64_t id = catalogue.disks().at(0).id;
    const std::optional<DiskRecord> disk = catalogue.disk(id);

    // Another disk on the window, then the recorded one back.
    f.form().Text1(0).setText("something else");
    f.form().Text2().setText("");
    // What the reload has to restore is first given other values, so the comparisons below cannot
    // pass on leftovers of the scan.
    f.app.list = ListModel{};
    f.app.run.ScanRoot = "c:\\";
    f.app.run.DiskAll = 5;
    f.app.catalogueDisk.reset();
    loadRecordedList(f.app, f.form(), id, *disk);

    EXPECT_EQ(f.cell(0), title);
    EXPECT_EQ(f.cells(174), scannedCells);
    EXPECT_EQ(f.form().Text2().Text(), QString::fromUtf8("残 1234KB"));
    EXPECT_EQ(f.app.list.LineList.toStringList(), scannedList.LineList.toStringList());
    EXPECT_EQ(f.app.list.LineCount, scannedList.LineCount);
    EXPECT_EQ(f.app.list.TopList, scannedList.TopList);
    EXPECT_EQ(f.app.list.TopCount, scannedList.TopCount);
    EXPECT_EQ(f.app.run.ScanRoot, "f:\\");
    EXPECT_EQ(f.app.run.DiskAll, 1440000);
    EXPECT_EQ(f.app.catalogueDisk->disk(), id);

    // ScanRoot is f: again, yet nothing may be written: the list came from the catalogue, and the
    // disk now in the drive may be another one.
    f.writeTitle();
    EXPECT_FALSE(f.fake.files.contains(onF({"Title.txt"})));
    EXPECT_TRUE(f.boxes.prompts.empty());

    // A scan makes the list the disk's again, and its title is written.
    f.scan();
    f.writeTitle();
    EXPECT_TRUE(f.fake.files.contains(onF({"Title.txt"})));
}

TEST_F(ScanRecord, ADamagedCatalogueIsToldOnceKeptAsideAndReplaced)
{
    // An SQLite file begins with a fixed header text, so these repeated bytes cannot be taken for
    // a database.
    const QByteArray garbage(4096, '\x5a');
    {
        // The inner block closes the file, which puts the bytes on disk before the scan opens it.
        QFile file(f.app.programFile(QStringLiteral("Catalogue.db")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    f.scan();
    f.scan();
    f.app.finishCatalogueWrites();
    // The suffix is the fixture's date, 11 April 2000, the same day that titles show as 00.4.11.
    const QString aside = f.app.programFile(QStringLiteral("Catalogue.db-corrupt-20000411"));
    ASSERT_EQ(catalogueTexts().size(), 1);
    EXPECT_TRUE(catalogueTexts()[0].contains(aside));
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    // Both scans were of one disk, so the new catalogue holds a single entry.
    EXPECT_EQ(reader().disks().size(), 1);
}

TEST_F(ScanRecord, ACatalogueThatCannotBeOpenedIsToldOnceAndScansGoOn)
{
    // A folder where the file should be: SQLite can open nothing there.
    ASSERT_TRUE(QDir().mkpath(f.app.programFile(QStringLiteral("Catalogue.db"))));
    f.scan();
    f.scan();
    f.app.finishCatalogueWrites();
    EXPECT_EQ(catalogueTexts().size(), 1);
    // An id of 0 means that the scan has no entry in a catalogue.
    EXPECT_EQ(f.app.catalogueDisk->disk(), 0);
    EXPECT_EQ(f.app.list.LineList.toStringList(), QStringList({"DATA", "   OLD", "WORK"}));
}

// The write fails on the catalogue's own thread; its message reaches the window through the
// event loop, with no read or wait of the window's asking for it.
TEST_F(ScanRecord, AFailureOfTheWorkerIsToldOnTheWindowOnce)
{
    ASSERT_TRUE(QDir().mkpath(f.app.programFile(QStringLiteral("Catalogue.db"))));
    f.scan();
    // The message arrives at an unknown moment, so the loop keeps running the event queue for up
    // to ten seconds; if time runs out, the size check below fails.
    QDeadlineTimer patience(10'000);
    while (catalogueTexts().isEmpty() && !patience.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_EQ(catalogueTexts().size(), 1);
    EXPECT_TRUE(catalogueTexts()[0].startsWith(QStringLiteral("ディスク目録を開けません。目録なしで続けます。\n")));
    // Finishing the writes and then running the queue gives a second message time to appear before
    // the count is taken again.
    f.scan();
    f.app.finishCatalogueWrites();
    QCoreApplication::processEvents();
    EXPECT_EQ(catalogueTexts().size(), 1);
}

}  // namespace
