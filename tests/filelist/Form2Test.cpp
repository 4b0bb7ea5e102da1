#include "EditedWindow.h"
#include "filelist/Form2.h"
#include "filelist/LeadingNumber.h"
#include "windows/AppWindows.h"

#include <QInputMethodEvent>
#include <algorithm>

namespace {

// The main window with named cells and two list lines, and the range dialog opened with F8.
struct OpenRangeDialog {
    EditedWindow main{2};
    ProgramFixture& program = main.program;
    Form1& form1 = main.form;
    Form2& form2 = windowsOf(program.app).form2();

    OpenRangeDialog() { openWithF8(); }

    void openWithF8()
    {
        ProgramFixture::press(Qt::Key_F8);
        EXPECT_TRUE(form2.isLoaded());
        EXPECT_TRUE(ProgramFixture::activate(form2.window()));
    }

    QWidget* field(int index) { return form2.Text1(index).widget(); }
    bool focusIn(int index) { return QApplication::focusWidget() == field(index); }

    // Beyond ASCII a row comes as an input method commits it.
    void typeInto(int index, const QString& row)
    {
        QTest::mouseClick(field(index), Qt::LeftButton);
        if (std::all_of(row.begin(), row.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            ProgramFixture::type(row);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(row);
        QCoreApplication::sendEvent(field(index), &commit);
    }

    // Types a row into a field and presses Enter there.
    void enter(int index, const QString& row)
    {
        typeInto(index, row);
        ProgramFixture::press(Qt::Key_Return);
    }

    // Cells start out named after their index, so a shifted, emptied or edited cell shows up as a
    // mismatch.
    bool cellsUnchanged()
    {
        for (int i = 0; i < cells::Count; ++i) {
            if (form1.cellText(i) != cellName(i))
                return false;
        }
        return true;
    }
};

// The second base opens the dialog while the fixture is constructed, so each test body starts with
// it loaded and active.
struct RangeDialog : ::testing::Test, OpenRangeDialog {};

TEST_F(RangeDialog, OpensCentredWithEmptyFieldsAndTheFocusInTheFirst)
{
    EXPECT_EQ(form2.window()->windowTitle(), QStringLiteral("クリア範囲指定"));
    // Positions are in units of 15 to a pixel: a form 3630 by 1500 units is the 242 by 100 pixels
    // checked below, and it is centred at 5865, 5010.
    EXPECT_EQ(form2.Left(), (15360 - 3630) / 2.0);
    EXPECT_EQ(form2.Top(), (11520 - 1500) / 2.0);
    EXPECT_EQ(form2.window()->size(), QSize(242, 100));
    EXPECT_TRUE(focusIn(0));
    EXPECT_EQ(form2.Text1(0).Text(), QString());
    EXPECT_EQ(form2.Text1(1).Text(), QString());
    EXPECT_EQ(form2.Label1().Caption(), QStringLiteral("～"));
    EXPECT_EQ(form2.Label2().Caption(),
              QStringLiteral("1行だけ削除する場合は Shift を押しながらその行をクリックすると削除できます。"));
    EXPECT_EQ(form2.lblMsgEsc().Caption(), QStringLiteral("[ESC]で中止"));
}

TEST_F(RangeDialog, ControlsStandWhereTheDesignPutsThem)
{
    struct Case { tk::Control& control; double left, top, width, height; };
    const Case cases[] = {
        {form2.Text1(0), 1200, 240, 375, 270}, {form2.Label1(), 1680, 285, 255, 255},
        {form2.Text1(1), 2040, 240, 375, 270}, {form2.Label2(), 120, 720, 3375, 375},
        {form2.lblMsgEsc(), 1200, 1200, 1215, 255},
    };
    for (const Case& c : cases) {
        // The expected sizes go through the same conversion as the controls; 1200, 240, 375, 270
        // becomes 80, 16, 25, 18 pixels.
        const QRect expected(tk::pixelsOf(c.left), tk::pixelsOf(c.top), tk::pixelsOf(c.width),
                             tk::pixelsOf(c.height));
        EXPECT_EQ(c.control.widget()->geometry(), expected) << c.left << ", " << c.top;
    }
}

TEST(RangeClear, RemovesTheRowsFromTheCellsOnly)
{
    struct Case { QString first, last; std::vector<std::pair<int, QString>> cellsAfter; };
    const Case cases[] = {
        {QStringLiteral("3"), QStringLiteral("5"),
         {{1, cellName(1)}, {2, cellName(5)}, {3, cellName(6)}, {171, cellName(174)},
          {172, QString()}, {174, QString()}}},
        {QStringLiteral("1"), QStringLiteral("1"),
         {{0, cellName(1)}, {1, cellName(2)}, {173, cellName(174)}, {174, QString()}}},
        // The last row before the first: each cell from 9 on takes the one four before it,
        // as already rewritten, so cells 5 to 8 repeat to the end.
        {QStringLiteral("10"), QStringLiteral("5"),
         {{8, cellName(8)}, {9, cellName(5)}, {12, cellName(8)}, {13, cellName(5)},
          {17, cellName(5)}, {174, cellName(6)}}},
        // Typed rows as the user may give them: blanks first, a tail after the number.
        {QStringLiteral(" 3x"), QStringLiteral("4.0"), {{2, cellName(4)}, {173, QString()}}},
        // Rows 1 to 2.5: 2.5 rows round half to even, to 2.
        {QStringLiteral("1"), QStringLiteral("2.5"), {{0, cellName(2)}, {172, cellName(174)}}},
        // Rows typed in a Japanese input mode's full-width digits are the same rows.
        {QStringLiteral("３"), QStringLiteral("５"), {{2, cellName(5)}, {172, QString()}}},
    };
    for (const Case& c : cases) {
        OpenRangeDialog run;
        run.enter(0, c.first);
        ASSERT_TRUE(run.focusIn(1)) << c.first.toStdString();
        run.enter(1, c.last);
        EXPECT_FALSE(run.form2.isLoaded()) << c.first.toStdString() << " to " << c.last.toStdString();
        for (const auto& [cell, text] : c.cellsAfter)
            EXPECT_EQ(run.form1.cellText(cell), text)
                << c.first.toStdString() << " to " << c.last.toStdString() << ", cell " << cell;
        EXPECT_EQ(run.program.app.list.LineList.toStringList(), (QStringList{QStringLiteral("L1"), QStringLiteral("L2")}));
        EXPECT_EQ(run.program.app.list.LineCount, 2);
    }
}

// The refused 200 stays in the first field. When Enter in the second field uses it, the range
// starts beyond the last cell, so no cell moves and the dialog closes.
TEST_F(RangeDialog, ARangeBeginningAfterTheLastCellClosesAndChangesNothing)
{
    enter(0, QStringLiteral("200"));
    EXPECT_TRUE(focusIn(0)) << "200 is refused in the first field";
    enter(1, QStringLiteral("5"));
    EXPECT_FALSE(form2.isLoaded());
    EXPECT_TRUE(cellsUnchanged());
}

TEST_F(RangeDialog, RefusedRowsLeaveTheDialogOpen)
{
    for (const QString& row : {QStringLiteral("174"), QStringLiteral("0"), QString(), QStringLiteral("abc")}) {
        // Emptied first, so that the row typed next does not mix with the text of the previous
        // pass.
        form2.Text1(0).setText(QString());
        enter(0, row);
        EXPECT_TRUE(focusIn(0)) << "first field " << row.toStdString();

        // A valid first row, so only the row in the last field can cause the refusal.
        form2.Text1(0).setText(QStringLiteral("3"));
        form2.Text1(1).setText(QString());
        enter(1, row);
        EXPECT_TRUE(form2.isLoaded()) << "last field " << row.toStdString();
        EXPECT_TRUE(focusIn(1));
    }
    EXPECT_TRUE(cellsUnchanged());
}

// An empty field and "x" read as 0, and 0.4 and -3 are also below row 1. The last row is valid
// here, so it is the missing first row that moves the focus.
TEST_F(RangeDialog, NoFirstRowSendsTheFocusBackToIt)
{
    for (const QString& first : {QString(), QStringLiteral("0.4"), QStringLiteral("-3"), QStringLiteral("x")}) {
        // Set directly instead of typed, because Enter in the first field would already refuse the
        // text there.
        form2.Text1(0).setText(first);
        form2.Text1(1).setText(QString());
        enter(1, QStringLiteral("5"));
        EXPECT_TRUE(form2.isLoaded()) << first.toStdString();
        EXPECT_TRUE(focusIn(0)) << first.toStdString();
    }
    EXPECT_TRUE(cellsUnchanged());
}

TEST_F(RangeDialog, EscClosesFromEitherFieldAndTheNextOpeningStartsEmpty)
{
    for (int index : {0, 1}) {
        typeInto(index, QStringLiteral("3"));
        ProgramFixture::press(Qt::Key_Escape);
        EXPECT_FALSE(form2.isLoaded()) << "field " << index;
        deliverQueuedEvents();
        ASSERT_TRUE(ProgramFixture::activate(form1.window()));
        // The focus has to be back in a cell of the main window before F8 is pressed again.
        form1.Text1(2).SetFocus();
        openWithF8();
        EXPECT_EQ(form2.Text1(0).Text(), QString());
        EXPECT_EQ(form2.Text1(1).Text(), QString());
    }
    EXPECT_TRUE(cellsUnchanged());
}

// The fields overwrite instead of inserting: with the caret at the start of "12", typing 5
// replaces the 1 and gives "52", not "512".
TEST_F(RangeDialog, TypedCharactersReplaceTheOneAfterTheCaret)
{
    ProgramFixture::type(QStringLiteral("12"));
    ProgramFixture::press(Qt::Key_Home);
    ProgramFixture::type(QStringLiteral("5"));
    EXPECT_EQ(form2.Text1(0).Text(), QStringLiteral("52"));
}

// The same window pointer and the surviving "7" show that the dialog was neither created anew nor
// emptied.
TEST_F(RangeDialog, F8WhileOpenDoesNothing)
{
    ProgramFixture::type(QStringLiteral("7"));
    QWidget* dialog = form2.window();
    ASSERT_TRUE(ProgramFixture::activate(form1.window()));
    form1.Text1(2).SetFocus();
    ProgramFixture::press(Qt::Key_F8);
    deliverQueuedEvents();
    EXPECT_EQ(form2.window(), dialog);
    EXPECT_EQ(form2.Text1(0).Text(), QStringLiteral("7"));
}

// The dialog is not modal, so a line can be deleted with Shift and a click behind it: cell 3 takes
// the text of cell 4.
TEST_F(RangeDialog, TheMainWindowStaysUsableWhileItIsOpen)
{
    ASSERT_TRUE(ProgramFixture::activate(form1.window()));
    form1.Text1(2).SetFocus();
    main.clickHolding(Qt::Key_Shift, 3);
    EXPECT_EQ(form1.cellText(3), cellName(4));
    EXPECT_TRUE(form2.isLoaded());
}

// Leading blanks and tabs are skipped, and reading stops at the first character that cannot
// continue the number: "12 3" gives 12 and "1.2.3" gives 1.2. An exponent without digits is
// dropped, so "1e" is 1, and text without a number at its start gives 0.
TEST(LeadingNumbers, ReadTheNumberAFieldBeginsWith)
{
    struct Case { QString text; double number; };
    const Case cases[] = {
        {QStringLiteral("12"), 12}, {QStringLiteral("  12abc"), 12}, {QStringLiteral("\t7"), 7},
        {QStringLiteral("12 3"), 12}, {QStringLiteral("3.5"), 3.5}, {QStringLiteral("1.2.3"), 1.2},
        {QStringLiteral(".5"), 0.5}, {QStringLiteral("-2"), -2}, {QStringLiteral("+4"), 4},
        {QStringLiteral("1e2"), 100}, {QStringLiteral("1e"), 1}, {QStringLiteral("e5"), 0},
        {QStringLiteral("abc"), 0}, {QString(), 0}, {QStringLiteral("-"), 0}, {QStringLiteral("."), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.number) << '"' << c.text.toStdString() << '"';
}

}  // namespace
