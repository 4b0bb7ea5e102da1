#include "mainwin/Form1.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Image.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/LabelGrid.h"
#include "print/frmLabelPos.h"
#include "sheets/SheetRule.h"
#include "sheets/frmPaper.h"

#include "support/DialogTestApp.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// 2 columns and 4 rows of 86 x 40 mm labels, 3 mm apart.
const MntPara kTwoByFour{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 86,
                         .GapX = 3, .GapY = 1, .NumCol = 2, .NumRow = 4};
// 3 columns and 2 rows of 40 x 40 mm labels.
const MntPara kThreeColumns{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 40,
                            .GapX = 3, .GapY = 1, .NumCol = 3, .NumRow = 2};

// 108.75 twips, the left edge of the first square, which the width formulas below also use as
// their margin.
constexpr double kFirstLeft = 0.05 * 2175;

// Where a control stands on its window, in pixels.
QRect pixelBox(const tk::Control& control)
{
    // The edges go through the same conversion as the controls, so the box can be compared with
    // the window's rectangle in pixels.
    return {tk::pixelsOf(control.Left()), tk::pixelsOf(control.Top()), tk::pixelsOf(control.Width()),
            tk::pixelsOf(control.Height())};
}
// 504 twips, the top of the first row of squares.
constexpr double kFirstTop = 0.1 * 5040;

struct LabelPosTest : ::testing::Test {
    DialogTestApp t;
    App& app = t.app();
    frmLabelPos& dialog = windowsOf(app).labelPos();

    void open(const MntPara& sheet)
    {
        // The record has to be in place before the dialog is shown, since the squares are built
        // from it on opening.
        app.mntPara = sheet;
        DialogTestApp::showActive(dialog);
    }
    // A press of the left button at a point in twips within the dialog.
    void pressAt(double x, double y)
    {
        // A pixel is 15 twips, and the press is sent in whole pixels.
        QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                          QPoint(int(std::lround(x / 15)), int(std::lround(y / 15))));
        // Closed windows are deleted only with the queued events, so a check on a closed dialog or
        // its squares would come too early without this.
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    void pressInSquare(int i)
    {
        // The middle of the square is aimed at, since its edges do not count as part of it.
        const tk::Shape& square = dialog.Shp1()[i];
        pressAt(square.Left() + square.Width() / 2, square.Top() + square.Height() / 2);
    }
    void click(tk::CommandButton& button)
    {
        QTest::mouseClick(button.widget(), Qt::LeftButton);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    int visibleSquares()
    {
        int visible = 0;
        for (int i = 0; i < dialog.Shp1().count(); ++i)
            visible += dialog.Shp1()[i].Visible() ? 1 : 0;
        return visible;
    }
    bool printed() const { return t.surface.documentsOpened() > 0; }
};

TEST_F(LabelPosTest, BuildsTheGridAtQuarterScaleBesideThePaperDialog)
{
    app.run.PrnPos = 3;
    open(kTwoByFour);
    tk::ControlArray<tk::Shape>& squares = dialog.Shp1();
    ASSERT_EQ(squares.count(), 8);
    EXPECT_EQ(visibleSquares(), 8);
    EXPECT_NEAR(squares[0].Left(), kFirstLeft, 1e-9);
    EXPECT_NEAR(squares[0].Top(), kFirstTop, 1e-9);
    EXPECT_NEAR(squares[0].Width(), 567, 1e-3);
    EXPECT_NEAR(squares[0].Height(), 567, 1e-3);
    EXPECT_NEAR(squares[1].Left() - squares[0].Left(), 609.525, 1e-3);
    EXPECT_NEAR(squares[2].Top() - squares[0].Top(), 567, 1e-3);
    EXPECT_NEAR(squares[2].Left(), squares[0].Left(), 1e-9);
    EXPECT_EQ(app.run.PrnPos, 0);

    const double width = (172 + 3) * 14.175 + 3 * kFirstLeft;
    const double caseTop = kFirstTop + 4 * 567 + 100;
    EXPECT_NEAR(dialog.Width(), width, 1e-3);
    EXPECT_NEAR(dialog.cmdCase().Top(), caseTop, 1e-3);
    EXPECT_NEAR(dialog.cmdCD().Top(), caseTop + 475, 1e-3);
    EXPECT_NEAR(dialog.cmdSetPrn().Top(), caseTop + 950, 1e-3);
    EXPECT_NEAR(dialog.cmdQuit().Top(), caseTop + 1425, 1e-3);
    // Below the four buttons: the preview switch and the correction button, 100 apart.
    EXPECT_NEAR(dialog.chkPreview().Top(), caseTop + 1900, 1e-3);
    EXPECT_NEAR(dialog.cmdAdjust().Top(), caseTop + 1900 + 400, 1e-3);
    EXPECT_NEAR(dialog.cmdAdjust().Left(), dialog.cmdQuit().Left(), 1e-9);
    // Below them the button that forgets the used labels.
    EXPECT_NEAR(dialog.cmdClearUsed().Top(), caseTop + 2300 + 475, 1e-3);
    EXPECT_NEAR(dialog.cmdClearUsed().Left(), dialog.cmdQuit().Left(), 1e-9);
    EXPECT_EQ(dialog.cmdClearUsed().Caption(), QStringLiteral("使用済みを消去"));
    EXPECT_NEAR(dialog.Height(), caseTop + 2300 + 475 + 375 + 500, 1e-3);
    EXPECT_NEAR(dialog.cmdQuit().Left(), (width - 1935) * 0.38, 1e-3);
    EXPECT_NEAR(dialog.Image1().Left(), width / 2 - 290, 1e-3);
    EXPECT_NEAR(dialog.Label2().Left(), width / 2 + 60, 1e-3);
    EXPECT_DOUBLE_EQ(dialog.Left(), 7680);
    EXPECT_NEAR(dialog.Top(), (11520 - dialog.Height()) / 2, 1e-9);
    EXPECT_EQ(dialog.window()->windowTitle(), QStringLiteral("印字位置"));
    EXPECT_EQ(dialog.Label2().Caption(), QStringLiteral("挿入方向"));

    ASSERT_TRUE(windowsOf(app).paper().isLoaded());
    EXPECT_TRUE(windowsOf(app).paper().window()->isVisible());
    EXPECT_DOUBLE_EQ(windowsOf(app).paper().Left() + windowsOf(app).paper().Width(), 7680);
}

TEST_F(LabelPosTest, EachSquareIsDrawnAsAnOutline)
{
    open(kTwoByFour);
    // The squares are judged by the painted picture, as their properties would not show whether an
    // outline is really drawn.
    const QImage painted = dialog.window()->grab().toImage();
    // Gives the brightness at a point in twips; below 128 counts as line, above it as background.
    const auto grey = [&](double x, double y) { return qGray(painted.pixel(tk::pixelsOf(x), tk::pixelsOf(y))); };
    for (int i : {0, 3, 7}) {
        const tk::Shape& square = dialog.Shp1()[i];
        const double middleY = square.Top() + square.Height() / 2;
        EXPECT_LT(grey(square.Left(), middleY), 128) << "left edge of " << i;
        // The last pixel of the square lies 15 twips inside its right edge. One pixel beyond that
        // edge is already background, the gap between columns being about 42 twips wide.
        EXPECT_LT(grey(square.Left() + square.Width() - 15, middleY), 128) << "right edge of " << i;
        EXPECT_LT(grey(square.Left() + square.Width() / 2, square.Top()), 128) << "top edge of " << i;
        EXPECT_GT(grey(square.Left() + square.Width() / 2, middleY), 128) << "inside of " << i;
        EXPECT_GT(grey(square.Left() + square.Width() + 15, middleY), 128) << "right of " << i;
    }
}

TEST_F(LabelPosTest, EachOpeningStartsAfreshFromTheDesignSize)
{
    open(kTwoByFour);
    QPointer<tk::Shape> oldSquare = &dialog.Shp1()[5];
    app.run.PrnPos = 4;
    windowsOf(app).paper().txtInput(7).setText("2");
    dialog.Reopen();
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_TRUE(oldSquare.isNull());
    ASSERT_EQ(dialog.Shp1().count(), 4);
    EXPECT_NEAR(dialog.Shp1()[0].Left(), kFirstLeft, 1e-9);
    EXPECT_NEAR(dialog.Shp1()[0].Top(), kFirstTop, 1e-9);
    EXPECT_EQ(app.run.PrnPos, 0);
}

TEST_F(LabelPosTest, EverySquareOfAWideSheetLiesInsideTheDialog)
{
    open(kThreeColumns);
    tk::ControlArray<tk::Shape>& squares = dialog.Shp1();
    ASSERT_EQ(squares.count(), 6);
    const double written = (80 + 3) * 14.175 + 3 * kFirstLeft;
    const double rightmost = squares[2].Left() + squares[2].Width();
    EXPECT_GT(dialog.Width(), written);
    EXPECT_NEAR(dialog.Width(), rightmost + 2 * kFirstLeft, 1e-3);
    const QRect inside = dialog.window()->rect();
    for (int i = 0; i < squares.count(); ++i)
        EXPECT_TRUE(inside.contains(pixelBox(squares[i]))) << i;
}

// A sheet the label layout cannot print on says why where the squares would be, and a
// press there prints nothing; the case inserts, which need no sheet, stay.
TEST_F(LabelPosTest, ASheetWithNoLabelToPrintOnSaysWhyInsteadOfSquares)
{
    struct Case {
        MntPara sheet;
        Unusable reason;
    };
    const Case cases[] = {
        {{.TopMargin = 0, .LeftMargin = 0, .LblHeight = 0.2f, .LblWidth = 0.2f, .NumCol = 1000, .NumRow = 1000},
         Unusable::LabelsTooSmall},
        {{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 86, .NumCol = 2, .NumRow = 0},
         Unusable::NoLabels},
        {{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 86, .NumCol = 25, .NumRow = 21},
         Unusable::TooManyLabels},
    };
    for (const Case& c : cases) {
        open(c.sheet);
        EXPECT_EQ(visibleSquares(), 0);
        EXPECT_TRUE(dialog.lblRefusal().Visible());
        EXPECT_EQ(dialog.lblRefusal().Caption(), unusableSentence(c.reason));
        EXPECT_FALSE(unusableSentence(c.reason).isEmpty());
        pressAt(kFirstLeft + 100, kFirstTop + 100);
        EXPECT_FALSE(printed());
        EXPECT_TRUE(dialog.isLoaded());
        EXPECT_TRUE(dialog.cmdCase().Visible());
        dialog.Unload();
        windowsOf(app).paperDialog().Unload();
    }
    open(kTwoByFour);
    EXPECT_FALSE(dialog.lblRefusal().Visible());
    EXPECT_EQ(visibleSquares(), 8);
}

TEST_F(LabelPosTest, TheTopRightSquareOfAWideSheetPrintsOnTheFirstRow)
{
    windowsOf(app).form1().setCellText(0, QStringLiteral("  Disk 7  "));
    open(kThreeColumns);
    pressInSquare(2);
    EXPECT_EQ(app.run.PrnPos, 2);
    const SurfaceCall* title = t.surface.findText(QStringLiteral("Disk 7"));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(float(title->x), 5 - 1 + 2 * (40 + 3));
    EXPECT_FLOAT_EQ(float(title->y), 10 - 2);
}

TEST_F(LabelPosTest, APickClosesBothWritesTheHistoryAndPrints)
{
    struct Case {
        int16_t historyLines;
        QByteArray written;
    };
    const Case cases[] = {{0, ""}, {1, "'DBG=ON\r\n"}, {2, "'DBG=ON\r\nQ7-40916\r\n"}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        fresh.app().run.HstCount = c.historyLines;
        // The main window reads the current sheet as it loads, so the sheet comes after it.
        windowsOf(fresh.app()).form1().setCellText(0, QStringLiteral("Backup"));
        fresh.app().mntPara = kTwoByFour;
        frmLabelPos& positions = windowsOf(fresh.app()).labelPos();
        DialogTestApp::showActive(positions);
        QPointer<tk::Shape> lastSquare = &positions.Shp1()[7];
        const tk::Shape& square = positions.Shp1()[3];
        QTest::mousePress(positions.window(), Qt::LeftButton, {},
                          QPoint(int((square.Left() + 100) / 15), int((square.Top() + 100) / 15)));
        deliverQueuedEventsAndDeleteClosedWindows();
        EXPECT_EQ(fresh.app().run.PrnPos, 3);
        EXPECT_FALSE(positions.isLoaded());
        EXPECT_FALSE(windowsOf(fresh.app()).paper().isLoaded());
        EXPECT_TRUE(lastSquare.isNull()) << "the squares go with the window";
        EXPECT_EQ(fresh.folder.readFile("Kelvo.hst"), c.written);
        const SurfaceCall* title = fresh.surface.findText(QStringLiteral("Backup"));
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(float(title->x), 5 - 1 + 86 + 3);
        EXPECT_FLOAT_EQ(float(title->y), 10 - 2 + 40 + 1);
        EXPECT_EQ(fresh.surface.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
    }
}

TEST_F(LabelPosTest, PressesOnEdgesInGapsAndOutsideDoNothing)
{
    open(kTwoByFour);
    const tk::Shape& first = dialog.Shp1()[0];
    const double middleY = first.Top() + 283;
    pressAt(first.Left() + 567 + 21, middleY);  // between the two columns
    pressAt(60, middleY);                        // left of the grid
    pressAt(first.Left() + 200, 200);            // above it
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_TRUE(windowsOf(app).paper().isLoaded());
    EXPECT_FALSE(printed());
    EXPECT_FALSE(t.folder.exists("Kelvo.hst"));
}

// A press that comes soon after the one before, at the same place, reaches the window as a
// double click: a user who opens the dialog again at once and picks the same square
// must still get the label.
TEST_F(LabelPosTest, APressThatArrivesAsADoubleClickStillPicksItsSquare)
{
    open(kTwoByFour);
    const tk::Shape& square = dialog.Shp1()[3];
    const QPointF point((square.Left() + 100) / 15, (square.Top() + 100) / 15);
    // Sent on its own, with no ordinary press before it, so the pick can only have come from the
    // double click.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, dialog.window()->mapToGlobal(point),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.window(), &doubleClick);
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_EQ(app.run.PrnPos, 3);
    EXPECT_TRUE(printed());
}

TEST(LabelGridHit, EdgesLieInNoSquareAndTheLastContainingSquareWins)
{
    LabelGrid grid;
    grid.columns = 2;
    // A square is its left, top and side. The last one is laid over the second on purpose, so that
    // some points lie in both.
    grid.squares = {{100, 500, 567}, {700, 500, 567}, {100, 1067, 567}, {650, 500, 567}};
    struct Case {
        double x;
        double y;
        int positions;
        int hit;
    };
    // At x = 667 the first square just ends and is not hit, but the fourth runs from 650 to 1217
    // and is. At x = 800 the second and fourth both match and the later wins, unless the number of
    // positions is 3 and leaves it out. A number larger than the grid, such as 99, does no harm.
    const Case cases[] = {{300, 700, 4, 0},   {100, 700, 4, -1},  {667, 700, 4, 3},  {667, 700, 1, -1},
                          {300, 1067, 4, -1}, {300, 1068, 4, 2},  {300, 1068, 2, -1}, {800, 700, 4, 3},
                          {800, 700, 3, 1},   {300, 700, 0, -1},  {300, 700, 99, 0},  {300, 500, 4, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(hitSquare(grid, c.positions, c.x, c.y), c.hit) << c.x << "," << c.y << " of " << c.positions;
}

TEST_F(LabelPosTest, APickedSquarePrintsAtItsRowAndColumnOfTheRecord)
{
    // The record is 2 x 4 of 86 x 40 mm labels; the fields were edited without F10.
    struct Case {
        QString columns;
        QString rows;
        int square;
        int row;     // -1: beyond the record, nothing printed
        int column;
    };
    const Case cases[] = {{"3", "4", 2, -1, -1}, {"3", "4", 5, -1, -1}, {"3", "4", 10, 3, 1},
                          {"3", "4", 4, 1, 1},   {"1", "2", 1, 1, 0},   {"2", "5", 8, -1, -1},
                          {"2", "5", 7, 3, 1}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        windowsOf(fresh.app()).form1().setCellText(0, QStringLiteral("Disk"));
        fresh.app().mntPara = kTwoByFour;
        frmPaper& paper = windowsOf(fresh.app()).paper();
        DialogTestApp::showActive(paper);
        paper.txtInput(6).setText(c.columns);
        paper.txtInput(7).setText(c.rows);
        frmLabelPos& positions = windowsOf(fresh.app()).labelPos();
        DialogTestApp::showActive(positions);
        const tk::Shape& square = positions.Shp1()[c.square];
        QTest::mousePress(positions.window(), Qt::LeftButton, {},
                          QPoint(int(std::lround((square.Left() + square.Width() / 2) / 15)),
                                 int(std::lround((square.Top() + square.Height() / 2) / 15))));
        deliverQueuedEventsAndDeleteClosedWindows();
        const std::string label = (c.columns + " x " + c.rows + " #" + QString::number(c.square)).toStdString();
        const SurfaceCall* title = fresh.surface.findText(QStringLiteral("Disk"));
        if (c.row < 0) {
            EXPECT_EQ(title, nullptr) << label;
            EXPECT_EQ(fresh.ui.beepCount(), 1) << label;
            EXPECT_TRUE(positions.isLoaded()) << label;
            continue;
        }
        ASSERT_NE(title, nullptr) << label;
        EXPECT_FLOAT_EQ(float(title->x), 5 - 1 + c.column * (86 + 3)) << label;
        EXPECT_FLOAT_EQ(float(title->y), 10 - 2 + c.row * (40 + 1)) << label;
        EXPECT_EQ(fresh.ui.beepCount(), 0) << label;
    }
}

TEST_F(LabelPosTest, FieldsThatGiveNoGridBuildNoSquares)
{
    struct Case {
        QString height;
        QString columns;
        QString rows;
    };
    const Case cases[] = {{"", "2", "4"}, {"abc", "2", "4"}, {"40", "0.4", "4"}, {"40", "2", "x"},
                          {"40", "-2", "4"}, {"40", "2", "0"}, {"40", "300", "300"}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        fresh.app().mntPara = kTwoByFour;
        frmPaper& paper = windowsOf(fresh.app()).paper();
        DialogTestApp::showActive(paper);
        paper.txtInput(2).setText(c.height);
        paper.txtInput(6).setText(c.columns);
        paper.txtInput(7).setText(c.rows);
        frmLabelPos& positions = windowsOf(fresh.app()).labelPos();
        DialogTestApp::showActive(positions);
        const std::string label = (c.height + " " + c.columns + " " + c.rows).toStdString();
        EXPECT_EQ(positions.Shp1().count(), 1) << label;
        EXPECT_FALSE(positions.Shp1()[0].Visible()) << label;
        EXPECT_NEAR(positions.Width(), 175 * 14.175 + 3 * 120, 1e-3) << label;
        QTest::mousePress(positions.window(), Qt::LeftButton, {}, QPoint(30, 90));
        EXPECT_TRUE(positions.isLoaded()) << label;
        EXPECT_EQ(fresh.surface.documentsOpened(), 0) << label;
    }
}

TEST_F(LabelPosTest, AGridOfHugeSizesStaysWithinTheScreen)
{
    struct Case {
        QString height;
        float labelWidth;
    };
    for (const Case& c : {Case{"1e30", 86}, Case{"40", 1e30f}, Case{"300", 300}}) {
        DialogTestApp fresh;
        MntPara sheet = kTwoByFour;
        sheet.LblWidth = c.labelWidth;
        fresh.app().mntPara = sheet;
        frmPaper& paper = windowsOf(fresh.app()).paper();
        DialogTestApp::showActive(paper);
        paper.txtInput(2).setText(c.height);
        frmLabelPos& positions = windowsOf(fresh.app()).labelPos();
        DialogTestApp::showActive(positions);
        ASSERT_EQ(positions.Shp1().count(), 8);
        const std::string label = c.height.toStdString();
        EXPECT_LE(positions.Width(), 15360) << label;
        EXPECT_LE(positions.Height(), 11520) << label;
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(QPoint(0, 0), positions.window()->size()))) << label;
        EXPECT_GE(positions.Top(), 0) << label;
    }
}

// The position dialog as the user gets it: on the screen, its four buttons inside it.
void expectWholeOnScreen(frmLabelPos& positions, const std::string& label)
{
    // The same screen that measures 15360 x 11520 in twips, here in pixels.
    const QRect screen(0, 0, 1024, 768);
    QWidget* window = positions.window();
    EXPECT_TRUE(screen.contains(window->geometry())) << label << ": " << window->geometry().x() << ","
                                                     << window->geometry().y() << " " << window->width()
                                                     << " x " << window->height();
    for (tk::CommandButton* button : {&positions.cmdCase(), &positions.cmdCD(), &positions.cmdSetPrn(),
                                      &positions.cmdQuit()}) {
        // A button's geometry counts from its window's corner, so it is compared with the window's
        // own rectangle and not with its place on the screen.
        EXPECT_TRUE(window->rect().contains(button->widget()->geometry())) << label;
        EXPECT_TRUE(button->widget()->isVisible()) << label;
    }
}

// Opens the dialog over the paper dialog's fields of height, columns and rows, on a record
// of as many columns and rows.
frmLabelPos& openWithFields(DialogTestApp& fresh, const MntPara& sheet, const QString& height,
                            const QString& columns, const QString& rows)
{
    fresh.app().mntPara = sheet;
    frmPaper& paper = windowsOf(fresh.app()).paper();
    DialogTestApp::showActive(paper);
    paper.txtInput(2).setText(height);
    paper.txtInput(6).setText(columns);
    paper.txtInput(7).setText(rows);
    frmLabelPos& positions = windowsOf(fresh.app()).labelPos();
    DialogTestApp::showActive(positions);
    return positions;
}

void pressInSquareOf(frmLabelPos& positions, int i)
{
    const tk::Shape& square = positions.Shp1()[i];
    // Rounding down keeps to the pixel that contains the middle. Shrunken squares may be a few
    // pixels wide, where rounding up could land on an edge.
    QTest::mousePress(positions.window(), Qt::LeftButton, {},
                      QPoint(int(std::floor((square.Left() + square.Width() / 2) / 15)),
                             int(std::floor((square.Top() + square.Height() / 2) / 15))));
    deliverQueuedEventsAndDeleteClosedWindows();
}

TEST(LabelPosOnScreen, ASheetTooWideOrTallForTheScreenIsShownWholeAndEverySquarePicks)
{
    struct Case {
        int16_t columns;
        int16_t rows;
    };
    for (const Case c : {Case{15, 1}, Case{2, 40}, Case{12, 40}}) {
        DialogTestApp fresh;
        MntPara sheet = kTwoByFour;
        sheet.LblHeight = 55;
        sheet.LblWidth = 40;
        sheet.NumCol = c.columns;
        sheet.NumRow = c.rows;
        const int count = c.columns * c.rows;
        frmLabelPos& positions = openWithFields(fresh, sheet, "55", QString::number(c.columns), QString::number(c.rows));
        const std::string label = std::to_string(c.columns) + " x " + std::to_string(c.rows);
        ASSERT_EQ(positions.Shp1().count(), count) << label;
        expectWholeOnScreen(positions, label);
        const QRect inside = positions.window()->rect();
        for (int i = 0; i < count; ++i) {
            const tk::Shape& square = positions.Shp1()[i];
            EXPECT_TRUE(inside.contains(pixelBox(square))) << label << " square " << i;
        }
        const int last = count - 1;
        pressInSquareOf(positions, last);
        EXPECT_EQ(fresh.app().run.PrnPos, last) << label;
        EXPECT_FALSE(positions.isLoaded()) << label;
    }
}

TEST(LabelPosOnScreen, WhateverTheFieldsHoldTheDialogIsUsable)
{
    struct Case {
        QString height;
        QString columns;
        QString rows;
        float labelWidth;
        bool squares;
    };
    const Case cases[] = {{"-55", "2", "5", 86, false}, {"0", "0", "0", 0, false},   {"0", "2", "5", 0, false},
                          {"55", "1", "32767", 86, true}, {"55", "32767", "1", 86, true}, {"40", "2", "4", -86, false},
                          {"40", "2", "4", 0, false},    {"x", "2", "4", 0, false}};
    for (const Case& c : cases) {
        DialogTestApp fresh;
        MntPara sheet = kTwoByFour;
        sheet.LblWidth = c.labelWidth;
        frmLabelPos& positions = openWithFields(fresh, sheet, c.height, c.columns, c.rows);
        const std::string label = (c.height + " " + c.columns + " x " + c.rows).toStdString();
        expectWholeOnScreen(positions, label);
        EXPECT_EQ(positions.Shp1()[0].Visible(), c.squares) << label;
        if (!c.squares) {
            EXPECT_EQ(positions.Shp1().count(), 1) << label;
        }
        QTest::mouseClick(positions.cmdQuit().widget(), Qt::LeftButton);
        EXPECT_FALSE(positions.isLoaded()) << label;
    }
}

// Squares come from the paper dialog's fields, which may hold more labels than the record
// while they are being edited: every count opens and paints whole. A record of so many
// labels is refused by the sheet rule, with its reason and no squares.
TEST(LabelPosManySquares, EveryCountOfLabelsOpensAndPaints)
{
    struct Case {
        QString height;
        int16_t columns;
        int16_t rows;
    };
    for (const Case& c : {Case{"3", 181, 181}, Case{"3", 7, 4681}, Case{"3", 32767, 1}}) {
        for (const bool inTheRecord : {false, true}) {
            DialogTestApp fresh;
            MntPara sheet = kTwoByFour;
            sheet.GapX = 0;
            if (inTheRecord) {
                sheet.NumCol = c.columns;
                sheet.NumRow = c.rows;
            }
            const int count = c.columns * c.rows;
            frmLabelPos& positions =
                openWithFields(fresh, sheet, c.height, QString::number(c.columns), QString::number(c.rows));
            const std::string label =
                std::to_string(c.columns) + " x " + std::to_string(c.rows) + (inTheRecord ? " in the record" : "");
            ASSERT_EQ(positions.Shp1().count(), inTheRecord ? 1 : count) << label;
            EXPECT_EQ(positions.lblRefusal().Visible(), inTheRecord) << label;
            const QImage painted = positions.window()->grab().toImage();
            EXPECT_FALSE(painted.isNull()) << label;
            expectWholeOnScreen(positions, label);
            // Every square lies inside the dialog, in the sheet's reading order: a label right
            // of the one before it in its row, below the one above it. Measured in twips: the
            // smallest squares are less than a pixel across.
            const QRectF inside(0, 0, positions.window()->width() * 15.0, positions.window()->height() * 15.0);
            for (int i = 0; !inTheRecord && i < count; ++i) {
                const tk::Shape& square = positions.Shp1()[i];
                const QRectF box(square.Left(), square.Top(), square.Width(), square.Height());
                ASSERT_TRUE(inside.contains(box.topLeft()) && inside.contains(box.bottomRight()))
                    << label << " square " << i;
                if (i % c.columns > 0) {
                    ASSERT_GT(square.Left(), positions.Shp1()[i - 1].Left()) << label << " square " << i;
                }
                if (i >= c.columns) {
                    ASSERT_GT(square.Top(), positions.Shp1()[i - c.columns].Top()) << label << " square " << i;
                }
            }
            // Squares too small to be hit by a pixel of their own are only seen, not picked.
            if (!inTheRecord && positions.Shp1()[0].Width() > 30) {
                pressInSquareOf(positions, 0);
                EXPECT_FALSE(positions.isLoaded()) << label << ": the first square prints";
            }
        }
    }
}

TEST_F(LabelPosTest, TheCdCaseTurnsToLandscapeForMoreThan140Lines)
{
    struct Case {
        int16_t lines;
        int orientation;
    };
    for (const Case& c : {Case{140, 1}, Case{141, 2}, Case{0, 1}}) {
        DialogTestApp fresh;
        fresh.app().list.LineCount = c.lines;
        fresh.surface.setOrientation(c.orientation == 1 ? 2 : 1);
        frmLabelPos& positions = windowsOf(fresh.app()).labelPos();
        DialogTestApp::showActive(positions);
        QTest::mouseClick(positions.cmdCD().widget(), Qt::LeftButton);
        const auto opened = fresh.surface.ofKind(SurfaceCall::Kind::OpenDoc);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].orientation, c.orientation) << c.lines;
        EXPECT_FALSE(positions.isLoaded());
        EXPECT_FALSE(windowsOf(fresh.app()).paper().isLoaded()) << "the layout closes the paper dialog";
    }
}

TEST_F(LabelPosTest, TheMoCaseButtonClosesThisDialogAndPrintsTheInsert)
{
    open(kTwoByFour);
    click(dialog.cmdCase());
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(windowsOf(app).paper().isLoaded());
    const auto opened = t.surface.ofKind(SurfaceCall::Kind::OpenDoc);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].orientation, 2);
}

TEST_F(LabelPosTest, QuitClosesBothAndPrintsNothing)
{
    open(kTwoByFour);
    click(dialog.cmdQuit());
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(windowsOf(app).paper().isLoaded());
    EXPECT_FALSE(printed());
}

TEST_F(LabelPosTest, EnterOnTheFocusedQuitButtonPressesIt)
{
    open(kTwoByFour);
    DialogTestApp::focus(dialog.cmdQuit());
    DialogTestApp::press(Qt::Key_Return);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(windowsOf(app).paper().isLoaded());
    EXPECT_FALSE(printed());
}

// The paper dialog's fields typed in a Japanese input mode give the same grid.
TEST_F(LabelPosTest, FullWidthDigitsInThePaperFieldsGiveTheGrid)
{
    frmPaper& paper = windowsOf(app).paper();
    DialogTestApp::showActive(paper);
    paper.txtInput(2).setText(QStringLiteral("４０"));
    paper.txtInput(6).setText(QStringLiteral("２"));
    paper.txtInput(7).setText(QStringLiteral("４"));
    DialogTestApp::showActive(dialog);
    EXPECT_EQ(visibleSquares(), 8);
}

TEST_F(LabelPosTest, PrinterSetupWithoutAPrinterSurfaceDoesNothing)
{
    open(kTwoByFour);
    click(dialog.cmdSetPrn());
    EXPECT_TRUE(dialog.isLoaded());
    // With no printer to set up, the click comes back without leaving a modal window, and the
    // dialog stays usable.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
