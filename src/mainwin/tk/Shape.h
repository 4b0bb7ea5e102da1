#pragma once

#include "mainwin/tk/Control.h"

#include <QColor>

namespace tk {

// An outlined rectangle, without fill unless given one, drawn by its form on the window itself: a sheet of
// many labels makes thousands of them, which as widgets of their own would overflow the
// stack when the window paints its children. Presses go through it to the form, so a frame
// drawn round a label position never hides that position from the mouse.
class Shape : public Control {
    Q_OBJECT
public:
    Shape(Form& form, QWidget* window, int index = -1);
    // A new shape with this one's geometry, hidden, as a new element of a control array.
    Shape* copy(int index) const;

    // The colour inside the outline; an invalid colour (the default) leaves it unfilled.
    void setFillColor(const QColor& colour);
    QColor FillColor() const { return fill_; }

    void draw(QPainter& painter) const override;

private:
    QColor fill_;
};

}  // namespace tk
