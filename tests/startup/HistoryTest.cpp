/*
 * Checks how Kelvo.hst is read into the run state, written back by WriteX and traced in Debug.txt.
 * Each test starts from a fresh TextTestApp, usually puts a history into its folder, calls
 * readHistory, may change the run state, and then compares the state or the files. Files are
 * compared as raw bytes, because line ends and CP932 names are part of what must hold. The last
 * two tests go on to load the default sheet, as a real start does.
 */
#include "sheets/SheetFile.h"
#include "sheets/SheetKeys.h"
#include "startup/History.h"

#include "support/SheetFileBytes.h"
#include "support/TextFiles.h"
#include "support/TextTestApp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Takes the sheet from the source tree; if it cannot be opened the result is an empty array and no
// failure is raised here.
QByteArray defaultSheetBytes()
{
    QFile file(MILTENA_SOURCE_DIR "/data/Q7-40916.Mnt");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Start-up's reading of the history, then the main window's load of the current sheet.
void startWithDefaultSheet(TextTestApp& t, const QByteArray& history)
{
    t.folder.writeFile("Kelvo.hst", history);
    t.folder.writeFile("Q7-40916.Mnt", defaultSheetBytes());
    // Has to run before ReadMnt, because it sets the MntName that is loaded below. A failed
    // ASSERT_TRUE leaves only this helper, so the calling test still goes on to its own checks.
    readHistory(t.app());
    fillParaKey(t.app());
    ASSERT_TRUE(ReadMnt(t.app(), t.app().run.MntName));
}

}  // namespace

TEST(History, ReadingAndWritingBack)
{
    struct Case {
        const char* name;
        QByteArray history;
        int16_t flgDbg;
        // Counts the lines found in the file, including those that are not used.
        int16_t hstCount;
        QString mntName;
        QByteArray written;
    };
    // The first line gives the switch and the second the sheet name; further lines only raise the
    // count, so "four lines" reads 4 and writes two. A first line other than DBG=ON, such as
    // hello, reads as off and is written back as 'DBG=ON. A lone CR ends a line but a lone LF does
    // not: 'DBG=ON, CR, Lbl, LF, 12 makes two lines, the second holding the LF.
    const Case cases[] = {
        {"switch on", "DBG=ON\r\nLbl12\r\n", 1, 2, "Lbl12", "DBG=ON\r\nLbl12\r\n"},
        {"four lines", "'DBG=ON\r\nLbl12\r\nmore\r\nmore", 0, 4, "Lbl12", "'DBG=ON\r\nLbl12\r\n"},
        {"greeting", "hello\r\nLbl12\r\n", 0, 2, "Lbl12", "'DBG=ON\r\nLbl12\r\n"},
        {"empty first line", "\r\nLbl12", 0, 2, "Lbl12", "'DBG=ON\r\nLbl12\r\n"},
        {"blanks kept", "'DBG=ON\r\nLbl12  \r\n", 0, 2, "Lbl12  ", "'DBG=ON\r\nLbl12  \r\n"},
        {"one line", "DBG=ON\r\n", 1, 1, "", "DBG=ON\r\n"},
        {"empty file", "", 0, 0, "Q7-40916", ""},
        {"lone CR and LF", "'DBG=ON\rLbl\n12", 0, 2, "Lbl\n12", "'DBG=ON\r\nLbl\n12\r\n"},
        {"CP932 name", "'DBG=ON\r\n\x97\xF1\r\n", 0, 2, QStringLiteral("列"), "'DBG=ON\r\n\x97\xF1\r\n"},
    };
    for (const Case& c : cases) {
        TextTestApp t;
        t.folder.writeFile("Kelvo.hst", c.history);
        readHistory(t.app());
        EXPECT_EQ(t.app().run.FlgDbg, c.flgDbg) << c.name;
        EXPECT_EQ(t.app().run.HstCount, c.hstCount) << c.name;
        EXPECT_EQ(t.app().run.MntName, c.mntName) << c.name;
        // As many lines come back as were read, up to two: "one line" yields just the switch, and
        // "empty file" yields an empty file although MntName holds the default sheet.
        WriteX(t.app());
        EXPECT_EQ(t.folder.readFile("Kelvo.hst"), c.written) << c.name;
    }
}

TEST(History, MissingFileMeansDefaultSheetAndAnEmptyHistoryAfterWriteX)
{
    TextTestApp t;
    // Set beforehand to show that readHistory turns the switch off without a file, and does not
    // merely leave it alone.
    t.app().run.FlgDbg = 1;
    readHistory(t.app());
    EXPECT_EQ(t.app().run.MntName, "Q7-40916");
    EXPECT_EQ(t.app().run.FlgDbg, 0);
    EXPECT_EQ(t.app().run.HstCount, 0);
    WriteX(t.app());
    ASSERT_TRUE(t.folder.exists("Kelvo.hst"));
    EXPECT_EQ(t.folder.readFile("Kelvo.hst"), QByteArray());
}

TEST(History, AFolderInItsPlaceIsLikeNoFile)
{
    TextTestApp t;
    t.folder.makeFolder("Kelvo.hst");
    readHistory(t.app());
    EXPECT_EQ(t.app().run.MntName, "Q7-40916");
    EXPECT_EQ(t.app().run.HstCount, 0);
}

TEST(History, WriteXWritesTheFlagAndSheetOfNow)
{
    TextTestApp t;
    t.folder.writeFile("Kelvo.hst", "DBG=ON\r\nLbl12\r\n");
    readHistory(t.app());
    // WriteX must take both values from the run state and not from what was read, so the file
    // changes from on and Lbl12 to off and b.
    t.app().run.FlgDbg = 0;
    t.app().run.MntName = "b";
    WriteX(t.app());
    EXPECT_EQ(t.folder.readFile("Kelvo.hst"), "'DBG=ON\r\nb\r\n");
}

TEST(History, WriteXTracesEntryAndExit)
{
    TextTestApp t;
    t.folder.writeFile("Kelvo.hst", "DBG=ON\r\nLbl12\r\n");
    readHistory(t.app());
    WriteX(t.app());
    // The first two lines come from readHistory, which turns the trace on through DBG=ON; WriteX
    // adds its own pair after them.
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "Exit setDbg Str1 = [DBG=ON], FlgDbg = 1",
                             "**** Enter WriteX ****", "**** Exit WriteX ****"}));
}

TEST(History, FailedWriteKeepsTheOldFileAndHasNoExitTrace)
{
    TextTestApp t;
    t.folder.writeFile("Kelvo.hst", "DBG=ON\r\nLbl12\r\n");
    readHistory(t.app());
    // The new name makes the lines differ from the file. With equal lines WriteX would not try to
    // replace it, and the failure set up below would never be met.
    t.app().run.MntName = "other";
    t.files.failReplace = true;
    WriteX(t.app());
    EXPECT_EQ(t.folder.readFile("Kelvo.hst"), "DBG=ON\r\nLbl12\r\n");
    EXPECT_EQ(t.folder.readFile("Debug.txt"),
              traceLogBytes({"DBG0", "Exit setDbg Str1 = [DBG=ON], FlgDbg = 1",
                             "**** Enter WriteX ****"}));
}

TEST(History, WriteXReplacesTheFileOnlyWhenItsLinesDiffer)
{
    struct Case {
        const char* name;
        QByteArray before;
        QString sheet;  // the sheet of now; the switch stays as read
        bool replaced;
        QByteArray after;
    };
    // In the last case the switch and sheet are unchanged, but the third line makes the file
    // differ from the two lines to be written, so it is replaced.
    const Case cases[] = {
        {"same lines", "'DBG=ON\r\nLbl12\r\n", "Lbl12", false, "'DBG=ON\r\nLbl12\r\n"},
        {"other sheet", "'DBG=ON\r\nLbl12\r\n", "b", true, "'DBG=ON\r\nb\r\n"},
        {"lines beyond the two", "'DBG=ON\r\nLbl12\r\nmore\r\n", "Lbl12", true, "'DBG=ON\r\nLbl12\r\n"},
    };
    for (const Case& c : cases) {
        TextTestApp t;
        t.folder.writeFile("Kelvo.hst", c.before);
        readHistory(t.app());
        t.app().run.MntName = c.sheet;
        // A disk that takes no writes shows whether one was needed.
        t.files.failReplace = !c.replaced;
        WriteX(t.app());
        EXPECT_EQ(t.files.replaceCalls, c.replaced ? 1 : 0) << c.name;
        EXPECT_EQ(t.folder.readFile("Kelvo.hst"), c.after) << c.name;
    }
}

TEST(History, CountStopsAtTheLargestItHolds)
{
    TextTestApp t;
    // Each of the 40000 CRs ends an empty line, so there are 40002 lines. That is more than a
    // 16-bit count can hold, and it must stop at 32767 instead of wrapping to a negative number.
    t.folder.writeFile("Kelvo.hst", "'DBG=ON\r\nLbl12\r\n" + QByteArray(40000, '\r'));
    readHistory(t.app());
    EXPECT_EQ(t.app().run.HstCount, 32767);
    EXPECT_EQ(t.app().run.MntName, "Lbl12");
    WriteX(t.app());
    EXPECT_EQ(t.folder.readFile("Kelvo.hst"), "'DBG=ON\r\nLbl12\r\n");
}

TEST(History, OverlongLinesAreCountedButNotUsed)
{
    const QByteArray longLine(100 * 1024, 'x');
    TextTestApp t;
    // Each line holds more than 102400 characters. The first begins with DBG=ON, yet the switch
    // must stay off, and the second must not become the sheet name, so the default remains.
    t.folder.writeFile("Kelvo.hst", "DBG=ON" + longLine + "\r\n" + longLine + "\r\n");
    readHistory(t.app());
    EXPECT_EQ(t.app().run.HstCount, 2);
    EXPECT_EQ(t.app().run.FlgDbg, 0);
    EXPECT_EQ(t.app().run.MntName, "Q7-40916");
    EXPECT_FALSE(t.folder.exists("Debug.txt"));
}

TEST(History, NoiseAndNulsDoNotFault)
{
    TextTestApp t;
    // The length 10 is given because the bytes contain NULs, at which a plain C string would end.
    t.folder.writeFile("Kelvo.hst", QByteArray("\x00\xFF\x81\r\nab\x00\x85\x40", 10));
    readHistory(t.app());
    EXPECT_EQ(t.app().run.HstCount, 2);
    // The NUL stays inside the name, and the two bytes after it become one replacement character,
    // which makes four UTF-16 units.
    EXPECT_EQ(t.app().run.MntName, QString::fromUtf16(u"ab\0\uFFFD", 4));
}

TEST(History, TraceLogOfAStartWithTheSwitchOn)
{
    TextTestApp t;
    startWithDefaultSheet(t, "DBG=ON\r\nQ7-40916\r\n");
    QList<QByteArray> expected{"DBG0", "Exit setDbg Str1 = [DBG=ON], FlgDbg = 1"};
    // One line is expected for each line of the sheet, in file order, between the two lines from
    // readHistory and the row count.
    for (const QByteArray& line : sheetFileLines(kDefaultSheetValues))
        expected << "Enter setPara Str1 = [" + line + "]";
    expected << "NumRow:[5]";
    EXPECT_EQ(t.folder.readFile("Debug.txt"), traceLogBytes(expected));
}

TEST(History, SwitchOffLeavesNoTraceLog)
{
    TextTestApp t;
    // The leading apostrophe alone turns the switch off; the start is otherwise the same as in the
    // test above.
    startWithDefaultSheet(t, "'DBG=ON\r\nQ7-40916\r\n");
    EXPECT_FALSE(t.folder.exists("Debug.txt"));
}
