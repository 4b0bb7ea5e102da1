#pragma once

#include "catalogue/window/frmDiskSearch.h"
#include "filelist/Form2.h"
#include "mainwin/Form1.h"
#include "print/frmLabelPos.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmPaper.h"

class App;
class DiskCommands;
class DriveListSource;

// The program's windows, owned together by the program context; the main window scans and
// lists the drives with the parts given.
struct Windows {
    Windows(App& app, DiskCommands& disk, DriveListSource& drives)
        : form1(app, disk, drives), form2(app), paper(app), inpStr(app), labelPos(app), search(app)
    {
        for (tk::Form* dialog : {static_cast<tk::Form*>(&form2), static_cast<tk::Form*>(&paper),
                                 static_cast<tk::Form*>(&inpStr), static_cast<tk::Form*>(&labelPos),
                                 static_cast<tk::Form*>(&search)})
            dialog->setOwner(form1);
    }
    Form1 form1;
    Form2 form2;
    frmPaper paper;
    frmInpStr inpStr;
    frmLabelPos labelPos;
    frmDiskSearch search;
};
