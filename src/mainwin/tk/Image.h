/*
 * A still picture on a form, set once when it is built.
 */
#pragma once

#include "mainwin/tk/Control.h"

#include <QPixmap>

namespace tk {

class Image : public Control {
    Q_OBJECT
public:
    Image(Form& form, QWidget* parent, const QPixmap& picture, int index = -1);
};

}  // namespace tk
