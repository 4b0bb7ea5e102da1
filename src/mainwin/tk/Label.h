#pragma once

#include "mainwin/tk/Control.h"

#include <QLabel>

class QPainter;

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
    // A caption its form draws on the window itself: a long row of fixed captions, such as
    // the main window's row numbers, would otherwise cost a widget each at every start.
    static Label* drawnOn(Form& form, QWidget* window, const QString& caption, int alignment,
                          int index);

    QString Caption() const;
    void setCaption(const QString& caption);
    // Long captions wrap within their box.
    void setWordWrap(bool wrap);
    // Draws a caption drawn on the window; the form calls it as its window paints.
    void draw(QPainter& painter) const override;

private:
    Label(Form& form, QWidget* window, const QString& caption, int alignment, int index,
          std::nullptr_t);
    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    // The caption and alignment of a drawn caption; a QLabel keeps its own.
    QString caption_;
    int alignment_ = align::Left;
};

}  // namespace tk
