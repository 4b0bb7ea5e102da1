#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

// An outlined rectangle without fill. Presses go through it to the form, as with the
// original's lightweight shapes.
class Shape : public Control {
    Q_OBJECT
public:
    Shape(Form& form, QWidget* parent, int index = -1);
    // A new shape with this one's geometry, hidden, as a new element of a control array.
    Shape* copy(int index) const;
};

}  // namespace tk
