#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tk {

class Form;

// A control on a form: a Qt widget placed in twips, with the original toolkit's events.
// It is a child of its form's window, so it lives until that window is deleted.
class Control : public QObject {
    Q_OBJECT
public:
    Control(Form& form, QWidget* widget, int index = -1);
    // A control with no widget of its own, drawn by its form; it lives as long as owner.
    Control(Form& form, QObject* owner, int index);

    QWidget* widget() const { return widget_; }
    Form& form() const { return form_; }
    int Index() const { return index_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top, double width, double height);
    void setLeft(double left) { Move(left, top_, width_, height_); }
    void setTop(double top) { Move(left_, top, width_, height_); }

    bool Visible() const;
    void setVisible(bool visible);
    void SetFocus();
    bool hasFocus() const;

    // Events of a widget inside this control (the edit part of a combo box) count as its own.
    void watchChild(QWidget& child);

    // Text boxes report Click when the mouse button comes up; buttons report their own.
    bool clicksOnRelease() const { return clicksOnRelease_; }

    std::function<void()> Click;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;

protected:
    void setClicksOnRelease() { clicksOnRelease_ = true; }

private:
    bool clicksOnRelease_ = false;
    Form& form_;
    QPointer<QWidget> widget_;
    int index_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// Twips to the nearest logical pixel.
int pixelsOf(double twips);

}  // namespace tk
