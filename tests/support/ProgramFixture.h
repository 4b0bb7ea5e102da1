#pragma once

#include "files/RealFileSystem.h"
#include "mainwin/tk/Ui.h"
#include "startup/App.h"
#include "support/EventLoop.h"
#include "support/FixedClock.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

// A whole program context for a window test: a temporary program folder, scripted message
// boxes, a 1024 x 768 screen, a fixed clock, and no drives or printer.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // The message boxes shown so far, and the answers still to give.
    ScriptedMessageBoxes::Script& messages() { return *script_; }

    // A real key stroke on the control with the focus, so key preview sees it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void type(const QString& text);
    // Waits until the window is active, so the focus follows what the program sets.
    static bool activate(QWidget* window);

private:
    QTemporaryDir folder_;
    std::shared_ptr<ScriptedMessageBoxes::Script> script_;

public:
    tk::Ui ui;
    RealFileSystem files;
    FixedClock clock{kProgramTestTime};
    App app;
};
