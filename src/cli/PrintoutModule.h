#pragma once

#include "cli/LabelArguments.h"

#include <QString>

// The module of miltena-label's printouts (label, mo, cd): Qt Gui, the fonts, the PDF
// surface and the print queues load with it, for those commands alone.
inline constexpr char PrintoutModuleFile[] = "miltena-label-printouts.so";
inline constexpr char PrintoutModuleEntry[] = "miltena_label_printout";
// Makes the printout the request asks for, with the program's arguments for Qt, and ends the
// process with the exit status.
using RunPrintout = int (*)(const Request& request, const QString& programFolder, int argc, char* argv[]);
