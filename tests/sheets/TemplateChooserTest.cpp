#include "mainwin/tk/ComboBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/ListView.h"
#include "mainwin/tk/PictureBox.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/SheetRule.h"
#include "sheets/TemplateDrawing.h"
#include "sheets/TemplateListModel.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"
#include "sheets/frmTemplate.h"

#include "support/DialogTestApp.h"
#include "support/TemplateFolder.h"
#include "windows/AppWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("Q7-40916");
const QString kSaveQuestion = QStringLiteral("設定が変更されました。\n現在の設定を保存しますか(y/n)?");
// The layout placed 1 mm inside each label of 86.4 × 50.8 mm.
const QStringList kElm006Fields{"24.2", "20.6", "46.8", "83.4", "4", "3", "2", "5"};
const MntPara kElm006{.TopMargin = 24.2f, .LeftMargin = 20.6f, .LblHeight = 46.8f, .LblWidth = 83.4f,
                      .GapX = 3, .GapY = 4, .NumCol = 2, .NumRow = 5};

// Each entry serves a check: ELM006 has a pitch equal to its label size and so no gaps, ELM0060
// shares its first letters to test the ranking, L7163/x is given in inches, and the round R1 is
// listed but can't be chosen.
QString library()
{
    return TemplateFolder::rectangle("Hisago", "ELM006", "width=\"86.4mm\" height=\"50.8mm\" round=\"0mm\"",
                                     "nx=\"2\" ny=\"5\" x0=\"18.6mm\" y0=\"21.2mm\" dx=\"86.4mm\" dy=\"50.8mm\"")
        + TemplateFolder::rectangle("Hisago", "ELM0060", "width=\"86.4mm\" height=\"42.3mm\"",
                                    "nx=\"2\" ny=\"6\" x0=\"18.6mm\" y0=\"21.2mm\" dx=\"86.4mm\" dy=\"42.3mm\"")
        + TemplateFolder::rectangle("Avery", "L7163/x", "width=\"3.9in\" height=\"1.5in\" round=\"0.1in\"",
                                    "nx=\"2\" ny=\"7\" x0=\"0.2in\" y0=\"0.6in\" dx=\"4in\" dy=\"1.5in\"", "US-Letter")
        + QStringLiteral("<Template brand=\"Avery\" part=\"R1\" size=\"A4\" _description=\"Round labels\">"
                         "<Label-round radius=\"20mm\"><Layout nx=\"4\" ny=\"6\" x0=\"5mm\" y0=\"5mm\" dx=\"50mm\" "
                         "dy=\"45mm\"/></Label-round></Template>");
}

struct ChooserTest : ::testing::Test {
    DialogTestApp t;
    App& app = t.app();
    frmPaper& paper = windowsOf(app).paper();
    frmTemplate& chooser = paper.templates();
    TemplateFolder folder;

    void SetUp() override
    {
        folder.writePaperSizes();
        folder.writeTemplates("test-templates.xml", library());
        // The folder is set before any chooser opens, so the tests find the library above and not
        // one installed on the machine.
        chooser.setFolders({folder.path()});
        DialogTestApp::showActive(paper);
    }

    QStringList fieldTexts()
    {
        QStringList texts;
        for (int i = 0; i < frmPaper::FieldCount; ++i)
            texts << paper.txtInput(i).Text();
        return texts;
    }
    void openChooser()
    {
        DialogTestApp::focus(paper.txtInput(0));
        DialogTestApp::press(Qt::Key_F5);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    // Types into whatever has the focus, as the keyboard does.
    static void typeKeys(const QString& text)
    {
        deliverQueuedEventsAndDeleteClosedWindows();
        QTest::keyClicks(QApplication::focusWidget(), text);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    QString currentPart() const
    {
        const LabelTemplate* label = chooser.currentTemplate();
        return label ? label->part : QString();
    }
    void chooseElm006()
    {
        openChooser();
        typeKeys("ELM006");
        DialogTestApp::press(Qt::Key_Return);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    // Picks the sheet from the open list with the mouse.
    void pickSheet(const QString& sheet)
    {
        QComboBox& box = paper.cbo1().combo();
        box.showPopup();
        QAbstractItemView* view = box.view();
        const QRect entry = view->visualRect(box.model()->index(int(app.sheets.FNameMnt.indexOf(sheet)), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    // Types into whatever has the focus as an input method commits what it composed.
    static void commitText(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    // Picks a paper from the chooser's paper list with the mouse.
    void pickPaper(const QString& name)
    {
        QComboBox& box = chooser.cboPaper().combo();
        box.showPopup();
        QAbstractItemView* view = box.view();
        const QRect entry = view->visualRect(box.model()->index(box.findText(name), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    size_t questions() const { return t.script->prompts.size(); }
};

TEST_F(ChooserTest, F5AndItsButtonBetweenQuitAndCommitOpenTheChooser)
{
    tk::CommandButton& button = paper.cmdTemplate();
    EXPECT_EQ(button.Caption(), QStringLiteral("F5 テンプレート"));
    // Compares edges, not positions: the button starts to the right of where Quit ends and itself
    // ends to the left of where Commit starts.
    EXPECT_GT(button.Left(), paper.cmdQuit().Left() + paper.cmdQuit().Width());
    EXPECT_LT(button.Left() + button.Width(), paper.cmdCommit().Left());
    EXPECT_EQ(button.Top(), paper.cmdCommit().Top());

    openChooser();
    ASSERT_TRUE(chooser.isLoaded());
    EXPECT_EQ(chooser.window()->windowTitle(), QStringLiteral("用紙テンプレート"));
    EXPECT_EQ(QApplication::focusWidget(), chooser.txtSearch().widget());
    EXPECT_EQ(chooser.lblCorner().Caption(),
              QStringLiteral("テンプレートの余白は用紙の角から測り、台紙の余白は印刷できる範囲の角から測ります。"));
    // Closed again so that the check at the end can only be met by the mouse click on the button.
    chooser.Unload();
    deliverQueuedEventsAndDeleteClosedWindows();

    QTest::mouseClick(button.widget(), Qt::LeftButton);
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_TRUE(chooser.isLoaded());
}

TEST_F(ChooserTest, TypingSearchesAndTheArrowsMoveThroughTheList)
{
    openChooser();
    EXPECT_EQ(chooser.cboPaper().Text(), QStringLiteral("A4")) << "A4 at first";
    EXPECT_EQ(chooser.lstTemplates().ListCount(), 3);
    EXPECT_EQ(currentPart(), "R1");  // Avery before Hisago
    typeKeys("elm006");
    EXPECT_EQ(chooser.lstTemplates().ListCount(), 2);
    EXPECT_EQ(currentPart(), "ELM006") << "the exact part first";
    DialogTestApp::press(Qt::Key_Down);
    EXPECT_EQ(currentPart(), "ELM0060");
    DialogTestApp::press(Qt::Key_Down);
    EXPECT_EQ(currentPart(), "ELM0060") << "the last row stays";
    DialogTestApp::press(Qt::Key_Up);
    EXPECT_EQ(currentPart(), "ELM006");
    for (int i = 0; i < 6; ++i)
        DialogTestApp::press(Qt::Key_Backspace);
    typeKeys("99x38");
    EXPECT_EQ(chooser.lstTemplates().ListCount(), 0) << "a Letter sheet, not on A4";
    pickPaper(QStringLiteral("すべての用紙"));
    EXPECT_EQ(chooser.lstTemplates().ListCount(), 1);
    EXPECT_EQ(currentPart(), "L7163/x");
    // The paper list's popup is a window of its own; the chooser's focus stays in the search.
    EXPECT_EQ(chooser.window()->focusWidget(), chooser.txtSearch().widget());
}

// The status says what the current search found on the chosen paper, or the nearest
// sizes when a size finds nothing.
TEST_F(ChooserTest, TheStatusSaysHowManyOrTheNearestSizes)
{
    struct Case {
        QString paper;
        QString query;
        QString status;
    };
    const Case cases[] = {
        {QStringLiteral("A4"), QString(), QStringLiteral("3 件（灰色の 1 件はこの台紙に使えません）")},
        {QStringLiteral("A4"), QStringLiteral("ヒサゴ"), QStringLiteral("2 件")},
        {QStringLiteral("A4"), QStringLiteral("86x55"),
         QStringLiteral("該当なし。近い寸法：86.4 × 50.8 mm、86.4 × 42.3 mm")},
        {QStringLiteral("レター"), QStringLiteral("86x55"), QStringLiteral("該当なし。近い寸法：99.1 × 38.1 mm")},
        {QStringLiteral("B5"), QStringLiteral("86x55"), QStringLiteral("該当なし")},
        {QStringLiteral("A4"), QStringLiteral("nothing"), QStringLiteral("該当なし")},
        {QStringLiteral("すべての用紙"), QStringLiteral("labels"), QStringLiteral("4 件（灰色の 1 件はこの台紙に使えません）")},
    };
    for (const Case& c : cases) {
        openChooser();
        pickPaper(c.paper);
        DialogTestApp::showActive(chooser);
        commitText(c.query);
        EXPECT_EQ(chooser.lblStatus().Caption().toStdString(), c.status.toStdString()) << c.paper.toStdString();
        EXPECT_EQ(chooser.lstTemplates().ListCount() == 0, c.status.startsWith(QStringLiteral("該当なし")));
        chooser.Unload();
        deliverQueuedEventsAndDeleteClosedWindows();
    }
}

// No name or size is cut: every column is as wide as its widest text.
TEST_F(ChooserTest, TheColumnsHoldTheirWidestTexts)
{
    openChooser();
    QTreeView& view = chooser.lstTemplates().view();
    const QFontMetrics metrics(view.font());
    for (int row = 0; row < chooser.lstTemplates().ListCount(); ++row) {
        for (int column = 0; column < TemplateListModel::Description; ++column) {
            const QString text = view.model()->index(row, column).data().toString();
            EXPECT_GT(view.columnWidth(column), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
}

TEST_F(ChooserTest, EnterFillsTheFieldsAndClosesTheChooserWithoutSavingAnything)
{
    // Kept for comparison, because choosing may change what the fields show but not the record
    // behind them.
    const MntPara before = app.mntPara;
    chooseElm006();
    EXPECT_FALSE(chooser.isLoaded());
    EXPECT_EQ(fieldTexts(), kElm006Fields);
    EXPECT_EQ(app.mntPara, before) << "only F10 takes the fields";
    EXPECT_EQ(app.run.MntName, kDefault);
    EXPECT_FALSE(t.folder.exists("Hisago-ELM006.Mnt"));
    EXPECT_EQ(questions(), 0u);
}

TEST_F(ChooserTest, TheChooseButtonAndADoubleClickChooseAsEnterDoes)
{
    const std::function<void(frmTemplate&)> ways[] = {
        [](frmTemplate& window) { QTest::mouseClick(window.cmdChoose().widget(), Qt::LeftButton); },
        [](frmTemplate& window) {
            QTreeView& view = window.lstTemplates().view();
            // The typed part has brought ELM006 to the top, so row 0 is the row to click.
            const QRect row = view.visualRect(view.model()->index(0, 1));
            // The press of the double click's first half comes first, as from a real mouse.
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row.center());
        },
    };
    for (const auto& choose : ways) {
        // Adds the index of the way to a failure message, as the lambdas have no names to show.
        SCOPED_TRACE(&choose - ways);
        openChooser();
        typeKeys("ELM006");
        choose(chooser);
        deliverQueuedEventsAndDeleteClosedWindows();
        EXPECT_FALSE(chooser.isLoaded());
        EXPECT_EQ(fieldTexts(), kElm006Fields);
        // The paper dialog is closed and shown again so that its fields are filled from the
        // unchanged record. Without this the second way would find the first way's values and pass
        // even if it did nothing.
        paper.Unload();
        deliverQueuedEventsAndDeleteClosedWindows();
        DialogTestApp::showActive(paper);
    }
}

TEST_F(ChooserTest, F10ThenSavesTheTemplateUnderItsBrandAndPart)
{
    chooseElm006();
    DialogTestApp::focus(paper.txtInput(0));
    DialogTestApp::press(Qt::Key_F10);
    ASSERT_EQ(questions(), 1u);
    EXPECT_EQ(t.script->prompts[0].text, kSaveQuestion);
    ASSERT_TRUE(windowsOf(app).inpStr().isLoaded());
    EXPECT_EQ(windowsOf(app).inpStr().txtInput().Text(), QStringLiteral("Hisago-ELM006"));
    DialogTestApp::focus(windowsOf(app).inpStr().txtInput());
    DialogTestApp::press(Qt::Key_Return);
    EXPECT_EQ(app.run.MntName, QStringLiteral("Hisago-ELM006"));
    EXPECT_EQ(app.mntPara, kElm006);
    EXPECT_EQ(t.folder.readFile("Hisago-ELM006.Mnt"), sheetFileBytes({"24.2", "20.6", "83.4", "46.8", "3", "4", "2", "5"}));
}

TEST_F(ChooserTest, TheProposalLapsesOnceSavedOrWhenAnotherSheetIsChosen)
{
    // Saved under a name of the user's own: the next save offers that name.
    chooseElm006();
    DialogTestApp::press(Qt::Key_F10);
    windowsOf(app).inpStr().txtInput().setText("Mine");
    DialogTestApp::focus(windowsOf(app).inpStr().txtInput());
    DialogTestApp::press(Qt::Key_Return);
    ASSERT_TRUE(t.folder.exists("Mine.Mnt"));
    DialogTestApp::focus(paper.txtInput(0));
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(windowsOf(app).inpStr().txtInput().Text(), QStringLiteral("Mine"));
    windowsOf(app).inpStr().cmdQuit().Click();
    deliverQueuedEventsAndDeleteClosedWindows();

    // Another sheet chosen after the template: its name is offered again.
    chooseElm006();
    pickSheet(kDefault);
    DialogTestApp::focus(paper.txtInput(0));
    QTest::keyClicks(paper.txtInput(0).widget(), "7");
    DialogTestApp::press(Qt::Key_F10);
    EXPECT_EQ(windowsOf(app).inpStr().txtInput().Text(), kDefault);
}

TEST_F(ChooserTest, EscAndTheQuitButtonLeaveAndNothingChanges)
{
    const QStringList before = fieldTexts();
    const std::function<void(frmTemplate&)> ways[] = {
        [](frmTemplate&) { DialogTestApp::press(Qt::Key_Escape); },
        [](frmTemplate& window) { QTest::mouseClick(window.cmdQuit().widget(), Qt::LeftButton); },
    };
    for (const auto& leave : ways) {
        openChooser();
        // A template is made current first, so leaving has something it could wrongly put into the
        // fields.
        typeKeys("ELM006");
        leave(chooser);
        deliverQueuedEventsAndDeleteClosedWindows();
        EXPECT_FALSE(chooser.isLoaded());
        EXPECT_EQ(fieldTexts(), before);
        DialogTestApp::focus(paper.txtInput(0));
        DialogTestApp::press(Qt::Key_F10);
        // F10 compares the fields with the values it started from, so asking nothing confirms that
        // no template value got in.
        EXPECT_EQ(questions(), 0u);
    }
}

TEST_F(ChooserTest, ATemplateThatIsNotUsableIsListedButCannotBeChosen)
{
    const QStringList before = fieldTexts();
    openChooser();
    typeKeys("R1");
    ASSERT_EQ(currentPart(), "R1");
    // Taken just before the key press, so only the beep for the refused choice is counted.
    const int beeps = app.ui.beepCount();
    DialogTestApp::press(Qt::Key_Return);
    EXPECT_EQ(app.ui.beepCount(), beeps + 1);
    // A refusal leaves the chooser open, so the user can pick another template at once.
    EXPECT_TRUE(chooser.isLoaded());
    EXPECT_EQ(fieldTexts(), before);
}

// Products whose labels the label layout cannot print on are greyed with the sheet rule's
// reason: labels under 40 × 25 mm, and 1,000 × 1,000 labels of 0.2 mm.
TEST_F(ChooserTest, AProductTheSheetRuleRefusesIsGreyedWithTheReason)
{
    folder.writeTemplates("small-templates.xml",
                          TemplateFolder::rectangle("Tiny", "T1", "width=\"39.5mm\" height=\"30mm\"",
                                                    "nx=\"5\" ny=\"9\" x0=\"5mm\" y0=\"5mm\" dx=\"40mm\" dy=\"30mm\"")
                              + TemplateFolder::rectangle("Tiny", "T2", "width=\"0.2mm\" height=\"0.2mm\"",
                                                          "nx=\"1000\" ny=\"1000\" x0=\"0mm\" y0=\"0mm\" "
                                                          "dx=\"0.2mm\" dy=\"0.2mm\""));
    const QStringList before = fieldTexts();
    openChooser();
    typeKeys("tiny");
    ASSERT_EQ(chooser.lstTemplates().ListCount(), 2);
    const QAbstractItemModel& rows = *chooser.lstTemplates().view().model();
    for (int row = 0; row < 2; ++row) {
        chooser.lstTemplates().setListIndex(row);
        EXPECT_EQ(rows.index(row, TemplateListModel::Layout).data().toString(), QStringLiteral("小さすぎ（不可）"));
        EXPECT_EQ(rows.index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 128, 128));
        EXPECT_EQ(chooser.lblPaper().Caption(), unusableSentence(Unusable::LabelsTooSmall));
        const int beeps = app.ui.beepCount();
        DialogTestApp::press(Qt::Key_Return);
        EXPECT_EQ(app.ui.beepCount(), beeps + 1);
    }
    EXPECT_TRUE(chooser.isLoaded());
    EXPECT_EQ(fieldTexts(), before);
}

TEST_F(ChooserTest, ClosingThePaperDialogClosesTheChooser)
{
    openChooser();
    // The chooser must not outlive the dialog whose fields it would fill.
    paper.Unload();
    deliverQueuedEventsAndDeleteClosedWindows();
    EXPECT_FALSE(chooser.isLoaded());
}

TEST_F(ChooserTest, TheDrawingShowsTheCurrentSheet)
{
    openChooser();
    typeKeys("ELM006");
    tk::PictureBox& drawing = chooser.picSheet();
    // The grabbed image is in device pixels while the rectangles are in widget units, so each
    // point below is multiplied by the image's pixel ratio.
    const QImage image = drawing.widget()->grab().toImage();
    const QRectF area(QPointF(0, 0), drawing.widget()->size());
    const LabelTemplate& label = *chooser.currentTemplate();
    const qreal ratio = image.devicePixelRatio();
    // Column and row count from 0, so 1 and 4 mean the last label of the 2 by 5 sheet; its fill
    // shows that the whole grid was drawn.
    const QPointF last = templateLabelRect(area, label, 1, 4).center() * ratio;
    EXPECT_EQ(image.pixelColor(last.toPoint()), QColor(255, 250, 205));
    // Three units inside the paper's corner is still within the margin, well before the first
    // label at 18.6 and 21.2 mm.
    const QPointF margin = (templatePaperRect(area, label).topLeft() + QPointF(3, 3)) * ratio;
    EXPECT_EQ(image.pixelColor(margin.toPoint()), QColor(Qt::white));
}

TEST_F(ChooserTest, WithoutTheLibraryTheChooserSaysHowToGetIt)
{
    TemplateFolder empty;
    chooser.setFolders({empty.path()});
    openChooser();
    EXPECT_TRUE(chooser.lblStatus().Caption().contains(QStringLiteral("sudo apt install glabels-data")));
    EXPECT_EQ(chooser.lstTemplates().ListCount(), 0);
    const int beeps = app.ui.beepCount();
    DialogTestApp::press(Qt::Key_Return);
    EXPECT_EQ(app.ui.beepCount(), beeps + 1);

    // Installed while the program runs: the next opening finds it.
    DialogTestApp::press(Qt::Key_Escape);
    deliverQueuedEventsAndDeleteClosedWindows();
    empty.writeTemplates("test-templates.xml", library());
    openChooser();
    EXPECT_EQ(chooser.lstTemplates().ListCount(), 3) << "those on A4";
    EXPECT_FALSE(chooser.lblStatus().Caption().contains(QStringLiteral("glabels-data")));
}

}  // namespace
