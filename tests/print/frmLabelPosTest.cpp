#include "mainwin/Form1.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Image.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/LabelGrid.h"
#include "print/QtPrintSurface.h"
#include "print/frmLabelPos.h"
#include "sheets/frmPaper.h"

#include "support/DialogTestApp.h"
#include "support/TextFiles.h"

#include <QApplication>
#include <QPointer>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// 2 columns and 4 rows of 86 x 40 mm labels, 3 mm apart.
const MntPara kTwoByFour{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 86,
                         .GapX = 3, .GapY = 1, .NumCol = 2, .NumRow = 4};
// 3 columns and 2 rows of 30 x 40 mm labels.
const MntPara kThreeColumns{.TopMargin = 10, .LeftMargin = 5, .LblHeight = 40, .LblWidth = 30,
                            .GapX = 3, .GapY = 1, .NumCol = 3, .NumRow = 2};

constexpr double kFirstLeft = 0.05 * 2175;
constexpr double kFirstTop = 0.1 * 5040;

struct LabelPosTest : ::testing::Test {
    DialogTestApp t;
    App& app = t.app();
    frmLabelPos& dialog = app.labelPos();

    void open(const MntPara& sheet)
    {
        app.mntPara = sheet;
        DialogTestApp::showActive(dialog);
    }
    // A press of the left button at a point in twips within the dialog.
    void pressAt(double x, double y)
    {
        QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                          QPoint(int(std::lround(x / 15)), int(std::lround(y / 15))));
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    void pressInSquare(int i)
    {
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
    EXPECT_NEAR(dialog.Height(), caseTop + 1425 + 375 + 500, 1e-3);
    EXPECT_NEAR(dialog.cmdQuit().Left(), (width - 1935) * 0.38, 1e-3);
    EXPECT_NEAR(dialog.Image1().Left(), width / 2 - 290, 1e-3);
    EXPECT_NEAR(dialog.Label2().Left(), width / 2 + 60, 1e-3);
    EXPECT_DOUBLE_EQ(dialog.Left(), 7680);
    EXPECT_NEAR(dialog.Top(), (11520 - dialog.Height()) / 2, 1e-9);
    EXPECT_EQ(dialog.window()->windowTitle(), QStringLiteral("印字位置"));
    EXPECT_EQ(dialog.Label2().Caption(), QStringLiteral("挿入方向"));

    ASSERT_TRUE(app.paper().isLoaded());
    EXPECT_TRUE(app.paper().window()->isVisible());
    EXPECT_DOUBLE_EQ(app.paper().Left() + app.paper().Width(), 7680);
}

TEST_F(LabelPosTest, EachOpeningStartsAfreshFromTheDesignSize)
{
    open(kTwoByFour);
    QPointer<QWidget> oldSquare = dialog.Shp1()[5].widget();
    app.run.PrnPos = 4;
    app.paper().txtInput(7).setText("2");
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
    const double written = (60 + 3) * 14.175 + 3 * kFirstLeft;
    const double rightmost = squares[2].Left() + squares[2].Width();
    EXPECT_GT(dialog.Width(), written);
    EXPECT_NEAR(dialog.Width(), rightmost + 2 * kFirstLeft, 1e-3);
    const QRect inside = dialog.window()->rect();
    for (int i = 0; i < squares.count(); ++i)
        EXPECT_TRUE(inside.contains(squares[i].widget()->geometry())) << i;
}

TEST_F(LabelPosTest, TheTopRightSquareOfAWideSheetPrintsOnTheFirstRow)
{
    app.form1().setCellText(0, QStringLiteral("  Disk 7  "));
    open(kThreeColumns);
    pressInSquare(2);
    EXPECT_EQ(app.run.PrnPos, 2);
    const SurfaceCall* title = t.surface.findText(QStringLiteral("Disk 7"));
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(float(title->x), 5 - 1 + 2 * (30 + 3));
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
        fresh.app().form1().setCellText(0, QStringLiteral("Backup"));
        fresh.app().mntPara = kTwoByFour;
        frmLabelPos& positions = fresh.app().labelPos();
        DialogTestApp::showActive(positions);
        QPointer<QWidget> lastSquare = positions.Shp1()[7].widget();
        const tk::Shape& square = positions.Shp1()[3];
        QTest::mousePress(positions.window(), Qt::LeftButton, {},
                          QPoint(int((square.Left() + 100) / 15), int((square.Top() + 100) / 15)));
        deliverQueuedEventsAndDeleteClosedWindows();
        EXPECT_EQ(fresh.app().run.PrnPos, 3);
        EXPECT_FALSE(positions.isLoaded());
        EXPECT_FALSE(fresh.app().paper().isLoaded());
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
    EXPECT_TRUE(app.paper().isLoaded());
    EXPECT_FALSE(printed());
    EXPECT_FALSE(t.folder.exists("Kelvo.hst"));
}

TEST(LabelGridHit, EdgesLieInNoSquareAndTheLastContainingSquareWins)
{
    LabelGrid grid;
    grid.columns = 2;
    grid.squares = {{100, 500, 567}, {700, 500, 567}, {100, 1067, 567}, {650, 500, 567}};
    struct Case {
        double x;
        double y;
        int positions;
        int hit;
    };
    const Case cases[] = {{300, 700, 4, 0},   {100, 700, 4, -1},  {667, 700, 4, 3},  {667, 700, 1, -1},
                          {300, 1067, 4, -1}, {300, 1068, 4, 2},  {300, 1068, 2, -1}, {800, 700, 4, 3},
                          {800, 700, 3, 1},   {300, 700, 0, -1},  {300, 700, 99, 0},  {300, 500, 4, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(hitSquare(grid, c.positions, c.x, c.y), c.hit) << c.x << "," << c.y << " of " << c.positions;
}

TEST_F(LabelPosTest, FieldsEditedWithoutCommitLimitTheHitTestToSquaresThatExist)
{
    app.mntPara = kTwoByFour;
    DialogTestApp::showActive(app.paper());
    app.paper().txtInput(6).setText("3");
    app.paper().txtInput(7).setText("4");
    open(kTwoByFour);
    ASSERT_EQ(dialog.Shp1().count(), 12);
    pressInSquare(10);
    EXPECT_TRUE(dialog.isLoaded()) << "position 10 is beyond the record's 2 x 4";
    pressInSquare(5);
    EXPECT_EQ(app.run.PrnPos, 5);
    EXPECT_FALSE(dialog.isLoaded());

    DialogTestApp::showActive(app.paper());
    app.paper().txtInput(6).setText("1");
    app.paper().txtInput(7).setText("2");
    open(kTwoByFour);
    ASSERT_EQ(dialog.Shp1().count(), 2);
    pressAt(kFirstLeft + 567 + 42.525 + 200, kFirstTop + 200);  // where square 1 of 2 x 4 would be
    EXPECT_TRUE(dialog.isLoaded());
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
        frmPaper& paper = fresh.app().paper();
        DialogTestApp::showActive(paper);
        paper.txtInput(2).setText(c.height);
        paper.txtInput(6).setText(c.columns);
        paper.txtInput(7).setText(c.rows);
        frmLabelPos& positions = fresh.app().labelPos();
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

TEST_F(LabelPosTest, AGridLargerThanTheScreenIsCutOffAtTheScreen)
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
        frmPaper& paper = fresh.app().paper();
        DialogTestApp::showActive(paper);
        paper.txtInput(2).setText(c.height);
        frmLabelPos& positions = fresh.app().labelPos();
        DialogTestApp::showActive(positions);
        ASSERT_EQ(positions.Shp1().count(), 8);
        const std::string label = c.height.toStdString();
        EXPECT_LE(positions.Width(), 15360) << label;
        EXPECT_LE(positions.Height(), 11520) << label;
        EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(QRect(QPoint(0, 0), positions.window()->size()))) << label;
        EXPECT_GE(positions.Top(), 0) << label;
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
        frmLabelPos& positions = fresh.app().labelPos();
        DialogTestApp::showActive(positions);
        QTest::mouseClick(positions.cmdCD().widget(), Qt::LeftButton);
        const auto opened = fresh.surface.ofKind(SurfaceCall::Kind::OpenDoc);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].orientation, c.orientation) << c.lines;
        EXPECT_FALSE(positions.isLoaded());
        EXPECT_FALSE(fresh.app().paper().isLoaded()) << "the layout closes the paper dialog";
    }
}

TEST_F(LabelPosTest, TheMoCaseButtonClosesThisDialogAndPrintsTheInsert)
{
    open(kTwoByFour);
    click(dialog.cmdCase());
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(app.paper().isLoaded());
    const auto opened = t.surface.ofKind(SurfaceCall::Kind::OpenDoc);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].orientation, 2);
}

TEST_F(LabelPosTest, QuitClosesBothAndPrintsNothing)
{
    open(kTwoByFour);
    click(dialog.cmdQuit());
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_FALSE(app.paper().isLoaded());
    EXPECT_FALSE(printed());
}

TEST_F(LabelPosTest, PrinterSetupWithoutAPrinterSurfaceDoesNothing)
{
    open(kTwoByFour);
    click(dialog.cmdSetPrn());
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(LabelPosPrinterSetup, OnlyAnAcceptedSetupChoosesThePrinter)
{
    for (const bool accept : {false, true}) {
        DialogTestApp fresh;
        QtPrintSurface printer(fresh.folder.path(), fresh.app().clock, [](const QString&, bool) {});
        fresh.app().surface = &printer;
        frmLabelPos& positions = fresh.app().labelPos();
        DialogTestApp::showActive(positions);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* setup = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            seen = setup != nullptr;
            if (setup)
                accept ? setup->accept() : setup->reject();
        });
        QTest::mouseClick(positions.cmdSetPrn().widget(), Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_EQ(printer.printerChosen(), accept);
        EXPECT_TRUE(positions.isLoaded());
        fresh.app().surface = &fresh.surface;
    }
}

}  // namespace
