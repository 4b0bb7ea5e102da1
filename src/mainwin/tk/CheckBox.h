/*
 * A two-state check box on a form, whose clicks reach the Click handler inherited from Control.
 */
#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

class CheckBox : public Control {
    Q_OBJECT
public:
    CheckBox(Form& form, QWidget* parent, const QString& caption, int index = -1);
    QString Caption() const;
    // 0 off, 1 on.
    int Value() const;
    void setValue(int value);
};

}  // namespace tk
