#pragma once

#include "cli/LabelArguments.h"

#include <QString>

// The exit statuses of miltena-label.
namespace exitStatus {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;
inline constexpr int Usage = 2;
}  // namespace exitStatus

// Runs one request over the program folder: the same history, sheet files, drive map, scan
// and layouts as the window program. Writes nothing to a disk or to the history unless
// --save-title asks. Returns the exit status.
int runRequest(const Request& request, const QString& programFolder);
