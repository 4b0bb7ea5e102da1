#pragma once

#include "mainwin/tk/Form.h"

#include <QPointer>

class App;
namespace tk {
class CommandButton;
class TextBox;
}

// "設定ファイル名入力": asks for the name under which the sheet record is saved.
class frmInpStr : public tk::Form {
    Q_OBJECT
public:
    explicit frmInpStr(App& app);

    // The controls, loading the dialog first.
    tk::TextBox& txtInput();
    tk::CommandButton& cmdCommit();
    tk::CommandButton& cmdQuit();

    // The name the dialog offers at its next opening instead of the current sheet's; an
    // empty name withdraws it. Saving withdraws it too.
    void proposeName(const QString& name) { proposedName_ = name; }
    QString proposedName() const { return proposedName_; }

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;

private:
    void commit();
    bool saveUnderName();

    App& app_;
    QPointer<tk::TextBox> txtInput_;
    QPointer<tk::CommandButton> cmdCommit_;
    QPointer<tk::CommandButton> cmdQuit_;
    QString proposedName_;
};
