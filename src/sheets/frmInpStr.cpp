#include "sheets/frmInpStr.h"

#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/KeyCodes.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/SheetFile.h"
#include "sheets/SheetFolder.h"
#include "sheets/SheetNameRules.h"
#include "startup/App.h"
#include "text/Cp932.h"
#include "text/KeyValueLine.h"
#include "windows/AppWindows.h"

frmInpStr::frmInpStr(App& app) : tk::Form(app.ui, QStringLiteral("設定ファイル名入力"), 4230, 1725), app_(app) {}
tk::TextBox& frmInpStr::txtInput() { return loadedControl(txtInput_); }
tk::CommandButton& frmInpStr::cmdCommit() { return loadedControl(cmdCommit_); }
tk::CommandButton& frmInpStr::cmdQuit() { return loadedControl(cmdQuit_); }

void frmInpStr::createControls(QWidget* window)
{
    auto* label = new tk::Label(*this, window, QStringLiteral("名前を入力してください（拡張子は必要ありません）"),
                                tk::align::Center);
    label->Move(120, 240, 3975, 255);

    txtInput_ = new tk::TextBox(*this, window);
    txtInput_->Move(1200, 600, 1815, 270);
    txtInput_->KeyPress = [this](int& keyAscii) { txtInput_->applyTypeover(keyAscii); };
    txtInput_->KeyDown = [this](int& keyCode, int) {
        if (keyCode != tk::key::Enter)
            return;
        // Cleared first: commit can show a message or unload the dialog, and by then the key has
        // to count as used.
        keyCode = 0;
        commit();
    };

    cmdQuit_ = new tk::CommandButton(*this, window, QStringLiteral("中 止"));
    cmdQuit_->Move(120, 1200, 855, 375);
    cmdQuit_->Click = [this] { Unload(); };

    cmdCommit_ = new tk::CommandButton(*this, window, QStringLiteral("確 定"));
    cmdCommit_->Move(3240, 1200, 855, 375);
    cmdCommit_->Click = [this] { commit(); };
}

void frmInpStr::Form_Load()
{
    centreOnScreen();
    Show();
    txtInput_->setText(proposedName_.isEmpty() ? app_.run.MntName : proposedName_);
    txtInput_->SetFocus();
}

void frmInpStr::commit()
{
    const QString typed = txtInput_->Text();
    if (typed.isEmpty()) {
        txtInput_->SetFocus();
        return;
    }
    // The file is named as the history will give the name back: 〜 typed on Linux is ～.
    const QString name = foldToCp932(trimBlanks(typed));
    if (const std::optional<SheetNameRefusal> refusal = typedNameRefusal(name)) {
        txtInput_->SetFocus();
        ui().MsgBox(refusal->message, mb::OKOnly | (refusal->exclamation ? mb::Exclamation : 0));
        return;
    }
    if (!sheetFileNameFits(app_, name)) {
        txtInput_->SetFocus();
        ui().MsgBox(QStringLiteral("名前が長すぎます。ファイル名にできません。"), mb::OKOnly | mb::Exclamation);
        return;
    }
    const QString previousName = app_.run.MntName;
    app_.run.MntName = name;
    if (!saveUnderName()) {
        // The history must never name a sheet whose file was not written.
        app_.run.MntName = previousName;
        ui().MsgBox(QStringLiteral("設定ファイルを保存できません。"), mb::OKOnly | mb::Exclamation);
        txtInput_->SetFocus();
        return;
    }
    proposedName_.clear();
    Unload();
    windowsOf(app_).positionDialog().Reopen();
}

// False only when a write was wanted and failed; declining the overwrite is no failure.
bool frmInpStr::saveUnderName()
{
    if (sheetFileExists(app_, app_.run.MntName)) {
        const int answer = ui().MsgBox(QStringLiteral("同名のファイルがあります。上書きしてよろしいですか？"),
                                       mb::YesNo);
        // Answering No leaves the existing file as it is, yet commit goes on and closes with the
        // new name current.
        if (answer != mb::Yes)
            return true;
    }
    return WriteMnt(app_);
}
