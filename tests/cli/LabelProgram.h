#pragma once

#include "support/ProcessRun.h"
#include "support/TempProgramFolder.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What one run of miltena-label did.
using LabelRun = ProcessResult;

// miltena-label in a program folder of its own, as a portable install lays it out: the
// program beside the supplied files, so a test owns its history, sheets and drive map. It
// runs with no display and a print system that answers nothing, unless a test says otherwise.
class LabelProgram {
public:
    // Portable: the program beside its files in folder. System: folder/bin/miltena-label
    // with the supplied files in folder/share/miltena-print and the home folder folder/home,
    // as the Debian package lays it out for a user.
    enum Layout { Portable, System };
    explicit LabelProgram(Layout layout = Portable);

    enum User { Caller, Nobody };
    // Runs the program with the arguments, as the caller or as the user nobody.
    LabelRun run(const QStringList& arguments, User user = Caller) const;
    // The program's path inside the folder.
    QString program() const;

    TempProgramFolder folder;
    QProcessEnvironment environment;

private:
    QString program_;
};

// The libraries a run loaded, as the dynamic loader tells them when the run's environment
// holds LD_DEBUG=files.
QStringList loadedLibraries(const LabelRun& run);
