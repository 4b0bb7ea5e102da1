#pragma once

#include "mainwin/tk/Form.h"

class App;

// "ミルテナプリント"
class Form1 : public tk::Form {
    Q_OBJECT
public:
    explicit Form1(App& app);

protected:
    void createControls(QWidget* window) override;

private:
    App& app_;
};
