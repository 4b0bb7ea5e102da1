#include "windows/AppWindows.h"

#include "drive/VolumeDriveList.h"
#include "drive/VolumeServices.h"
#include "filelist/ScanCommands.h"
#include "program/Windows.h"
#include "startup/App.h"

#include <QtGlobal>

namespace {

// The windows as a run makes them: the main window scans the run's disks and lists their
// drives.
struct WindowsOverTheDisks {
    explicit WindowsOverTheDisks(App& app) : disk(app), drives(*app.volumes), windows(app, disk, drives) {}
    ScanCommands disk;
    VolumeDriveList drives;
    Windows windows;
};

// The context keeps the set without knowing its type; only this file makes it.
Windows& windowsIn(App& app)
{
    std::shared_ptr<void>& set = app.windowSet();
    if (!set) {
        auto made = std::make_shared<WindowsOverTheDisks>(app);
        set = std::shared_ptr<Windows>(made, &made->windows);
    }
    return *static_cast<Windows*>(set.get());
}

}  // namespace

AppWindows openWindows(App& app, DiskCommands& disk, DriveListSource& drives)
{
    std::shared_ptr<void>& set = app.windowSet();
    // Windows already made scan with other parts than the caller means to give them.
    if (set)
        qFatal("openWindows: the windows of this run are made already");
    set = std::make_shared<Windows>(app, disk, drives);
    return AppWindows(app);
}

Form1& AppWindows::form1() { return windowsIn(app_).form1; }
Form2& AppWindows::form2() { return windowsIn(app_).form2; }
frmPaper& AppWindows::paper() { return windowsIn(app_).paper; }
frmInpStr& AppWindows::inpStr() { return windowsIn(app_).inpStr; }
frmLabelPos& AppWindows::labelPos() { return windowsIn(app_).labelPos; }
frmDiskSearch& AppWindows::diskSearch() { return windowsIn(app_).search; }
tk::Form& AppWindows::paperDialog() { return windowsIn(app_).paper; }
tk::Form& AppWindows::rangeDialog() { return windowsIn(app_).form2; }
tk::Form& AppWindows::positionDialog() { return windowsIn(app_).labelPos; }
tk::Form& AppWindows::searchDialog() { return windowsIn(app_).search; }
ScanView& AppWindows::scanView() { return windowsIn(app_).form1; }
const ListCells& AppWindows::listCells() { return windowsIn(app_).form1; }
EditableCells& AppWindows::editableCells() { return windowsIn(app_).form1; }
