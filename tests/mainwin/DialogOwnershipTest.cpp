#include "filelist/Form2.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Shape.h"
#include "print/frmLabelPos.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"
#include "startup/App.h"
#include "support/FakeMainWindowParts.h"
#include "support/ProgramFixture.h"
#include "windows/AppWindows.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A loaded, active main window with its usage box filled, so F9 opens the position dialog
// without a question, and a scan that counts.
struct OwnedDialogs {
    // Before the program, whose windows use them to the end.
    CountingDiskCommands disk;
    FixedDriveList drives{{}, {}};  // none, as a context without disks has
    ProgramFixture program;
    App& app = program.app;
    Form1& form = openWindows(app, disk, drives).form1();

    OwnedDialogs()
    {
        form.Load();
        form.Text2().setText(QStringLiteral("残 12MB"));
        EXPECT_TRUE(ProgramFixture::activate(form.window()));
    }
    // Gives a cell of the main window the focus, as a click into it does.
    void clickIntoCell(int index)
    {
        ProgramFixture::activate(form.window());
        form.Text1(index).SetFocus();
        deliverQueuedEvents();
    }
};

// One of the dialogs: the key that opens it from the main window (none: shown directly),
// the form, and how the user closes it.
struct Dialog {
    const char* name;
    Qt::Key opening;
    // Takes the app as an argument because the table is built once while each test run makes its
    // own program.
    std::function<tk::Form&(App&)> form;
    std::function<void(App&)> close;
};

const Dialog kDialogs[] = {
    {"range", Qt::Key_F8, [](App& app) -> tk::Form& { return windowsOf(app).form2(); },
     [](App&) { ProgramFixture::press(Qt::Key_Escape); }},
    {"paper", Qt::Key_F6, [](App& app) -> tk::Form& { return windowsOf(app).paper(); },
     [](App&) { ProgramFixture::press(Qt::Key_F1); }},
    {"position", Qt::Key_F9, [](App& app) -> tk::Form& { return windowsOf(app).labelPos(); },
     [](App& app) { QTest::mouseClick(windowsOf(app).labelPos().cmdQuit().widget(), Qt::LeftButton); }},
    {"name", Qt::Key_unknown, [](App& app) -> tk::Form& { return windowsOf(app).inpStr(); },
     [](App& app) { QTest::mouseClick(windowsOf(app).inpStr().cmdQuit().widget(), Qt::LeftButton); }},
};

void open(OwnedDialogs& main, const Dialog& dialog)
{
    if (dialog.opening == Qt::Key_unknown)
        dialog.form(main.app).Show();
    else
        ProgramFixture::press(dialog.opening);
    deliverQueuedEvents();
}

TEST(DialogOwnership, EveryDialogBelongsToTheMainWindow)
{
    for (const Dialog& dialog : kDialogs) {
        OwnedDialogs main;
        open(main, dialog);
        tk::Form& form = dialog.form(main.app);
        ASSERT_TRUE(form.isLoaded()) << dialog.name;
        // The native handle is null until the window has been created, so it is checked before its
        // transient parent is read.
        QWindow* shown = form.window()->windowHandle();
        ASSERT_NE(shown, nullptr) << dialog.name;
        // A window manager keeps a transient window above its owner and out of the taskbar.
        EXPECT_EQ(shown->transientParent(), main.form.window()->windowHandle()) << dialog.name;
        EXPECT_EQ(QApplication::activeWindow(), form.window()) << dialog.name;
    }
}

TEST(DialogOwnership, F6AndF9BringTheirOpenDialogForwardWithTheFocus)
{
    for (const Dialog& dialog : {kDialogs[1], kDialogs[2]}) {
        OwnedDialogs main;
        open(main, dialog);
        main.clickIntoCell(4);
        // Without this the checks after the second press could pass although the press did
        // nothing, because the dialog was still in front.
        ASSERT_EQ(QApplication::activeWindow(), main.form.window()) << dialog.name;
        ProgramFixture::press(dialog.opening);
        deliverQueuedEvents();
        tk::Form& form = dialog.form(main.app);
        EXPECT_EQ(QApplication::activeWindow(), form.window()) << dialog.name;
        ASSERT_NE(QApplication::focusWidget(), nullptr) << dialog.name;
        EXPECT_EQ(QApplication::focusWidget()->window(), form.window()) << dialog.name;
        // The key was pressed with cell 4 focused and must leave no text there.
        EXPECT_EQ(main.form.cellText(4), QString()) << dialog.name;
    }
}

TEST(DialogOwnership, F8WithTheRangeDialogOpenDoesNothing)
{
    OwnedDialogs main;
    open(main, kDialogs[0]);
    Form2& range = windowsOf(main.app).form2();
    range.Move(600, 900);
    main.clickIntoCell(4);
    ProgramFixture::press(Qt::Key_F8);
    deliverQueuedEvents();
    EXPECT_TRUE(range.isLoaded());
    EXPECT_DOUBLE_EQ(range.Left(), 600) << "not loaded afresh, which would centre it";
    EXPECT_EQ(QApplication::activeWindow(), main.form.window());
}

TEST(DialogOwnership, ClosingADialogGivesTheFocusBackToTheControlThatHadIt)
{
    for (const Dialog& dialog : kDialogs) {
        OwnedDialogs main;
        main.clickIntoCell(9);
        open(main, dialog);
        ASSERT_EQ(QApplication::activeWindow(), dialog.form(main.app).window()) << dialog.name;
        dialog.close(main.app);
        deliverQueuedEvents();
        EXPECT_FALSE(dialog.form(main.app).isLoaded()) << dialog.name;
        EXPECT_EQ(QApplication::activeWindow(), main.form.window()) << dialog.name;
        EXPECT_EQ(QApplication::focusWidget(), main.form.Text1(9).widget()) << dialog.name;
        // The drive list's pick then reaches the main window's key handler.
        main.app.ui.SendKeys(QStringLiteral("{F7}"));
        deliverQueuedEvents();
        EXPECT_EQ(main.disk.scans, 1) << dialog.name;
    }
}

// The position dialog's three printouts, each from the press that starts it.
struct Printout {
    const char* name;
    std::function<void(frmLabelPos&)> start;
};

const Printout kPrintouts[] = {
    {"label", [](frmLabelPos& dialog) {
         const tk::Shape& square = dialog.Shp1()[0];
         // The press lands in the middle of the first shape, worked out in twips and then turned
         // into pixels. At 15 twips to a pixel, a Left of 600 and a Width of 300 would give 750
         // twips, or 50 pixels.
         QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                           QPoint(tk::pixelsOf(square.Left() + square.Width() / 2),
                                  tk::pixelsOf(square.Top() + square.Height() / 2)));
     }},
    {"MO insert", [](frmLabelPos& dialog) { QTest::mouseClick(dialog.cmdCase().widget(), Qt::LeftButton); }},
    {"CD insert", [](frmLabelPos& dialog) { QTest::mouseClick(dialog.cmdCD().widget(), Qt::LeftButton); }},
};

TEST(DialogOwnership, APrintoutGivesTheFocusBackToTheControlThatHadIt)
{
    for (const Printout& printout : kPrintouts) {
        OwnedDialogs main;
        main.clickIntoCell(9);
        open(main, kDialogs[2]);
        frmLabelPos& positions = windowsOf(main.app).labelPos();
        ASSERT_EQ(QApplication::activeWindow(), positions.window()) << printout.name;
        printout.start(positions);
        EXPECT_FALSE(positions.isLoaded()) << printout.name;
        EXPECT_FALSE(windowsOf(main.app).paper().isLoaded()) << printout.name;
        deliverQueuedEvents();
        EXPECT_EQ(QApplication::activeWindow(), main.form.window()) << printout.name;
        EXPECT_EQ(QApplication::focusWidget(), main.form.Text1(9).widget()) << printout.name;
        main.app.ui.SendKeys(QStringLiteral("{F7}"));
        deliverQueuedEvents();
        EXPECT_EQ(main.disk.scans, 1) << printout.name;
    }
}

}  // namespace
