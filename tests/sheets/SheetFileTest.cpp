#include "sheets/SheetFile.h"
#include "sheets/SheetFolder.h"
#include "sheets/SheetKeys.h"
#include "text/Cp932.h"

#include "support/SheetFileBytes.h"
#include "support/TextFiles.h"
#include "support/TextTestApp.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {


MntPara exampleRecord()
{
    return {.TopMargin = 10.5f, .LeftMargin = 8, .LblHeight = 42.3f, .LblWidth = 86,
            .GapX = 2.5f, .GapY = 0, .NumCol = 2, .NumRow = 6};
}

QList<QByteArray> exampleLines()
{
    return sheetFileLines({"10.5", "8", "86", "42.3", "2.5", "0", "2", "6"});
}

struct SheetApp : TextTestApp {
    SheetApp() { fillParaKey(app()); }
};

}  // namespace

TEST(WriteMnt, WritesTheEightLinesInKeyOrder)
{
    SheetApp t;
    t.app().mntPara = exampleRecord();
    t.app().run.MntName = "Lbl12";
    WriteMnt(t.app());
    EXPECT_EQ(t.folder.readFile("Lbl12.Mnt"), crLfLines(exampleLines()));
    EXPECT_FALSE(t.folder.exists("Debug.txt"));
}

TEST(WriteMnt, WithTheTraceOnTheSwitchLineComesFirstAndIsTraced)
{
    SheetApp t;
    t.app().trace().turnOn();
    t.app().mntPara = exampleRecord();
    t.app().run.MntName = "Lbl12";
    WriteMnt(t.app());
    EXPECT_EQ(t.folder.readFile("Lbl12.Mnt"), crLfLines(QList<QByteArray>{"DBG=ON"} + exampleLines()));
    EXPECT_EQ(t.folder.readFile("Debug.txt"), traceLogBytes({"DBG0", "Buf1 = DBG=ON"}));
}

TEST(WriteMnt, ReadBackGivesTheSameRecord)
{
    SheetApp t;
    t.app().mntPara = exampleRecord();
    t.app().mntPara.TopMargin = 10.123456789f;
    t.app().run.MntName = "x";
    WriteMnt(t.app());
    const MntPara written = t.app().mntPara;
    t.app().mntPara = MntPara{};
    ASSERT_TRUE(ReadMnt(t.app(), "x"));
    // Every one of the eight values comes back; a long fraction as the file's seven digits
    // keep it, within a few units of its last place.
    const MntPara& read = t.app().mntPara;
    EXPECT_FLOAT_EQ(read.TopMargin, written.TopMargin);
    EXPECT_FLOAT_EQ(read.LeftMargin, written.LeftMargin);
    EXPECT_FLOAT_EQ(read.LblHeight, written.LblHeight);
    EXPECT_FLOAT_EQ(read.LblWidth, written.LblWidth);
    EXPECT_FLOAT_EQ(read.GapX, written.GapX);
    EXPECT_FLOAT_EQ(read.GapY, written.GapY);
    EXPECT_EQ(read.NumCol, written.NumCol);
    EXPECT_EQ(read.NumRow, written.NumRow);
}

TEST(WriteMnt, ReplacesAnExistingFileUnderItsOwnSpelling)
{
    SheetApp t;
    t.folder.writeFile("B.MNT", "old");
    t.app().mntPara = exampleRecord();
    t.app().run.MntName = "b";
    WriteMnt(t.app());
    EXPECT_EQ(t.folder.readFile("B.MNT"), crLfLines(exampleLines()));
    EXPECT_FALSE(t.folder.exists("b.Mnt"));
}

TEST(WriteMnt, FailedWriteLeavesTheOldFile)
{
    SheetApp t;
    t.folder.writeFile("b.Mnt", "old");
    t.files.failReplace = true;
    t.app().run.MntName = "b";
    WriteMnt(t.app());
    EXPECT_EQ(t.folder.readFile("b.Mnt"), "old");
}

TEST(WriteMnt, NameOfAFolderWritesNothing)
{
    SheetApp t;
    t.folder.makeFolder("dir.Mnt");
    t.app().run.MntName = "dir";
    WriteMnt(t.app());
    EXPECT_TRUE(QFileInfo(t.folder.filePath("dir.Mnt")).isDir());
}

TEST(DefaultSheet, SuppliedFileIsWhatWriteMntWrites)
{
    QFile supplied(MILTENA_SOURCE_DIR "/data/Q7-40916.Mnt");
    ASSERT_TRUE(supplied.open(QIODevice::ReadOnly));
    SheetApp t;
    t.app().mntPara = {.TopMargin = 11, .LeftMargin = 18, .LblHeight = 55, .LblWidth = 86,
                       .GapX = 2, .GapY = 0, .NumCol = 2, .NumRow = 5};
    t.app().run.MntName = "Q7-40916";
    WriteMnt(t.app());
    EXPECT_EQ(t.folder.readFile("Q7-40916.Mnt"), supplied.readAll());
}

TEST(ReadMnt, LaterLinesWinAbsentKeysKeepTheirValues)
{
    SheetApp t;
    t.app().mntPara.GapY = 9;
    t.folder.writeFile("a.Mnt", crLfLines({sheetLine(sheetKey::TopMargin, "1"), sheetLine(sheetKey::TopMargin, "3"),
                                           " " + QByteArray(sheetKey::Rows) + " = 6 ",
                                           "'" + sheetLine(sheetKey::LeftMargin, "5"),
                                           sheetLine(sheetKey::LabelWidth, "86")})
                                    + "\r" + sheetLine(sheetKey::LabelHeight, "42.3"));
    ASSERT_TRUE(ReadMnt(t.app(), "a"));
    EXPECT_EQ(t.app().mntPara.TopMargin, 3);
    EXPECT_EQ(t.app().mntPara.NumRow, 6);
    EXPECT_EQ(t.app().mntPara.LeftMargin, 0);
    EXPECT_EQ(t.app().mntPara.LblWidth, 86);
    EXPECT_EQ(t.app().mntPara.LblHeight, 42.3f);
    EXPECT_EQ(t.app().mntPara.GapY, 9);
}

TEST(ReadMnt, MatchesTheFileNameWithoutRegardToCase)
{
    SheetApp t;
    t.folder.writeFile("B.MNT", crLfLines({sheetLine(sheetKey::Columns, "4")}));
    ASSERT_TRUE(ReadMnt(t.app(), "b"));
    EXPECT_EQ(t.app().mntPara.NumCol, 4);
    EXPECT_TRUE(sheetFileExists(t.app(), "b"));
    EXPECT_FALSE(sheetFileExists(t.app(), "c"));
}

TEST(ReadMnt, ExactSpellingWinsOverOtherCases)
{
    SheetApp t;
    t.folder.writeFile("B.MNT", crLfLines({sheetLine(sheetKey::Columns, "4")}));
    t.folder.writeFile("b.Mnt", crLfLines({sheetLine(sheetKey::Columns, "5")}));
    ASSERT_TRUE(ReadMnt(t.app(), "b"));
    EXPECT_EQ(t.app().mntPara.NumCol, 5);
}

TEST(ReadMnt, UnopenableFilesAreReportedAndChangeNothing)
{
    SheetApp t;
    t.folder.makeFolder("dir.Mnt");
    t.app().mntPara.NumCol = 3;
    EXPECT_FALSE(ReadMnt(t.app(), "missing"));
    EXPECT_FALSE(ReadMnt(t.app(), "dir"));
    EXPECT_FALSE(sheetFileExists(t.app(), "dir"));
    EXPECT_EQ(t.app().mntPara.NumCol, 3);
}

TEST(ReadMnt, TheEmptyNameIsTheFileDotMnt)
{
    SheetApp t;
    EXPECT_FALSE(ReadMnt(t.app(), ""));
    t.folder.writeFile(".Mnt", crLfLines({sheetLine(sheetKey::Columns, "4")}));
    EXPECT_TRUE(ReadMnt(t.app(), ""));
    EXPECT_EQ(t.app().mntPara.NumCol, 4);
}

TEST(ReadMnt, LineFeedOnlyFileIsOneLineAndSetsNothing)
{
    SheetApp t;
    t.folder.writeFile("lf.Mnt", encodeCp932(QStringLiteral("上余白=3\n列数=2\n")));
    ASSERT_TRUE(ReadMnt(t.app(), "lf"));
    EXPECT_EQ(t.app().mntPara.TopMargin, 0);
    EXPECT_EQ(t.app().mntPara.NumCol, 0);
}

TEST(ReadMnt, OverlongLineIsTracedButSetsNothing)
{
    SheetApp t;
    t.app().trace().turnOn();
    const QByteArray digits(100 * 1024, '1');
    t.folder.writeFile("big.Mnt", encodeCp932(QStringLiteral("行数=")) + digits + "\r\n"
                                      + encodeCp932(QStringLiteral("列数=2")));
    ASSERT_TRUE(ReadMnt(t.app(), "big"));
    EXPECT_EQ(t.app().mntPara.NumRow, 0);
    EXPECT_EQ(t.app().mntPara.NumCol, 2);
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "Enter setPara Str1 = [(line too long)]",
                             "Enter setPara Str1 = [" + sheetLine(sheetKey::Columns, "2") + "]"}));
}

TEST(ReadMnt, NoiseInvalidBytesAndNulsAreIgnored)
{
    SheetApp t;
    QByteArray noise("\x00\xFF\x85\x40=\x81\r\n=\x00\r", 11);
    noise += encodeCp932(QStringLiteral("列数=2")) + QByteArray("\x00", 1) + "\r\n";
    noise += encodeCp932(QStringLiteral("行数=3"));
    t.folder.writeFile("noise.Mnt", noise);
    ASSERT_TRUE(ReadMnt(t.app(), "noise"));
    EXPECT_EQ(t.app().mntPara.NumCol, 0);  // the NUL makes it no number
    EXPECT_EQ(t.app().mntPara.NumRow, 3);
}
