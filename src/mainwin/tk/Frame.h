#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

// A frame holds other controls, placed in twips within it.
class Frame : public Control {
    Q_OBJECT
public:
    Frame(Form& form, QWidget* parent, const QString& caption = {}, int index = -1);
    QWidget* client() const { return widget(); }
};

}  // namespace tk
