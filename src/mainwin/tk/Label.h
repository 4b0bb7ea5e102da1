#pragma once

#include "mainwin/tk/Control.h"

#include <QLabel>

namespace tk {

namespace align {
inline constexpr int Left = 0;
inline constexpr int Right = 1;
inline constexpr int Center = 2;
}  // namespace align

class Label : public Control {
    Q_OBJECT
public:
    Label(Form& form, QWidget* parent, const QString& caption, int alignment = align::Left,
          int index = -1);

    QString Caption() const;
    void setCaption(const QString& caption);
    // Long captions wrap within their box.
    void setWordWrap(bool wrap);
};

}  // namespace tk
