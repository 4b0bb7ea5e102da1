#include "support/ProgramRun.h"

#include "drive/LinuxVolumeServices.h"
#include "mainwin/Form1.h"
#include "mainwin/tk/Shape.h"
#include "mainwin/tk/TextBox.h"
#include "print/frmLabelPos.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"
#include "program/Startup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include "support/SuppliedFiles.h"
#include "support/TestScreen.h"
#include "support/TestServices.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

ProgramRun::ProgramRun() : script_(std::make_shared<ScriptedMessageBoxes::Script>())
{
    copySuppliedFiles(folder.path());
}

ProgramRun::~ProgramRun()
{
    endRun();
    // The members, the folder among them, are destroyed after this body, so the process steps out
    // of the folder first.
    QDir::setCurrent(QDir::tempPath());
}

void ProgramRun::pinRemovableDisk(const QString& disk, const QString& mountInfo)
{
    // A disk at /tmp/stick gives the line "F=removable /tmp/stick".
    folder.writeFile(QStringLiteral("Drives.map"), ("F=removable " + disk + "\n").toUtf8());
    LinuxVolumePaths paths;
    paths.programFolder = folder.path();
    // Without a mount file the default of LinuxVolumePaths stays.
    if (!mountInfo.isEmpty())
        paths.mountInfo = mountInfo;
    linuxVolumes_ = std::make_unique<LinuxVolumeServices>(paths);
    // Takes effect at the next start(). Nothing points volumes_ back at fakeVolumes, so what
    // scriptStick sets is not used by runs after this.
    volumes_ = linuxVolumes_.get();
}

void ProgramRun::scriptStick(uint64_t totalBytes, uint64_t freeBytes)
{
    fakeVolumes.drives = DriveList{{QStringLiteral("c:"), QStringLiteral("f: [STICK]")}, 0};
    fakeVolumes.driveTypes[QStringLiteral("C:")] = driveType::Fixed;
    fakeVolumes.driveTypes[QStringLiteral("F:")] = driveType::Removable;
    // One bit for each drive letter, counted from A: bit 2 is C and bit 5 is F, together 36.
    fakeVolumes.logicalDrives = (1u << 2) | (1u << 5);
    fakeVolumes.freeSpaceEx[QStringLiteral("f:\\")] = {1, freeBytes, totalBytes, freeBytes};
    fakeVolumes.addFolder(onF(), {});
}

bool ProgramRun::start()
{
    // The old App must be gone before ui_ is replaced, because it was given a pointer to it.
    endRun();
    ui_ = std::make_unique<tk::Ui>(std::make_unique<ScriptedMessageBoxes>(script_));
    ui_->setScreen(kTestScreen);
    app_ = std::make_unique<App>(testServices(
        folder.path(), files, clock, {.ui = ui_.get(), .surface = surface, .volumes = volumes_}));
    // On failure app_ stays, so the test can still look at its state and messages.
    if (!startProgram(*app_))
        return false;
    // Also false when the main window does not become active within the wait.
    return ProgramFixture::activate(form().window());
}

void ProgramRun::endRun()
{
    // Reverse order of creation, as the App uses the ui. Both may be null, as before the first
    // start.
    app_.reset();
    ui_.reset();
    // The windows of the run that ended go now, before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Form1& ProgramRun::form()
{
    return windowsOf(*app_).form1();
}

QStringList ProgramRun::messageTexts() const
{
    // Prompts from earlier runs are included, since the script outlives them.
    QStringList texts;
    for (const auto& prompt : script_->prompts)
        texts << prompt.text;
    return texts;
}

QStringList ProgramRun::cellTexts(int first, int last)
{
    // Both ends count: 3 to 5 gives three texts, and a first above last gives none.
    QStringList texts;
    for (int index = first; index <= last; ++index)
        texts << form().Text1(index).Text();
    return texts;
}

void ProgramRun::pickEntry(QComboBox& box, const QString& start)
{
    // The list must be open before its entries have a place on the screen to click.
    box.showPopup();
    for (int i = 0; i < box.count(); ++i) {
        if (!box.itemText(i).startsWith(start))
            continue;
        QAbstractItemView* view = box.view();
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view.
        const QRect entry = view->visualRect(box.model()->index(i, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        // The list closes after its entry has flashed; the offscreen platform then leaves
        // no window active, where a desktop gives the activation back to the list's window.
        if (!QTest::qWaitFor([view] { return !view->isVisible(); }))
            ADD_FAILURE() << "the list stays open";
        ProgramFixture::activate(box.window());
        deliverQueuedEventsAndTheirFollowUps();
        return;
    }
    // Close the list, or it would stay open over the window for the steps that follow.
    box.hidePopup();
    ADD_FAILURE() << "the list has no entry " << start.toStdString();
}

void ProgramRun::pickDrive(const QString& drive)
{
    pickEntry(*static_cast<QComboBox*>(form().Drive1().widget()), drive);
}

void ProgramRun::saveSheetAs(const QString& name, const QString& labelHeight)
{
    focus(form().Text2().widget());
    press(Qt::Key_F6);
    focus(windowsOf(*app_).paper().txtInput(2).widget());
    typeOver(labelHeight);
    press(Qt::Key_F10);
    ASSERT_TRUE(windowsOf(*app_).inpStr().isLoaded()) << "the save question was not answered Yes";
    focus(windowsOf(*app_).inpStr().txtInput().widget());
    typeOver(name);
    press(Qt::Key_Return);
}

void ProgramRun::clickSquare(int index)
{
    frmLabelPos& dialog = windowsOf(*app_).labelPos();
    ASSERT_TRUE(dialog.isLoaded()) << "the position dialog is not open";
    const tk::Shape& square = dialog.Shp1()[index];
    const double x = square.Left() + square.Width() / 2;
    const double y = square.Top() + square.Height() / 2;
    QTest::mousePress(dialog.window(), Qt::LeftButton, {},
                      QPoint(int(std::lround(x / TwipsPerPixel)), int(std::lround(y / TwipsPerPixel))));
    deliverQueuedEventsAndTheirFollowUps();
}

void ProgramRun::click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    deliverQueuedEventsAndTheirFollowUps();
}

void ProgramRun::focus(QWidget* widget)
{
    // Qt gives a widget the keyboard focus only in the active window, so activation comes first.
    ProgramFixture::activate(widget->window());
    widget->setFocus();
    deliverQueuedEventsAndTheirFollowUps();
}

void ProgramRun::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ProgramFixture::press(key, modifiers);
    deliverQueuedEventsAndTheirFollowUps();
}

void ProgramRun::typeOver(const QString& text)
{
    // The first character typed replaces the selection. An empty text types nothing and leaves the
    // old text selected.
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

void ProgramRun::type(const QString& text)
{
    // Looked up once, so all characters go to this control even if one of them moves the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no control has the focus for typing";
        return;
    }
    // Characters beyond ASCII have no key of their own, as from an input method.
    for (const QChar character : text) {
        // "A" is 65 and gets a key click; "ラ" is above 127 and is sent as text with an unknown
        // key.
        if (character.unicode() < 128)
            QTest::keyClick(target, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    deliverQueuedEventsAndTheirFollowUps();
}
