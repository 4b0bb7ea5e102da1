/*
 * Creates its controls when the form is loaded, which is why controls() calls Load before it
 * dereferences pointers that are null until then.
 */
#include "ScanTestWindow.h"

#include "mainwin/tk/Ui.h"

ScanTestWindow::ScanTestWindow(tk::Ui& ui, tk::DriveListBox::Source drives)
    : tk::Form(ui, QStringLiteral("scan"), 6000, 9000), drives_(std::move(drives))
{
}

FileListControls ScanTestWindow::controls()
{
    Load();
    return FileListControls{*drive1_, *check1_, *check2_, *text2_, text1_};
}

void ScanTestWindow::createControls(QWidget* window)
{
    drive1_ = new tk::DriveListBox(*this, window, drives_);
    check1_ = new tk::CheckBox(*this, window, QStringLiteral("ルートディレクトリのみ"));
    check2_ = new tk::CheckBox(*this, window, QStringLiteral("ファイル名出力"));
    text2_ = new tk::TextBox(*this, window);
    text1_.clear();
    // Indexes run from 0 to 174; the last cell starts at 300 + 45 * 174 = 8130, inside the height
    // of 9000.
    for (int index = 0; index < 175; ++index) {
        auto* cell = new tk::TextBox(*this, window, index);
        cell->Move(0, 300.0 + 45 * index, 5000, 45);
        text1_.append(cell);
    }
}
