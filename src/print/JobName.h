#pragma once

#include <QString>

// The name a printout carries in the print queue: the program's name and the title up to
// its " (" (where the scan date begins), or the program's name alone for an empty title.
QString jobName(const QString& titleCell);
