#include "mainwin/tk/Image.h"

#include <QLabel>

namespace tk {

Image::Image(Form& form, QWidget* parent, const QPicture& picture, int index)
    : Control(form, new QLabel(parent), index)
{
    auto* label = static_cast<QLabel*>(widget());
    label->setPicture(picture);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace tk
