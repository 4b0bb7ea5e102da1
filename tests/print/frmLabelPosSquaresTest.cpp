#include "mainwin/Form1.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/PictureBox.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "sheets/UsedLabels.h"
#include "sheets/frmPaper.h"

#include "support/DialogTestApp.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// 2 columns and 4 rows of 86 x 40 mm labels, 3 mm apart.
const MntPara kTwoByFour{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 86,
                         .GapX = 3, .GapY = 1, .NumCol = 2, .NumRow = 4};
const QString kStore = QString::fromLatin1(UsedLabels::kFileName);

struct SquaresRun {
    DialogTestApp t;
    App& app = t.app();
    frmLabelPos& dialog = windowsOf(app).labelPos();

    // The dialog over the sheet, with the store holding these lines first.
    void open(const QList<QByteArray>& storeLines = {}, const MntPara& sheet = kTwoByFour)
    {
        if (!storeLines.isEmpty())
            t.folder.writeFile(kStore, crLfLines(storeLines));
        windowsOf(app).form1().setCellText(0, QStringLiteral("Backup"));
        app.mntPara = sheet;
        DialogTestApp::showActive(dialog);
    }
    void pressInSquare(int i)
    {
        const tk::Shape& square = dialog.Shp1()[i];
        QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                          QPoint(int((square.Left() + 100) / 15), int((square.Top() + 100) / 15)));
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    void keys(std::initializer_list<Qt::Key> pressed)
    {
        for (const Qt::Key key : pressed)
            DialogTestApp::press(key);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    // The grey inside a square, as the window is painted.
    int insideGrey(int i)
    {
        const QImage painted = dialog.window()->grab().toImage();
        const tk::Shape& square = dialog.Shp1()[i];
        return qGray(painted.pixel(tk::pixelsOf(square.Left() + square.Width() / 2),
                                   tk::pixelsOf(square.Top() + square.Height() / 2)));
    }
    // The label the title was printed on: its column and row on the 2 x 4 sheet.
    std::pair<int, int> printedLabel() const
    {
        const SurfaceCall* title = t.surface.findText(QStringLiteral("Backup"));
        if (!title)
            return {-1, -1};
        return {int(std::lround((title->x - 4) / 89)), int(std::lround((title->y - 8) / 41))};
    }
    QByteArray store() const { return t.folder.exists(kStore) ? t.folder.readFile(kStore) : QByteArray(); }
};

struct SquaresTest : ::testing::Test, SquaresRun {};

}  // namespace

TEST_F(SquaresTest, UsedLabelsAreFilledGreyInsideTheirOutlineAndAClickStillPrints)
{
    open({"Q7-40916\t2\t4\t1 4", "Other\t2\t4\t0 2"});
    for (int i = 0; i < 8; ++i) {
        const bool used = i == 1 || i == 4;
        EXPECT_EQ(dialog.Shp1()[i].FillColor().isValid(), used) << i;
        if (used)
            EXPECT_NEAR(insideGrey(i), 192, 12) << i;
        else
            EXPECT_GT(insideGrey(i), 235) << i;
    }
    const QImage painted = dialog.window()->grab().toImage();
    const tk::Shape& used = dialog.Shp1()[4];
    EXPECT_LT(qGray(painted.pixel(tk::pixelsOf(used.Left()), tk::pixelsOf(used.Top() + 200))), 128)
        << "the outline stays";
    // The user may have fed a fresh sheet.
    pressInSquare(4);
    EXPECT_EQ(printedLabel(), std::make_pair(0, 2));
    EXPECT_EQ(store(), crLfLines({"Q7-40916\t2\t4\t1 4", "Other\t2\t4\t0 2"}));
}

TEST_F(SquaresTest, EachDeliveredLabelIsMarkedForTheNextOpening)
{
    open();
    EXPECT_FALSE(dialog.cmdClearUsed().Enabled()) << "nothing to forget";
    pressInSquare(2);
    EXPECT_EQ(store(), crLfLines({"Q7-40916\t2\t4\t2"}));
    DialogTestApp::showActive(dialog);
    EXPECT_TRUE(dialog.Shp1()[2].FillColor().isValid());
    EXPECT_EQ(dialog.framedSquare(), 0);
    pressInSquare(0);
    DialogTestApp::showActive(dialog);
    EXPECT_EQ(store(), crLfLines({"Q7-40916\t2\t4\t0 2"}));
    EXPECT_EQ(dialog.framedSquare(), 1) << "the frame starts on the first free label";
    EXPECT_TRUE(dialog.cmdClearUsed().Enabled());
}

// Only a label that reached its printer or file is marked: not a failed one, nor the case
// inserts, nor one left in the preview.
TEST_F(SquaresTest, NothingButADeliveredLabelMarks)
{
    struct Case {
        const char* what;
        std::function<void(SquaresRun&)> act;
    };
    const Case cases[] = {
        {"a label that failed",
         [](SquaresRun& test) {
             test.t.surface.delivers = false;
             test.pressInSquare(3);
         }},
        {"the MO insert", [](SquaresRun& test) { QTest::mouseClick(test.dialog.cmdCase().widget(), Qt::LeftButton); }},
        {"the CD insert", [](SquaresRun& test) { QTest::mouseClick(test.dialog.cmdCD().widget(), Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SquaresRun test;
        test.open();
        c.act(test);
        deliverQueuedEventsAndDeleteClosedWindows();
        EXPECT_EQ(test.t.surface.documentsOpened(), 1) << c.what;
        EXPECT_FALSE(test.t.folder.exists(kStore)) << c.what;
    }
}

TEST_F(SquaresTest, MarksOfAnotherGridShowNothing)
{
    open({"Q7-40916\t2\t5\t0 1"});
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(dialog.Shp1()[i].FillColor().isValid()) << i;
    EXPECT_EQ(dialog.framedSquare(), 0);
}

TEST_F(SquaresTest, ClearingForgetsTheCurrentSheetsMarksAlone)
{
    open({"Other\t2\t4\t0", "Q7-40916\t2\t4\t1 4"});
    QTest::mouseClick(dialog.cmdClearUsed().widget(), Qt::LeftButton);
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_EQ(store(), crLfLines({"Other\t2\t4\t0"}));
    EXPECT_FALSE(dialog.Shp1()[1].FillColor().isValid());
    EXPECT_GT(insideGrey(4), 235);
    EXPECT_FALSE(dialog.cmdClearUsed().Enabled());
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(t.surface.documentsOpened(), 0);
}

TEST_F(SquaresTest, MarksThatCannotBeClearedStayAndSaySo)
{
    open({"Q7-40916\t2\t4\t1"});
    t.files.failReplace = true;
    QTest::mouseClick(dialog.cmdClearUsed().widget(), Qt::LeftButton);
    deliverQueuedEventsAndDeleteClosedWindows();
    ASSERT_EQ(t.script->prompts.size(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, usedLabelsUnwritable(t.folder.filePath(kStore)));
    EXPECT_TRUE(dialog.Shp1()[1].FillColor().isValid());
    EXPECT_EQ(store(), crLfLines({"Q7-40916\t2\t4\t1"}));
}

// The frame starts on the first free label, moves within the sheet's columns and rows
// without wrapping, and Enter prints where it stands.
TEST_F(SquaresTest, TheArrowsMoveTheFrameAndEnterPrintsThere)
{
    open({"Q7-40916\t2\t4\t0 1"});
    ASSERT_TRUE(dialog.picSquares().hasFocus());
    EXPECT_EQ(dialog.framedSquare(), 2);
    keys({Qt::Key_Right, Qt::Key_Right});
    EXPECT_EQ(dialog.framedSquare(), 3);
    keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(dialog.framedSquare(), 7);
    keys({Qt::Key_Left, Qt::Key_Left, Qt::Key_Up});
    EXPECT_EQ(dialog.framedSquare(), 4);
    keys({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up});
    EXPECT_EQ(dialog.framedSquare(), 0) << "up to a used label, which may still be printed on";
    keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Right});
    const QImage painted = dialog.window()->grab().toImage();
    const tk::Shape& framed = dialog.Shp1()[5];
    const QColor frame = painted.pixelColor(tk::pixelsOf(framed.Left()) + 3, tk::pixelsOf(framed.Top() + 280));
    EXPECT_EQ(frame, dialog.picSquares().widget()->palette().color(QPalette::Highlight)) << "the frame shows";
    keys({Qt::Key_Return});
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(windowsOf(app).paper().isLoaded());
    EXPECT_EQ(app.run.PrnPos, 5);
    EXPECT_EQ(printedLabel(), std::make_pair(1, 2));
    EXPECT_EQ(store(), crLfLines({"Q7-40916\t2\t4\t0 1 5"}));
}

// The paper dialog's fields give three columns, the record two: the frame stays on labels.
TEST_F(SquaresTest, TheFrameStaysOnSquaresOfTheSheetsLabels)
{
    app.mntPara = kTwoByFour;
    frmPaper& paper = windowsOf(app).paper();
    DialogTestApp::showActive(paper);
    paper.txtInput(6).setText(QStringLiteral("3"));
    paper.txtInput(7).setText(QStringLiteral("5"));
    DialogTestApp::showActive(dialog);
    ASSERT_EQ(dialog.gridColumns(), 3);
    DialogTestApp::focus(dialog.picSquares());
    keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
    EXPECT_EQ(dialog.framedSquare(), 1);
    for (int i = 0; i < 6; ++i)
        DialogTestApp::press(Qt::Key_Down);
    EXPECT_EQ(dialog.framedSquare(), 3 * 3 + 1);
    keys({Qt::Key_Space});
    EXPECT_EQ(app.run.PrnPos, 10);
    EXPECT_EQ(store(), crLfLines({"Q7-40916\t2\t4\t7"})) << "the fourth row's right label of the sheet";
}

TEST_F(SquaresTest, SpacePrintsButAHeldKeyOrACommittedReturnDoesNot)
{
    open();
    QWidget* squares = dialog.picSquares().widget();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(squares, &held);
    }
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("\r"));
    QApplication::sendEvent(squares, &committed);
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(t.surface.documentsOpened(), 0);
    keys({Qt::Key_Space});
    EXPECT_EQ(printedLabel(), std::make_pair(0, 0));
}

// Tab goes from the squares to the buttons and back; a focused button keeps its own keys;
// Esc acts as 中   止 wherever the focus is.
TEST_F(SquaresTest, TabReachesTheButtonsAndEscClosesBoth)
{
    open();
    keys({Qt::Key_Tab});
    EXPECT_TRUE(dialog.cmdCase().hasFocus());
    keys({Qt::Key_Backtab});
    EXPECT_TRUE(dialog.picSquares().hasFocus());
    keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Right});
    EXPECT_FALSE(dialog.picSquares().hasFocus());
    EXPECT_EQ(dialog.framedSquare(), 0) << "arrows on a button leave the frame";
    keys({Qt::Key_Escape});
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(windowsOf(app).paper().isLoaded());
    EXPECT_EQ(t.surface.documentsOpened(), 0);

    DialogTestApp::showActive(dialog);
    ASSERT_TRUE(dialog.picSquares().hasFocus());
    keys({Qt::Key_Escape});
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(windowsOf(app).paper().isLoaded());
}
