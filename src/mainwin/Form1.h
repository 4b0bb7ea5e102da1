#pragma once

#include "mainwin/tk/Form.h"
#include "print/ListCells.h"

class App;

// "ミルテナプリント"
class Form1 : public tk::Form, public ListCells {
    Q_OBJECT
public:
    explicit Form1(App& app);
    QString cellText(int index) const override;
    QString usageText() const override;

protected:
    void createControls(QWidget* window) override;

private:
    App& app_;
};
