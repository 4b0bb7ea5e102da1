#include "filelist/Form2.h"
#include "mainwin/Form1.h"
#include "print/frmLabelPos.h"
#include "sheets/frmPaper.h"
#include "startup/App.h"
#include "support/FakeMainWindowParts.h"
#include "support/ProgramFixture.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What the commands of the main window have done so far.
struct Effects {
    bool ended = false;
    bool paper = false;
    bool rangeDialog = false;
    bool labelPos = false;
    int scans = 0;
    int titleWrites = 0;
    size_t messages = 0;
    // Compares all fields, so an effect that a case doesn't name has to keep its default.
    bool operator==(const Effects&) const = default;
};

// Lets a failed comparison print both snapshots. The comparison picks up a new field by itself,
// but this text needs it added by hand.
std::ostream& operator<<(std::ostream& out, const Effects& e)
{
    return out << "ended " << e.ended << " paper " << e.paper << " range " << e.rangeDialog
               << " labelPos " << e.labelPos << " scans " << e.scans << " titles " << e.titleWrites
               << " messages " << e.messages;
}

// A loaded, active main window whose scan and title writer count their calls.
struct MainWindow {
    // Before the program, whose windows use them to the end.
    CountingDiskCommands disk;
    FixedDriveList drives{{QStringLiteral("c: [root]"), QStringLiteral("f: [STICK]")}, QStringLiteral("c:")};
    ProgramFixture program;
    App& app = program.app;
    Form1& form = openWindows(app, disk, drives).form1();

    MainWindow()
    {
        form.Load();
        EXPECT_TRUE(ProgramFixture::activate(form.window()));
    }

    Effects effects()
    {
        return {program.ui.ended(), windowsOf(app).paper().isLoaded(), windowsOf(app).form2().isLoaded(),
                windowsOf(app).labelPos().isLoaded(), disk.scans, disk.titleWrites, program.messages().prompts.size()};
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with a freshly loaded window.
// The references are shorthand and depend on main being declared first.
struct Form1Test : ::testing::Test {
    MainWindow main;
    ProgramFixture& program = main.program;
    App& app = main.app;
    Form1& form = main.form;
};

TEST_F(Form1Test, StartsWithTheFocusInTheUsageBoxAndBothOptionsOff)
{
    EXPECT_EQ(QApplication::focusWidget(), form.Text2().widget());
    EXPECT_EQ(form.Check1().Value(), 0);
    EXPECT_EQ(form.Check2().Value(), 0);
    EXPECT_EQ(app.run.PrnFont, QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_TRUE(form.Option1().Value());
    EXPECT_FALSE(form.Frame1().Visible());
    EXPECT_EQ(form.FlgDel(), 0);
    EXPECT_EQ(form.window()->windowTitle(), QStringLiteral("ミルテナプリント"));
    EXPECT_TRUE(form.Drive1().Drive().startsWith(QStringLiteral("c:")));
    // All defaults: loading by itself runs no scan, writes no title, opens no dialog and shows no
    // message.
    EXPECT_EQ(main.effects(), Effects{});
}

TEST_F(Form1Test, StandsCentredAcrossAtTheTopOfTheScreen)
{
    // The screen is 15360 twips wide and the form 11730, which leaves 1815 on either side. At 15
    // twips to a pixel that is the 121 below, and the form's width is the 782 pixels checked last.
    EXPECT_EQ(form.Left(), (15360 - 11730) / 2.0);
    EXPECT_EQ(form.Top(), 0);
    EXPECT_EQ(form.window()->pos(), QPoint(121, 0));
    EXPECT_EQ(form.window()->size(), QSize(782, 545));
}

TEST_F(Form1Test, CellsStandInTheirColumns)
{
    // Rows are 16 pixels apart. Cell 28 is 27 rows below cell 1, at 40 + 27 * 16 = 472. Cell 85
    // starts higher, at 8, so cell 114 is 29 rows below it and ends level with cell 28: 8 + 29 *
    // 16 = 472.
    struct Case { int cell; QRect pixels; };
    const Case cases[] = {
        {0, QRect(16, 8, 361, 18)},     {1, QRect(16, 40, 105, 18)},   {28, QRect(16, 472, 105, 18)},
        {29, QRect(144, 40, 105, 18)},  {85, QRect(408, 8, 105, 18)},  {114, QRect(408, 472, 105, 18)},
        {174, QRect(664, 472, 105, 18)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form.Text1(c.cell).widget()->geometry(), c.pixels) << "cell " << c.cell;
}

TEST_F(Form1Test, RowLabelsShowTheRowNumberBesideTheirCell)
{
    // Label n shows n + 1, as cells count from zero. From 100 on the label is 120 twips wider and
    // starts 120 further left, so its right edge stays put: 5880 + 255 and 5760 + 375 are both
    // 6135.
    struct Case { int label; QString caption; double left, top, width; };
    const Case cases[] = {
        {0, QStringLiteral("1"), 0, 120, 255},
        {98, QStringLiteral("99"), 5880, 3240, 255},
        {99, QStringLiteral("100"), 5760, 3480, 375},
        {174, QStringLiteral("175"), 9600, 7080, 375},
    };
    for (const Case& c : cases) {
        tk::Label& label = form.Label1(c.label);
        EXPECT_EQ(label.Caption(), c.caption);
        EXPECT_EQ(label.Left(), c.left) << c.label;
        EXPECT_EQ(label.Top(), c.top) << c.label;
        EXPECT_EQ(label.Width(), c.width) << c.label;
        EXPECT_EQ(label.Height(), 255) << c.label;
    }
}

TEST_F(Form1Test, OtherControlsStandWhereTheDesignPutsThem)
{
    // Widget geometry is relative to the parent widget, so a control nested in another is listed
    // by its offset there and not by its place in the window.
    struct Case { tk::Control& control; double left, top, width, height; };
    const Case cases[] = {
        {form.Text2(), 4365, 7440, 1290, 270},    {form.Drive1(), 3600, 7800, 2055, 300},
        {form.Check2(), 7920, 7395, 1455, 255},   {form.Check1(), 9600, 7395, 2055, 255},
        {form.Frame1(), 1560, 7560, 1095, 615},   {form.Option1(), 120, 240, 495, 255},
        {form.Option2(), 600, 240, 375, 255},     {form.cmdFin(), 240, 7680, 1095, 375},
        {form.cmdPaper(), 6240, 7680, 1215, 375}, {form.cmdReload(), 7560, 7680, 1215, 375},
        {form.Command2(), 8880, 7680, 1215, 375}, {form.cmdPrn(), 10200, 7680, 1215, 375},
    };
    for (const Case& c : cases) {
        // Each value is converted on its own: the usage box at 4365, 7440 twips stands at pixel
        // 291, 496.
        const QRect expected(tk::pixelsOf(c.left), tk::pixelsOf(c.top), tk::pixelsOf(c.width),
                             tk::pixelsOf(c.height));
        EXPECT_EQ(c.control.widget()->geometry(), expected) << c.left << ", " << c.top;
    }
    EXPECT_EQ(form.Check2().Caption(), QStringLiteral("ファイル名出力"));
    EXPECT_EQ(form.Check1().Caption(), QStringLiteral("ルートディレクトリのみ"));
    EXPECT_EQ(form.Option1().Caption(), QStringLiteral("和文"));
    EXPECT_EQ(form.Option2().Caption(), QStringLiteral("欧文"));
}

TEST_F(Form1Test, TheHiddenFontOptionsSetThePrintFont)
{
    // The frame is not visible after loading, so the options are set from code. Going back to the
    // first one shows that the font follows the choice in both directions.
    form.Option2().setValue(true);
    EXPECT_EQ(app.run.PrnFont, QStringLiteral("TIMES NEW ROMAN"));
    form.Option1().setValue(true);
    EXPECT_EQ(app.run.PrnFont, QStringLiteral("ＭＳ Ｐゴシック"));
}

TEST_F(Form1Test, CellsTakeTheColoursOfTheLinesEachLayoutPrints)
{
    // The cases stand on both sides of each colour change, 26 against 27 and 104 against 105, so a
    // band that is off by one cell fails. Cell 0 is white like the cells from 105 on.
    struct Case { int cell; uint32_t colour; };
    const Case cases[] = {
        {0, 0x00FFFFFF}, {1, 0x00C0FFFF}, {26, 0x00C0FFFF}, {27, 0x00FFFFC0},
        {104, 0x00FFFFC0}, {105, 0x00FFFFFF}, {174, 0x00FFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(form.Text1(c.cell).BackColor(), c.colour) << "cell " << c.cell;
}

TEST(Form1Commands, FunctionKeysRunTheirCommandsFromAnyControl)
{
    // Effects that a case leaves out keep their defaults, so an empty one means that the key must
    // do nothing at all.
    struct Case { Qt::Key key; Effects after; };
    const Case cases[] = {
        {Qt::Key_F1, {.ended = true}},
        {Qt::Key_F6, {.paper = true}},
        {Qt::Key_F7, {.scans = 1}},
        {Qt::Key_F8, {.rangeDialog = true}},
        {Qt::Key_F9, {.paper = true, .labelPos = true, .titleWrites = 1}},  // the position dialog opens the paper dialog
        {Qt::Key_F2, {}}, {Qt::Key_F3, {}}, {Qt::Key_F4, {}}, {Qt::Key_F5, {}},
        {Qt::Key_F10, {}}, {Qt::Key_F11, {}}, {Qt::Key_F12, {}},
    };
    for (const Case& c : cases) {
        MainWindow main;
        // A filled usage box keeps F9 from asking its question, which is why that case expects no
        // message.
        main.form.Text2().setText(QStringLiteral("残 12MB"));
        // The focus is in a cell, so the form has to act on the key before the text box can.
        main.form.Text1(7).SetFocus();
        ProgramFixture::press(c.key);
        deliverQueuedEvents();
        EXPECT_EQ(main.effects(), c.after) << "key " << QTest::toString(c.key);
        EXPECT_EQ(main.form.cellText(7), QString()) << "a function key types nothing";
    }
}

TEST_F(Form1Test, F1EndsTheProgramAndClosesTheMainWindow)
{
    ProgramFixture::press(Qt::Key_F1);
    EXPECT_TRUE(program.ui.ended());
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Form1Test, ClosingTheMainWindowEndsTheProgram)
{
    // Closes the window directly, without the key handler, and must end the program just as F1
    // does.
    form.window()->close();
    EXPECT_TRUE(program.ui.ended());
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Form1Test, F9WritesTheTitleBeforeItPrints)
{
    form.Text2().setText(QStringLiteral("残 12MB"));
    bool labelPosOpenAtTitle = true;
    main.disk.onTitleWrite = [&] { labelPosOpenAtTitle = windowsOf(app).labelPos().isLoaded(); };
    ProgramFixture::press(Qt::Key_F9);
    EXPECT_FALSE(labelPosOpenAtTitle);
    EXPECT_TRUE(windowsOf(app).labelPos().isLoaded());
    EXPECT_TRUE(program.messages().prompts.empty());
}

TEST(Form1Commands, F9WithoutUsageAsksFirst)
{
    struct Case { int answer; bool prints; };
    for (const Case c : {Case{mb::Yes, true}, Case{mb::No, false}}) {
        MainWindow main;
        ProgramFixture& program = main.program;
        size_t promptsAtTitle = 1;
        main.disk.onTitleWrite = [&] { promptsAtTitle = program.messages().prompts.size(); };
        main.form.Text1(3).SetFocus();
        program.messages().answers.push_back(c.answer);
        ProgramFixture::press(Qt::Key_F9);

        EXPECT_EQ(promptsAtTitle, 0u) << "the title is written before the question";
        ASSERT_EQ(program.messages().prompts.size(), 1u);
        const ScriptedMessageBoxes::Prompt& prompt = program.messages().prompts[0];
        EXPECT_EQ(prompt.text, QStringLiteral("使用量が入力されていません\nこのまま印刷しますか(y/n)?"));
        EXPECT_EQ(prompt.buttons, mb::YesNo);
        EXPECT_EQ(prompt.title, QStringLiteral("実行確認"));
        EXPECT_EQ(windowsOf(main.app).labelPos().isLoaded(), c.prints);
        if (!c.prints) {
            EXPECT_EQ(QApplication::focusWidget(), main.form.Text2().widget());
        }
    }
}

TEST(Form1Commands, ButtonsClickedOrEnteredSynthesizeTheirKeyAfterTheClickReturns)
{
    struct Case { tk::CommandButton& (Form1::*button)(); QString caption; Effects after; };
    const Case cases[] = {
        {&Form1::cmdFin, QStringLiteral("F1 終 了"), {.ended = true}},
        {&Form1::cmdPaper, QStringLiteral("F6 用紙設定"), {.paper = true}},
        {&Form1::cmdReload, QStringLiteral("F7 再読込"), {.scans = 1}},
        {&Form1::Command2, QStringLiteral("F8 行削除"), {.rangeDialog = true}},
        {&Form1::cmdPrn, QStringLiteral("F9 印刷"), {.paper = true, .labelPos = true, .titleWrites = 1, .messages = 1}},
    };
    // A click, or Enter on the focused button.
    for (const bool byEnter : {false, true}) {
        for (const Case& c : cases) {
            MainWindow main;
            tk::CommandButton& button = (main.form.*c.button)();
            EXPECT_EQ(button.Caption(), c.caption);
            if (byEnter) {
                button.SetFocus();
                QTest::keyClick(button.widget(), Qt::Key_Return);
            } else {
                QTest::mouseClick(button.widget(), Qt::LeftButton);
            }
            EXPECT_EQ(main.effects(), Effects{}) << "nothing runs inside the click";
            deliverQueuedEvents();
            EXPECT_EQ(main.effects(), c.after) << c.caption.toStdString() << (byEnter ? " by Enter" : "");
        }
    }
}

TEST_F(Form1Test, PickingAnotherDriveScansItButFillingTheListDoesNot)
{
    deliverQueuedEvents();
    EXPECT_EQ(main.disk.scans, 0);
    form.Drive1().SetFocus();
    ProgramFixture::press(Qt::Key_Down);
    EXPECT_EQ(main.disk.scans, 0);
    deliverQueuedEvents();
    EXPECT_EQ(main.disk.scans, 1);
    EXPECT_TRUE(form.Drive1().Drive().startsWith(QStringLiteral("f:")));
}

// FlgDel is a flag and not a count: Shift followed by Control leaves it at 1, and the first
// release takes it to 0.
TEST_F(Form1Test, ShiftAndCtrlShareTheDeletionFlag)
{
    // Modifiers are left out of the events: QTest would press and release them as keys too.
    QWidget* cell = form.Text1(4).widget();
    form.Text1(4).SetFocus();
    QTest::keyPress(cell, Qt::Key_Shift);
    EXPECT_EQ(form.FlgDel(), 1);
    QTest::keyPress(cell, Qt::Key_Control);
    EXPECT_EQ(form.FlgDel(), 1);
    QTest::keyRelease(cell, Qt::Key_Control);
    EXPECT_EQ(form.FlgDel(), 0) << "releasing either clears it while the other is held";
    QTest::keyRelease(cell, Qt::Key_Shift);
    EXPECT_EQ(form.FlgDel(), 0);
}

TEST_F(Form1Test, TypingInACellInsertsAndInputMethodTextArrives)
{
    // Setting the text leaves the caret at the start, so typed text goes in front of DATA.
    form.setCellText(2, QStringLiteral("DATA"));
    form.Text1(2).SetFocus();
    ProgramFixture::type(QStringLiteral("x"));
    // An input method delivers finished text in an event of its own and not as key presses. It is
    // inserted at the caret, behind the x typed before.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(QApplication::focusWidget(), &composed);
    EXPECT_EQ(form.cellText(2), QStringLiteral("x日本DATA"));
}

TEST_F(Form1Test, UsageTextIsWhatThePrintingReads)
{
    form.Text2().setText(QStringLiteral("残 120KB"));
    // The printing gets the text just as it stands in the box, label and unit included.
    EXPECT_EQ(form.usageText(), QStringLiteral("残 120KB"));
}

// The whole text stands in the box: with the caret at its end, its start has not scrolled
// out on the left.
bool showsWholeText(QLineEdit& edit)
{
    // Measures the caret's place at both ends of the text. If nothing has scrolled, the two are as
    // far apart as the text is wide: with a start of 4 and a width of 70, the end is at 74. In a
    // box too narrow the end is held back, so the difference falls short. One pixel is allowed for
    // rounding.
    edit.setCursorPosition(0);
    const int start = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit.setCursorPosition(int(edit.text().size()));
    const int end = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int width = QFontMetrics(edit.font()).horizontalAdvance(edit.text());
    // Puts the caret back to the start, so a measurement leaves the text unscrolled.
    edit.setCursorPosition(0);
    return std::abs(end - width - start) <= 1 && end < edit.width();
}

TEST_F(Form1Test, TheUsageBoxShowsTheWholeRemainingSpaceInItsOwnPlace)
{
    struct Case {
        QString usage;
        // Whether the text is short enough to keep the font size of the design.
        bool designFont;
    };
    // The long texts come first, so the later short ones also show that a reduced font grows back.
    const Case cases[] = {{"残 1234567MB", false}, {"残 12345678MB", false}, {"残 123MB", true},
                          {"残 999KB", true},      {"", true}};
    const QRect designPlace(291, 496, 86, 18);
    QLineEdit& box = form.Text2().edit();
    // Read before the first text is set, as the size the others are compared with.
    const double designSize = box.font().pointSizeF();
    for (const Case& c : cases) {
        form.Text2().setText(c.usage);
        QCoreApplication::processEvents();
        const std::string label = c.usage.toStdString();
        EXPECT_EQ(box.geometry(), designPlace) << label;
        EXPECT_TRUE(showsWholeText(box)) << label << " at " << box.font().pointSizeF();
        // Compares two truth values: a short text must keep the design size, and a long one must
        // not.
        EXPECT_EQ(box.font().pointSizeF() == designSize, c.designFont) << label;
        // However long the text, the font must not shrink below 6 points.
        EXPECT_GE(box.font().pointSizeF(), 6) << label;
        EXPECT_EQ(form.Text2().Text(), c.usage);
    }
}

TEST(Form1WithoutSheet, EndsWithAMessageAndNeverShows)
{
    ProgramFixture program;
    program.app.run.MntName = QStringLiteral("no such sheet");
    ASSERT_FALSE(program.app.readCurrentSheet()) << "a missing sheet file reads as a sheet";
    program.messages().prompts.clear();
    Form1& form = windowsOf(program.app).form1();
    form.Load();
    ASSERT_EQ(program.messages().prompts.size(), 1u);
    EXPECT_EQ(program.messages().prompts[0].text, QStringLiteral("用紙設定ファイルがありません"));
    EXPECT_EQ(program.messages().prompts[0].buttons, mb::OKOnly);
    EXPECT_FALSE(program.messages().prompts[0].title.has_value());
    EXPECT_TRUE(program.ui.ended());
    EXPECT_FALSE(form.window()->isVisible());
}

}  // namespace
