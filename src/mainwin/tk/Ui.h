/*
 * Declares the Qt implementation of the platform interface. It is a QObject because SendKeys posts
 * events to the object itself and customEvent receives them, so keys are delivered only while an
 * event loop runs.
 */
#pragma once

#include "base/Platform.h"
#include "mainwin/tk/MessageBox.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace tk {

// The platform on Qt's windows: real message boxes, the override cursor, posted keys.
class Ui : public QObject, public Platform {
    Q_OBJECT
public:
    explicit Ui(std::unique_ptr<MessageBoxHandler> messageBoxes = std::make_unique<QtMessageBoxHandler>());
    ~Ui() override;

    Screen screen() const override;
    // Replaces the primary screen in every later screen() call.
    void setScreen(const Screen& screen) { screenOverride_ = screen; }

    int MsgBox(const QString& prompt, int buttons = mb::OKOnly,
               const std::optional<QString>& title = std::nullopt) override;
    // The sender is only the fallback target, used when no widget has the focus at delivery.
    void SendKeys(const QString& keys, QWidget* sender = nullptr) override;

    void setMousePointer(int pointerKind) override;
    int mousePointer() const override { return mousePointer_; }

    void Beep() override;
    int beepCount() const override { return beepCount_; }

    void End() override;
    bool ended() const override { return ended_; }

protected:
    void customEvent(QEvent* event) override;

private:
    std::unique_ptr<MessageBoxHandler> messageBoxes_;
    std::optional<Screen> screenOverride_;
    int mousePointer_ = pointer::Normal;
    int beepCount_ = 0;
    // Never goes back to false; customEvent checks it before the press and again before the
    // release.
    bool ended_ = false;
};

}  // namespace tk
