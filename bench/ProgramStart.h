#pragma once

#include "mainwin/tk/Ui.h"
#include "startup/App.h"
#include "program/SystemServices.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SuppliedFiles.h"

#include <QTemporaryDir>
#include <memory>


// A fresh program folder holding the supplied files and nothing else.
class BenchProgramFolder {
public:
    BenchProgramFolder();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// One start of the program in a program folder, with the services its entry builds: the
// context, start-up, and the main window shown and painted.
class ProgramStart {
public:
    explicit ProgramStart(const QString& programFolder);
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // False when start-up ended the program, showed a message or painted nothing.
    bool started() const { return started_; }
    App& app() { return app_; }
    const std::vector<ScriptedMessageBoxes::Prompt>& messages() const { return script_->prompts; }

private:
    std::shared_ptr<ScriptedMessageBoxes::Script> script_;
    tk::Ui ui_;
    SystemServices system_;
    App app_;
    bool started_ = false;
};
