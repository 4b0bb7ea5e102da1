#include "EditedWindow.h"
#include "filelist/Form2.h"
#include "windows/AppWindows.h"

namespace {

// Cells 0 to 54 form a ring for Enter and Down, and Up from 0 goes back to 54. Higher cells step
// by one without wrapping: 174 stays where it is, and 55 goes up to 54.
TEST(CellMoves, EnterDownAndUpCycleThroughTheFirstCells)
{
    struct Case { int from; Qt::Key key; int to; };
    const Case cases[] = {
        {53, Qt::Key_Return, 54}, {54, Qt::Key_Return, 0}, {100, Qt::Key_Return, 101},
        {174, Qt::Key_Return, 174}, {0, Qt::Key_Enter, 1},
        {3, Qt::Key_Down, 4}, {54, Qt::Key_Down, 0}, {174, Qt::Key_Down, 174},
        {0, Qt::Key_Up, 54}, {55, Qt::Key_Up, 54}, {100, Qt::Key_Up, 99},
    };
    EditedWindow window;
    for (const Case& c : cases) {
        window.form.Text1(c.from).SetFocus();
        ProgramFixture::press(c.key);
        EXPECT_EQ(QApplication::focusWidget(), window.cell(c.to))
            << "from " << c.from << " with " << QTest::toString(c.key);
        EXPECT_EQ(window.form.cellText(c.from), cellName(c.from)) << "the key changes no text";
    }
}

TEST(LineDeletion, ClickWithShiftMovesTheLinesBelowUpAndPullsTheNextLine)
{
    struct Case { int lineCount; QString lastAfterFirst, lastAfterSecond; };
    const Case cases[] = {
        {0, QString(), QString()},
        {175, QStringLiteral("L175"), QString()},
        {200, QStringLiteral("L175"), QStringLiteral("L176")},
    };
    for (const Case& c : cases) {
        EditedWindow window(c.lineCount);
        window.form.Text1(1).SetFocus();
        window.clickHolding(Qt::Key_Shift, 5);
        EXPECT_EQ(window.form.cellText(4), cellName(4)) << c.lineCount;
        EXPECT_EQ(window.form.cellText(5), cellName(6)) << c.lineCount;
        EXPECT_EQ(window.form.cellText(173), cellName(174)) << c.lineCount;
        EXPECT_EQ(window.form.cellText(174), c.lastAfterFirst) << c.lineCount;
        // The deletion flag must be back at 0 once the key is released, or a later plain click
        // would delete.
        EXPECT_EQ(window.form.FlgDel(), 0);

        window.clickHolding(Qt::Key_Shift, 5);
        EXPECT_EQ(window.form.cellText(5), cellName(7)) << c.lineCount;
        EXPECT_EQ(window.form.cellText(174), c.lastAfterSecond) << c.lineCount;
        // Deleting shifts the cells only; the list keeps its length and its count.
        EXPECT_EQ(window.list.LineCount, c.lineCount);
        EXPECT_EQ(window.list.LineList.size(), c.lineCount);
    }
}

TEST(LineDeletion, CtrlDeletesToo)
{
    EditedWindow window(10);
    window.form.Text1(1).SetFocus();
    // Cell 0 holds the title and can be deleted like a line. Ten lines leave nothing to pull into
    // cell 174, so it becomes empty.
    window.clickHolding(Qt::Key_Control, 0);
    EXPECT_EQ(window.form.cellText(0), cellName(1)) << "the title takes the first line";
    EXPECT_EQ(window.form.cellText(1), cellName(2));
    EXPECT_EQ(window.form.cellText(174), QString());
}

TEST(LineDeletion, PlainClickDeletesNothing)
{
    EditedWindow window(200);
    window.form.Text1(1).SetFocus();
    QTest::mouseClick(window.cell(5), Qt::LeftButton);
    EXPECT_EQ(window.form.cellText(5), cellName(5));
    EXPECT_EQ(window.form.cellText(174), cellName(174));
    EXPECT_EQ(window.list.LineList.toStringList().value(5), QStringLiteral("L6"));
}

TEST(LineDeletion, AShiftReleasedInAnotherWindowLeavesNoDeletionBehind)
{
    EditedWindow window(10);
    window.form.Text1(1).SetFocus();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Shift);
    ProgramFixture::press(Qt::Key_F8);
    ASSERT_TRUE(ProgramFixture::activate(windowsOf(window.program.app).form2().window()));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
    ASSERT_TRUE(ProgramFixture::activate(window.form.window()));
    EXPECT_EQ(window.form.FlgDel(), 0);
    QTest::mouseClick(window.cell(5), Qt::LeftButton);
    EXPECT_EQ(window.form.cellText(5), cellName(5));
}

// Cells held in a list, for the cases no user types.
struct ListCells : EditableCells {
    QStringList texts;
    ListCells()
    {
        for (int i = 0; i < cells::Count; ++i)
            texts << cellName(i);
    }
    QString cellText(int index) const override { return texts.at(index); }
    void setCellText(int index, const QString& text) override { texts[index] = text; }
};

TEST(RangeClear, FractionalRowsRoundHalfToEven)
{
    // Rows 1 to 2.5: n = 2.5 rounds to 2, and cell i takes cell i + 2.
    ListCells cells;
    clearRange(cells, 1, 2.5);
    EXPECT_EQ(cells.texts[0], cellName(2));
    EXPECT_EQ(cells.texts[172], cellName(174));
    EXPECT_EQ(cells.texts[173], QString());
}

// Rows -1e9 to 2 make n = 1000000003. No cell i + n exists, so every cell becomes empty, and no
// index below 0 may be touched.
TEST(RangeClear, AFarNegativeStartOnlyReachesTheCellsFromZero)
{
    ListCells cells;
    clearRange(cells, -1e9, 2);
    EXPECT_EQ(cells.texts[0], QString()) << "n is beyond the last cell";
    EXPECT_EQ(cells.texts[174], QString());
}

}  // namespace
