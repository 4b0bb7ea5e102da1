#pragma once

#include "mainwin/tk/Control.h"

#include <functional>

class QPainter;

namespace tk {

// A box its form draws in: Paint runs whenever the box is shown or refreshed, with a
// painter over the box in pixels.
class PictureBox : public Control {
    Q_OBJECT
public:
    PictureBox(Form& form, QWidget* parent, int index = -1);

    // Draws the box again soon.
    void Refresh();

    std::function<void(QPainter& painter, const QRectF& area)> Paint;
};

}  // namespace tk
