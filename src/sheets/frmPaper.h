#pragma once

#include "mainwin/tk/Form.h"

class App;

// "用紙設定"
class frmPaper : public tk::Form {
    Q_OBJECT
public:
    explicit frmPaper(App& app);

protected:
    void createControls(QWidget* window) override;

private:
    App& app_;
};
