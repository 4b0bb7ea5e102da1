#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(Form& form, QWidget* parent, const QString& caption, int index = -1);
    QString Caption() const;
    bool Value() const;
    // Setting an option on runs its Click, as the original toolkit does.
    void setValue(bool on);
};

}  // namespace tk
