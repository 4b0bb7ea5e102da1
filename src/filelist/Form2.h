#pragma once

#include "mainwin/tk/ControlArray.h"
#include "mainwin/tk/Form.h"
#include "mainwin/tk/Label.h"
#include "mainwin/tk/TextBox.h"

#include <QPointer>

class App;

// "クリア範囲指定": clears a range of rows from the main window's cells.
class Form2 : public tk::Form {
    Q_OBJECT
public:
    explicit Form2(App& app);

    // Each accessor loads the dialog first.
    tk::TextBox& Text1(int index);
    tk::Label& Label1();
    tk::Label& Label2();
    tk::Label& lblMsgEsc();

protected:
    void createControls(QWidget* window) override;
    void Form_Load() override;

private:
    void Text1_KeyDown(int index, int& keyCode);
    void Text1_KeyPress(int index, int& keyAscii);
    void enterInFirstField();
    void enterInLastField();
    double fieldNumber(int index) const;

    App& app_;
    tk::ControlArray<tk::TextBox> Text1_;
    QPointer<tk::Label> Label1_, Label2_, lblMsgEsc_;
};
