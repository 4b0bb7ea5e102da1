#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(Form& form, QWidget* parent, const QString& caption, int index = -1);
    QString Caption() const;
    bool Value() const;
    // Setting an option on runs its Click, so a choice made by the program takes effect
    // exactly as one made by the user.
    void setValue(bool on);
};

}  // namespace tk
