#include "FileListFixture.h"

#include "mainwin/tk/Ui.h"

#include <gtest/gtest.h>

namespace {

// What cell 0 holds after a scan that found no title: the usage and date of the fixture, with
// nothing before the space.
const QString Fresh = QString::fromUtf8(" (残 1234KB 00.4.11)");

// The file is given in Shift-JIS bytes while the cell is compared as Unicode, so decoding is
// covered too. The old usage and date are dropped, and a line without a usable title gives the
// same cell as an empty one.
TEST(TitleFile, SavedTitleReturnsWithTheNewUsage)
{
    const struct {
        QByteArray firstLine;
        QString cellZero;
    } cases[] = {
        {"MYDISK (\x8e\x63 99KB 99.1.1)\r\nsecond", QString::fromUtf8("MYDISK") + Fresh},
        {"\x83\x66\x81\x5b\x83\x5e (\x8e\x63 1MB 99.1.1)", QString::fromUtf8("データ") + Fresh},
        {"\x8e\x63 1KB", Fresh},            // 残 at position 1
        {"a\x8e\x63 1KB", Fresh},           // at position 2
        {"ab\x8e\x63 1KB", Fresh},          // at position 3: an empty title
        {"Backup without usage", Fresh},
        {"\r\n", Fresh},
    };
    for (const auto& c : cases) {
        FileListFixture f;
        f.addDataWorkRoot();
        f.setTitleFile(c.firstLine);
        f.scan();
        EXPECT_EQ(f.cell(0), c.cellZero) << c.firstLine.toStdString();
        EXPECT_TRUE(f.boxes.prompts.empty());
        EXPECT_TRUE(f.cellZeroHasFocus());
    }
}

// A file with no bytes has no first line to read, which raises error 62, whereas a lone line break
// counts as an empty line and raises nothing. The folders are listed even so, and the pointer is
// back to normal.
TEST(TitleFile, EmptyTitleFileIsReadPastItsEndAfterTheList)
{
    FileListFixture f;
    f.addDataWorkRoot();
    f.setTitleFile("");
    f.scan();
    EXPECT_EQ(f.promptTexts(), QStringList({"Error # 62"}));
    EXPECT_EQ(f.cell(0), Fresh);
    EXPECT_EQ(f.cells(3), QStringList({"DATA", "   OLD", "WORK"}));
    EXPECT_EQ(f.ui.mousePointer(), pointer::Normal);
}

TEST(TitleFile, WrittenOnlyOnTheScannedRemovableDrive)
{
    const struct {
        const char* drive;
        int type;
        bool written;
    } cases[] = {
        {"f:", driveType::Removable, true},
        {"f:", driveType::Fixed, false},
        {"c:", driveType::Fixed, false},
    };
    for (const auto& c : cases) {
        FileListFixture f;
        f.fake.driveTypes["F:"] = c.type;
        f.addDataWorkRoot();
        f.chooseDrive(c.drive);
        f.scan();
        f.form().Text1(0).setText(QString::fromUtf8("MYDISK 〜 ¥‾ (残 1KB)"));
        f.writeTitle();
        ASSERT_EQ(f.fake.writes.size(), c.written ? 1u : 0u) << c.drive << c.type;
        if (c.written) {
            EXPECT_EQ(f.fake.writes[0].first, onF({"Title.txt"}));
            // The yen and overline keys write Shift-JIS's own bytes for them.
            EXPECT_EQ(f.fake.writes[0].second, "MYDISK \x81\x60 \\~ (\x8e\x63 1KB)\r\n");
        }
    }
}

// With no scan there is no ScanRoot, and the writer must return before it touches the drive.
TEST(TitleFile, NothingIsWrittenBeforeAnyScan)
{
    FileListFixture f;
    f.writeTitle();
    EXPECT_FALSE(f.fake.called("replaceFile"));
    EXPECT_TRUE(f.boxes.prompts.empty());
}

TEST(TitleFile, RetryWritesOnceTheMediumIsBack)
{
    FileListFixture f;
    f.app.run.ScanRoot = "f:\\";
    // An attempt uses up one number: the first fails with 71, the second with 68, and the third
    // finds the list empty and writes.
    f.fake.replaceFailures = {71, 68};
    f.boxes.answers = {mb::Retry, mb::Retry};
    f.form().Text1(0).setText("T");
    f.writeTitle();
    ASSERT_EQ(f.boxes.prompts.size(), 2u);
    EXPECT_EQ(f.boxes.prompts[0].text, "Error # 71  Media Not Ready");
    EXPECT_EQ(f.boxes.prompts[0].buttons, mb::RetryCancel);
    // This box passes an empty title, while the boxes for other failures pass none; the two are
    // told apart here.
    EXPECT_EQ(f.boxes.prompts[0].title, std::optional<QString>(QString()));
    EXPECT_EQ(f.boxes.prompts[1].text, "Error # 68  Media Not Ready");
    EXPECT_EQ(f.ui.beepCount(), 2);
    ASSERT_EQ(f.fake.writes.size(), 1u);
    EXPECT_EQ(f.fake.writes[0].second, "T\r\n");
}

// Cancel leaves the hourglass as it was, unlike the failures of the next test, which set the
// pointer back to normal.
TEST(TitleFile, CancelEndsTheWriterWithoutTouchingThePointer)
{
    FileListFixture f;
    f.app.run.ScanRoot = "f:\\";
    f.fake.replaceFailures = {76};
    f.boxes.answers = {mb::Cancel};
    f.ui.setMousePointer(pointer::Hourglass);
    f.writeTitle();
    EXPECT_EQ(f.promptTexts(), QStringList({"Error # 76  Media Not Ready"}));
    EXPECT_TRUE(f.fake.writes.empty());
    EXPECT_EQ(f.ui.mousePointer(), pointer::Hourglass);
}

TEST(TitleFile, OtherFailuresAreReportedOnceAndEndTheWriter)
{
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {70, "書き込みできません (Error # 70)"},
        {61, "Error # 61"},
    };
    for (const auto& c : cases) {
        FileListFixture f;
        // The root is in capitals here and in small letters elsewhere; the drive must be
        // recognised either way, or no write would be tried and no prompt appear.
        f.app.run.ScanRoot = "F:\\";
        f.fake.replaceFailures = {c.number};
        f.ui.setMousePointer(pointer::Hourglass);
        f.writeTitle();
        ASSERT_EQ(f.boxes.prompts.size(), 1u);
        EXPECT_EQ(f.boxes.prompts[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(f.boxes.prompts[0].buttons, 48);
        EXPECT_EQ(f.boxes.prompts[0].title, std::nullopt);
        EXPECT_EQ(f.ui.beepCount(), 1);
        EXPECT_EQ(f.ui.mousePointer(), pointer::Normal);
        EXPECT_TRUE(f.fake.writes.empty());
    }
}

}  // namespace
