#include "mainwin/tk/Shape.h"

#include <QFrame>

namespace tk {

Shape::Shape(Form& form, QWidget* parent, int index) : Control(form, new QFrame(parent), index)
{
    auto* frame = static_cast<QFrame*>(widget());
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Shape* Shape::copy(int index) const
{
    auto* shape = new Shape(form(), widget()->parentWidget(), index);
    shape->Move(Left(), Top(), Width(), Height());
    shape->setVisible(false);
    return shape;
}

}  // namespace tk
