#pragma once

#include "cli/ExitStatus.h"
#include "cli/LabelArguments.h"

#include <QString>

// Runs one request over the program folder: the same history, sheet files, drive map, scan
// and layouts as the window program. Writes nothing to a disk or to the history unless
// --save-title asks. A printout is made by the printouts module, loaded for it alone, so a
// run that draws nothing loads nothing that draws. Returns the exit status.
int runRequest(const Request& request, const QString& programFolder, int argc, char* argv[]);
