#include "mainwin/tk/Label.h"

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
    static_cast<QLabel*>(widget())->setAlignment(qtAlignmentOf(alignment));
}

QString Label::Caption() const
{
    return static_cast<QLabel*>(widget())->text();
}

void Label::setCaption(const QString& caption)
{
    static_cast<QLabel*>(widget())->setText(caption);
}

void Label::setWordWrap(bool wrap)
{
    static_cast<QLabel*>(widget())->setWordWrap(wrap);
}

}  // namespace tk
