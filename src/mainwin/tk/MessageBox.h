#pragma once

#include "base/Platform.h"

#include <QString>
#include <optional>

namespace tk {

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
