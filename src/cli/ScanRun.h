#pragma once

#include "cli/LabelArguments.h"
#include "cli/ScannedList.h"
#include "cli/TerminalPlatform.h"
#include "drive/LinuxVolumeServices.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "files/RealFileSystem.h"

#include <QString>
#include <memory>

class PrintSurface;

// One run of the command line with the services a run of the window program has and a
// terminal for its messages: the sheets listed, or a drive scanned for its list or a
// printout. Its surface draws the printouts; a run that makes none has a surface that
// draws nothing.
class ScanRun {
public:
    ScanRun(const Request& request, const QString& programFolder, TerminalPlatform& ui,
            PrintSurface* surface = nullptr);

    // The list or the sheets, as the request asks; the exit status.
    int run();

    // The sheet and position of a label, checked, or the sheet's first label not yet used
    // (--next-free); the exit status.
    int readSheetAndPosition();
    // The drive scanned into the list, kept in the catalogue and its title saved as the
    // request asks; false when the run failed.
    bool scan();

    App& app() { return app_; }
    ScannedList& list() { return *list_; }
    const Clock& clock() const { return clock_; }

private:
    AppServices services(PrintSurface* surface);
    int listSheets();
    int takeFirstFree(int positions);
    QString driveToScan();
    void writeList();

    const Request& request_;
    QString programFolder_;
    TerminalPlatform& ui_;
    RealFileSystem files_;
    SystemClock clock_;
    LinuxVolumeServices volumes_;
    App app_;
    std::unique_ptr<ScannedList> list_;
};
