#include "mainwin/Form1.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"

#include "support/ProgramRun.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QList<DirEntry> folders(const QStringList& names)
{
    QList<DirEntry> entries;
    for (const QString& name : names)
        entries << FakeVolumeServices::folderEntry(name);
    return entries;
}

TEST(ScanFaults, AMediumPulledOutDuringTheScanKeepsTheListAsFarAsItWasRead)
{
    ProgramRun run;
    run.scriptStick(1440000, 1234567);
    run.fakeVolumes.addFolder(onF(), folders({"A", "B", "C"}));
    run.fakeVolumes.addFolder(onF({"A"}), folders({"A1", "A2"}));
    run.fakeVolumes.addFolder(onF({"B"}), folders({"B1"}));
    run.fakeVolumes.addFolder(onF({"C"}), folders({"C1"}));
    run.fakeVolumes.mediumRemovedAfterListings = 2;  // the root and A
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");

    ASSERT_EQ(run.messages().prompts.size(), 1u);
    EXPECT_EQ(run.messages().prompts[0].text, "Error # 71  Media Not Ready");
    EXPECT_EQ(run.messages().prompts[0].buttons, mb::Exclamation);
    EXPECT_EQ(run.app().ui.mousePointer(), pointer::Normal);
    EXPECT_EQ(run.app().ui.beepCount(), 1);
    EXPECT_EQ(run.cellTexts(1, 5), QStringList({"A", "   A1", "   A2", "B", ""}));
    EXPECT_EQ(run.form().Text2().Text(), QStringLiteral("残 1234KB"));

    // F9 while the medium is still out: Retry once it is back writes the title.
    run.fakeVolumes.replaceFailures = {71};
    run.messages().answers = {mb::Retry};
    ProgramRun::focus(run.form().Text1(1).widget());
    ProgramRun::press(Qt::Key_F9);
    ASSERT_EQ(run.messages().prompts.size(), 2u);
    EXPECT_EQ(run.messages().prompts[1].text, "Error # 71  Media Not Ready");
    EXPECT_EQ(run.messages().prompts[1].buttons, mb::RetryCancel);
    EXPECT_EQ(run.fakeVolumes.files.at(onF({"Title.txt"})),
              titleFileBytes(run.form().Text1(0).Text()));
    EXPECT_TRUE(windowsOf(run.app()).labelPos().isLoaded());
}

TEST(ScanFaults, The32768thEntryIsAnOverflowAndTheCellsKeepTheFirstLines)
{
    struct Case {
        int rootFolders;
        int subFolders;  // in the first root folder
        bool rootOnly;
        QStringList messages;
        bool listed;  // the root is listed whole before its first line is shown
    };
    const Case cases[] = {
        {1, 32766, false, {}, true},
        {1, 32767, false, {"Error # 6"}, true},
        {32767, 0, true, {}, true},
        {32768, 0, true, {"Error # 6"}, false},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        run.scriptStick(1440000, 1234567);
        QStringList roots, subs;
        for (int i = 0; i < c.rootFolders; ++i)
            roots << QString::number(i);
        for (int i = 0; i < c.subFolders; ++i)
            subs << "S" + QString::number(i);
        run.fakeVolumes.addFolder(onF(), folders(roots));
        for (const QString& root : roots.mid(0, c.rootOnly ? 0 : 1))
            run.fakeVolumes.addFolder(onF({root}), folders(subs));
        ASSERT_TRUE(run.start());
        if (c.rootOnly)
            ProgramRun::click(run.form().Check1().widget());
        run.pickDrive("f:");
        EXPECT_EQ(run.messageTexts(), c.messages) << c.rootFolders << " " << c.subFolders;
        const QStringList firstLines = c.rootOnly ? QStringList{"0", "1"} : QStringList{"0", "   S0"};
        EXPECT_EQ(run.cellTexts(1, 2), c.listed ? firstLines : QStringList({"", ""}));
        EXPECT_EQ(run.form().Text1(174).Text().isEmpty(), !c.listed);
    }
}

TEST(ScanFaults, ADriveWhoseFolderVanishedIsReportedAndNothingIsWrittenElsewhere)
{
    ProgramRun run;
    TempProgramFolder disk;
    const QString diskPath = disk.path() + "/stick";
    ASSERT_TRUE(QDir().mkpath(diskPath + "/DATA"));
    run.pinRemovableDisk(diskPath);
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    ASSERT_TRUE(run.messages().prompts.empty());
    ASSERT_EQ(run.form().Text1(1).Text(), "DATA");

    ASSERT_TRUE(QDir(diskPath).removeRecursively());
    ProgramRun::click(run.form().cmdReload().widget());
    EXPECT_EQ(run.messageTexts(), QStringList{"Error # 71  Media Not Ready"});
    EXPECT_EQ(run.app().ui.mousePointer(), pointer::Normal);
    EXPECT_EQ(run.form().Text1(1).Text(), "DATA") << "the list stays the disk's";

    ProgramRun::focus(run.form().Text1(1).widget());
    // The letter stays a removable drive without a medium: Retry is offered, Cancel writes nothing.
    ProgramRun::press(Qt::Key_F9);
    EXPECT_EQ(run.messageTexts(), QStringList({"Error # 71  Media Not Ready", "Error # 71  Media Not Ready"}));
    EXPECT_EQ(run.messages().prompts.back().buttons, mb::RetryCancel);
    EXPECT_FALSE(QFileInfo::exists(diskPath)) << "the title made no folder";
    EXPECT_TRUE(windowsOf(run.app()).labelPos().isLoaded()) << "printing goes on after the title failed";
}

}  // namespace
