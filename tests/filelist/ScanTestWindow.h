#pragma once

#include "filelist/FileListControls.h"
#include "mainwin/tk/Form.h"

#include <QStringList>
#include <functional>

// A window holding the controls the scan and the title writer use, as the main window
// has them: the drive list, both check boxes, the usage box and the 175 cells.
class ScanTestWindow : public tk::Form {
    Q_OBJECT
public:
    ScanTestWindow(tk::Ui& ui, tk::DriveListBox::Source drives);
    // Loads the window first.
    FileListControls controls();

protected:
    void createControls(QWidget* window) override;

private:
    tk::DriveListBox::Source drives_;
    tk::DriveListBox* drive1_ = nullptr;
    tk::CheckBox* check1_ = nullptr;
    tk::CheckBox* check2_ = nullptr;
    tk::TextBox* text2_ = nullptr;
    tk::ControlArray<tk::TextBox> text1_;
};
