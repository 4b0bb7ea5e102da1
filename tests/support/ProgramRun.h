#pragma once

#include "QStringPrinting.h"
#include "DrivePaths.h"
#include "EventLoop.h"
#include "FakeVolumeServices.h"
#include "FaultyFileSystem.h"
#include "ProgramFixture.h"
#include "RecordingSurface.h"
#include "ScriptedMessageBoxes.h"
#include "TempProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <memory>

class Form1;
class QComboBox;
class LinuxVolumeServices;

// The whole program started as main starts it, over a temporary program folder holding the
// supplied files: a fixed 1024 x 768 screen, scripted message boxes, a fixed clock, the
// faulty file system, the recording surface and fake volume services unless a test pins a
// real folder as a drive. The folder outlives each run, so start() again is the next start.
class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Pins `disk` as the removable drive F: in Drives.map and answers the volume calls on
    // this system from then on, its mounts read from `mountInfo` when one is given.
    void pinRemovableDisk(const QString& disk, const QString& mountInfo = QString());
    // Scripts the fake services with the fixed drive C:, the program's own, and the
    // removable F: "f: [STICK]" of the given size, whose root holds nothing yet.
    void scriptStick(uint64_t totalBytes, uint64_t freeBytes);
    // A new program context over the folder, started as main does; the run before ends
    // first. False when the program ended instead of showing its window.
    bool start();

    App& app() { return *app_; }
    Form1& form();
    ScriptedMessageBoxes::Script& messages() { return *script_; }
    QStringList messageTexts() const;
    // The texts of the main window's cells first to last.
    QStringList cellTexts(int first, int last);

    // The user's hand: opens the list and picks with the mouse its first entry that begins
    // with the text, as the drive list ("f:") or the sheet list show them.
    static void pickEntry(QComboBox& box, const QString& start);
    void pickDrive(const QString& drive);
    // F6, a new label height, F10, Yes to the save question, the name typed, Enter.
    void saveSheetAs(const QString& name, const QString& labelHeight);
    // Presses the left button in the middle of a square of the open position dialog.
    void clickSquare(int index);
    // Clicks a button or other control and lets what it sends arrive.
    static void click(QWidget* widget);
    // Gives the control the focus in its active window, as a click into it would.
    static void focus(QWidget* widget);
    // Keys on the focused control, then the synthesized keys they send.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Selects the focused field's whole text and types over it.
    static void typeOver(const QString& text);
    static void type(const QString& text);

    TempProgramFolder folder;
    FaultyFileSystem files;
    RecordingSurface recording;
    FakeVolumeServices fakeVolumes;
    FixedClock clock{kProgramTestTime};
    // What the next start prints on; a test may put a real surface here.
    PrintSurface* surface = &recording;

private:
    std::shared_ptr<ScriptedMessageBoxes::Script> script_;
    std::unique_ptr<LinuxVolumeServices> linuxVolumes_;
    VolumeServices* volumes_ = &fakeVolumes;
    std::unique_ptr<tk::Ui> ui_;
    std::unique_ptr<App> app_;

    void endRun();
};
