#include "windows/AppWindows.h"

#include "program/Windows.h"
#include "startup/App.h"

namespace {

// The context keeps the set without knowing its type; only this file makes it.
Windows& windowsIn(App& app)
{
    std::shared_ptr<void>& set = app.windowSet();
    if (!set)
        set = std::make_shared<Windows>(app);
    return *static_cast<Windows*>(set.get());
}

}  // namespace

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
