#pragma once

#include "drive/LinuxVolumeServices.h"
#include "files/RealFileSystem.h"
#include "print/CorrectedSurface.h"
#include "print/PrintQueueModule.h"
#include "print/QtPrintSurface.h"
#include "startup/App.h"
#include "startup/Clock.h"

#include <memory>

class QWidget;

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
    // Asks the print system for its default queue in a short-lived child once the window has
    // drawn itself, so that start-up does not share its time with the question.
    void askDefaultQueueAfterFirstPaint(QWidget& window);

private:
    QString programFolder_;
    tk::Ui& ui_;
    RealFileSystem files_;
    SystemClock clock_;
    LinuxVolumeServices volumes_;
    QtPrintSurface surface_;
    // The layouts print through the printer's position correction.
    CorrectedSurface corrected_;
    std::unique_ptr<DefaultQueueQuestion> defaultQueue_;
};
