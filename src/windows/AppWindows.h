#pragma once

class App;
class DiskCommands;
class DriveListSource;
class EditableCells;
class Form1;
class Form2;
class ListCells;
class ScanView;
class frmDiskSearch;
class frmInpStr;
class frmLabelPos;
class frmPaper;
namespace tk {
class Form;
}

// The windows of a run, as each window reaches the others: made at their first use, the main
// window over the run's disks, and kept with the program context, which knows nothing of them.
class AppWindows {
public:
    explicit AppWindows(App& app) : app_(app) {}

    Form1& form1();
    Form2& form2();
    frmPaper& paper();
    frmInpStr& inpStr();
    frmLabelPos& labelPos();
    frmDiskSearch& diskSearch();
    // The dialogs as plain windows, as the other windows open and close them; a window
    // reaches another through these, never through its header.
    tk::Form& paperDialog();
    tk::Form& rangeDialog();
    tk::Form& positionDialog();
    tk::Form& searchDialog();
    // The main window as a scan fills it, for a list put back from the catalogue.
    ScanView& scanView();
    // The main window's cells and usage box as the layouts read them.
    const ListCells& listCells();
    // The main window's cells as the range dialog clears them.
    EditableCells& editableCells();

private:
    App& app_;
};

inline AppWindows windowsOf(App& app)
{
    return AppWindows(app);
}

// Makes the windows of a run whose main window scans and lists the drives with the parts
// given, which outlive the context; before any other use of its windows.
AppWindows openWindows(App& app, DiskCommands& disk, DriveListSource& drives);
