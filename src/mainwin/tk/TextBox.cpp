#include "mainwin/tk/TextBox.h"

#include "mainwin/tk/KeyCodes.h"

#include <QFontMetrics>
#include <QPalette>
#include <QStyle>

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
    if (showsAsSet(text))
        return;
    edit().setText(text);
    edit().setCursorPosition(0);
}

// A box that already shows the text as setting it would leave it (caret at the start, nothing
// selected, no edit to undo or redo) is left alone: a disk read again writes every cell with
// what it holds, and setting a text moves the caret to the end and back, a repaint of each cell
// for nothing.
bool TextBox::showsAsSet(const QString& text) const
{
    const QLineEdit& box = edit();
    return box.cursorPosition() == 0 && !box.hasSelectedText() && !box.isModified() && !box.isUndoAvailable()
           && !box.isRedoAvailable() && box.text() == text;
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

void TextBox::shrinkFontToFit()
{
    fullFont_ = edit().font();
    connect(&edit(), &QLineEdit::textChanged, this, &TextBox::fitFont);
    fitFont();
}

void TextBox::fitFont()
{
    // Smaller than this, a text is no longer read at a glance.
    constexpr double SmallestPoints = 6;
    const QString text = edit().text();
    QFont font = fullFont_;
    const int room = textRoom();
    for (double size = fullFont_.pointSizeF(); size > SmallestPoints; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    if (font != edit().font())
        edit().setFont(font);
}

// The width a line edit gives its text: inside its frame, its text margins and the two
// pixels it keeps free on either side, less the caret at the end.
int TextBox::textRoom() const
{
    const int frame = edit().hasFrame() ? edit().style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit()) : 0;
    const QMargins margins = edit().textMargins();
    return edit().width() - 2 * frame - margins.left() - margins.right() - 2 * 2 - 1;
}

void TextBox::applyTypeover(int keyAscii)
{
    if (keyAscii >= key::Space && SelLength() == 0)
        setSelLength(1);
}

}  // namespace tk
