#pragma once

#include "mainwin/tk/MessageBox.h"
#include "mainwin/tk/Screen.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace tk {

// The mouse pointers the windows use.
namespace pointer {
inline constexpr int Normal = 0;
inline constexpr int Hourglass = 11;
}  // namespace pointer

// The platform services the windows share: screen, message boxes, synthesized keys, the
// mouse pointer, beep and the end of the program.
class Ui : public QObject {
    Q_OBJECT
public:
    explicit Ui(std::unique_ptr<MessageBoxHandler> messageBoxes = std::make_unique<QtMessageBoxHandler>());
    ~Ui() override;

    Screen screen() const;
    void setScreen(const Screen& screen) { screenOverride_ = screen; }

    int MsgBox(const QString& prompt, int buttons = mb::OKOnly,
               const std::optional<QString>& title = std::nullopt);
    void setMessageBoxHandler(std::unique_ptr<MessageBoxHandler> handler);

    // Queues "{F7}" and the like; the key reaches the focused window after the running
    // handler returns. The sender is where it goes when no window has the focus.
    void SendKeys(const QString& keys, QWidget* sender = nullptr);

    void setMousePointer(int pointerKind);
    int mousePointer() const { return mousePointer_; }

    void Beep();
    int beepCount() const { return beepCount_; }

    // Closes every window at once; handlers check ended() and stop.
    void End();
    bool ended() const { return ended_; }

protected:
    void customEvent(QEvent* event) override;

private:
    std::unique_ptr<MessageBoxHandler> messageBoxes_;
    std::optional<Screen> screenOverride_;
    int mousePointer_ = pointer::Normal;
    int beepCount_ = 0;
    bool ended_ = false;
};

}  // namespace tk
