#pragma once

#include <QString>
#include <cstdint>

// The usage box's text: "残 " and the free space, in MB on a disk above 600000000 bytes
// and in KB otherwise; the unit follows the total, the number the free space.
QString usageText(int64_t diskAll, double freeBytes);
