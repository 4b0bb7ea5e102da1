#include "FileListFixture.h"
#include "RealDiskFixture.h"

#include "filelist/UsageText.h"
#include "print/frmLabelPos.h"
#include "sheets/frmPaper.h"
#include "windows/AppWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

// The folder's total size decides the unit; the free number may move while the test runs.
QRegularExpression freshTitlePattern(const QString& title, const QString& folder)
{
    struct statvfs info {};
    statvfs(QFile::encodeName(folder).constData(), &info);
    // Only the last two characters, the unit, are used, so 0 can stand in for the free space.
    const QString unit = usageText(int64_t(info.f_blocks) * info.f_frsize, 0).right(2);
    return QRegularExpression("^" + QRegularExpression::escape(title) + " \\(残 \\d+" + unit
                              + " 00\\.4\\.11\\)$");
}

// The folders come in the order the file system gives them.
bool isTheFixtureList(const QStringList& lines)
{
    // OLD has to follow DATA directly. Files are not listed, so the fourth cell must be empty.
    const QStringList data{"DATA", "   OLD"};
    return lines == data + QStringList{"WORK", ""}
           || lines == QStringList{"WORK"} + data + QStringList{""};
}

class RealDiskScanTest : public ::testing::Test {
protected:
    // Declared before the window fixture, which borrows its services and must be destroyed first.
    RealDiskFixture disk;
    FileListFixture f{&disk.services()};

    // Cell 0 is the title followed by a fresh usage and today's date.
    testing::AssertionResult showsTitle(const QString& title)
    {
        if (freshTitlePattern(title, disk.diskPath()).match(f.cell(0)).hasMatch())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "cell 0 is " << f.cell(0).toStdString();
    }
};

TEST_F(RealDiskScanTest, F7ScansTheFolderAndF9KeepsTheTitleOnIt)
{
    ASSERT_TRUE(ProgramFixture::activate(f.form().window()));
    f.form().Text1(3).SetFocus();
    ProgramFixture::press(Qt::Key_F7);
    EXPECT_TRUE(f.boxes.prompts.empty());
    EXPECT_EQ(f.app.run.ScanRoot, "f:\\");
    EXPECT_TRUE(isTheFixtureList(f.cells(4))) << testing::PrintToString(f.cells(4));
    EXPECT_TRUE(showsTitle(""));

    ProgramFixture::press(Qt::Key_F9);
    const QByteArray written = disk.diskFile("Title.txt");
    EXPECT_EQ(written, f.cell(0).toUtf8().replace("残", "\x8e\x63") + "\r\n");
    windowsOf(f.app).labelPos().Unload();
    windowsOf(f.app).paper().Unload();
    deliverQueuedEvents();

    disk.writeDiskFile("Title.txt", "MYDISK" + written);
    ASSERT_TRUE(ProgramFixture::activate(f.form().window()));
    f.form().Text1(3).SetFocus();
    ProgramFixture::press(Qt::Key_F7);
    EXPECT_TRUE(showsTitle("MYDISK"));
    EXPECT_TRUE(isTheFixtureList(f.cells(4)));
}

TEST_F(RealDiskScanTest, FifoAsTitleFileIsPassedOver)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(disk.diskPath("Title.txt")).constData(), 0644), 0);
    f.scan();  // would block here if the FIFO were opened
    EXPECT_TRUE(f.boxes.prompts.empty());
    EXPECT_TRUE(showsTitle(""));
}

// A scan must ignore the link's text, so the title stays empty. Writing must put a regular file in
// place of the link, since writing through it would overwrite elsewhere.txt.
TEST_F(RealDiskScanTest, PlantedLinkIsNotReadAndIsReplacedNotWrittenThrough)
{
    disk.writeDiskFile("elsewhere.txt", "LINKED (\x8e\x63 1KB 99.1.1)\r\n");
    ASSERT_TRUE(QFile::link(disk.diskPath("elsewhere.txt"), disk.diskPath("Title.txt")));
    f.scan();
    EXPECT_TRUE(f.boxes.prompts.empty());
    EXPECT_TRUE(showsTitle(""));
    f.form().Text1(0).setText("NEW");
    f.writeTitle();
    EXPECT_FALSE(QFileInfo(disk.diskPath("Title.txt")).isSymLink());
    EXPECT_EQ(disk.diskFile("Title.txt"), "NEW\r\n");
    EXPECT_EQ(disk.diskFile("elsewhere.txt"), "LINKED (\x8e\x63 1KB 99.1.1)\r\n");
}

// Ten megabytes follow the usage mark without a line end; the name before the mark must still be
// found.
TEST_F(RealDiskScanTest, HugeTitleFileWithoutLineEndIsReadBounded)
{
    disk.writeDiskFile("Title.txt", "BIG (\x8e\x63" + QByteArray(10 * 1024 * 1024, 'x'));
    f.scan();
    EXPECT_TRUE(f.boxes.prompts.empty());
    EXPECT_TRUE(showsTitle("BIG"));
}

}  // namespace
