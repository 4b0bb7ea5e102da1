/*
 * Builds the program's windows together on the first request for any of them and hands them out,
 * several also under a base type, so callers need not know the concrete window.
 */
#include "startup/App.h"
#include "program/Windows.h"

Windows& App::windows()
{
    // windows_ stays null until the whole set is constructed, so a window's constructor must not
    // call these accessors.
    if (!windows_)
        windows_ = std::make_shared<Windows>(*this);
    return *windows_;
}

Form1& App::form1() { return windows().form1; }
Form2& App::form2() { return windows().form2; }
frmPaper& App::paper() { return windows().paper; }
frmInpStr& App::inpStr() { return windows().inpStr; }
frmLabelPos& App::labelPos() { return windows().labelPos; }
tk::Form& App::paperDialog() { return windows().paper; }
tk::Form& App::rangeDialog() { return windows().form2; }
tk::Form& App::positionDialog() { return windows().labelPos; }
tk::Form& App::searchDialog() { return windows().search; }
frmDiskSearch& App::diskSearch() { return windows().search; }
ScanView& App::scanView() { return windows().form1; }
const ListCells& App::listCells() { return windows().form1; }
EditableCells& App::editableCells() { return windows().form1; }
