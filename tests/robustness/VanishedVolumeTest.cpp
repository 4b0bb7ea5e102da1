#include "mainwin/Form1.h"
#include "mainwin/tk/DriveListBox.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "mainwin/tk/CommandButton.h"

#include "support/ProgramRun.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>

namespace {

const QString kNotReady = QStringLiteral("Error # 71  Media Not Ready");

// A stick pinned as the removable F: and scanned; the tests then take its volume away the
// ways a user does: pulling it out (its folder goes), or unmounting it (its folder stays).
struct VanishedVolume : ::testing::Test {
    ProgramRun run;
    TempProgramFolder place;
    QString stick = place.filePath("STICK");
    QString pulled = place.filePath("pulled");
    QString mountInfo = place.filePath("mountinfo");
    QByteArray systemMounts;
    QByteArray stickMount;

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(stick + "/DATA/OLD"));
    }
    void TearDown() override
    {
        while (umount(QFile::encodeName(stick).constData()) == 0) {
        }
    }
    // The stick's own mount line beside this system's mounts, read from a file the test
    // can rewrite as the system rewrites its mount table.
    void mountStickInTable()
    {
        QFile system(QStringLiteral("/proc/self/mountinfo"));
        ASSERT_TRUE(system.open(QIODevice::ReadOnly));
        systemMounts = system.readAll();
        struct stat info {};
        ASSERT_EQ(stat(QFile::encodeName(stick).constData(), &info), 0);
        stickMount = "9999 1 " + QByteArray::number(major(info.st_dev)) + ":"
                     + QByteArray::number(minor(info.st_dev)) + " / " + QFile::encodeName(stick)
                     + " rw,relatime - vfat /dev/sdz1 rw\n";
        writeMountTable(true);
    }
    void writeMountTable(bool withStick)
    {
        QFile file(mountInfo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(systemMounts + (withStick ? stickMount : QByteArray()));
    }
    void startAndScan(const QString& mounts = QString())
    {
        run.pinRemovableDisk(stick, mounts);
        ASSERT_TRUE(run.start());
        run.pickDrive("f:");
        ASSERT_EQ(run.cellTexts(1, 2), QStringList({"DATA", "   OLD"}));
        ASSERT_TRUE(run.messages().prompts.empty());
    }
    void pullStick() { ASSERT_TRUE(QDir().rename(stick, pulled)); }
    void plugStickBack() { ASSERT_TRUE(QDir().rename(pulled, stick)); }
    QComboBox& driveBox() { return *static_cast<QComboBox*>(run.form().Drive1().widget()); }
    void openAndCloseDriveList()
    {
        driveBox().showPopup();
        driveBox().hidePopup();
        deliverQueuedEventsAndTheirFollowUps();
    }
    void pressOnCell(Qt::Key key)
    {
        ProgramRun::focus(run.form().Text1(1).widget());
        ProgramRun::press(key);
    }
    void expectOnePrompt(const QString& text, int buttons)
    {
        EXPECT_EQ(run.messageTexts(), QStringList{text});
        if (!run.messages().prompts.empty()) {
            EXPECT_EQ(run.messages().prompts[0].buttons, buttons);
        }
    }
};

TEST_F(VanishedVolume, TheChosenDriveStaysChosenAndF7KeepsTheList)
{
    startAndScan();
    const QStringList cells = run.cellTexts(0, 3);
    pullStick();
    openAndCloseDriveList();
    EXPECT_EQ(driveBox().currentText(), QStringLiteral("f:"));
    EXPECT_EQ(run.form().Drive1().Drive(), QStringLiteral("f:"));

    pressOnCell(Qt::Key_F7);
    expectOnePrompt(kNotReady, mb::Exclamation);
    EXPECT_EQ(run.cellTexts(0, 3), cells) << "the list of the stick was replaced";

    plugStickBack();
    run.messages().prompts.clear();
    openAndCloseDriveList();
    EXPECT_TRUE(driveBox().currentText().startsWith("f:"));
    pressOnCell(Qt::Key_F7);
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(run.cellTexts(1, 2), QStringList({"DATA", "   OLD"}));
}

TEST_F(VanishedVolume, F9WithTheStickPulledOffersRetryAndWritesOnceItIsBack)
{
    startAndScan();
    pullStick();
    run.messages().answers = {mb::Retry};
    run.messages().whileShown = [this](const ScriptedMessageBoxes::Prompt&) { plugStickBack(); };
    pressOnCell(Qt::Key_F9);
    expectOnePrompt(kNotReady, mb::RetryCancel);
    ASSERT_FALSE(run.messages().prompts.empty());
    EXPECT_EQ(run.messages().prompts[0].title, QString());
    EXPECT_EQ(place.readFile("STICK/Title.txt"), titleFileBytes(run.form().Text1(0).Text()));
    EXPECT_TRUE(windowsOf(run.app()).labelPos().isLoaded());
}

TEST_F(VanishedVolume, F9AndF7OnAnUnmountedStickWriteNothingIntoTheFolderLeftBehind)
{
    mountStickInTable();
    startAndScan(mountInfo);
    const QStringList cells = run.cellTexts(0, 3);
    writeMountTable(false);  // unmounted: the folder stays, on the disk that holds it
    pressOnCell(Qt::Key_F9);
    expectOnePrompt(kNotReady, mb::RetryCancel);
    EXPECT_FALSE(QFileInfo::exists(stick + "/Title.txt")) << "the title went onto the wrong disk";
    ProgramRun::click(windowsOf(run.app()).labelPos().cmdQuit().widget());

    run.messages().prompts.clear();
    pressOnCell(Qt::Key_F7);
    expectOnePrompt(kNotReady, mb::Exclamation);
    EXPECT_EQ(run.cellTexts(0, 3), cells);

    writeMountTable(true);
    run.messages().prompts.clear();
    pressOnCell(Qt::Key_F9);
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_EQ(place.readFile("STICK/Title.txt"), titleFileBytes(run.form().Text1(0).Text()));
}

// Needs the right to mount, which only some machines give a test.
TEST_F(VanishedVolume, AnotherVolumeMountedInItsPlaceIsNotTheOneScanned)
{
    if (mount("miltena-test", QFile::encodeName(stick).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no right to mount here";
    ASSERT_TRUE(QDir().mkpath(stick + "/FIRST"));
    run.pinRemovableDisk(stick);
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    ASSERT_EQ(run.cellTexts(1, 1), QStringList{"FIRST"});

    ASSERT_EQ(umount(QFile::encodeName(stick).constData()), 0);
    pressOnCell(Qt::Key_F9);
    expectOnePrompt(kNotReady, mb::RetryCancel);
    EXPECT_FALSE(QFileInfo::exists(stick + "/Title.txt"));
    ProgramRun::click(windowsOf(run.app()).labelPos().cmdQuit().widget());

    ASSERT_EQ(mount("miltena-other", QFile::encodeName(stick).constData(), "tmpfs", 0, "size=1m"), 0);
    run.messages().prompts.clear();
    pressOnCell(Qt::Key_F9);
    expectOnePrompt(kNotReady, mb::RetryCancel);
    EXPECT_FALSE(QFileInfo::exists(stick + "/Title.txt")) << "written onto a volume never scanned";
    ProgramRun::click(windowsOf(run.app()).labelPos().cmdQuit().widget());

    run.messages().prompts.clear();
    pressOnCell(Qt::Key_F7);  // the new volume read, its title may go onto it
    pressOnCell(Qt::Key_F9);
    EXPECT_TRUE(run.messages().prompts.empty());
    EXPECT_TRUE(QFileInfo::exists(stick + "/Title.txt"));
}

}  // namespace
