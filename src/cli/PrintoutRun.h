#pragma once

#include "cli/LabelArguments.h"

#include <QString>

// Makes the printout of a request (label, mo, cd): the drive scanned as for its list, then
// the layout drawn as a PDF for the file, the printer or the program folder. Needs Qt Gui.
// Returns the exit status.
int runPrintout(const Request& request, const QString& programFolder);
