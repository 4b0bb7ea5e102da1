#pragma once

#include "mainwin/tk/Control.h"

#include <QLineEdit>
#include <cstdint>

namespace tk {

// A one-line text box.
class TextBox : public Control {
    Q_OBJECT
public:
    TextBox(Form& form, QWidget* parent, int index = -1);

    QString Text() const;
    // Setting a text puts the caret at its start, so a long text shows its beginning.
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    // Paints the box at once, so a long scan shows its lines as they arrive.
    void Refresh();
    // 0x00BBGGRR: blue in the high byte, red in the low, the order of the forms' colour
    // constants.
    void setBackColor(uint32_t bgr);
    uint32_t BackColor() const { return backColor_; }

    // Typeover for a typed character: with nothing selected, the character after the caret
    // is selected, so the typed one replaces it.
    void applyTypeover(int keyAscii);

    // From now on a text too long for the box is shown whole in a smaller font, the box
    // keeping its size; a text that fits keeps the font the box has now.
    void shrinkFontToFit();

    QLineEdit& edit() const;

    // The text changed, typed or set.
    std::function<void()> Change;

private:
    bool showsAsSet(const QString& text) const;
    void fitFont();
    int textRoom() const;

    uint32_t backColor_ = 0x00FFFFFF;
    QFont fullFont_;
};

}  // namespace tk
