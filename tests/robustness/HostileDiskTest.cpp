#include "mainwin/Form1.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"

#include "support/ChildJob.h"
#include "support/ProgramRun.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program started over a disk pinned as F:, and the disk scanned; false when a
// message came up.
const QString kScanJob = QStringLiteral("scan of a pinned disk");
const ChildJob kScanOfAPinnedDisk(kScanJob, [](const QStringList& arguments) {
    ProgramRun run;
    run.pinRemovableDisk(arguments.value(0));
    if (!run.start())
        return false;
    run.pickDrive("f:");
    return run.messages().prompts.empty();
});

// How much more memory, in KiB, a start that scans the disk takes than one that scans an
// empty disk, each measured in a child of its own.
std::optional<long> extraPeakOfScanning(const QString& disk)
{
    TempProgramFolder empty;
    const std::optional<long> hostile = peakMemoryOfChildJob(kScanJob, {disk});
    const std::optional<long> plain = peakMemoryOfChildJob(kScanJob, {empty.path()});
    if (!hostile || !plain)
        return std::nullopt;
    return *hostile - *plain;
}

bool listingFails(const char* folder)
{
    DIR* listing = opendir(folder);
    if (!listing)
        return true;
    errno = 0;
    while (readdir(listing)) {
    }
    const bool failed = errno != 0;
    closedir(listing);
    return failed;
}

// A disk someone else prepared: a real folder pinned as the removable F:, scanned on
// this system's own services.
// A Latin-1 name, as an old system would write it: no UTF-8.
constexpr char kNotUtf8[] = "caf\xe9";
constexpr char kNotUtf8Too[] = "caf\xe8";

struct HostileDisk : ::testing::Test {
    ProgramRun run;
    TempProgramFolder disk;
    TempProgramFolder elsewhere;

    QByteArray diskPath(const QByteArray& name = {}) const
    {
        return QFile::encodeName(disk.path()) + (name.isEmpty() ? "" : "/" + name);
    }
    void startAndScan()
    {
        run.pinRemovableDisk(disk.path());
        ASSERT_TRUE(run.start());
        run.pickDrive("f:");
    }
    // F9, and the position dialog cancelled: only the title writer has run.
    void saveTitle()
    {
        ProgramRun::focus(run.form().Text1(1).widget());
        ProgramRun::press(Qt::Key_F9);
        ASSERT_TRUE(windowsOf(run.app()).labelPos().isLoaded());
        ProgramRun::click(windowsOf(run.app()).labelPos().cmdQuit().widget());
    }
    QString freshTitle() { return " (" + run.form().Text2().Text() + " 00.4.11)"; }

    // The temporary folder removes only names it can spell.
    void TearDown() override
    {
        rmdir(diskPath(QByteArray(kNotUtf8) + "/UNTER").constData());
        rmdir(diskPath(kNotUtf8).constData());
        rmdir(diskPath(QByteArray(kNotUtf8Too) + "/ANDERS").constData());
        rmdir(diskPath(kNotUtf8Too).constData());
    }
};

TEST_F(HostileDisk, ATitleLinkedOutsideTheDiskIsNeitherReadNorWrittenThrough)
{
    const QByteArray outside = "SECRET (\x8e\x63 1KB 99.1.1)\r\nkeep me\r\n";
    elsewhere.writeFile("target.txt", outside);
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target.txt"), disk.filePath("Title.txt")));
    startAndScan();
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(run.form().Text1(0).Text(), freshTitle()) << "a private file leaked into the title";

    saveTitle();
    EXPECT_EQ(elsewhere.readFile("target.txt"), outside);
    EXPECT_FALSE(QFileInfo(disk.filePath("Title.txt")).isSymLink());
    EXPECT_EQ(disk.readFile("Title.txt"), titleFileBytes(run.form().Text1(0).Text()));
}

TEST_F(HostileDisk, ATitleThatIsAFifoIsNeverOpenedAndF9ReplacesIt)
{
    ASSERT_EQ(mkfifo(diskPath("Title.txt").constData(), 0644), 0);
    startAndScan();  // would wait for a writer forever if the FIFO were opened
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(run.form().Text1(0).Text(), freshTitle());
    saveTitle();
    EXPECT_TRUE(QFileInfo(disk.filePath("Title.txt")).isFile());
    EXPECT_EQ(disk.readFile("Title.txt"), titleFileBytes(freshTitle()));
}

TEST_F(HostileDisk, ATitleThatIsAFolderIsReportedAndLeftAsItWas)
{
    disk.makeFolder("Title.txt/KEEP");
    startAndScan();
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(run.form().Text1(0).Text(), freshTitle());
    saveTitle();
    ASSERT_EQ(run.messageTexts(), QStringList{"Error # 75"});  // the path/file access error
    EXPECT_EQ(run.messages().prompts[0].buttons, mb::Exclamation);
    EXPECT_TRUE(QFileInfo(disk.filePath("Title.txt/KEEP")).isDir());
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Title.txt"})) << "no temporary file is left on the disk";
}

TEST_F(HostileDisk, A200MegabyteTitleWithoutLineEndIsReadBoundedAndReplacedSmall)
{
    QFile huge(disk.filePath("Title.txt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("HUGE (\x8e\x63 1KB 99.1.1)");
    ASSERT_TRUE(huge.resize(200LL * 1024 * 1024));  // sparse: the rest reads as NULs
    huge.close();
    // Far below the file's 200 MB, with room for a little noise between two starts.
    const std::optional<long> extra = extraPeakOfScanning(disk.path());
    ASSERT_TRUE(extra) << "the scan in a child process failed";
    EXPECT_LT(*extra, 64 * 1024) << "KiB more than the scan of an empty disk";
    startAndScan();
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(run.form().Text1(0).Text(), "HUGE" + freshTitle());
    saveTitle();
    EXPECT_EQ(QFileInfo(disk.filePath("Title.txt")).size(), titleFileBytes(run.form().Text1(0).Text()).size());
}

TEST_F(HostileDisk, StrangeNamesShowAsTextAndTheirFoldersOpen)
{
    for (const QByteArray& name : {QByteArray("tab\there"), QByteArray("bell\aend"), QByteArray("back\\slash"), QByteArray(kNotUtf8), QByteArray(kNotUtf8Too)})
        ASSERT_EQ(mkdir(diskPath(name).constData(), 0755), 0) << name.constData();
    ASSERT_EQ(mkdir(diskPath("back\\slash/INNER").constData(), 0755), 0);
    ASSERT_EQ(mkdir(diskPath(QByteArray(kNotUtf8) + "/UNTER").constData(), 0755), 0);
    ASSERT_EQ(mkdir(diskPath(QByteArray(kNotUtf8Too) + "/ANDERS").constData(), 0755), 0);
    ASSERT_EQ(symlink("/nonexistent/folder/", diskPath("GONE").constData()), 0);
    run.pinRemovableDisk(disk.path());
    ASSERT_TRUE(run.start());
    ProgramRun::click(run.form().Check2().widget());  // plain files too: the broken link is one
    run.pickDrive("f:");
    EXPECT_TRUE(run.messages().prompts.empty()) << run.messageTexts().join('|').toStdString();

    QStringList shown = run.cellTexts(1, 10);
    const QString latin = QStringLiteral("caf\uFFFD");
    QStringList expected{"tab\there", "bell\aend", "back\\slash", "   INNER", latin, "   UNTER",
                         latin + "~2", "   ANDERS", "GONE", ""};
    // Each folder is followed by its own sub-entries, whatever order the disk gives; the
    // two Latin-1 names look alike decoded, and each still opens its own folder.
    EXPECT_EQ(shown.indexOf("   INNER"), shown.indexOf("back\\slash") + 1);
    const QStringList latinSubs{shown.value(shown.indexOf(latin) + 1), shown.value(shown.indexOf(latin + "~2") + 1)};
    EXPECT_TRUE(latinSubs == QStringList({"   UNTER", "   ANDERS"}) || latinSubs == QStringList({"   ANDERS", "   UNTER"}))
        << latinSubs.join('|').toStdString();
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected);

    saveTitle();
    EXPECT_EQ(disk.readFile("Title.txt"), titleFileBytes(freshTitle()));
    EXPECT_FALSE(QFileInfo::exists("/nonexistent/folder"));
}

TEST_F(HostileDisk, TwentyThousandSubFoldersScanInBoundedMemory)
{
    // In memory where the system has such a place: making and removing 20,000 folders on
    // a real disk takes longer than the scan itself.
    QTemporaryDir inMemory(QStringLiteral("/dev/shm/miltena-disk-XXXXXX"));
    const QByteArray many = (inMemory.isValid() ? QFile::encodeName(inMemory.path()) : diskPath()) + "/MANY";
    ASSERT_EQ(mkdir(many.constData(), 0755), 0);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(mkdir((many + '/' + QByteArray::number(i)).constData(), 0755), 0);
    const QString folder = QFile::decodeName(many.left(many.lastIndexOf('/')));
    const std::optional<long> extra = extraPeakOfScanning(folder);
    ASSERT_TRUE(extra) << "the scan in a child process failed";
    EXPECT_LT(*extra, 64 * 1024) << "KiB more than the scan of an empty disk";
    run.pinRemovableDisk(folder);
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(run.app().list.LineCount, 20001);
    EXPECT_EQ(run.form().Text1(1).Text(), "MANY");
    EXPECT_TRUE(run.form().Text1(174).Text().startsWith("   "));
}

TEST_F(HostileDisk, AFolderThatCannotBeListedEndsTheScanWithItsNumber)
{
    // Root may read every folder whatever its permission bits, but this one only with
    // CAP_SYS_ADMIN; a link on the disk leads there.
    const char* unreadable = "/proc/1/map_files";
    if (!listingFails(unreadable))
        GTEST_SKIP() << unreadable << " can be listed here, so no folder refuses its listing";
    ASSERT_EQ(symlink(unreadable, diskPath("NOREAD").constData()), 0);
    startAndScan();
    EXPECT_EQ(run.messageTexts(), QStringList{"Error # 70"});
    EXPECT_EQ(run.form().Text1(1).Text(), "NOREAD");
    EXPECT_EQ(run.app().ui.mousePointer(), pointer::Normal);
    saveTitle();  // the program goes on: the title is written on the disk itself
    EXPECT_TRUE(disk.exists("Title.txt"));
}

}  // namespace
