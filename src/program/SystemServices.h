#pragma once

#include "drive/LinuxVolumeServices.h"
#include "files/RealFileSystem.h"
#include "print/CorrectedSurface.h"
#include "print/PrintQueueModule.h"
#include "print/QtPrintSurface.h"
#include "startup/App.h"
#include "startup/Clock.h"

#include <memory>

namespace tk {
class Ui;
}

// The services a run of the program talks to on this system: its files, the clock, the
// volumes and the printer; the window platform is the caller's.
class SystemServices {
public:
    SystemServices(const QString& programFolder, tk::Ui& ui);
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    AppServices services();

private:
    QString programFolder_;
    tk::Ui& ui_;
    RealFileSystem files_;
    SystemClock clock_;
    LinuxVolumeServices volumes_;
    QtPrintSurface surface_;
    // The layouts print through the printer's position correction.
    CorrectedSurface corrected_;
    QObject started_;
    std::unique_ptr<DefaultQueueQuestion> defaultQueue_;
};
