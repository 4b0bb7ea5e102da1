#pragma once

#include "mainwin/tk/MessageBox.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Records every message box the program shows and answers from a queue. With the queue
// empty it answers OK, or Yes for a question, or Cancel for Retry and Cancel.
class ScriptedMessageBoxes : public tk::MessageBoxHandler {
public:
    struct Prompt {
        QString text;
        int buttons;
        std::optional<QString> title;
    };

    // The log and the queue stay with the test while the program owns the handler.
    struct Script {
        std::vector<Prompt> prompts;
        std::deque<int> answers;
        // Runs before each answer, as the user acting while the box is open.
        std::function<void(const Prompt&)> whileShown;
    };

    explicit ScriptedMessageBoxes(std::shared_ptr<Script> script) : script_(std::move(script)) {}

    int show(const QString& prompt, int buttons, const std::optional<QString>& title) override
    {
        script_->prompts.push_back({prompt, buttons, title});
        if (script_->whileShown)
            script_->whileShown(script_->prompts.back());
        if (!script_->answers.empty()) {
            const int answer = script_->answers.front();
            script_->answers.pop_front();
            return answer;
        }
        switch (buttons & 7) {
        case mb::YesNo: return mb::Yes;
        case mb::RetryCancel: return mb::Cancel;
        default: return mb::OK;
        }
    }

private:
    std::shared_ptr<Script> script_;
};
