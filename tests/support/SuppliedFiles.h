#pragma once

#include <QString>

// Puts the files supplied beside the program (the default sheet) into a folder, as an
// install lays them out; a file already there is kept. Throws when one cannot be copied.
void copySuppliedFiles(const QString& folder);
