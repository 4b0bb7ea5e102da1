/*
 * Lets a form paint the content of a plain widget. Each paint event passes from PaintedWidget
 * through the PictureBox to Paint, which is looked up at that moment, so a form may set or replace
 * it after construction.
 */
#include "mainwin/tk/PictureBox.h"

#include <QPainter>
#include <QPaintEvent>

namespace tk {

namespace {

class PaintedWidget : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void(QPainter&, const QRectF&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!paint)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, QRectF(rect()));
    }
};

}  // namespace

PictureBox::PictureBox(Form& form, QWidget* parent, int index) : Control(form, new PaintedWidget(parent), index)
{
    static_cast<PaintedWidget*>(widget())->paint = [this](QPainter& painter, const QRectF& area) {
        if (Paint)
            Paint(painter, area);
    };
}

void PictureBox::Refresh()
{
    // update() only queues a paint, so several calls in a row may end in one.
    if (widget())
        widget()->update();
}

}  // namespace tk
