#include "mainwin/tk/TextBox.h"

#include "mainwin/tk/KeyCodes.h"

#include <QPalette>

namespace tk {

TextBox::TextBox(Form& form, QWidget* parent, int index)
    : Control(form, new QLineEdit(parent), index)
{
    edit().setFrame(true);
    setClicksOnRelease();
    connect(&edit(), &QLineEdit::textChanged, this, [this] {
        if (Change)
            Change();
    });
}

QLineEdit& TextBox::edit() const
{
    return *static_cast<QLineEdit*>(widget());
}

QString TextBox::Text() const
{
    return edit().text();
}

void TextBox::setText(const QString& text)
{
    edit().setText(text);
    edit().setCursorPosition(0);
}

int TextBox::SelStart() const
{
    return edit().hasSelectedText() ? edit().selectionStart() : edit().cursorPosition();
}

void TextBox::setSelStart(int start)
{
    edit().setCursorPosition(start);
}

int TextBox::SelLength() const
{
    return int(edit().selectedText().size());
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    if (length <= 0)
        edit().setCursorPosition(start);
    else
        edit().setSelection(start, length);
}

void TextBox::Refresh()
{
    edit().repaint();
}

void TextBox::setBackColor(uint32_t bgr)
{
    backColor_ = bgr;
    const QColor color(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    // A palette of its own costs every cell of a long list a resolution at start; a box
    // that already shows the colour keeps the one it shares.
    if (edit().palette().color(QPalette::Base) == color)
        return;
    QPalette palette = edit().palette();
    palette.setColor(QPalette::Base, color);
    edit().setPalette(palette);
}

void TextBox::applyTypeover(int keyAscii)
{
    if (keyAscii >= key::Space && SelLength() == 0)
        setSelLength(1);
}

}  // namespace tk
