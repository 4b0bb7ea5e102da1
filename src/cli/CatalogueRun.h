#pragma once

#include "cli/LabelArguments.h"

#include <QString>

// Runs find or a catalogue command over the catalogue of the program folder, the file the
// window program keeps. A folder with no catalogue yet holds no disks. Returns the exit
// status.
int runCatalogueRequest(const Request& request, const QString& programFolder);
