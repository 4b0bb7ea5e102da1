#pragma once

#include "filelist/ListModel.h"
#include "sheets/MntPara.h"
#include "startup/RunState.h"

#include <QString>
#include <memory>

class Clock;
class FileSystem;
class PrintSurface;
class VolumeServices;
class Trace;
namespace tk {
class Ui;
}

// The services a run talks to; tests pass fakes. files and clock are required.
struct AppServices {
    QString programFolder;
    FileSystem* files = nullptr;
    VolumeServices* volumes = nullptr;
    PrintSurface* surface = nullptr;
    Clock* clock = nullptr;
    tk::Ui* ui = nullptr;
};

// The program context: owns the shared state and the windows for the whole run.
class App {
public:
    explicit App(const AppServices& services);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // A path in the program's own folder.
    QString programFile(const QString& name) const;

    const QString programFolder;
    FileSystem& files;
    Clock& clock;
    // Pointers, so that a test that needs none of them can leave them out.
    VolumeServices* volumes;
    PrintSurface* surface;
    tk::Ui* ui;

    RunState run;
    MntPara mntPara;
    ParaKeyTable ParaKey;
    SheetList sheets;
    ListModel list;

    Trace& trace();

private:
    std::unique_ptr<Trace> trace_;
};
