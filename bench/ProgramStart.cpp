#include "ProgramStart.h"

#include "ShownWindow.h"
#include "mainwin/Form1.h"
#include "program/Startup.h"
#include "windows/AppWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

BenchProgramFolder::BenchProgramFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary program folder");
    copySuppliedFiles(dir_.path());
}


ProgramStart::ProgramStart(const QString& programFolder)
    : script_(std::make_shared<ScriptedMessageBoxes::Script>()),
      ui_(std::make_unique<ScriptedMessageBoxes>(script_)),
      system_(programFolder, ui_),
      app_(system_.services())
{
    if (!startProgram(app_) || !script_->prompts.empty())
        return;
    QWidget& window = *windowsOf(app_).form1().window();
    system_.askDefaultQueueAfterFirstPaint(window);
    started_ = showAndPaint(window);
}

ProgramStart::~ProgramStart()
{
    // Windows closed by the program are deleted later; they go with their start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
