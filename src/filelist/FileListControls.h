#pragma once

#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/ControlArray.h"
#include "mainwin/tk/DriveListBox.h"
#include "mainwin/tk/TextBox.h"

// The main window's controls the disk scan and the title writer read and write.
struct FileListControls {
    tk::DriveListBox& Drive1;
    tk::CheckBox& Check1;  // "ルートディレクトリのみ": root folder only
    tk::CheckBox& Check2;  // "ファイル名出力": plain files too
    tk::TextBox& Text2;    // the usage box
    const tk::ControlArray<tk::TextBox>& Text1;  // cell 0 the title line, 1 to 174 the list
};
