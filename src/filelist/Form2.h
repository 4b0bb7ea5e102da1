#pragma once

#include "mainwin/tk/Form.h"

class App;

// "クリア範囲指定"
class Form2 : public tk::Form {
    Q_OBJECT
public:
    explicit Form2(App& app);

protected:
    void createControls(QWidget* window) override;

private:
    App& app_;
};
