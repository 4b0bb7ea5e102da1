#include "catalogue/DiskCatalogue.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/TextBox.h"
#include "print/QtPrintSurface.h"
#include "support/BuiltPrintQueues.h"
#include "print/frmLabelPos.h"
#include "sheets/frmPaper.h"

#include "support/ProgramRun.h"
#include "support/PrintServer.h"
#include "support/ProcessRun.h"
#include "support/TextFiles.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kHistory = QStringLiteral("Kelvo.hst");

// F: as a real folder: DATA holding OLD, and a plain file the scan leaves out.
struct TypicalUse : ::testing::Test {
    ProgramRun run;
    TempProgramFolder disk;

    // The disk is attached before the start, so the program meets it as drive f: from the
    // beginning.
    void SetUp() override
    {
        disk.makeFolder("DATA/OLD");
        disk.writeFile("notes.txt", "n");
        run.folder.writeFile(kHistory, crLfLines({"'DBG=ON", "Q7-40916"}));
        run.pinRemovableDisk(disk.path());
        ASSERT_TRUE(run.start());
    }

    std::optional<QtPrintSurface> pdf;

    // The program started again over the real print surface with no print server to reach,
    // so that its printouts become PDF files in the program folder; the disk's drive chosen.
    void startPrintingToPdfFiles()
    {
        reachNoPrintServer();
        ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty());
        pdf.emplace(run.folder.path(), run.clock, [this](const QString& text, bool exclamation) {
            run.app().ui.MsgBox(text, exclamation ? mb::Exclamation : mb::OKOnly);
        }, builtPrintQueues());
        run.surface = &*pdf;
        ASSERT_TRUE(run.start());
        run.pickDrive("f:");
    }
};

TEST_F(TypicalUse, PickScanEditPrintOnALabelAndKeepTitleAndHistory)
{
    run.pickDrive("f:");
    ASSERT_TRUE(run.messages().prompts.empty()) << run.messageTexts().join('|').toStdString();
    const QString usage = run.form().Text2().Text();
    EXPECT_TRUE(usage.startsWith(QStringLiteral("残 "))) << usage.toStdString();
    EXPECT_EQ(run.form().Text1(0).Text(), " (" + usage + " 00.4.11)");
    EXPECT_EQ(run.cellTexts(1, 3), QStringList({"DATA", "   OLD", ""}));
    EXPECT_EQ(QApplication::focusWidget(), run.form().Text1(0).widget());

    ProgramRun::type("MYDISK");
    const QString title = "MYDISK (" + usage + " 00.4.11)";
    ASSERT_EQ(run.form().Text1(0).Text(), title);
    ProgramRun::press(Qt::Key_F9);
    EXPECT_EQ(disk.readFile("Title.txt"), titleFileBytes(title));
    ASSERT_TRUE(windowsOf(run.app()).labelPos().isLoaded()) << "no question while the usage box is filled";
    EXPECT_TRUE(run.messages().prompts.empty());

    run.clickSquare(0);
    EXPECT_FALSE(windowsOf(run.app()).labelPos().isLoaded());
    EXPECT_FALSE(windowsOf(run.app()).paper().isLoaded());
    const SurfaceCall* printed = run.recording.findText(title);
    ASSERT_NE(printed, nullptr);
    EXPECT_DOUBLE_EQ(printed->x, 18 - 1);  // the default sheet's left and top margins
    EXPECT_DOUBLE_EQ(printed->y, 11 - 2);
    ASSERT_NE(run.recording.findText("DATA"), nullptr);
    EXPECT_EQ(run.recording.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
    EXPECT_EQ(run.folder.readFile(kHistory), "'DBG=ON\r\nQ7-40916\r\n");

    // The next scan of the disk gives the title back.
    ASSERT_TRUE(run.start());
    run.pickDrive("f:");
    EXPECT_TRUE(run.form().Text1(0).Text().startsWith("MYDISK (残 "));
}

// The cells printed are kept with the disk's catalogue entry only when the printout reached
// its printer or PDF file; a printer that takes nothing keeps nothing.
TEST_F(TypicalUse, APrintIsKeptInTheCatalogueOnlyWhenItWasDelivered)
{
    run.pickDrive("f:");
    // Failed prints go to square 1 and delivered ones to square 3, so the positions in the records
    // show which of the four prints were kept.
    for (const bool delivers : {false, true, false, true}) {
        run.recording.delivers = delivers;
        ProgramRun::focus(run.form().Text1(1).widget());
        ProgramRun::press(Qt::Key_F9);
        run.clickSquare(delivers ? 3 : 1);
    }
    QList<PrintRecord> prints;
    // A failed ASSERT inside the lambda leaves only the lambda; prints is then still empty and the
    // size check after it fails as well.
    ASSERT_TRUE(run.app().useCatalogue([&](DiskCatalogue& catalogue) {
        const QList<DiskSummary> disks = catalogue.disks();
        ASSERT_EQ(disks.size(), 1);
        prints = catalogue.prints(disks[0].id);
    }));
    ASSERT_EQ(prints.size(), 2);
    for (const PrintRecord& print : prints) {
        EXPECT_EQ(print.position, 3);
        EXPECT_EQ(print.kind, QStringLiteral("label"));
        // Cell 0 holds the title with its varying usage, so the comparison starts at cell 1.
        EXPECT_EQ(print.cells.mid(1, 2), QStringList({"DATA", "   OLD"}));
    }
}

// Each printout is kept as what it was: the label, the MO insert and the CD insert.
TEST_F(TypicalUse, EachPrintoutIsKeptWithItsOwnKind)
{
    run.pickDrive("f:");
    const std::function<void(frmLabelPos&)> picks[] = {
        [this](frmLabelPos&) { run.clickSquare(2); },
        [](frmLabelPos& positions) { ProgramRun::click(positions.cmdCase().widget()); },
        [](frmLabelPos& positions) { ProgramRun::click(positions.cmdCD().widget()); },
    };
    for (const auto& pick : picks) {
        ProgramRun::focus(run.form().Text1(1).widget());
        ProgramRun::press(Qt::Key_F9);
        pick(windowsOf(run.app()).labelPos());
    }
    QStringList kinds;
    ASSERT_TRUE(run.app().useCatalogue([&](DiskCatalogue& catalogue) {
        for (const PrintRecord& print : catalogue.prints(catalogue.disks().at(0).id))
            kinds.append(print.kind);
    }));
    EXPECT_EQ(kinds, QStringList({"label", "mo-case", "cd-case"}));
}

TEST_F(TypicalUse, EmptiedUsageBoxAsksAndNoPrintsNothing)
{
    run.pickDrive("f:");
    ProgramRun::focus(run.form().Text2().widget());
    ProgramRun::press(Qt::Key_A, Qt::ControlModifier);
    ProgramRun::press(Qt::Key_Delete);
    run.messages().answers = {mb::No};
    ProgramRun::press(Qt::Key_F9);
    EXPECT_EQ(run.messageTexts(),
              QStringList{QStringLiteral("使用量が入力されていません\nこのまま印刷しますか(y/n)?")});
    EXPECT_FALSE(windowsOf(run.app()).labelPos().isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), run.form().Text2().widget());
    EXPECT_TRUE(disk.exists("Title.txt")) << "the title is saved before the question";
    EXPECT_EQ(run.recording.documentsOpened(), 0);
}

TEST_F(TypicalUse, WithoutAPrinterTheLabelIsSavedAsAPdfBesideTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(startPrintingToPdfFiles());
    ProgramRun::type("PDFDISK");
    ProgramRun::press(Qt::Key_F9);
    run.clickSquare(0);

    const QString path = run.folder.filePath("Print-20000411-103000.pdf");
    EXPECT_EQ(run.messageTexts(), QStringList{QStringLiteral("PDF ファイルに保存しました。\n") + path});
    // pdftotext is installed with the test tools, so a PDF it cannot read is a broken one.
    const ProcessResult words =
        runProcess({.program = "pdftotext", .arguments = {path, "-"}, .timeLimitMs = 10'000});
    ASSERT_FALSE(words.timedOut);
    ASSERT_EQ(words.exitCode, 0) << words.err.toStdString();
    const QString text = words.outText();
    EXPECT_TRUE(text.contains("PDFDISK")) << text.toStdString();
    EXPECT_TRUE(text.contains("OLD")) << text.toStdString();
}

// The user may end the program while "PDF saved" waits for OK: the print is kept in the
// catalogue and its label marked used by then.
TEST_F(TypicalUse, ThePrintIsKeptBeforeTheSavedMessageWaitsForOk)
{
    ASSERT_NO_FATAL_FAILURE(startPrintingToPdfFiles());
    ProgramRun::type("KEPT");
    QByteArray usedWhileOpen;
    QStringList printedWhileOpen;
    run.messages().whileShown = [&](const ScriptedMessageBoxes::Prompt& prompt) {
        if (!prompt.text.startsWith(QStringLiteral("PDF ファイルに保存しました。")))
            return;
        usedWhileOpen = run.folder.readFile("UsedLabels.txt");
        run.app().useCatalogue([&](DiskCatalogue& catalogue) {
            for (const PrintRecord& print : catalogue.prints(catalogue.disks().at(0).id))
                printedWhileOpen.append(print.cells.at(0));
        });
    };
    ProgramRun::press(Qt::Key_F9);
    run.clickSquare(3);
    ASSERT_EQ(run.messageTexts().size(), 1);
    EXPECT_EQ(usedWhileOpen, crLfLines({"Q7-40916\t2\t5\t3"}));
    ASSERT_EQ(printedWhileOpen.size(), 1);
    EXPECT_TRUE(printedWhileOpen[0].startsWith(QStringLiteral("KEPT"))) << printedWhileOpen[0].toStdString();
}

// 12 root folders of 15 sub-folders each: 192 lines, 18 of them beyond the cells.
struct LongList : ::testing::Test {
    ProgramRun run;
    QStringList lines;

    void SetUp() override
    {
        run.scriptStick(1440000, 1234567);
        QList<DirEntry> roots;
        for (int r = 1; r <= 12; ++r) {
            // Two digits with a leading zero make alphabetical order equal to the order of
            // creation, so D02 comes before D10 and the expected lines hold either way.
            const QString root = QStringLiteral("D%1").arg(r, 2, 10, QLatin1Char('0'));
            roots << FakeVolumeServices::folderEntry(root);
            lines << root;
            QList<DirEntry> subs;
            for (int s = 1; s <= 15; ++s) {
                const QString sub = root + QStringLiteral("-S%1").arg(s, 2, 10, QLatin1Char('0'));
                subs << FakeVolumeServices::folderEntry(sub);
                lines << "   " + sub;
            }
            run.fakeVolumes.addFolder(onF({root}), subs);
        }
        run.fakeVolumes.addFolder(onF(), roots);
        ASSERT_TRUE(run.start());
    }

    // Shift held on the main window and a click on the cell, as the user deletes a line.
    void shiftClick(int cell)
    {
        // Key events go to the widget with the focus. The click can move it, so the release below
        // asks for the focused widget again.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyPress(focused, Qt::Key_Shift);
        EXPECT_EQ(run.form().FlgDel(), 1);
        QTest::mouseClick(run.form().Text1(cell).widget(), Qt::LeftButton, Qt::ShiftModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
        deliverQueuedEventsAndTheirFollowUps();
    }
};

TEST_F(LongList, DeletionsPullHiddenLinesIntoViewAndTheCdInsertPrintsThemInLandscape)
{
    run.pickDrive("f:");
    ASSERT_EQ(run.app().list.LineCount, 192);
    EXPECT_EQ(run.cellTexts(1, 174), lines.mid(0, 174));

    shiftClick(5);
    shiftClick(5);
    EXPECT_EQ(run.form().FlgDel(), 0);
    EXPECT_EQ(run.cellTexts(1, 174), lines.mid(0, 4) + lines.mid(6, 170));
    EXPECT_EQ(run.form().Text1(174).Text(), lines[175]) << "the 176th line came into view";
    EXPECT_EQ(run.app().list.LineCount, 192);

    ProgramRun::focus(run.form().Text2().widget());
    ProgramRun::press(Qt::Key_F9);
    ASSERT_TRUE(windowsOf(run.app()).labelPos().isLoaded());
    ProgramRun::click(windowsOf(run.app()).labelPos().cmdCD().widget());
    const auto opened = run.recording.ofKind(SurfaceCall::Kind::OpenDoc);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].orientation, 2);
    EXPECT_NE(run.recording.findText(lines[175]), nullptr);
    EXPECT_EQ(run.recording.findText(lines[4]), nullptr) << "the deleted line is not printed";
    EXPECT_EQ(run.recording.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
    EXPECT_TRUE(run.messages().prompts.empty()) << run.messageTexts().join('|').toStdString();
}

}  // namespace
