#pragma once

#include "base/Screen.h"

#include <QString>
#include <optional>

class QWidget;

// Buttons and icon of a message box, and the answers it gives.
namespace mb {
inline constexpr int OKOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Exclamation = 48;

inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Retry = 4;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

// The mouse pointers the program shows.
namespace pointer {
inline constexpr int Normal = 0;
inline constexpr int Hourglass = 11;
}  // namespace pointer

// What the program asks of the desktop it runs on: the screen, message boxes, synthesized
// keys, the mouse pointer, beep and the end of the program. The windows' toolkit answers
// with real windows; a run without windows has the headless platform.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Screen screen() const = 0;

    virtual int MsgBox(const QString& prompt, int buttons = mb::OKOnly,
                       const std::optional<QString>& title = std::nullopt) = 0;

    // Queues "{F7}" and the like; the key reaches the focused window after the running
    // handler returns. The sender is where it goes when no window has the focus.
    virtual void SendKeys(const QString& keys, QWidget* sender = nullptr) = 0;

    virtual void setMousePointer(int pointerKind) = 0;
    virtual int mousePointer() const = 0;

    virtual void Beep() = 0;
    virtual int beepCount() const = 0;

    // Closes every window at once; handlers check ended() and stop.
    virtual void End() = 0;
    virtual bool ended() const = 0;
};

// A run with no windows: nothing is shown, and a message box is answered with the choice
// that changes nothing (OK, No, Cancel).
class HeadlessPlatform : public Platform {
public:
    Screen screen() const override { return {}; }
    int MsgBox(const QString& prompt, int buttons = mb::OKOnly,
               const std::optional<QString>& title = std::nullopt) override;
    void SendKeys(const QString& /*keys*/, QWidget* /*sender*/ = nullptr) override {}
    void setMousePointer(int pointerKind) override { mousePointer_ = pointerKind; }
    int mousePointer() const override { return mousePointer_; }
    void Beep() override { ++beepCount_; }
    int beepCount() const override { return beepCount_; }
    void End() override { ended_ = true; }
    bool ended() const override { return ended_; }

private:
    int mousePointer_ = pointer::Normal;
    int beepCount_ = 0;
    bool ended_ = false;
};
