#include "mainwin/Form1.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Shape.h"
#include "print/frmLabelPos.h"
#include "print/frmPosAdjust.h"
#include "print/PreviewSurface.h"
#include "print/frmPreview.h"
#include "sheets/frmPaper.h"

#include "support/DialogTestApp.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Waits for the modal window a click opens and hands it to the answer; the caption it had
// is kept.
class ModalAnswer {
public:
    // Polling starts here. The click that opens a modal window does not return until it closes, so
    // the answer has to come from a timer running in the window's own event loop.
    explicit ModalAnswer(std::function<void(QWidget&)> answer) : answer_(std::move(answer))
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // The window can already be the active modal one before it is shown, so the poll waits
            // until it is visible and can take keys and clicks.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // Stopped before the answer runs, because an answer may process events itself and
            // would otherwise be called again. Each object therefore answers one window.
            poll_.stop();
            caption = modal->windowTitle();
            answer_(*modal);
        });
        poll_.start();
    }
    // Stays empty when no modal window appeared, so comparing it also proves that one was opened.
    QString caption;

private:
    std::function<void(QWidget&)> answer_;
    QTimer poll_;
};

void clickButton(QWidget& window, const QString& text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text)
            button->click();
    }
}

// The position dialog over the default sheet, the title cell "Backup".
struct PreviewRun {
    DialogTestApp t;
    App& app = t.app();
    frmLabelPos& dialog = windowsOf(app).labelPos();

    void open()
    {
        windowsOf(app).form1().setCellText(0, QStringLiteral("Backup"));
        DialogTestApp::showActive(dialog);
    }
    void tickPreview()
    {
        QTest::mouseClick(dialog.chkPreview().widget(), Qt::LeftButton, {}, QPoint(8, 8));
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    void pressInSquare(int i)
    {
        const tk::Shape& square = dialog.Shp1()[i];
        QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                          QPoint(int((square.Left() + 100) / 15), int((square.Top() + 100) / 15)));
        deliverQueuedEventsAndDeleteClosedWindows();
    }
    void click(tk::CommandButton& button)
    {
        QTest::mouseClick(button.widget(), Qt::LeftButton);
        deliverQueuedEventsAndDeleteClosedWindows();
    }
};

TEST(PrintPreview, TheSwitchStartsOffAndIsKeptInPrintersMapWithItsComments)
{
    PreviewRun run;
    run.t.folder.writeFile("Printers.map", "' my printers\nOffice_Laser=paper 1.5 -2.0\n");
    run.open();
    EXPECT_EQ(run.dialog.chkPreview().Caption(), QStringLiteral("印刷前に確認"));
    EXPECT_EQ(run.dialog.chkPreview().Value(), 0);
    run.tickPreview();
    // The switch is written as soon as it is ticked, as a new last line, with the comment and the
    // printer's line kept byte for byte.
    EXPECT_EQ(run.t.folder.readFile("Printers.map"), QByteArray("' my printers\nOffice_Laser=paper 1.5 -2.0\nPreview=1\n"));
    // Reopening must bring the value back from what was saved.
    run.dialog.Reopen();
    EXPECT_EQ(run.dialog.chkPreview().Value(), 1);
    // Switching off rewrites the same line to 0; it neither removes the line nor adds a second.
    run.tickPreview();
    EXPECT_EQ(run.t.folder.readFile("Printers.map"), QByteArray("' my printers\nOffice_Laser=paper 1.5 -2.0\nPreview=0\n"));
}

TEST(PrintPreview, ASwitchThatCannotBeSavedSaysSo)
{
    PreviewRun run;
    run.open();
    run.t.files.failReplace = true;
    run.tickPreview();
    ASSERT_EQ(run.t.script->prompts.size(), 1u);
    EXPECT_TRUE(run.t.script->prompts[0].text.startsWith(QStringLiteral("Printers.map を保存できません。\n")));
}

// Each printout of the dialog, previewed: Esc goes back to the dialog with nothing written
// or printed, Enter does what the click does without the preview.
TEST(PrintPreview, EnterPrintsWhatTheClickPrintsAndEscGoesBackWithNothingDone)
{
    PreviewRun run;
    struct Case {
        const char* name;
        std::function<void(PreviewRun&)> act;
        // Only the label printout writes the history file, and then only when it is really
        // printed.
        bool writesHistory;
    };
    const Case cases[] = {
        {"label", [](PreviewRun& test) { test.pressInSquare(3); }, true},
        {"MO case", [](PreviewRun& test) { test.click(test.dialog.cmdCase()); }, false},
        {"CD case", [](PreviewRun& test) { test.click(test.dialog.cmdCD()); }, false},
    };
    for (const Case& c : cases) {
        for (const Qt::Key answer : {Qt::Key_Escape, Qt::Key_Return}) {
            // Printing closes the dialog and leaves files behind, so each answer starts from a new
            // application and folder.
            PreviewRun test;
            test.open();
            test.tickPreview();
            ModalAnswer modal([answer](QWidget& window) {
                QTest::keyClick(&window, answer);
            });
            c.act(test);
            SCOPED_TRACE(std::string(c.name) + (answer == Qt::Key_Return ? " Enter" : " Esc"));
            EXPECT_EQ(modal.caption, QStringLiteral("印刷プレビュー"));
            const bool prints = answer == Qt::Key_Return;
            EXPECT_EQ(test.t.surface.documentsOpened(), prints ? 1 : 0);
            // Printing unloads the dialog, while Esc keeps it open for another choice.
            EXPECT_EQ(test.dialog.isLoaded(), !prints);
            EXPECT_EQ(test.t.folder.exists("Kelvo.hst"), prints && c.writesHistory);
            if (prints && c.writesHistory) {
                // The square pressed becomes the stored position, counted from 0.
                EXPECT_EQ(test.app.run.PrnPos, 3);
                const SurfaceCall* title = test.t.surface.findText(QStringLiteral("Backup"));
                ASSERT_NE(title, nullptr);
                // Position 3 is in the second column of the default sheet, so the title starts at
                // 105, the same place as without a preview.
                EXPECT_FLOAT_EQ(float(title->x), 18 - 1 + 86 + 2);
            }
        }
    }
}

// The labels printed on before are outlined on the page; a label left in the preview is no
// label printed, and marks nothing.
TEST(PrintPreview, UsedLabelsAreOutlinedAndALabelLeftInThePreviewMarksNothing)
{
    PreviewRun run;
    const QByteArray store = "Q7-40916\t2\t5\t0\r\n";
    run.t.folder.writeFile("UsedLabels.txt", store);
    run.open();
    run.tickPreview();
    int usedGrey = 0;
    int freeGrey = 0;
    ModalAnswer modal([&](QWidget& window) {
        auto& preview = static_cast<frmPreview&>(window);
        QWidget* page = preview.findChild<QScrollArea*>()->widget();
        const QImage painted = page->grab().toImage();
        // The middles of label 0 (used) and label 2 below it (free), 12 pixels in from the
        // page's corner.
        const auto greyAt = [&](double xMm, double yMm) {
            return qGray(painted.pixel(int(12 + xMm * preview.pixelsPerMm()), int(12 + yMm * preview.pixelsPerMm())));
        };
        usedGrey = greyAt(18 + 43, 11 + 27.5);
        freeGrey = greyAt(18 + 43, 11 + 55 + 27.5);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    run.pressInSquare(3);
    EXPECT_EQ(modal.caption, QStringLiteral("印刷プレビュー"));
    EXPECT_GT(freeGrey, 245);
    EXPECT_LT(usedGrey, freeGrey - 15);
    EXPECT_EQ(run.t.folder.readFile("UsedLabels.txt"), store);
    EXPECT_EQ(run.t.surface.documentsOpened(), 0);
}

TEST(PrintPreview, ALayoutThatRefusesIsNotPreviewedAndSaysSoOnce)
{
    PreviewRun run;
    run.open();
    run.tickPreview();
    windowsOf(run.app).form1().setCellText(0, QString(200, QChar(u'あ')));
    run.pressInSquare(0);
    ASSERT_EQ(run.t.script->prompts.size(), 1u);
    EXPECT_EQ(run.t.script->prompts[0].text, QStringLiteral("タイトルが長すぎます"));
    EXPECT_TRUE(run.t.folder.exists("Kelvo.hst"));
    EXPECT_FALSE(run.dialog.isLoaded());
}

TEST(PrintPreview, ThePreviewZoomsToFitAndToActualSize)
{
    PreviewRun run;
    run.open();
    PreviewSurface drawing(run.t.surface);
    drawing.Line(0, 0, 10, 10);
    frmPreview preview(drawing, {}, {}, run.dialog.window());
    preview.show();
    preview.zoomOneToOne();
    // Actual size follows the screen's logical resolution: at 96 dots to the inch it is 96 / 25.4,
    // about 3.78 pixels to the millimetre.
    EXPECT_NEAR(preview.pixelsPerMm(), preview.logicalDpiX() / 25.4, 1e-9);
    preview.zoomToFit();
    // Fitted, the full 297 mm height of the page has to be smaller than the window.
    EXPECT_LT(preview.pixelsPerMm() * 297, preview.height());
}

// A printout of three pages shows three white pages, one below the other, grey between.
TEST(PrintPreview, EveryPageOfAPrintoutIsShownOneBelowTheOther)
{
    PreviewRun run;
    run.open();
    PreviewSurface drawing(run.t.surface);
    drawing.Line(0, 0, 10, 10);
    drawing.NewPage();
    drawing.Line(0, 0, 10, 10);
    drawing.NewPage();
    drawing.Line(0, 0, 10, 10);
    frmPreview preview(drawing, {}, {}, run.dialog.window());
    preview.show();
    preview.zoomOneToOne();
    auto* area = preview.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QImage pages = area->widget()->grab().toImage();
    const double pageHeight = 297 * preview.pixelsPerMm();
    EXPECT_NEAR(pages.height(), 3 * (pageHeight + 24), 4);
    const int x = pages.width() / 2;
    for (int page = 0; page < 3; ++page) {
        const int top = 12 + int(page * (pageHeight + 24));
        EXPECT_EQ(pages.pixelColor(x, top + int(pageHeight / 2)), QColor(Qt::white)) << page;
        EXPECT_EQ(pages.pixelColor(x, top - 6), QColor(128, 128, 128)) << page;
    }
}

TEST(PrintPreview, TheCorrectionOfThePrinterInUseIsSavedAndTestPrinted)
{
    PreviewRun run;
    struct Case {
        QString queue;
        QByteArray written;
    };
    const Case cases[] = {
        {QString(), "' kept\nPDF=paper 1.5 -2.0\n"},
        {QStringLiteral("PDF"), "' kept\nqueue:PDF=paper 1.5 -2.0\n"},
        {QStringLiteral("Office_Laser"), "' kept\nOffice_Laser=paper 1.5 -2.0\n"},
    };
    for (const Case& c : cases) {
        PreviewRun test;
        test.t.folder.writeFile("Printers.map", "' kept\n");
        test.t.surface.queue = c.queue;
        test.open();
        ModalAnswer modal([](QWidget& window) {
            auto* adjust = qobject_cast<frmPosAdjust*>(&window);
            ASSERT_NE(adjust, nullptr);
            adjust->show({PositionCorrection::Origin::Paper, 1.5, -2.0});
            clickButton(window, QStringLiteral("テスト印刷"));
            clickButton(window, QStringLiteral("OK"));
        });
        test.click(test.dialog.cmdAdjust());
        EXPECT_EQ(modal.caption, QStringLiteral("位置補正"));
        EXPECT_EQ(test.t.folder.readFile("Printers.map"), c.written);
        EXPECT_NE(test.t.surface.findText(QStringLiteral("位置補正 テスト印刷  ") + QString::fromUtf8(c.written.mid(7)).trimmed()),
                  nullptr);
        EXPECT_TRUE(test.dialog.isLoaded());
    }
}

// With the preview switch on, the test page is shown before it prints, as every printout
// is: 中 止 prints nothing, 印 刷 prints it.
TEST(PrintPreview, TheTestPageIsPreviewedLikeAnyPrintout)
{
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "printed" : "stopped");
        PreviewRun test;
        test.t.folder.writeFile("Printers.map", "Preview=1\n");
        test.open();
        QString previewCaption;
        QTimer previewWatch;
        previewWatch.setInterval(10);
        QObject::connect(&previewWatch, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<frmPreview*>(QApplication::activeModalWidget());
            if (!preview || !preview->isVisible())
                return;
            previewWatch.stop();
            previewCaption = preview->windowTitle();
            print ? preview->accept() : preview->reject();
        });
        ModalAnswer modal([&](QWidget& window) {
            previewWatch.start();
            clickButton(window, QStringLiteral("テスト印刷"));
            clickButton(window, QStringLiteral("OK"));
        });
        test.click(test.dialog.cmdAdjust());
        EXPECT_EQ(previewCaption, QStringLiteral("印刷プレビュー"));
        const std::vector<SurfaceCall> texts = test.t.surface.texts();
        EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                              [](const SurfaceCall& text) { return text.text.startsWith(QStringLiteral("位置補正 テスト印刷")); }),
                  print);
    }
}

}  // namespace
