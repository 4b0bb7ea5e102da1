#include "filelist/Form2.h"

#include "filelist/LeadingNumber.h"
#include "filelist/ListEditing.h"
#include "mainwin/tk/KeyCodes.h"
#include "startup/App.h"
#include "text/NumericText.h"
#include "windows/AppWindows.h"

namespace {

// Rows 1 to 173 are accepted in both fields.
bool isAcceptedRow(double row)
{
    // Fractions above 0 pass as well: 0.4 is accepted here, and only LowestFirstRow stops it as a
    // first row when the range is run.
    return row > 0 && row < cells::Last;
}

// A first row below this would begin the range before the title cell.
constexpr double LowestFirstRow = 0.5;

}  // namespace

Form2::Form2(App& app) : tk::Form(app.ui, QStringLiteral("クリア範囲指定"), 3630, 1500), app_(app) {}

tk::TextBox& Form2::Text1(int index)
{
    Load();
    return Text1_[index];
}

tk::Label& Form2::Label1() { return loadedControl(Label1_); }

tk::Label& Form2::Label2() { return loadedControl(Label2_); }

tk::Label& Form2::lblMsgEsc() { return loadedControl(lblMsgEsc_); }

void Form2::createControls(QWidget* window)
{
    // Emptied first, so that the fields appended below are entries 0 and 1 again if the window is
    // built a second time.
    Text1_.clear();
    for (int i = 0; i < 2; ++i) {
        auto* field = new tk::TextBox(*this, window, i);
        field->Move(i == 0 ? 1200 : 2040, 240, 375, 270);
        field->KeyDown = [this, i](int& keyCode, int) { Text1_KeyDown(i, keyCode); };
        field->KeyPress = [this, i](int& keyAscii) { Text1_KeyPress(i, keyAscii); };
        Text1_.append(field);
    }
    Label1_ = new tk::Label(*this, window, QStringLiteral("～"), tk::align::Center);
    Label1_->Move(1680, 285, 255, 255);
    Label2_ = new tk::Label(*this, window,
                            QStringLiteral("1行だけ削除する場合は Shift を押しながらその行をクリックすると削除できます。"));
    Label2_->Move(120, 720, 3375, 375);
    Label2_->setWordWrap(true);
    lblMsgEsc_ = new tk::Label(*this, window, QStringLiteral("[ESC]で中止"), tk::align::Center);
    lblMsgEsc_->Move(1200, 1200, 1215, 255);
}

void Form2::Form_Load()
{
    centreOnScreen();
    Show();
    Text1_[0].SetFocus();
}

void Form2::Text1_KeyDown(int /*index*/, int& keyCode)
{
    if (keyCode == tk::key::Esc)
        Unload();
}

void Form2::Text1_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != tk::key::Enter)
        Text1_[index].applyTypeover(keyAscii);
    else if (index == 0)
        enterInFirstField();
    else
        enterInLastField();
}

void Form2::enterInFirstField()
{
    if (isAcceptedRow(fieldNumber(0)))
        Text1_[1].SetFocus();
}

void Form2::enterInLastField()
{
    const double lastRow = fieldNumber(1);
    if (!isAcceptedRow(lastRow))
        return;
    const double firstRow = fieldNumber(0);
    if (firstRow < LowestFirstRow) {
        Text1_[0].SetFocus();
        return;
    }
    Unload();
    clearRange(windowsOf(app_).editableCells(), firstRow, lastRow);
}

double Form2::fieldNumber(int index) const
{
    return LeadingNumber(halfWidthDigits(Text1_[index].Text()));
}
