#pragma once

#include "filelist/ListEditing.h"

#include <QString>

// The main window as the scan and the title writer use it: the cells, the usage box, the
// drive list's choice and the two scan options.
class ScanView : public EditableCells {
public:
    // The drive list's entry, such as "f: [LABEL]".
    virtual QString chosenDrive() = 0;
    virtual bool listsRootOnly() = 0;
    virtual bool listsPlainFiles() = 0;
    virtual QString usageText() const = 0;
    virtual void setUsageText(const QString& text) = 0;
    // Puts the caret into the title line, where the user goes on after a scan.
    virtual void focusTitle() = 0;
};
