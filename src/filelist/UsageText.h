#pragma once

#include <QString>
#include <cstdint>

// A disk above this many bytes counts its space in MB, a smaller one in KB.
inline constexpr int64_t LargeDiskBytes = 600000000;

// The usage box's text: "残 " and the free space, in MB on a disk above LargeDiskBytes
// and in KB otherwise; the unit follows the total, the number the free space.
QString usageText(int64_t diskAll, double freeBytes);
