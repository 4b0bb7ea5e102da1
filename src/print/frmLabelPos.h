#pragma once

#include "mainwin/tk/Form.h"

class App;

// "印字位置"
class frmLabelPos : public tk::Form {
    Q_OBJECT
public:
    explicit frmLabelPos(App& app);

protected:
    void createControls(QWidget* window) override;

private:
    App& app_;
};
