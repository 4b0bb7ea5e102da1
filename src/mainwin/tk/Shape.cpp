#include "mainwin/tk/Shape.h"

#include "mainwin/tk/Form.h"

#include <QPainter>
#include <algorithm>

namespace tk {

Shape::Shape(Form& form, QWidget* window, int index) : Control(form, static_cast<QObject*>(window), index)
{
    form.drawOnWindow(*this);
}

Shape* Shape::copy(int index) const
{
    auto* shape = new Shape(form(), static_cast<QWidget*>(parent()), index);
    shape->Move(Left(), Top(), Width(), Height());
    shape->setVisible(false);
    shape->fill_ = fill_;
    return shape;
}

void Shape::setFillColor(const QColor& colour)
{
    if (colour == fill_)
        return;
    fill_ = colour;
    redrawArea();
}

void Shape::draw(QPainter& painter) const
{
    // Only a rectangle with a size of its own exists to be drawn.
    if (!(Width() > 0 && Height() > 0))
        return;
    // A one-pixel outline just inside the box, as a framed widget of that box draws it; a box
    // of a pixel or less across is all outline.
    const QRect box(pixelsOf(Left()), pixelsOf(Top()), std::max(1, pixelsOf(Width())), std::max(1, pixelsOf(Height())));
    if (box.width() <= 2 || box.height() <= 2) {
        painter.fillRect(box, Qt::black);
        return;
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : QBrush(Qt::NoBrush));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

}  // namespace tk
