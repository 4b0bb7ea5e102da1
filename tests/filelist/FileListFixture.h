#pragma once

#include "support/QStringPrinting.h"
#include "filelist/ScanCommands.h"
#include "mainwin/Form1.h"
#include "support/DrivePaths.h"
#include "support/FakeVolumeServices.h"
#include "support/ProgramFixture.h"
#include "windows/AppWindows.h"

#include <QStringList>

// The main window over the fake volume services on 11 April 2000, scanning and writing
// titles as a run does: drive C: fixed, F: removable and chosen in the drive list.
// Tests of a real disk pass their own services.
class FileListFixture {
public:
    explicit FileListFixture(VolumeServices* services = nullptr);

    void setSpace(uint64_t totalBytes, uint64_t freeBytes);
    // Root DATA (OLD, a.txt), WORK, readme.txt.
    void addDataWorkRoot();
    void setTitleFile(const QByteArray& content);
    void setChecks(int rootOnly, int plainFiles);
    void chooseDrive(const QString& drive);

    // What F7 and F9's first step do.
    void scan() { ScanCommands(app).scan(form()); }
    void writeTitle() { ScanCommands(app).writeTitle(form()); }

    QString cell(int index) { return form().Text1(index).Text(); }
    // Cells 1 to count.
    QStringList cells(int count);
    QStringList promptTexts();
    // The window's focus, whether or not the offscreen window is active.
    bool cellZeroHasFocus();
    Form1& form() { return windowsOf(app).form1(); }

    FakeVolumeServices fake;
    ProgramFixture program;
    App& app = program.app;
    tk::Ui& ui = program.ui;
    ScriptedMessageBoxes::Script& boxes = program.messages();
};
