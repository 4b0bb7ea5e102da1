#include "mainwin/tk/Control.h"

#include "mainwin/tk/Form.h"
#include "base/Screen.h"

#include <algorithm>
#include <cmath>

namespace tk {

int pixelsOf(double twips)
{
    // A geometry computed from typed values can be huge or not a number; Qt holds no more.
    const double pixels = twips / TwipsPerPixel;
    if (std::isnan(pixels))
        return 0;
    return int(std::lround(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
}

Control::Control(Form& form, QWidget* widget, int index)
    : QObject(widget->parentWidget()), form_(form), widget_(widget), index_(index)
{
    form.adopt(*this);
}

Control::Control(Form& form, QObject* owner, int index)
    : QObject(owner), form_(form), widget_(nullptr), index_(index)
{
}

void Control::watchChild(QWidget& child)
{
    form_.adopt(*this, &child);
}

void Control::Move(double left, double top, double width, double height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (widget_)
        widget_->setGeometry(pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height));
}

bool Control::Visible() const
{
    return widget_ && !widget_->isHidden();
}

void Control::setVisible(bool visible)
{
    if (widget_)
        widget_->setVisible(visible);
}

void Control::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const
{
    return widget_ && widget_->hasFocus();
}

}  // namespace tk
