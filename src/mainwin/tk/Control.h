#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QPainter;

namespace tk {

class Form;

// A control on a form: a Qt widget placed in twips, whose click, key and focus events go to
// the handlers its form assigns.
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
    // A control that is not enabled takes no click, key or focus.
    bool Enabled() const { return !widget_ || widget_->isEnabled(); }
    void setEnabled(bool enabled);

    // Events of a widget inside this control (the edit part of a combo box) count as its own.
    void watchChild(QWidget& child);

    // A control without a widget draws itself here as its form's window paints.
    virtual void draw(QPainter& /*painter*/) const {}

    // Text boxes report Click when the mouse button comes up; buttons report their own.
    bool clicksOnRelease() const { return clicksOnRelease_; }

    std::function<void()> Click;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;

protected:
    void setClicksOnRelease() { clicksOnRelease_ = true; }
    // Where a control without a widget stands on its window, to be drawn again.
    void redrawArea() const;

private:

    bool clicksOnRelease_ = false;
    bool drawnVisible_ = true;
    Form& form_;
    QPointer<QWidget> widget_;
    int index_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// Twips to the nearest logical pixel.
int pixelsOf(double twips);

// Makes the window the active one again, its control that had the focus last having it:
// where no window manager does so, a closed dialog would leave no window with the focus,
// and keys typed or synthesized next would be lost.
void giveFocusBack(QWidget* window);

}  // namespace tk
