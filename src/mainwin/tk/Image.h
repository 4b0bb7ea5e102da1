#pragma once

#include "mainwin/tk/Control.h"

#include <QPicture>

namespace tk {

// A picture kept as the drawing it is, so that it is drawn anew at the screen's own
// resolution and stays sharp on a scaled screen, where a bitmap would be enlarged.
class Image : public Control {
    Q_OBJECT
public:
    Image(Form& form, QWidget* parent, const QPicture& picture, int index = -1);
};

}  // namespace tk
