#include "mainwin/tk/ComboBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"
#include "startup/Trace.h"

#include "support/DialogTestApp.h"
#include "support/SheetFileBytes.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("Q7-40916");
const QString kSaveQuestion = QStringLiteral("設定が変更されました。\n現在の設定を保存しますか(y/n)?");

struct PaperTest : ::testing::Test {
    DialogTestApp t;
    App& app = t.app();
    frmPaper& paper = windowsOf(app).paper();

    tk::TextBox& field(int i) { return paper.txtInput(i); }
    QStringList fieldTexts()
    {
        // Read in display order, which differs from the record: the vertical gap is shown before
        // the horizontal one.
        QStringList texts;
        for (int i = 0; i < frmPaper::FieldCount; ++i)
            texts << field(i).Text();
        return texts;
    }
    // Replaces a field's text as the user does: select it all, then type.
    void type(int i, const QString& text)
    {
        DialogTestApp::focus(field(i));
        // Selecting everything first is needed, because a typed character would otherwise replace
        // just the one after the caret and leave the rest of the old text.
        QTest::keyClick(field(i).widget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(i).widget(), text);
    }
    void clickAndSettle(tk::CommandButton& button)
    {
        // A click can close windows, and that takes effect once the queued events have run; checks
        // made before then would see the old state.
        QTest::mouseClick(button.widget(), Qt::LeftButton);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    // Picks the entry from the open list with the mouse, as the user does.
    void pickSheet(int position)
    {
        QComboBox& box = paper.cbo1().combo();
        // Opened first, because an entry has a place to click only while the list is on the
        // screen.
        box.showPopup();
        QAbstractItemView* view = box.view();
        const QRect entry = view->visualRect(box.model()->index(position, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    }
    // The combo box lists the sheets in the order of FNameMnt, so the index there is the row to
    // click; the sheet must have been listed, as an unknown one gives -1.
    int positionOf(const QString& sheet) const { return int(app.sheets.FNameMnt.indexOf(sheet)); }
    size_t questions() const { return t.script->prompts.size(); }
};

TEST_F(PaperTest, OpensWithTheRecordInDisplayOrderBesideTheCentreLine)
{
    t.writeSheetLines("Distinct", {sheetLine(sheetKey::TopMargin, "1"), sheetLine(sheetKey::LeftMargin, "2"),
                              sheetLine(sheetKey::LabelWidth, "3"), sheetLine(sheetKey::LabelHeight, "4")});
    // All eight values differ, so a swapped pair would show. Horizontal gap 5 and vertical gap 6
    // must appear as "6", "5", and the values must come from this record, not from the file
    // written above.
    app.mntPara = MntPara{1, 2, 4, 3, 5, 6, 7, 8};
    DialogTestApp::showActive(paper);
    EXPECT_EQ(fieldTexts(), QStringList({"1", "2", "4", "3", "6", "5", "7", "8"}));
    EXPECT_EQ(paper.window()->windowTitle(), QStringLiteral("用紙設定"));
    // The left edge is measured from the centre line, 7680 - 3855 = 3825, so the dialog is not
    // centred across the screen, though it is from top to bottom.
    EXPECT_DOUBLE_EQ(paper.Left(), 15360 / 2 - 3855);
    EXPECT_DOUBLE_EQ(paper.Top(), (11520 - 5025) / 2.0);
    EXPECT_EQ(paper.cbo1().Text(), kDefault);
    EXPECT_EQ(paper.cbo1().ListCount(), 2);
    for (int i = 0; i < paper.cbo1().ListCount(); ++i)
        EXPECT_EQ(paper.cbo1().List(i), app.sheets.FNameMnt.at(i));
    EXPECT_EQ(QApplication::focusWidget(), field(0).widget());
    EXPECT_EQ(field(0).SelStart(), 0);
}

TEST_F(PaperTest, ShowsTheCaptionsOfTheDesign)
{
    DialogTestApp::showActive(paper);
    QStringList captions;
    // Direct children come in the order they were added to the window, so the comparison checks
    // the sequence of the captions as well as their text.
    for (const QLabel* label : paper.window()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        captions << label->text();
    const QStringList expected{"上余白：", "mm", "左余白：", "mm", "ラベル高さ：", "mm", "ラベル幅：", "mm",
        "縦方向ラベル間余白：", "mm", "横方向ラベル間余白：", "mm", "列数（横枚数）：", "枚",
        "行数（縦枚数）：", "枚", "全体的にずれる場合は上余白/左余白で調節してください",
        "新しい台紙を追加する場合は数値を変更して[F10 決定]を押してください。"};
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(field(4).widget()->geometry(), QRect(160, 128, 41, 18));
    EXPECT_EQ(paper.cmdQuit().Caption(), QStringLiteral("F1 中 止"));
    EXPECT_EQ(paper.cmdCommit().Caption(), QStringLiteral("F10 決 定"));
}

TEST_F(PaperTest, EnterAndArrowsMoveRoundTheFields)
{
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    // The eight fields form a ring: Enter or Down on field 7 goes to 0, and Up on 0 goes to 7.
    // Key_Enter is the key on the number pad and must act like Key_Return.
    const Case cases[] = {{7, Qt::Key_Return, 0}, {7, Qt::Key_Down, 0}, {0, Qt::Key_Up, 7},
                          {3, Qt::Key_Down, 4},   {3, Qt::Key_Up, 2},   {5, Qt::Key_Enter, 6}};
    DialogTestApp::showActive(paper);
    for (const Case& c : cases) {
        DialogTestApp::focus(field(c.from));
        DialogTestApp::press(c.key);
        EXPECT_EQ(QApplication::focusWidget(), field(c.to).widget()) << c.from << " key " << c.key;
        EXPECT_EQ(paper.currentFieldIndex(), c.to);
    }
}

TEST_F(PaperTest, ArrowsInTheComboBoxMoveFromTheLastFieldAndChooseNoSheet)
{
    t.writeSheet("A", kDefaultSheetValues);
    DialogTestApp::showActive(paper);
    DialogTestApp::focus(field(4));
    DialogTestApp::focus(paper.cbo1());
    const int chosen = paper.cbo1().ListIndex();
    DialogTestApp::press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), field(5).widget());
    DialogTestApp::focus(paper.cbo1());
    DialogTestApp::press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), field(4).widget());
    EXPECT_EQ(paper.cbo1().ListIndex(), chosen);
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_FALSE(windowsOf(app).labelPos().isLoaded());
}

TEST_F(PaperTest, CommitAsksOnlyWhenAValueDiffersAsANumber)
{
    struct Case {
        int field;
        QString typed;
        bool asks;
    };
    const Case cases[] = {{-1, "", false}, {3, "86.0", false}, {0, " 11 ", false}, {6, "2.4", false},
                          {0, "11.5", true}, {6, "3", true}, {4, "-1", true}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        frmPaper& dialog = windowsOf(fresh.app()).paper();
        DialogTestApp::showActive(dialog);
        if (c.field >= 0) {
            DialogTestApp::focus(dialog.txtInput(c.field));
            dialog.txtInput(c.field).setText(c.typed);
        }
        DialogTestApp::press(Qt::Key_F10);
        EXPECT_EQ(fresh.script->prompts.size(), c.asks ? 1u : 0u) << c.typed.toStdString();
    }
}

TEST_F(PaperTest, SameNumberWrittenOtherwiseAsksNothing)
{
    // 12.5 has an exact float value, so the two spellings are the same number and no rounding can
    // blur the result.
    t.writeSheetLines("Half", {sheetLine(sheetKey::TopMargin, "12.5")});
    DialogTestApp::showActive(paper);
    pickSheet(positionOf("Half"));
    type(0, "12.50");
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(questions(), 0u);
    EXPECT_FLOAT_EQ(app.mntPara.TopMargin, 12.5f);
}

TEST_F(PaperTest, ChangedValueAnsweredNoStaysInTheRecordAndWritesNothing)
{
    DialogTestApp::showActive(paper);
    const QByteArray before = t.folder.readFile(kDefault + ".Mnt");
    type(2, "40");
    t.script->answers = {mb::No, mb::No};
    clickAndSettle(paper.cmdCommit());
    ASSERT_EQ(questions(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, kSaveQuestion);
    EXPECT_EQ(t.script->prompts[0].buttons, mb::YesNo);
    EXPECT_EQ(t.script->prompts[0].title, QStringLiteral("保存確認"));
    EXPECT_FLOAT_EQ(app.mntPara.LblHeight, 40);
    EXPECT_EQ(t.folder.readFile(kDefault + ".Mnt"), before);
    EXPECT_FALSE(windowsOf(app).inpStr().isLoaded());
    EXPECT_TRUE(paper.isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), paper.cmdCommit().widget());
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(questions(), 2u) << "the snapshot is not renewed";
}

TEST_F(PaperTest, YesOpensTheNameDialogOnceAndKeepsItsText)
{
    DialogTestApp::showActive(paper);
    type(0, "9");
    DialogTestApp::press(Qt::Key_F10);
    ASSERT_TRUE(windowsOf(app).inpStr().isLoaded());
    windowsOf(app).inpStr().txtInput().setText("typed");
    DialogTestApp::focus(paper.txtInput(0));
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(questions(), 2u);
    EXPECT_EQ(windowsOf(app).inpStr().txtInput().Text(), QStringLiteral("typed"));
}

TEST_F(PaperTest, ValuesOfMoreThanSevenDigitsShowRoundedAndThenDiffer)
{
    t.writeSheetLines("Fine", {sheetLine(sheetKey::TopMargin, "10.123456789")});
    DialogTestApp::showActive(paper);
    pickSheet(positionOf("Fine"));
    // Fields show seven significant digits, so 10.123456789 appears as 10.12346. Read back, that
    // is a different float from the stored one, and F10 asks although the user has typed nothing.
    EXPECT_EQ(field(0).Text(), QStringLiteral("10.12346"));
    DialogTestApp::focus(field(0));
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(questions(), 1u);
}

TEST_F(PaperTest, AFieldThatIsNoNumberIsSelectedAndNothingGoesIn)
{
    struct Case {
        int field;
        QString typed;
    };
    const Case cases[] = {{1, ""}, {1, "10mm"}, {3, "abc"}, {2, "1e39"}, {6, "32768"}, {7, "-32769"},
                          {7, "32767.5"}, {0, "写真11"}, {0, "写真１１"}, {4, "１　"}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        frmPaper& dialog = windowsOf(fresh.app()).paper();
        DialogTestApp::showActive(dialog);
        dialog.txtInput(0).setText("1");
        dialog.txtInput(c.field).setText(c.typed);
        DialogTestApp::focus(dialog.txtInput(5));
        DialogTestApp::press(Qt::Key_F10);
        const tk::TextBox& bad = dialog.txtInput(c.field);
        EXPECT_EQ(fresh.app().mntPara, DialogTestApp::kDefaultSheet) << c.typed.toStdString();
        EXPECT_EQ(fresh.ui.beepCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), bad.widget());
        EXPECT_EQ(bad.SelLength(), c.typed.size());
        EXPECT_TRUE(fresh.script->prompts.empty());
    }
}

// A Japanese input mode types full-width digits, minus and point; they are the same numbers.
TEST_F(PaperTest, FullWidthDigitsAreTheSameNumbers)
{
    DialogTestApp::showActive(paper);
    field(0).setText(QStringLiteral("１１"));
    field(1).setText(QStringLiteral("－２．５"));
    field(7).setText(QStringLiteral(" ６ "));
    DialogTestApp::focus(field(0));
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(app.mntPara.TopMargin, 11.0f);
    EXPECT_EQ(app.mntPara.LeftMargin, -2.5f);
    EXPECT_EQ(app.mntPara.NumRow, 6);
    EXPECT_EQ(t.ui.beepCount(), 0);
    EXPECT_EQ(questions(), 1u);
}

TEST_F(PaperTest, ChoosingASheetReadsItAndReopensThePositionDialog)
{
    const MntPara other{1, 2, 30, 40, 3, 4, 3, 6};
    t.writeSheet("Other", SheetValues{"1", "2", "40", "30", "3", "4", "3", "6"});
    DialogTestApp::showActive(paper);
    DialogTestApp::focus(field(3));
    pickSheet(positionOf("Other"));
    EXPECT_EQ(app.run.MntName, QStringLiteral("Other"));
    EXPECT_EQ(app.mntPara, other);
    EXPECT_EQ(paper.cbo1().Text(), QStringLiteral("Other"));
    EXPECT_EQ(fieldTexts(), QStringList({"1", "2", "30", "40", "4", "3", "3", "6"}));
    EXPECT_TRUE(windowsOf(app).labelPos().isLoaded());
    EXPECT_EQ(windowsOf(app).labelPos().gridColumns(), 3);
    EXPECT_EQ(paper.currentFieldIndex(), 3);
    DialogTestApp::focus(field(0));
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(questions(), 0u) << "the snapshot follows the chosen sheet";
}

TEST_F(PaperTest, AChosenSheetWithoutAColumnLineKeepsTheColumns)
{
    // Values are read over the current record, so a key that the file lacks keeps its previous
    // value: the columns stay at the default 2 while the rows become 9.
    t.writeSheetLines("NoColumns", {sheetLine(sheetKey::TopMargin, "3"), sheetLine(sheetKey::Rows, "9")});
    DialogTestApp::showActive(paper);
    pickSheet(positionOf("NoColumns"));
    EXPECT_EQ(app.mntPara.NumCol, 2);
    EXPECT_EQ(app.mntPara.NumRow, 9);
    EXPECT_EQ(field(6).Text(), QStringLiteral("2"));
}

TEST_F(PaperTest, ChoosingASheetTurnsTheTraceOffUnlessItsFileTurnsItOn)
{
    t.writeSheet("Plain", kDefaultSheetValues);
    t.writeSheetLines("Traced", QList<QByteArray>{"DBG=ON"} + sheetFileLines(kDefaultSheetValues));
    // On from the start, so that a flag of 0 after choosing Plain shows that the choice itself
    // turned it off.
    app.trace().turnOn();
    DialogTestApp::showActive(paper);
    pickSheet(positionOf("Plain"));
    EXPECT_EQ(app.run.FlgDbg, 0);
    pickSheet(positionOf("Traced"));
    // The switch is turned off before the file is read, which is why a DBG=ON line inside the file
    // still takes effect.
    EXPECT_EQ(app.run.FlgDbg, 1);
}

TEST_F(PaperTest, ListingTracesEachSheetOnce)
{
    app.trace().turnOn();
    DialogTestApp::showActive(paper);
    const QByteArray log = t.folder.readFile("Debug.txt");
    // The folder holds just the default sheet, so a second line for it would mean that the list
    // had been built twice.
    EXPECT_EQ(log, traceLogBytes({"DBG0", "FNameMnt(0) = Q7-40916"}));
}

TEST_F(PaperTest, ASheetWhoseFileHasGoneChangesNothing)
{
    t.writeSheet("Gone", SheetValues{"1", "1", "1", "1", "1", "1", "1", "1"});
    DialogTestApp::showActive(paper);
    type(0, "7");
    QFile::remove(t.folder.filePath("Gone.Mnt"));
    pickSheet(positionOf("Gone"));
    EXPECT_EQ(t.ui.beepCount(), 1);
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_EQ(app.mntPara, DialogTestApp::kDefaultSheet);
    EXPECT_EQ(field(0).Text(), QStringLiteral("7"));
    EXPECT_EQ(paper.cbo1().Text(), kDefault);
    EXPECT_FALSE(windowsOf(app).labelPos().isLoaded());
}

TEST_F(PaperTest, NoSheetFilesGiveAnEmptyListUnderTheCurrentName)
{
    // Removed before the dialog opens, so the list is built from a folder with no sheets in it.
    // The current name must still be shown, as it comes from the app and not from the list.
    QFile::remove(t.folder.filePath(kDefault + ".Mnt"));
    DialogTestApp::showActive(paper);
    EXPECT_EQ(paper.cbo1().ListCount(), 0);
    EXPECT_EQ(paper.cbo1().Text(), kDefault);
}

TEST_F(PaperTest, TypedComboTextIsNoSheetAndIsNeverListed)
{
    DialogTestApp::showActive(paper);
    DialogTestApp::focus(paper.cbo1());
    // Typed into the line edit inside the combo box, since that is the part that takes text; Enter
    // there could otherwise add the text to the list as an entry.
    QTest::keyClicks(paper.cbo1().combo().lineEdit(), "Other");
    QTest::keyClick(paper.cbo1().combo().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(paper.cbo1().ListCount(), 1);
    EXPECT_EQ(app.run.MntName, kDefault);
}

TEST_F(PaperTest, QuitClosesThisDialogAndThePositionDialogWhenOpen)
{
    DialogTestApp::showActive(paper);
    clickAndSettle(paper.cmdQuit());
    EXPECT_FALSE(paper.isLoaded());
    EXPECT_FALSE(windowsOf(app).labelPos().isLoaded());

    windowsOf(app).labelPos().Show();
    ASSERT_TRUE(paper.isLoaded());
    DialogTestApp::focus(paper.txtInput(0));
    DialogTestApp::press(Qt::Key_F1);
    EXPECT_FALSE(paper.isLoaded());
    EXPECT_FALSE(windowsOf(app).labelPos().isLoaded());
}

TEST_F(PaperTest, TypingReplacesTheCharacterAfterTheCaret)
{
    DialogTestApp::showActive(paper);
    DialogTestApp::focus(field(3));
    QTest::keyClicks(field(3).widget(), "7");
    // The default width is 86 and the caret stands at the front, so 7 takes the place of the 8 and
    // gives 76, not 786.
    EXPECT_EQ(field(3).Text(), QStringLiteral("76"));
}

}  // namespace
