/*
 * Shows a caption either in a QLabel of its own or as text the form paints on its window. A drawn
 * caption has no widget, so a null label() tells the methods which kind they serve; only then do
 * caption_ and alignment_ count.
 */
#include "mainwin/tk/Label.h"

#include "mainwin/tk/Form.h"

#include <QPainter>

namespace tk {

namespace {

Qt::Alignment qtAlignmentOf(int alignment)
{
    switch (alignment) {
    case align::Right: return Qt::AlignRight | Qt::AlignTop;
    case align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

Label::Label(Form& form, QWidget* parent, const QString& caption, int alignment, int index)
    : Control(form, new QLabel(caption, parent), index)
{
    label()->setAlignment(qtAlignmentOf(alignment));
}

Label::Label(Form& form, QWidget* window, const QString& caption, int alignment, int index,
             std::nullptr_t)
    : Control(form, static_cast<QObject*>(window), index), caption_(caption), alignment_(alignment)
{
    // Registers the label with the form, which calls draw() as the window paints.
    form.drawOnWindow(*this);
}

Label* Label::drawnOn(Form& form, QWidget* window, const QString& caption, int alignment,
                      int index)
{
    // The trailing nullptr only selects the private constructor; the other arguments would fit the
    // public one as well.
    return new Label(form, window, caption, alignment, index, nullptr);
}

QString Label::Caption() const
{
    return label() ? label()->text() : caption_;
}

void Label::setCaption(const QString& caption)
{
    if (label()) {
        label()->setText(caption);
        return;
    }
    caption_ = caption;
    // There is no widget to repaint itself, so the window is asked to paint again and the new text
    // appears then.
    if (auto* window = qobject_cast<QWidget*>(parent()))
        window->update();
}

void Label::setWordWrap(bool wrap)
{
    if (label())
        label()->setWordWrap(wrap);
}

void Label::draw(QPainter& painter) const
{
    const QRect box(pixelsOf(Left()), pixelsOf(Top()), pixelsOf(Width()), pixelsOf(Height()));
    painter.drawText(box, int(qtAlignmentOf(alignment_)), caption_);
}

}  // namespace tk
