#include "sheets/SheetFile.h"
#include "sheets/SheetKeys.h"
#include "sheets/UsedLabels.h"

#include "support/TextFiles.h"
#include "support/TextTestApp.h"

#include <gtest/gtest.h>

namespace {

constexpr SheetGrid kTwoByFive{2, 5};

// "台紙" in CP932.
const QByteArray kDaishi = "\x91\xe4\x8e\x86";

struct DamageCase {
    const char* what;
    QByteArray file;
    QList<int> used;  // of the sheet "S"
};

}  // namespace

TEST(UsedLabels, WritesOneLinePerSheetAndReadsItBack)
{
    UsedLabels store;
    store.markUsed(QStringLiteral("Q7-40916"), {4, 0, 1, 4}, kTwoByFive);
    store.markUsed(QStringLiteral("台紙 = 3"), {11}, {3, 4});
    store.markUsed(QStringLiteral("empty"), {}, kTwoByFive);
    const QByteArray expected = crLfLines({"Q7-40916\t2\t5\t0 1 4", kDaishi + " = 3\t3\t4\t11"});
    EXPECT_EQ(store.text(), expected);
    const UsedLabels read = UsedLabels::parse(expected);
    EXPECT_EQ(read.usedPositions(QStringLiteral("Q7-40916")), (QList<int>{0, 1, 4}));
    EXPECT_EQ(read.usedPositions(QStringLiteral("台紙 = 3")), QList<int>{11});
    EXPECT_EQ(read.text(), expected);
}

TEST(UsedLabels, ADamagedLineMarksNothingAndTheOthersStillCount)
{
    const QByteArray good = "S\t2\t5\t0 1\r\n";
    const QByteArray overBound = "S\t2\t5\t3\r\nT\t2\t5\t" + QByteArray(UsedLabels::kMaxBytes, '1');
    const DamageCase cases[] = {
        {"a good line", good, {0, 1}},
        {"no line end at the end", "S\t2\t5\t0 1", {0, 1}},
        {"an empty file", "", {}},
        {"three fields", "S\t2\t5\r\n", {}},
        {"five fields", "S\t2\t5\t0\t1\r\n", {}},
        {"columns not a number", "S\tx\t5\t0\r\n", {}},
        {"no rows", "S\t2\t0\t0\r\n", {}},
        {"negative columns", "S\t-2\t5\t0\r\n", {}},
        {"a position outside the grid", "S\t2\t5\t0 10\r\n", {}},
        {"a negative position", "S\t2\t5\t1 -1\r\n", {}},
        {"two spaces between positions", "S\t2\t5\t0  1\r\n", {}},
        {"a position of letters", "S\t2\t5\t0 x\r\n", {}},
        {"repeated and unordered positions", "S\t2\t5\t3 1 3\r\n", {1, 3}},
        {"the first line of a sheet counts", "S\t2\t5\t2\r\nS\t2\t5\t4\r\n", {2}},
        {"a damaged line before", "S\t2\r\n" + good, {0, 1}},
        {"other bytes before", QByteArray("\xff\x00\x81\r\n", 5) + good, {0, 1}},
        {"LF line ends make one line", "S\t2\t5\t0\nT\t2\t5\t1\n", {}},
        {"a line cut by the bound is no line", overBound, {3}},
    };
    for (const DamageCase& c : cases) {
        const UsedLabels store = UsedLabels::parse(c.file);
        EXPECT_EQ(store.usedPositions(QStringLiteral("S")), c.used) << c.what;
        EXPECT_FALSE(store.isUsed(QStringLiteral("T"), 1)) << c.what;
    }    // A name of bytes CP932 does not define names no sheet, nor is it written back.
    EXPECT_EQ(UsedLabels::parse("S\xff\t2\t5\t0\r\n" + good).text(), good);
}

TEST(UsedLabels, AMissingFileOrAFolderInItsPlaceHasNoMarks)
{
    TextTestApp t;
    EXPECT_EQ(UsedLabels::load(t.app()), UsedLabels{});
    t.folder.makeFolder(QString::fromLatin1(UsedLabels::kFileName));
    EXPECT_EQ(UsedLabels::load(t.app()), UsedLabels{});
    EXPECT_FALSE(markLabelsUsed(t.app(), QStringLiteral("S"), {0}, kTwoByFive));
}

TEST(UsedLabels, AFailedSaveLeavesTheOldFileWhole)
{
    TextTestApp t;
    ASSERT_TRUE(markLabelsUsed(t.app(), QStringLiteral("S"), {0}, kTwoByFive));
    t.files.failReplace = true;
    EXPECT_FALSE(markLabelsUsed(t.app(), QStringLiteral("S"), {1}, kTwoByFive));
    EXPECT_EQ(t.folder.readFile(QString::fromLatin1(UsedLabels::kFileName)), crLfLines({"S\t2\t5\t0"}));
}

TEST(UsedLabels, FirstFreeSkipsTheUsedAndIsNoneWhenAllAre)
{
    UsedLabels store;
    const QString sheet = QStringLiteral("S");
    EXPECT_EQ(store.firstFree(sheet, 10), 0);
    store.markUsed(sheet, {0, 1, 3}, kTwoByFive);
    EXPECT_EQ(store.firstFree(sheet, 10), 2);
    store.markUsed(sheet, {2, 4, 5, 6, 7, 8, 9}, kTwoByFive);
    EXPECT_EQ(store.firstFree(sheet, 10), -1);
    store.clear(sheet);
    EXPECT_EQ(store.firstFree(sheet, 10), 0);
}

TEST(UsedLabels, MarksOfAnotherGridAreDropped)
{
    UsedLabels store;
    const QString sheet = QStringLiteral("S");
    store.markUsed(sheet, {0, 9}, kTwoByFive);
    store.markUsed(QStringLiteral("other"), {1}, kTwoByFive);
    EXPECT_FALSE(store.regrid(sheet, kTwoByFive));
    store.markUsed(sheet, {1, 12}, {3, 5});
    EXPECT_EQ(store.usedPositions(sheet), (QList<int>{1, 12}));
    EXPECT_TRUE(store.regrid(sheet, kTwoByFive));
    EXPECT_TRUE(store.usedPositions(sheet).isEmpty());
    EXPECT_EQ(store.usedPositions(QStringLiteral("other")), QList<int>{1});
}

TEST(UsedLabels, ASheetSavedWithAnotherGridLosesItsMarks)
{
    struct Case {
        const char* what;
        int16_t columns, rows;
        QList<int> left;
    };
    const Case cases[] = {
        {"the same grid", 2, 5, {0, 3}},
        {"another column count", 3, 5, {}},
        {"another row count", 2, 6, {}},
    };
    for (const Case& c : cases) {
        TextTestApp t;
        fillParaKey(t.app());
        ASSERT_TRUE(markLabelsUsed(t.app(), QStringLiteral("S"), {0, 3}, kTwoByFive));
        ASSERT_TRUE(markLabelsUsed(t.app(), QStringLiteral("other"), {1}, kTwoByFive));
        t.app().run.MntName = QStringLiteral("S");
        t.app().mntPara = MntPara{.LblHeight = 40, .LblWidth = 86, .NumCol = c.columns, .NumRow = c.rows};
        ASSERT_TRUE(WriteMnt(t.app()));
        const UsedLabels read = UsedLabels::load(t.app());
        EXPECT_EQ(read.usedPositions(QStringLiteral("S")), c.left) << c.what;
        EXPECT_EQ(read.usedPositions(QStringLiteral("other")), QList<int>{1}) << c.what;
    }
}
