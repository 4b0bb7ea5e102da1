#pragma once

#include <QString>

// Whether a test's program folder also gets the supplied history; most tests start without one.
enum class SuppliedHistory { Left, Copied };

// Puts the files supplied beside the program (the default sheet, and the history when asked)
// into a folder, as an install lays them out; a file already there is kept. Throws when one
// cannot be copied.
void copySuppliedFiles(const QString& folder, SuppliedHistory history = SuppliedHistory::Left);
