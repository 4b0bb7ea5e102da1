#pragma once

#include <QString>
#include <optional>

namespace tk {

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

// Shows a message box and waits for the answer; tests install a scripted one.
class MessageBoxHandler {
public:
    virtual ~MessageBoxHandler() = default;
    // An empty title means the application's title; an empty string given is kept empty.
    virtual int show(const QString& prompt, int buttons, const std::optional<QString>& title) = 0;
};

class QtMessageBoxHandler : public MessageBoxHandler {
public:
    int show(const QString& prompt, int buttons, const std::optional<QString>& title) override;
};

inline const QString applicationTitle = QStringLiteral("Miltena");

}  // namespace tk
