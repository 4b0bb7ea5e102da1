#include "mainwin/Form1.h"

#include "base/FontNames.h"
#include "base/PrintSurface.h"
#include "drive/DriveListSource.h"
#include "filelist/DiskCommands.h"
#include "mainwin/Form1Layout.h"
#include "mainwin/tk/KeyCodes.h"
#include "print/frmLabelPos.h"
#include "startup/App.h"
#include "windows/AppWindows.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

// Ctrl+F, the usual find key, opens the disk search.
constexpr int SearchKey = 'F';
// About one frame of a 60 Hz screen.
constexpr qint64 FrameMs = 16;

}  // namespace

Form1::Form1(App& app, DiskCommands& disk, DriveListSource& drives)
    : tk::Form(app.ui, QStringLiteral("ミルテナプリント"), 11730, 8175), app_(app), disk_(disk), drives_(drives)
{
}

tk::TextBox& Form1::Text1(int index)
{
    Load();
    return Text1_[index];
}

tk::Label& Form1::Label1(int index)
{
    Load();
    return Label1_[index];
}

tk::TextBox& Form1::Text2() { return loadedControl(Text2_); }
tk::DriveListBox& Form1::Drive1() { return loadedControl(Drive1_); }
tk::CheckBox& Form1::Check1() { return loadedControl(Check1_); }
tk::CheckBox& Form1::Check2() { return loadedControl(Check2_); }
tk::Frame& Form1::Frame1() { return loadedControl(Frame1_); }
tk::OptionButton& Form1::Option1() { return loadedControl(Option1_); }
tk::OptionButton& Form1::Option2() { return loadedControl(Option2_); }
tk::CommandButton& Form1::cmdFin() { return loadedControl(cmdFin_); }
tk::CommandButton& Form1::cmdPaper() { return loadedControl(cmdPaper_); }
tk::CommandButton& Form1::cmdReload() { return loadedControl(cmdReload_); }
tk::CommandButton& Form1::Command2() { return loadedControl(Command2_); }
tk::CommandButton& Form1::cmdPrn() { return loadedControl(cmdPrn_); }
tk::CommandButton& Form1::cmdSearch() { return loadedControl(cmdSearch_); }

QString Form1::cellText(int index) const
{
    // Reads the array directly instead of calling Text1(), which would load the window; a cell
    // that does not exist reads as empty.
    return Text1_.exists(index) ? Text1_[index].Text() : QString();
}

QString Form1::usageText() const
{
    return Text2_ ? Text2_->Text() : QString();
}

void Form1::setCellText(int index, const QString& text)
{
    Text1(index).setText(text);
    showCellsAtMostOnceAFrame();
}

// A scan fills the cells without returning to the event loop. Painting each cell as it is
// written would send the X server a paint for every cell; what changed is painted at most once
// a frame instead, in one pass: a slow disk shows its list growing, and the rest is painted
// when the program answers again, so a fast disk is painted once.
void Form1::showCellsAtMostOnceAFrame()
{
    if (cellsShown_.isValid() && cellsShown_.elapsed() < FrameMs)
        return;
    if (QWidget* shown = window())
        QCoreApplication::sendPostedEvents(shown, QEvent::UpdateRequest);
    cellsShown_.start();
}

QString Form1::chosenDrive()
{
    return Drive1().Drive();
}

bool Form1::listsRootOnly()
{
    // Only the value 1 counts as ticked.
    return Check1().Value() == 1;
}

bool Form1::listsPlainFiles()
{
    return Check2().Value() == 1;
}

void Form1::setUsageText(const QString& text)
{
    Text2().setText(text);
}

void Form1::focusTitle()
{
    Text1(0).SetFocus();
}

void Form1::createControls(QWidget* window)
{
    createCells(window);
    Text2_ = new tk::TextBox(*this, window);
    Text2_->Move(4365, 7440, 1290, 270);
    // A terabyte free is seven digits of megabytes, more than the box holds in its font.
    Text2_->shrinkFontToFit();
    Drive1_ = new tk::DriveListBox(*this, window, [this] { return drives_.entries(); });
    Drive1_->Move(3600, 7800, 2055, 300);
    Drive1_->setDrive(drives_.ownDrive());
    Drive1_->Change = [this] { ui().SendKeys(QStringLiteral("{F7}"), Drive1_->widget()); };
    Check2_ = new tk::CheckBox(*this, window, QStringLiteral("ファイル名出力"));
    Check2_->Move(7920, 7395, 1455, 255);
    Check1_ = new tk::CheckBox(*this, window, QStringLiteral("ルートディレクトリのみ"));
    Check1_->Move(9600, 7395, 2055, 255);
    createOptions(window);
    createButtons(window);
}

void Form1::createCells(QWidget* window)
{
    // Both arrays start empty, so that index i names the same cell and label after the window is
    // built again.
    Text1_.clear();
    Label1_.clear();
    for (int i = 0; i < cells::Count; ++i) {
        const form1Layout::Box cellBox = form1Layout::cellBox(i);
        auto* cell = new tk::TextBox(*this, window, i);
        cell->Move(cellBox.left, cellBox.top, cellBox.width, cellBox.height);
        // Given its loaded colour as it is made: coloured after the window shows, each
        // tinted cell would be marked for one more repaint before the first paint.
        cell->setBackColor(form1Layout::loadedBackColor(i));
        // A cell that fills its whole box is opaque, so repainting it during a scan does not
        // repaint the window and the overlapping neighbours beneath it as well.
        cell->edit().setAutoFillBackground(true);
        cell->Click = [this, i] { Text1_Click(i); };
        cell->KeyDown = [this, i](int& keyCode, int) { Text1_KeyDown(i, keyCode); };
        cell->KeyPress = [this, i](int& keyAscii) { Text1_KeyPress(i, keyAscii); };
        Text1_.append(cell);
        const form1Layout::Box labelBox = form1Layout::rowLabelBox(i);
        // Labels count from 1 while cells count from 0: the title cell bears the number 1.
        // clearRange subtracts 1 from its rows for this reason.
        auto* label = tk::Label::drawnOn(*this, window, QString::number(i + 1), tk::align::Center, i);
        label->Move(labelBox.left, labelBox.top, labelBox.width, labelBox.height);
        Label1_.append(label);
    }
}

void Form1::createOptions(QWidget* window)
{
    Frame1_ = new tk::Frame(*this, window);
    Frame1_->Move(1560, 7560, 1095, 615);
    // The options are children of this frame, so they are hidden along with it.
    Frame1_->setVisible(false);
    Option1_ = new tk::OptionButton(*this, Frame1_->client(), QStringLiteral("和文"));
    Option1_->Move(120, 240, 495, 255);
    Option1_->Click = [this] { app_.run.PrnFont = font::Japanese; };
    Option2_ = new tk::OptionButton(*this, Frame1_->client(), QStringLiteral("欧文"));
    Option2_->Move(600, 240, 375, 255);
    Option2_->Click = [this] { app_.run.PrnFont = font::Latin; };
}

void Form1::createButtons(QWidget* window)
{
    cmdFin_ = makeButton(window, QStringLiteral("F1 終 了"), QStringLiteral("{F1}"), 240, 1095);
    cmdPaper_ = makeButton(window, QStringLiteral("F6 用紙設定"), QStringLiteral("{F6}"), 6240, 1215);
    cmdReload_ = makeButton(window, QStringLiteral("F7 再読込"), QStringLiteral("{F7}"), 7560, 1215);
    Command2_ = makeButton(window, QStringLiteral("F8 行削除"), QStringLiteral("{F8}"), 8880, 1215);
    cmdPrn_ = makeButton(window, QStringLiteral("F9 印刷"), QStringLiteral("{F9}"), 10200, 1215);
    // In the free space between the hidden font frame and the drive list.
    cmdSearch_ = makeButton(window, QStringLiteral("検索"), QString(), 2760, 735);
    cmdSearch_->Click = [this] { windowsOf(app_).searchDialog().Show(); };
}

tk::CommandButton* Form1::makeButton(QWidget* window, const QString& caption, const QString& keys,
                                     double left, double width)
{
    auto* button = new tk::CommandButton(*this, window, caption);
    button->Move(left, 7680, width, 375);
    // The button and the keys are captured by value, as the handler runs long after this call has
    // returned.
    button->Click = [this, button, keys] { ui().SendKeys(keys, button->widget()); };
    return button;
}

void Form1::Form_Load()
{
    // Buttons and the drive list send their keys to their own widgets, so the form must see keys
    // that are meant for its controls.
    KeyPreview = true;
    // Centred across the screen and flush with its top: on a screen 15360 twips wide, a window of
    // 11730 starts at 1815.
    Move((ui().screen().widthTwips - Width()) / 2, 0);
    // Checked before the window is shown, because the program ends here without a paper setting.
    if (!app_.readCurrentSheet()) {
        ui().MsgBox(QStringLiteral("用紙設定ファイルがありません"));
        ui().End();
        return;
    }
    Show();
    Option1_->setValue(true);
    Check1_->setValue(0);
    // Set directly too, so the font is right whether or not setting the option runs its click
    // handler.
    app_.run.PrnFont = font::Japanese;
    Text2_->SetFocus();
}

void Form1::Form_KeyDown(int& keyCode, int shift)
{
    switch (keyCode) {
    case tk::key::Shift:
    case tk::key::Ctrl: FlgDel_ = 1; break;
    case tk::key::F1: endProgram(); break;
    case tk::key::F6: windowsOf(app_).paperDialog().Show(); break;
    case tk::key::F7:
        // The scan's first cells wait for the frame like the others.
        cellsShown_.start();
        disk_.scan(*this);
        break;
    case tk::key::F8: windowsOf(app_).rangeDialog().Load(); break;
    case tk::key::F9: printCommand(keyCode); break;
    case SearchKey:
        if (shift == tk::shift::Ctrl)
            windowsOf(app_).searchDialog().Show();
        break;
    default: break;
    }
}

void Form1::Form_KeyUp(int& keyCode, int /*shift*/)
{
    // Releasing either key clears the flag, even if the other is still held.
    if (keyCode == tk::key::Shift || keyCode == tk::key::Ctrl)
        FlgDel_ = 0;
}

// A Shift or Ctrl released in another window never reaches this one, and a flag left set
// would turn the next plain click on a cell into a deletion.
void Form1::Form_Deactivate()
{
    FlgDel_ = 0;
}

void Form1::Form_CloseRequested()
{
    // Closing the window ends the program just as F1 does.
    endProgram();
}

void Form1::endProgram()
{
    Unload();
    ui().End();
}

void Form1::printCommand(int& keyCode)
{
    disk_.writeTitle(*this);
    const bool print = !Text2_->Text().isEmpty()
        || ui().MsgBox(QStringLiteral("使用量が入力されていません") + QChar(10)
                           + QStringLiteral("このまま印刷しますか(y/n)?"),
                       mb::YesNo, QStringLiteral("実行確認"))
            == mb::Yes;
    if (print) {
        app_.surface->prepare();
        windowsOf(app_).labelPos().showForMainList();
        keyCode = 0;
    } else {
        Text2_->SetFocus();
    }
}

void Form1::Text1_Click(int index)
{
    // The list model goes along so that the last cell can be refilled with a line that did not
    // fit.
    if (FlgDel_ > 0)
        deleteLine(*this, app_.list, index);
}

void Form1::Text1_KeyDown(int index, int& keyCode)
{
    // Down at cell 54 goes to cell 0 and Up at cell 0 goes to 54. Cells from 55 on are outside
    // that cycle, and Down at 174 stays there.
    if (keyCode == tk::key::Down)
        Text1_[cellBelow(index)].SetFocus();
    else if (keyCode == tk::key::Up)
        Text1_[cellAbove(index)].SetFocus();
}

void Form1::Text1_KeyPress(int index, int& keyAscii)
{
    // Enter moves exactly as Down does.
    if (keyAscii == tk::key::Enter)
        Text1_[cellBelow(index)].SetFocus();
}
