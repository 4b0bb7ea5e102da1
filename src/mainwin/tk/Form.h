#pragma once

#include "base/Platform.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <unordered_map>

class QInputMethodEvent;
#include <vector>

namespace tk {

class Control;

// A window whose life comes in steps: Load runs its handler once before the window
// shows, Unload removes it and its controls, and a control used while the window is closed
// loads it first (each form's control accessors call Load). The Form object itself lives
// for the whole run; only its window comes and goes.
class Form : public QObject {
    Q_OBJECT
public:
    Form(Platform& ui, const QString& caption, double widthTwips, double heightTwips);
    ~Form() override;

    Platform& ui() const { return ui_; }

    // A window that belongs to the owner's: it stands above it, has no taskbar entry of its
    // own, and gives the focus back to the owner's control that had it when it closes.
    void setOwner(Form& owner) { owner_ = &owner; }

    void Load();
    void Show();
    // Shows the window as opened from the other one, which gets the focus back when this one
    // closes while it is still open.
    void ShowFrom(Form& opener);
    // The window is deleted later, so a handler of this window can go on after closing it.
    void Unload();
    // Unload, keeping the focus back to the owner for giveFocusToOwner: a handler that
    // goes on to print spares the printout the X server's answer to the window's
    // activation, and gives the focus back once it is done.
    void UnloadForWork();
    // Gives the owner's window the focus a close for work kept back, when the window had it.
    void giveFocusToOwner();
    bool isLoaded() const { return loaded_; }
    // Closes the window when open and opens it afresh, so it shows the current state.
    void Reopen();

    QWidget* window();  // loads the form first
    QString Caption() const { return caption_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top);
    void setSize(double width, double height);
    // Centres the window on the screen.
    void centreOnScreen();
    // Centres the window between the screen's top and bottom, its left edge where given.
    void centreVertically(double left);

    bool KeyPreview = false;
    // While a key handler runs: whether its key comes again because it is held down.
    bool keyRepeats() const { return keyRepeats_; }

    // Called by each control as it is made, so its events pass through this form.
    void adopt(Control& control, QWidget* widget = nullptr);
    // Called by each control without a widget, which the window then draws as it paints.
    void drawOnWindow(Control& control);

protected:
    // A control of this window, which loads the window first; the pointer is read after
    // loading, as loading makes the controls.
    template <class Pointer>
    auto& loadedControl(const Pointer& control)
    {
        Load();
        return *control;
    }

    // Makes the design's controls in the fresh window; runs before Form_Load.
    virtual void createControls(QWidget* window) = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_KeyUp(int& /*keyCode*/, int /*shift*/) {}
    virtual void Form_MouseDown(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
    // Another window became the active one.
    virtual void Form_Deactivate() {}
    // The user closed the window with its title-bar button.
    virtual void Form_CloseRequested() { Unload(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QObject* watched, Control* control, QEvent* event);
    bool deliverOnce(QObject* watched, Control* control, QEvent* event);
    bool typeCommittedText(QObject* watched, Control* control, QInputMethodEvent* event);
    void watch(QWidget* widget, Control* control);
    void drawControls(const QRect& area);
    QWidget* ownerWindow() const;
    void unload(bool focusBackNow);

    Platform& ui_;
    Form* owner_ = nullptr;
    Form* opener_ = nullptr;
    QString caption_;
    double left_ = 0, top_ = 0, width_, height_;
    bool loaded_ = false;
    bool focusOwed_ = false;
    bool keyRepeats_ = false;
    QPointer<QWidget> window_;
    std::unordered_map<QObject*, Control*> controlOfWidget_;
    std::vector<QPointer<Control>> drawnControls_;
};

}  // namespace tk
