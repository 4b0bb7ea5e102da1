#pragma once

#include "mainwin/tk/Control.h"

namespace tk {

// An outlined rectangle without fill. Presses go through it to the form, so a frame drawn
// round a label position never hides that position from the mouse.
class Shape : public Control {
    Q_OBJECT
public:
    Shape(Form& form, QWidget* parent, int index = -1);
    // A new shape with this one's geometry, hidden, as a new element of a control array.
    Shape* copy(int index) const;
};

}  // namespace tk
