#include "mainwin/tk/ComboBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "sheets/ChkName.h"
#include "sheets/SheetNameRules.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"

#include "support/DialogTestApp.h"
#include "support/SheetFileBytes.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("Q7-40916");
const QString kForbidden = QStringLiteral("使用できない文字があります。");
const QString kOverwrite = QStringLiteral("同名のファイルがあります。上書きしてよろしいですか？");
// The record the tests give the dialog, and the sheet file that holds it.
const MntPara kRecord{1, 2, 30, 40, 3, 4, 2, 6};
// The file puts the width (40) before the height (30), whereas the record has the height first.
const QByteArray kRecordFile = sheetFileBytes({"1", "2", "40", "30", "3", "4", "2", "6"});

TEST(ChkName, GivesTheNumberOfTheFirstForbiddenCharacterInTheList)
{
    struct Case {
        QString name;
        int number;
    };
    // The number is the place in the list of forbidden characters, not in the name: "a*b/c" gives
    // 2 for the slash, although the asterisk, number 6, comes earlier in the name. Full-width
    // forms are allowed, and 0 means that nothing was found.
    const Case cases[] = {{"Lbl12", 0}, {"a\\b", 1}, {"a*b/c", 2}, {"c:", 3}, {"1,2", 4}, {";", 5},
                          {"*", 6}, {"?", 7}, {"\"x\"", 8}, {"<", 9}, {">", 10}, {"a|b", 11},
                          {"全角／：＊", 0}, {"  ", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ChkName(c.name), c.number) << c.name.toStdString();
}

TEST(SheetNameRules, OnlyNamesTheHistoryGivesBackAreKept)
{
    const QString forbidden = QStringLiteral("使用できない文字があります。");
    const QString control = QStringLiteral("制御文字は使用できません。");
    const QString notShiftJis = QStringLiteral("シフトJISで保存できない文字があります。");
    struct Case {
        QString name;
        QString typed;   // the refusal in the name dialog, empty when kept
        QString listed;  // the refusal of a listed file, empty when kept
    };
    // The colon row shows the difference between the two checks: it is refused when typed but kept
    // for a file already listed. Control characters and characters outside Shift JIS are refused
    // in both.
    const Case cases[] = {
        {"Lbl12", {}, {}},
        {QStringLiteral("ｱｲｳ①Ⅹ～"), {}, {}},  // half-width katakana, NEC extensions, CP932's wave
        {"a:b", forbidden, {}},
        {"a\nb", control, control},
        {QStringLiteral("x\x1f"), control, control},
        {QStringLiteral("caf\u00E9"), notShiftJis, notShiftJis},
        {QStringLiteral("W\u301CX"), notShiftJis, notShiftJis},  // what the dialog folds first
        {QStringLiteral("\U0001F4BE"), notShiftJis, notShiftJis},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        const auto typed = typedNameRefusal(c.name);
        const auto listed = listedNameRefusal(c.name);
        // An absent refusal is compared as an empty string, which is how the table marks a name
        // that is kept.
        EXPECT_EQ(typed ? typed->message : QString(), c.typed) << c.name.toStdString();
        EXPECT_EQ(listed ? listed->message : QString(), c.listed) << c.name.toStdString();
    }
}

struct InpStrTest : ::testing::Test {
    DialogTestApp t;
    App& app = t.app();
    frmInpStr& dialog = windowsOf(app).inpStr();

    // Committing writes the app's record, so it has to be in place before any test commits a name;
    // the expected file bytes are made from the same values.
    void SetUp() override { app.mntPara = kRecord; }

    // Types the name over the field's text and presses Enter in it.
    void commitName(const QString& name)
    {
        // Shown before the text is set, because the dialog opens with the current sheet's name in
        // its field.
        DialogTestApp::showActive(dialog);
        dialog.txtInput().setText(name);
        DialogTestApp::focus(dialog.txtInput());
        DialogTestApp::press(Qt::Key_Return);
    }
};

TEST_F(InpStrTest, OpensCentredWithTheSheetNameReadyForTypeover)
{
    DialogTestApp::showActive(dialog);
    EXPECT_EQ(dialog.window()->windowTitle(), QStringLiteral("設定ファイル名入力"));
    // Centred on a screen of 15360 by 11520 units: the left edge is at 5565 and the top at 4897.5.
    EXPECT_DOUBLE_EQ(dialog.Left(), (15360 - 4230) / 2.0);
    EXPECT_DOUBLE_EQ(dialog.Top(), (11520 - 1725) / 2.0);
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtInput().widget());
    QTest::keyClicks(QApplication::focusWidget(), "X");
    // Typing replaces the character after the caret, and the caret starts at the front, so X takes
    // the place of Q and the rest stays.
    EXPECT_EQ(dialog.txtInput().Text(), QStringLiteral("X7-40916"));
    EXPECT_EQ(dialog.cmdQuit().Caption(), QStringLiteral("中 止"));
    EXPECT_EQ(dialog.cmdCommit().Caption(), QStringLiteral("確 定"));
}

TEST_F(InpStrTest, ANewNameIsTrimmedWrittenAndThePositionDialogOpens)
{
    struct Case {
        QString typed;
        QString sheet;
    };
    const Case cases[] = {{"  Lbl 9  ", "Lbl 9"}, {"   ", ""}, {"全角／", "全角／"}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        fresh.app().mntPara = kRecord;
        frmInpStr& named = windowsOf(fresh.app()).inpStr();
        DialogTestApp::showActive(named);
        named.txtInput().setText(c.typed);
        QTest::mouseClick(named.cmdCommit().widget(), Qt::LeftButton);
        EXPECT_EQ(fresh.app().run.MntName, c.sheet);
        EXPECT_EQ(fresh.folder.readFile(c.sheet + ".Mnt"), kRecordFile) << c.typed.toStdString();
        EXPECT_TRUE(fresh.script->prompts.empty());
        EXPECT_FALSE(named.isLoaded());
        EXPECT_TRUE(windowsOf(fresh.app()).labelPos().isLoaded());
        EXPECT_TRUE(windowsOf(fresh.app()).paper().isLoaded()) << "opening the position dialog opens the paper dialog";
    }
}

TEST_F(InpStrTest, AForbiddenCharacterIsRefusedWithTheDialogStillOpen)
{
    commitName("a/b*c");
    ASSERT_EQ(t.script->prompts.size(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, kForbidden);
    EXPECT_EQ(t.script->prompts[0].buttons, mb::OKOnly);
    EXPECT_EQ(t.script->prompts[0].title, std::nullopt);
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(dialog.txtInput().Text(), QStringLiteral("a/b*c"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtInput().widget());
    EXPECT_FALSE(t.folder.exists("a"));

    QTest::mouseClick(dialog.cmdQuit().widget(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_FALSE(windowsOf(app).labelPos().isLoaded());
}

// The yen key gives U+00A5, which Shift-JIS holds at 0x5C, the backslash of a path.
TEST_F(InpStrTest, AYenSignIsTheForbiddenBackslash)
{
    commitName(QStringLiteral("Q7¥1"));
    ASSERT_EQ(t.script->prompts.size(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, kForbidden);
    EXPECT_EQ(app.run.MntName, kDefault);
}

// A name saves as long as the file system takes its file's name, whatever the temporary
// file's; a longer one is refused as too long, nothing written.
TEST_F(InpStrTest, LongNamesSaveUpToWhatTheFileSystemTakes)
{
    const QString kanji = QStringLiteral("写");
    for (const int length : {80, 83}) {
        DialogTestApp fresh;
        fresh.app().mntPara = kRecord;
        frmInpStr& named = windowsOf(fresh.app()).inpStr();
        DialogTestApp::showActive(named);
        named.txtInput().setText(kanji.repeated(length));
        QTest::mouseClick(named.cmdCommit().widget(), Qt::LeftButton);
        EXPECT_TRUE(fresh.script->prompts.empty()) << length;
        EXPECT_EQ(fresh.folder.readFile(kanji.repeated(length) + ".Mnt"), kRecordFile) << length;
        EXPECT_EQ(fresh.app().run.MntName, kanji.repeated(length));
    }
    commitName(kanji.repeated(84));
    ASSERT_EQ(t.script->prompts.size(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, QStringLiteral("名前が長すぎます。ファイル名にできません。"));
    EXPECT_EQ(t.script->prompts[0].buttons, mb::OKOnly | mb::Exclamation);
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(t.files.replaceCalls, 0);
}

// Opened from 用紙設定, which stays open, the dialog gives the focus back to it.
TEST_F(InpStrTest, CancellingGivesTheFocusBackToThePaperDialog)
{
    frmPaper& paper = windowsOf(app).paper();
    DialogTestApp::showActive(paper);
    paper.txtInput(0).setText(QStringLiteral("12"));
    DialogTestApp::focus(paper.txtInput(0));
    t.script->answers = {mb::Yes};
    DialogTestApp::press(Qt::Key_F10);
    deliverQueuedEventsAndDeleteClosedWindows();
    ASSERT_TRUE(dialog.isLoaded());
    EXPECT_EQ(QApplication::activeWindow(), dialog.window());
    QTest::mouseClick(dialog.cmdQuit().widget(), Qt::LeftButton);
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_EQ(QApplication::activeWindow(), paper.window());
    EXPECT_EQ(QApplication::focusWidget(), paper.txtInput(0).widget());
}

// Enter on a focused button presses it; in the field it still commits.
TEST_F(InpStrTest, EnterOnAFocusedButtonPressesIt)
{
    DialogTestApp::showActive(dialog);
    dialog.txtInput().setText(QStringLiteral("Enter"));
    dialog.cmdCommit().SetFocus();
    DialogTestApp::press(Qt::Key_Return);
    EXPECT_EQ(t.folder.readFile("Enter.Mnt"), kRecordFile);
    EXPECT_FALSE(dialog.isLoaded());

    DialogTestApp::showActive(dialog);
    dialog.cmdQuit().SetFocus();
    DialogTestApp::press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(app.run.MntName, QStringLiteral("Enter"));
}

// A name an input method commits types over the old one as typed keys do.
TEST_F(InpStrTest, CommittedTextTypesOverTheName)
{
    DialogTestApp::showActive(dialog);
    DialogTestApp::focus(dialog.txtInput());
    QInputMethodEvent composing(QStringLiteral("しゃしん"), {});
    QCoreApplication::sendEvent(dialog.txtInput().widget(), &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("シャシン"));
    QCoreApplication::sendEvent(dialog.txtInput().widget(), &commit);
    EXPECT_EQ(dialog.txtInput().Text(), QStringLiteral("シャシン0916"));
}

TEST_F(InpStrTest, AnEmptyNameOnlyKeepsTheFocus)
{
    commitName("");
    EXPECT_TRUE(t.script->prompts.empty());
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtInput().widget());
    // No write was even attempted, which an unchanged folder alone would not show.
    EXPECT_EQ(t.files.replaceCalls, 0);
}

TEST_F(InpStrTest, AnExistingSheetInOtherLettersIsReplacedAfterYes)
{
    // The existing file differs from the typed name only in letter case, and must still count as
    // the same sheet.
    t.folder.writeFile("B.Mnt", "old");
    commitName("b");
    ASSERT_EQ(t.script->prompts.size(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, kOverwrite);
    EXPECT_EQ(t.script->prompts[0].buttons, mb::YesNo);
    EXPECT_EQ(t.script->prompts[0].title, std::nullopt);
    // The overwrite goes into the file under its old spelling B.Mnt, so no second file appears,
    // while the current sheet name takes the typed "b".
    EXPECT_EQ(t.folder.readFile("B.Mnt"), kRecordFile);
    EXPECT_FALSE(t.folder.exists("b.Mnt"));
    EXPECT_EQ(app.run.MntName, QStringLiteral("b"));
}

TEST_F(InpStrTest, NoToTheOverwriteKeepsTheFileButTakesTheName)
{
    t.folder.writeFile("B.Mnt", "old");
    windowsOf(app).labelPos().Show();
    t.script->answers = {mb::No};
    commitName("b");
    EXPECT_EQ(t.folder.readFile("B.Mnt"), QByteArray("old"));
    EXPECT_EQ(app.run.MntName, QStringLiteral("b"));
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_TRUE(windowsOf(app).labelPos().isLoaded());
}

TEST_F(InpStrTest, AfterASaveThePaperDialogKeepsItsListAndName)
{
    DialogTestApp::showActive(windowsOf(app).paper());
    commitName("New");
    EXPECT_TRUE(t.folder.exists("New.Mnt"));
    EXPECT_EQ(windowsOf(app).paper().cbo1().ListCount(), 1);
    EXPECT_EQ(windowsOf(app).paper().cbo1().Text(), kDefault);
}

TEST_F(InpStrTest, AFailedWriteIsToldAndTheSheetStaysTheOldOne)
{
    t.files.failReplace = true;
    commitName("New");
    ASSERT_EQ(t.script->prompts.size(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, QStringLiteral("設定ファイルを保存できません。"));
    EXPECT_EQ(t.script->prompts[0].buttons, mb::OKOnly | mb::Exclamation);
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(t.folder.exists("New.Mnt"));
    EXPECT_FALSE(windowsOf(app).labelPos().isLoaded());
}

}  // namespace
