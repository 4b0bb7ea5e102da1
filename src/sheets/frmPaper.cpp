#include "sheets/frmPaper.h"

#include "mainwin/tk/ComboBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/KeyCodes.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/SheetFile.h"
#include "sheets/SheetFolder.h"
#include "sheets/SheetKeys.h"
#include "sheets/SheetNameRules.h"
#include "sheets/TemplateSheet.h"
#include "sheets/frmInpStr.h"
#include "sheets/frmTemplate.h"
#include "startup/App.h"
#include "text/KeyValueLine.h"
#include "text/NumericText.h"
#include "windows/AppWindows.h"

namespace {

// One row of the dialog: the caption on the left, the value field, the unit on the right.
struct FieldRow {
    // The same key fetches the value for display and stores the typed text, so this table alone
    // decides which field holds which value.
    SheetKeyIndex key;
    const char16_t* caption;
    double captionLeft;
    double captionWidth;
    const char16_t* unit;
    double unitWidth;
};

// In display order, which puts height above width and the vertical gap above the horizontal.
constexpr std::array<FieldRow, frmPaper::FieldCount> kFieldRows{{
    {KeyTopMargin, u"上余白：", 1440, 975, u"mm", 375},
    {KeyLeftMargin, u"左余白：", 1440, 975, u"mm", 375},
    {KeyLblHeight, u"ラベル高さ：", 1440, 975, u"mm", 375},
    {KeyLblWidth, u"ラベル幅：", 1440, 975, u"mm", 375},
    {KeyGapY, u"縦方向ラベル間余白：", 720, 1695, u"mm", 375},
    {KeyGapX, u"横方向ラベル間余白：", 720, 1695, u"mm", 375},
    {KeyNumCol, u"列数（横枚数）：", 720, 1695, u"枚", 255},
    {KeyNumRow, u"行数（縦枚数）：", 720, 1695, u"枚", 255},
}};

// Row i starts at 480 + i * 360: the last one, i = 7, starts at 3000 and its field ends at 3270,
// just above the hint at 3480.
constexpr double kFirstRowTop = 480;
constexpr double kRowPitch = 360;

}  // namespace

frmPaper::frmPaper(App& app) : tk::Form(app.ui, QStringLiteral("用紙設定"), 3855, 5025), app_(app) {}

// Defined here because deleting the chooser through its unique_ptr needs the complete frmTemplate
// type, which the header only declares.
frmPaper::~frmPaper() = default;

tk::TextBox& frmPaper::txtInput(int index)
{
    // Loading has to come before the lookup, since createFieldRows fills the array. The index must
    // lie in 0 to 7.
    Load();
    return txtInput_[index];
}

tk::ComboBox& frmPaper::cbo1() { return loadedControl(cbo1_); }
tk::CommandButton& frmPaper::cmdQuit() { return loadedControl(cmdQuit_); }
tk::CommandButton& frmPaper::cmdCommit() { return loadedControl(cmdCommit_); }
tk::CommandButton& frmPaper::cmdTemplate() { return loadedControl(cmdTemplate_); }

frmTemplate& frmPaper::templates()
{
    if (!templates_) {
        templates_ = std::make_unique<frmTemplate>(app_);
        // A dialog of this one: above it, and floated with it by a tiling window manager.
        templates_->setOwner(*this);
        templates_->Chosen = [this](const LabelTemplate& label) { takeTemplate(label); };
    }
    return *templates_;
}

void frmPaper::createControls(QWidget* window)
{
    cbo1_ = new tk::ComboBox(*this, window);
    cbo1_->Move(120, 120, 1575, 300);
    cbo1_->Click = [this] { chooseSheet(); };
    createFieldRows(window);
    createNotesAndButtons(window);
}

void frmPaper::createFieldRows(QWidget* window)
{
    // Emptied first, so that the fields appended below get the indexes 0 to 7 again when the
    // dialog is loaded another time.
    txtInput_.clear();
    for (int i = 0; i < FieldCount; ++i) {
        const FieldRow& row = kFieldRows[size_t(i)];
        const double top = kFirstRowTop + i * kRowPitch;
        auto* caption = new tk::Label(*this, window, QString::fromUtf16(row.caption), tk::align::Right);
        caption->Move(row.captionLeft, top, row.captionWidth, 255);
        auto* field = new tk::TextBox(*this, window, i);
        field->Move(2400, top, 615, 270);
        // Noted however the focus came, by mouse or by key, so that Enter and the arrows go on
        // from the field the user is in.
        field->GotFocus = [this, i] { currentField_ = int16_t(i); };
        field->KeyPress = [field](int& keyAscii) { field->applyTypeover(keyAscii); };
        txtInput_.append(field);
        auto* unit = new tk::Label(*this, window, QString::fromUtf16(row.unit), tk::align::Center, i);
        unit->Move(3000, top + 120, row.unitWidth, 255);
    }
}

void frmPaper::createNotesAndButtons(QWidget* window)
{
    auto* hint = new tk::Label(*this, window, QStringLiteral("全体的にずれる場合は上余白/左余白で調節してください"));
    hint->Move(240, 3480, 3135, 375);
    hint->setWordWrap(true);
    auto* howToAdd = new tk::Label(
        *this, window, QStringLiteral("新しい台紙を追加する場合は数値を変更して[F10 決定]を押してください。"));
    howToAdd->Move(240, 3960, 3495, 495);
    howToAdd->setWordWrap(true);

    cmdQuit_ = new tk::CommandButton(*this, window, QStringLiteral("F1 中 止"));
    cmdQuit_->Move(120, 4560, 975, 375);
    // The buttons send their key instead of calling the action, so a click and a key press take
    // the same way through Form_KeyDown.
    cmdQuit_->Click = [this] { ui().SendKeys(QStringLiteral("{F1}"), cmdQuit_->widget()); };
    cmdTemplate_ = new tk::CommandButton(*this, window, QStringLiteral("F5 テンプレート"));
    cmdTemplate_->Move(1230, 4560, 1395, 375);
    cmdTemplate_->Click = [this] { ui().SendKeys(QStringLiteral("{F5}"), cmdTemplate_->widget()); };
    cmdCommit_ = new tk::CommandButton(*this, window, QStringLiteral("F10 決 定"));
    cmdCommit_->Move(2760, 4560, 975, 375);
    cmdCommit_->Click = [this] { ui().SendKeys(QStringLiteral("{F10}"), cmdCommit_->widget()); };
}

void frmPaper::Form_Load()
{
    // From here on this is what ChkChange compares with, so it must be the same record that the
    // fields are about to show.
    shown_ = app_.mntPara;
    currentField_ = 0;
    showRecordInFields();
    fillSheetList();
    // Set after the list is filled, so that filling cannot replace it.
    cbo1_->setText(app_.run.MntName);
    placeLeftOfCentre();
    // Form_KeyDown depends on this: the form gets the keys before the field that has the focus.
    KeyPreview = true;
    Show();
    txtInput_[0].SetFocus();
}

void frmPaper::showRecordInFields()
{
    for (int i = 0; i < FieldCount; ++i)
        txtInput_[i].setText(sheetFieldText(app_.mntPara, kFieldRows[size_t(i)].key));
}

void frmPaper::fillSheetList()
{
    ListMnt(app_);
    cbo1_->Clear();
    for (const QString& name : app_.sheets.FNameMnt)
        cbo1_->AddItem(name);
}

// The right edge on the screen's centre line, so the position dialog fits beside it.
void frmPaper::placeLeftOfCentre()
{
    // On a screen 20000 twips wide, a dialog 3855 wide gets its left edge at 10000 - 3855 = 6145.
    centreVertically(ui().screen().widthTwips / 2 - Width());
}

void frmPaper::focusField(int index)
{
    txtInput_[index].SetFocus();
}

void frmPaper::Form_KeyDown(int& keyCode, int /*shift*/)
{
    switch (keyCode) {
    case tk::key::Enter:
    case tk::key::Down:
        // The focus wraps at both ends: Down from field 7 gives 8 % 8 = 0. For Up, FieldCount is
        // added before the remainder is taken, so field 0 gives 7 and not -1.
        focusField((currentField_ + 1) % FieldCount);
        break;
    case tk::key::Up:
        focusField((currentField_ + FieldCount - 1) % FieldCount);
        break;
    case tk::key::F1:
        closeWithPositionDialog();
        break;
    case tk::key::F10:
        commit();
        break;
    case tk::key::F5:
        openTemplates();
        break;
    default:
        return;
    }
    // Swallowed, so that the arrows never move the combo box's choice.
    keyCode = 0;
}

// The chooser and a template's name proposal belong to this dialog's typed values, which
// closing discards.
void frmPaper::Form_Unload()
{
    if (templates_)
        templates_->Unload();
    windowsOf(app_).inpStr().proposeName({});
}

void frmPaper::closeWithPositionDialog()
{
    Unload();
    windowsOf(app_).positionDialog().Unload();
}

void frmPaper::commit()
{
    MntPara typed = app_.mntPara;
    if (!typedValuesInto(typed))
        return;
    app_.mntPara = typed;
    if (!ChkChange())
        return;
    const int answer = ui().MsgBox(QStringLiteral("設定が変更されました。") + u'\n'
                                       + QStringLiteral("現在の設定を保存しますか(y/n)?"),
                                   mb::YesNo, QStringLiteral("保存確認"));
    if (answer == mb::Yes)
        windowsOf(app_).inpStr().ShowFrom(*this);
}

// Every field is checked before any goes in, so a bad one leaves the whole record as it was.
bool frmPaper::typedValuesInto(MntPara& record)
{
    for (int i = 0; i < FieldCount; ++i) {
        tk::TextBox& field = txtInput_[i];
        if (!setSheetField(record, kFieldRows[size_t(i)].key, trimBlanks(halfWidthDigits(field.Text())))) {
            ui().Beep();
            field.setSelStart(0);
            field.setSelLength(int(field.Text().size()));
            field.SetFocus();
            return false;
        }
    }
    return true;
}

int frmPaper::ChkChange() const
{
    // shown_ moves on only when the dialog loads or a sheet is chosen, so after a No the next F10
    // with the same values asks again.
    return app_.mntPara != shown_ ? 1 : 0;
}

void frmPaper::chooseSheet()
{
    const int position = cbo1_->ListIndex();
    if (position < 0 || position >= app_.sheets.FNameMnt.size())
        return;
    const QString name = app_.sheets.FNameMnt.at(position);
    if (const std::optional<SheetNameRefusal> refusal = listedNameRefusal(name)) {
        ui().MsgBox(refusal->message, mb::OKOnly | (refusal->exclamation ? mb::Exclamation : 0));
        cbo1_->setText(app_.run.MntName);
        return;
    }
    if (!readChosenSheet(name)) {
        ui().Beep();
        cbo1_->setText(app_.run.MntName);
        return;
    }
    shown_ = app_.mntPara;
    cbo1_->setText(app_.run.MntName);
    showRecordInFields();
    windowsOf(app_).inpStr().proposeName({});
    windowsOf(app_).positionDialog().Reopen();
}

// A sheet whose file has gone since the listing changes nothing: the current sheet must
// stay one whose file can be read at the next start.
bool frmPaper::readChosenSheet(const QString& name)
{
    if (!sheetFileExists(app_, name))
        return false;
    const RunState before = app_.run;
    // The name and the flag are set before the read, so a read that fails has to take both back
    // from the saved state.
    app_.run.MntName = name;
    app_.run.FlgDbg = 0;
    if (ReadMnt(app_, name))
        return true;
    app_.run.MntName = before.MntName;
    app_.run.FlgDbg = before.FlgDbg;
    return false;
}

void frmPaper::openTemplates()
{
    templates().Show();
}

// Only the fields take the template: nothing is saved, and F10 then finds the values
// changed and offers to save them under the template's name.
void frmPaper::takeTemplate(const LabelTemplate& label)
{
    if (!isLoaded())
        return;
    const MntPara sheet = sheetOfTemplate(label);
    for (int i = 0; i < FieldCount; ++i)
        txtInput_[i].setText(sheetFieldText(sheet, kFieldRows[size_t(i)].key));
    windowsOf(app_).inpStr().proposeName(sheetNameOfTemplate(label));
    Show();
    focusField(currentField_);
}
