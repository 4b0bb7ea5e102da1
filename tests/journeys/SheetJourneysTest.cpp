#include "mainwin/Form1.h"
#include "mainwin/tk/ComboBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"

#include "support/ProgramRun.h"
#include "support/SheetFileBytes.h"
#include "support/SuppliedFiles.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("Q7-40916");
const QString kHistory = QStringLiteral("Kelvo.hst");
// The seventh value is the number of columns; its 3 is what the tests look for to see whether this
// sheet was loaded.
const SheetValues kLbl12{"5", "6", "60", "30", "1", "1", "3", "4"};

// The first line is the debug switch, turned off by a leading apostrophe, and the second names the
// sheet to load.
void writeHistory(ProgramRun& run, const QList<QByteArray>& lines)
{
    run.folder.writeFile(kHistory, crLfLines(lines));
}

// The user types a usage text and presses F9: the position dialog opens with the paper
// settings dialog beside it.
void openPositionDialog(ProgramRun& run)
{
    ProgramRun::focus(run.form().Text2().widget());
    ProgramRun::type(QStringLiteral("残 1KB"));
    ProgramRun::press(Qt::Key_F9);
    ASSERT_TRUE(windowsOf(run.app()).labelPos().isLoaded());
    ASSERT_TRUE(windowsOf(run.app()).paper().isLoaded());
}

// As saveSheetAs, with the name pasted into the field whole, as text from elsewhere comes.
void pasteSheetName(ProgramRun& run, const QString& name, const QString& labelHeight)
{
    ProgramRun::focus(run.form().Text2().widget());
    ProgramRun::press(Qt::Key_F6);
    ProgramRun::focus(windowsOf(run.app()).paper().txtInput(2).widget());
    ProgramRun::typeOver(labelHeight);
    ProgramRun::press(Qt::Key_F10);
    ASSERT_TRUE(windowsOf(run.app()).inpStr().isLoaded());
    windowsOf(run.app()).inpStr().txtInput().setText(name);
    ProgramRun::focus(windowsOf(run.app()).inpStr().txtInput().widget());
    ProgramRun::press(Qt::Key_Return);
}

TEST(SheetJourney, ASheetChosenAndThePositionDialogCancelledLeavesTheHistory)
{
    ProgramRun run;
    writeHistory(run, {"'DBG=ON", "Q7-40916"});
    run.folder.writeFile("Lbl12.Mnt", sheetFileBytes(kLbl12));
    ASSERT_TRUE(run.start());
    const QByteArray history = run.folder.readFile(kHistory);
    openPositionDialog(run);

    ProgramRun::pickEntry(windowsOf(run.app()).paper().cbo1().combo(), "Lbl12");
    EXPECT_EQ(run.app().run.MntName, "Lbl12");
    EXPECT_EQ(run.app().mntPara.NumCol, 3);
    ASSERT_TRUE(windowsOf(run.app()).labelPos().isLoaded());
    EXPECT_EQ(windowsOf(run.app()).labelPos().gridColumns(), 3) << "reopened on the chosen sheet";

    ProgramRun::click(windowsOf(run.app()).labelPos().cmdQuit().widget());
    EXPECT_FALSE(windowsOf(run.app()).labelPos().isLoaded());
    EXPECT_FALSE(windowsOf(run.app()).paper().isLoaded());
    EXPECT_EQ(run.folder.readFile(kHistory), history);
    EXPECT_EQ(run.recording.documentsOpened(), 0);
    EXPECT_TRUE(run.messages().prompts.empty());

    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app().run.MntName, kDefault) << "the next start keeps the sheet of the last pick";
}

TEST(SheetJourney, ASheetSavedUnderANewNameAndPickedIsTheSheetOfTheNextStart)
{
    ProgramRun run;
    writeHistory(run, {"'DBG=ON", "Q7-40916"});
    ASSERT_TRUE(run.start());
    const QByteArray defaultSheet = run.folder.readFile(kDefault + ".Mnt");
    run.saveSheetAs("Lbl40", "40");
    EXPECT_EQ(run.messageTexts(),
              QStringList{QStringLiteral("設定が変更されました。\n現在の設定を保存しますか(y/n)?")});
    SheetValues expected = kDefaultSheetValues;
    expected[3] = "40";  // the label height
    EXPECT_EQ(run.folder.readFile("Lbl40.Mnt"), sheetFileBytes(expected));
    EXPECT_EQ(run.folder.readFile(kDefault + ".Mnt"), defaultSheet);
    EXPECT_FALSE(windowsOf(run.app()).inpStr().isLoaded());
    ASSERT_TRUE(windowsOf(run.app()).labelPos().isLoaded()) << "the save reopens the position dialog";

    run.clickSquare(3);
    EXPECT_FALSE(windowsOf(run.app()).labelPos().isLoaded());
    EXPECT_FALSE(windowsOf(run.app()).paper().isLoaded());
    EXPECT_EQ(run.app().run.PrnPos, 3);
    EXPECT_EQ(run.recording.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
    EXPECT_EQ(run.folder.readFile(kHistory), crLfLines({"'DBG=ON", "Lbl40"}));

    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app().run.MntName, "Lbl40");
    EXPECT_FLOAT_EQ(run.app().mntPara.LblHeight, 40);
}

// A fresh program folder as an install seeds it: the supplied history makes the first pick
// write the sheet back, so the sheet chosen is the one of the next start.
TEST(SheetJourney, AFolderWithTheSuppliedHistoryRemembersTheSheetOfTheFirstPick)
{
    ProgramRun run;
    copySuppliedFiles(run.folder.path(), SuppliedHistory::Copied);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app().run.MntName, kDefault);
    EXPECT_EQ(run.app().run.FlgDbg, 0);
    EXPECT_EQ(run.app().run.HstCount, 2);

    run.saveSheetAs("Lbl40", "40");
    run.clickSquare(0);
    EXPECT_EQ(run.folder.readFile(kHistory), crLfLines({"'DBG=ON", "Lbl40"}));
    EXPECT_FALSE(run.folder.exists("Debug.txt"));

    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app().run.MntName, "Lbl40");
    EXPECT_FLOAT_EQ(run.app().mntPara.LblHeight, 40);
}

TEST(SheetJourney, TheDebugSwitchTravelsThroughASavedSheetIntoTheNextStart)
{
    ProgramRun run;
    writeHistory(run, {"DBG=ON", "Q7-40916"});
    ASSERT_TRUE(run.start());
    run.saveSheetAs("Dbg1", "40");
    EXPECT_TRUE(run.folder.readFile("Dbg1.Mnt").startsWith("DBG=ON\r\n"));
    run.clickSquare(0);
    const QByteArray firstLog = run.folder.readFile("Debug.txt");
    EXPECT_TRUE(firstLog.startsWith(traceLogBytes({"DBG0", "Exit setDbg Str1 = [DBG=ON], FlgDbg = 1"})));
    EXPECT_TRUE(firstLog.endsWith(
        traceLogBytes({"Buf1 = DBG=ON", "**** Enter WriteX ****", "**** Exit WriteX ****"})));

    // The sheet's own switch line starts the log anew while it is read at the next start.
    ASSERT_TRUE(run.start());
    SheetValues saved = kDefaultSheetValues;
    saved[3] = "40";
    QList<QByteArray> expected{"DBG0"};
    for (const QByteArray& line : sheetFileLines(saved))
        expected << "Enter setPara Str1 = [" + line + "]";
    expected << "NumRow:[5]";
    EXPECT_EQ(run.folder.readFile("Debug.txt"), traceLogBytes(expected));

    // A sheet without the switch chosen and printed on turns it off for the start after.
    openPositionDialog(run);
    ProgramRun::pickEntry(windowsOf(run.app()).paper().cbo1().combo(), kDefault);
    run.clickSquare(0);
    EXPECT_EQ(run.folder.readFile(kHistory), crLfLines({"'DBG=ON", "Q7-40916"}));
    const QByteArray lastLog = run.folder.readFile("Debug.txt");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app().run.FlgDbg, 0);
    EXPECT_EQ(run.folder.readFile("Debug.txt"), lastLog);
}

// Every name the dialog takes must name the same file again when the history is read back.
TEST(SheetJourney, ASavedNameIsOneTheNextStartFindsAndOthersAreRefused)
{
    const QString kNotShiftJis = QStringLiteral("シフトJISで保存できない文字があります。");
    struct Case {
        QString typed;
        QString refusal;  // empty: saved
        QString sheet;    // the file and the history's name when saved
    };
    const Case cases[] = {
        {QStringLiteral("W\u301CX"), {}, QStringLiteral("W\uFF5EX")},
        {QStringLiteral("A\u2212B"), {}, QStringLiteral("A\uFF0DB")},
        {QStringLiteral("caf\u00E9"), kNotShiftJis, {}},
        {QStringLiteral("Lbl\U0001F600"), kNotShiftJis, {}},
        {QStringLiteral("a\rb"), QStringLiteral("制御文字は使用できません。"), {}},
        {QStringLiteral("tab\there"), QStringLiteral("制御文字は使用できません。"), {}},
        {QStringLiteral("del\x7f"), QStringLiteral("制御文字は使用できません。"), {}},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        writeHistory(run, {"'DBG=ON", "Q7-40916"});
        ASSERT_TRUE(run.start());
        pasteSheetName(run, c.typed, "40");
        const QStringList prompts = run.messageTexts();
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(prompts.size(), 2) << c.typed.toStdString();
            EXPECT_EQ(prompts[1], c.refusal);
            EXPECT_EQ(run.messages().prompts[1].buttons, mb::OKOnly | mb::Exclamation);
            EXPECT_EQ(run.messages().prompts[1].title, std::nullopt);
            EXPECT_TRUE(windowsOf(run.app()).inpStr().isLoaded()) << "the name can be typed again";
            EXPECT_EQ(run.app().run.MntName, kDefault);
            continue;
        }
        EXPECT_EQ(prompts.size(), 1) << c.typed.toStdString();
        EXPECT_TRUE(run.folder.exists(c.sheet + ".Mnt")) << c.typed.toStdString();
        run.clickSquare(0);
        ASSERT_TRUE(run.start()) << "the next start ended: " << c.typed.toStdString();
        EXPECT_EQ(run.app().run.MntName, c.sheet);
        EXPECT_FLOAT_EQ(run.app().mntPara.LblHeight, 40);
    }
}

TEST(SheetJourney, ASheetFileShiftJisCannotNameIsRefusedWhenPicked)
{
    struct Case {
        QString file;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("caf\u00E9"), QStringLiteral("シフトJISで保存できない文字があります。")},
        {QStringLiteral("W\u301CX"), QStringLiteral("シフトJISで保存できない文字があります。")},
        {QStringLiteral("two\rlines"), QStringLiteral("制御文字は使用できません。")},
    };
    for (const Case& c : cases) {
        ProgramRun run;
        writeHistory(run, {"'DBG=ON", "Q7-40916"});
        run.folder.writeFile(c.file + ".Mnt", sheetFileBytes(kLbl12));
        ASSERT_TRUE(run.start());
        openPositionDialog(run);
        ProgramRun::pickEntry(windowsOf(run.app()).paper().cbo1().combo(), c.file.left(2));
        EXPECT_EQ(run.messageTexts(), QStringList{c.message}) << c.file.toStdString();
        EXPECT_EQ(run.app().run.MntName, kDefault);
        EXPECT_EQ(windowsOf(run.app()).paper().cbo1().Text(), kDefault);
        run.clickSquare(0);
        ASSERT_TRUE(run.start()) << c.file.toStdString();
        EXPECT_EQ(run.app().run.MntName, kDefault);
    }
}

// The file exists and is a valid sheet with 3 columns, named once by its full path and once
// relative to the program folder. The start must still fail with the message for a missing sheet.
TEST(SheetJourney, AHistoryNamingASheetOutsideTheProgramFolderIsAMissingSheet)
{
    TempProgramFolder elsewhere;
    elsewhere.writeFile("x.Mnt", sheetFileBytes(kLbl12));
    const QString outside = elsewhere.filePath("x");
    ProgramRun run;
    const QString relative = QDir(run.folder.path()).relativeFilePath(outside);
    for (const QString& named : {outside, relative}) {
        // Makes sure the path leads to the file from the program folder; otherwise the start would
        // fail merely because nothing is there.
        ASSERT_TRUE(QFile::exists(QDir(run.folder.path()).filePath(named + ".Mnt")));
        writeHistory(run, {"'DBG=ON", named.toLatin1()});  // a temporary path, ASCII
        EXPECT_FALSE(run.start()) << named.toStdString();
        EXPECT_TRUE(run.messageTexts().contains(QStringLiteral("用紙設定ファイルがありません")));
        EXPECT_NE(run.app().mntPara.NumCol, 3) << "read the columns of " << named.toStdString();
    }
}

}  // namespace
