#pragma once

#include "mainwin/tk/Form.h"

class App;

// "設定ファイル名入力"
class frmInpStr : public tk::Form {
    Q_OBJECT
public:
    explicit frmInpStr(App& app);

protected:
    void createControls(QWidget* window) override;

private:
    App& app_;
};
