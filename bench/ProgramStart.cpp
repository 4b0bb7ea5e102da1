#include "ProgramStart.h"

#include "ShownWindow.h"
#include "mainwin/Form1.h"
#include "startup/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>

void copySuppliedFiles(const QString& folder)
{
    const QDir supplied(QStringLiteral(MILTENA_SOURCE_DIR "/data"));
    for (const QString& name : supplied.entryList(QDir::Files)) {
        const QString target = QDir(folder).filePath(name);
        if (!QFile::exists(target) && !QFile::copy(supplied.filePath(name), target))
            throw std::runtime_error("cannot copy the supplied files");
    }
}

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
    started_ = startProgram(app_) && script_->prompts.empty()
               && showAndPaint(*app_.form1().window());
}

ProgramStart::~ProgramStart()
{
    // Windows closed by the program are deleted later; they go with their start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
