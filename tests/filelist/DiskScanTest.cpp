#include "FileListFixture.h"

#include "mainwin/tk/Ui.h"

#include <QEvent>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

using Fake = FakeVolumeServices;

// Appends empty lines up to the given count, because cells behind the last line are expected to be
// blank.
QStringList padded(QStringList lines, int count)
{
    while (lines.size() < count)
        lines << QString();
    return lines;
}

QString fresh(const char* usage)
{
    return QString::fromUtf8(" (") + QString::fromUtf8(usage) + " 00.4.11)";
}

TEST(DiskScan, ChecksChooseFoldersFilesAndDepth)
{
    // With rootOnly at 0 the scan also enters the root's folders and indents what it finds by
    // three blanks, directly below the folder. plainFiles adds files at both levels.
    const struct {
        int rootOnly, plainFiles;
        QStringList lines;
    } cases[] = {
        {0, 0, {"DATA", "   OLD", "WORK"}},
        {0, 1, {"DATA", "   OLD", "   a.txt", "WORK", "readme.txt"}},
        {1, 0, {"DATA", "WORK"}},
        {1, 1, {"DATA", "WORK", "readme.txt"}},
    };
    for (const auto& c : cases) {
        FileListFixture f;
        f.addDataWorkRoot();
        f.setChecks(c.rootOnly, c.plainFiles);
        f.scan();
        EXPECT_EQ(f.app.list.LineList.toStringList(), c.lines) << c.rootOnly << c.plainFiles;
        EXPECT_EQ(f.app.list.LineCount, c.lines.size());
        // The comparison starts at cell 1; cell 0 holds the heading and is checked separately.
        EXPECT_EQ(f.cells(174), padded(c.lines, 174));
        EXPECT_TRUE(f.boxes.prompts.empty());
    }
}

TEST(DiskScan, WritesRootUsageTitleLineAndTopList)
{
    FileListFixture f;
    f.addDataWorkRoot();
    // Three lines fill cells 1 to 3, so this old text in cell 5 must be gone after the scan.
    f.form().Text1(5).setText("left from before");
    f.scan();
    EXPECT_EQ(f.app.run.ScanRoot, "f:\\");
    EXPECT_EQ(f.app.run.DiskAll, 1440000);
    EXPECT_EQ(f.form().Text2().Text(), QString::fromUtf8("残 1234KB"));
    EXPECT_EQ(f.cell(0), fresh("残 1234KB"));
    EXPECT_EQ(f.app.list.TopList, QStringList({"DATA", "WORK"}));
    EXPECT_EQ(f.app.list.TopCount, 2);
    EXPECT_EQ(f.cell(5), "");
    EXPECT_EQ(f.ui.mousePointer(), pointer::Normal);
    EXPECT_TRUE(f.cellZeroHasFocus());
    // The root is listed whole before any of its folders.
    EXPECT_EQ(f.fake.calls.filter("listFolder").first(), "listFolder(F:\\)");
}

TEST(DiskScan, UnitFollowsTheTotalAndLargeDisksScan)
{
    // Up to a total of 600,000,000 bytes the free space is shown in KB, above that in MB. Units
    // are decimal and cut off, not rounded: 1,234,567 gives 1234KB and 3,999,999,999,999 gives
    // 3999999MB. The third total is one more than a signed 32-bit number can hold.
    const struct {
        uint64_t total, free;
        const char* usage;
    } cases[] = {
        {600000000, 1234567, "残 1234KB"},
        {600000001, 1234567890, "残 1234MB"},
        {2147483648ull, 1234567890, "残 1234MB"},
        {4000000000000ull, 3999999999999ull, "残 3999999MB"},
    };
    for (const auto& c : cases) {
        FileListFixture f;
        f.addDataWorkRoot();
        f.setSpace(c.total, c.free);
        f.scan();
        EXPECT_TRUE(f.boxes.prompts.empty()) << c.total;
        EXPECT_EQ(f.app.run.DiskAll, int64_t(c.total));
        EXPECT_EQ(f.form().Text2().Text(), QString::fromUtf8(c.usage));
        EXPECT_EQ(f.cell(1), "DATA");
    }
}

TEST(DiskScan, DriveObjectOverflowLeavesTheEarlierScanStanding)
{
    FileListFixture f;
    f.addDataWorkRoot();
    f.scan();
    // A system without the extended call counts clusters, which overflow 32 bits here.
    f.fake.platformId = 1;
    // 64 * 512 * 70000 = 2,293,760,000 is beyond 2,147,483,647, so asking for the total already
    // fails with error 6.
    f.fake.freeSpace["c:\\"] = {1, 64, 512, 1000, 70000};
    f.chooseDrive("c:");
    f.scan();
    EXPECT_EQ(f.promptTexts(), QStringList({"Error # 6"}));
    // The root had been replaced before the space was read. The total, the usage text and the
    // cells below still belong to the scan of F:.
    EXPECT_EQ(f.app.run.ScanRoot, "c:\\");
    EXPECT_EQ(f.app.run.DiskAll, 1440000);
    EXPECT_EQ(f.form().Text2().Text(), QString::fromUtf8("残 1234KB"));
    EXPECT_EQ(f.cell(0), fresh("残 1234KB"));
    EXPECT_EQ(f.cells(3), QStringList({"DATA", "   OLD", "WORK"}));
}

TEST(DiskScan, LinesBeyondTheCellsStayInTheList)
{
    // Line 174 a root entry in one case, a sub-entry in the other.
    for (const int subEntries : {0, 1}) {
        FileListFixture f;
        QList<DirEntry> root;
        for (int i = 1; i <= 173; ++i)
            root << Fake::fileEntry(QString("f%1").arg(i));
        root << Fake::folderEntry("LAST") << Fake::folderEntry("MORE");
        f.fake.addFolder(onF(), root);
        QList<DirEntry> inLast;
        for (int i = 0; i < subEntries; ++i)
            inLast << Fake::folderEntry("SUB");
        f.fake.addFolder(onF({"LAST"}), inLast);
        f.fake.addFolder(onF({"MORE"}), {Fake::folderEntry("DEEP")});
        f.setChecks(0, 1);
        f.scan();
        const int total = 175 + subEntries + 1;
        EXPECT_EQ(f.app.list.LineCount, total);
        ASSERT_EQ(f.app.list.LineList.size(), total);
        EXPECT_EQ(f.cells(174), f.app.list.LineList.toStringList().mid(0, 174));
        EXPECT_EQ(f.cell(174), "LAST");
        EXPECT_EQ(f.app.list.LineList.last().toString(), "   DEEP");
    }
    FileListFixture f;
    QList<DirEntry> root{Fake::folderEntry("BIG")};
    QList<DirEntry> big;
    for (int i = 1; i <= 200; ++i)
        big << Fake::folderEntry(QString("s%1").arg(i));
    f.fake.addFolder(onF(), root);
    f.fake.addFolder(onF({"BIG"}), big);
    f.scan();
    EXPECT_EQ(f.cell(174), "   s173");
    EXPECT_EQ(f.app.list.LineCount, 201);
}

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    std::map<QObject*, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        // Returning false passes the event on, so the cell still paints itself while being
        // counted.
        return false;
    }
};

// The cells of a fast scan are painted once, when the program answers again; every cell then
// shows its new text (each held another before, most are emptied).
TEST(DiskScan, AFastScanPaintsItsCellsOnceWhenTheProgramAnswers)
{
    FileListFixture f;
    f.addDataWorkRoot();
    ASSERT_TRUE(ProgramFixture::activate(f.form().window()));
    for (int index = 1; index < 175; ++index)
        f.form().Text1(index).setText(QStringLiteral("old %1").arg(index));
    deliverQueuedEvents();
    PaintCounter counter;
    for (int index = 1; index < 175; ++index)
        f.form().Text1(index).widget()->installEventFilter(&counter);
    f.form().Text1(1).SetFocus();
    QElapsedTimer scan;
    scan.start();
    ProgramFixture::press(Qt::Key_F7);
    // None while the scan runs, unless a loaded machine made it last a frame or more; then
    // each cell at most once a frame.
    const qint64 frames = scan.elapsed() / 16;
    int paintedDuringTheScan = 0;
    for (int index = 1; index < 175; ++index)
        paintedDuringTheScan += counter.paints[f.form().Text1(index).widget()];
    EXPECT_LE(paintedDuringTheScan, frames * 174);
    deliverQueuedEvents();
    for (int index = 1; index < 175; ++index)
        EXPECT_GE(counter.paints[f.form().Text1(index).widget()], 1) << index;
    EXPECT_EQ(f.cell(1), QStringLiteral("DATA"));
    EXPECT_EQ(f.cells(174), padded(f.app.list.LineList.toStringList(), 174));
}

// A slow disk shows its list growing while it is read: cells are painted before the scan ends.
TEST(DiskScan, ASlowDiskShowsItsListGrowingWhileItIsRead)
{
    FileListFixture f;
    QList<DirEntry> roots;
    for (int i = 1; i <= 8; ++i)
        roots << Fake::folderEntry(QStringLiteral("R%1").arg(i));
    f.fake.addFolder(onF(), roots);
    for (int i = 1; i <= 8; ++i)
        f.fake.addFolder(onF({QStringLiteral("R%1").arg(i)}), {Fake::folderEntry(QStringLiteral("S%1").arg(i))});
    f.fake.listingMs = 20;
    ASSERT_TRUE(ProgramFixture::activate(f.form().window()));
    deliverQueuedEvents();
    PaintCounter counter;
    f.form().Text1(1).widget()->installEventFilter(&counter);
    f.scan();  // no event loop runs before the checks
    EXPECT_GE(counter.paints[f.form().Text1(1).widget()], 1) << "the first line was shown while the disk was read";
    EXPECT_EQ(f.cell(16), QStringLiteral("   S8"));
}

TEST(DiskScan, AShorterScanEmptiesTheCellsAfterIt)
{
    FileListFixture f;
    f.addDataWorkRoot();
    f.setChecks(0, 1);
    f.scan();
    // Makes sure the first scan really reached cell 5, or the check for emptied cells would prove
    // nothing.
    ASSERT_EQ(f.cell(5), "readme.txt");
    f.setChecks(1, 0);
    f.scan();
    EXPECT_EQ(f.cells(174), padded({"DATA", "WORK"}, 174));
    EXPECT_EQ(f.app.list.LineList.toStringList(), QStringList({"DATA", "WORK"}));
}

TEST(DiskScan, MissingMediumReportsAndKeepsTheFreshRoot)
{
    FileListFixture f;
    f.fake.failFolder(onF(), 71);
    // A different root is set beforehand, so finding F: afterwards shows that the scan stored its
    // root before the listing failed.
    f.app.run.ScanRoot = "c:\\";
    f.scan();
    EXPECT_EQ(f.app.run.ScanRoot, "f:\\");
    ASSERT_EQ(f.boxes.prompts.size(), 1u);
    EXPECT_EQ(f.boxes.prompts[0].text, "Error # 71  Media Not Ready");
    EXPECT_EQ(f.boxes.prompts[0].buttons, 48);
    EXPECT_EQ(f.boxes.prompts[0].title, std::nullopt);
    EXPECT_EQ(f.ui.beepCount(), 1);
    EXPECT_EQ(f.ui.mousePointer(), pointer::Normal);
}

TEST(DiskScan, MediumPulledMidScanKeepsTheLinesRead)
{
    FileListFixture f;
    f.addDataWorkRoot();
    f.fake.mediumRemovedAfterListings = 2;  // the root and DATA, then WORK fails
    f.scan();
    EXPECT_EQ(f.promptTexts(), QStringList({"Error # 71  Media Not Ready"}));
    // WORK is in the list although its own listing failed: a folder's line is added before the
    // folder is entered.
    EXPECT_EQ(f.app.list.LineList.toStringList(), QStringList({"DATA", "   OLD", "WORK"}));
    EXPECT_EQ(f.cells(3), QStringList({"DATA", "   OLD", "WORK"}));
}

TEST(DiskScan, TheLineAfter32767FailsAsAnOverflow)
{
    FileListFixture f;
    QList<DirEntry> many;
    for (int i = 0; i < 20000; ++i)
        many << Fake::folderEntry(QString::number(i));
    f.fake.addFolder(onF(), {Fake::folderEntry("A"), Fake::folderEntry("B")});
    f.fake.addFolder(onF({"A"}), many);
    f.fake.addFolder(onF({"B"}), many);
    f.scan();
    EXPECT_EQ(f.promptTexts(), QStringList({"Error # 6"}));
    // 32767 is the largest signed 16-bit number. The line after it raises error 6, and the lines
    // up to there stay.
    EXPECT_EQ(f.app.list.LineCount, 32767);
    ASSERT_EQ(f.app.list.LineList.size(), 32767);
    EXPECT_EQ(f.app.list.LineList.last().toString(), "   12764");
    EXPECT_EQ(f.cell(1), "A");
    EXPECT_EQ(f.cell(174), "   172");
}

TEST(DiskScan, ARootOf32768EntriesFailsAsAnOverflow)
{
    FileListFixture f;
    QList<DirEntry> many;
    // One entry more than the count can hold. The overflow comes from the root's own list here,
    // without any folder to enter, and the first 32767 entries are kept.
    for (int i = 0; i < 32768; ++i)
        many << Fake::fileEntry(QString::number(i));
    f.fake.addFolder(onF(), many);
    f.setChecks(0, 1);
    f.scan();
    EXPECT_EQ(f.promptTexts(), QStringList({"Error # 6"}));
    EXPECT_EQ(f.app.list.TopCount, 32767);
    EXPECT_EQ(f.app.list.TopList.size(), 32767);
}

}  // namespace
