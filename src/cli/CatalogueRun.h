#pragma once

#include "cli/LabelArguments.h"

#include <QString>
#include <cstdint>

// Runs find or a catalogue command over the catalogue of the program folder, the file the
// window program keeps. A folder with no catalogue yet holds no disks. Returns the exit
// status.
int runCatalogueRequest(const Request& request, const QString& programFolder);

// What the command line says of a disk the catalogue does not have, and of one whose stored
// list cannot be read.
QString noDisk(int64_t id);
QString damagedDisk(int64_t id, const QString& title);
