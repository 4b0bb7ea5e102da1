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
    // Tested before the clamp, which would let a NaN through to lround, whose result is then
    // unspecified.
    if (std::isnan(pixels))
        return 0;
    return int(std::lround(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
}

void giveFocusBack(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    if (QWidget* last = window->focusWidget())
        last->setFocus(Qt::ActiveWindowFocusReason);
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
    // A drawn control's old area is marked before the fields change and its new one after;
    // otherwise the old picture would stay behind.
    if (!widget_)
        redrawArea();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (widget_)
        widget_->setGeometry(pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height));
    else
        redrawArea();
}

bool Control::Visible() const
{
    // isHidden gives the control's own setting, where isVisible would also be false while the
    // window is not shown.
    return widget_ ? !widget_->isHidden() : drawnVisible_;
}

void Control::setVisible(bool visible)
{
    if (widget_) {
        widget_->setVisible(visible);
        return;
    }
    drawnVisible_ = visible;
    redrawArea();
}

void Control::redrawArea() const
{
    auto* window = qobject_cast<QWidget*>(parent());
    if (window && window->isVisible())
        window->update(QRect(pixelsOf(left_), pixelsOf(top_), pixelsOf(width_) + 1, pixelsOf(height_) + 1));
}

void Control::setEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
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
