/*
 * Formats free space in whole units, rounded down: 1999999 bytes free on a 700000000-byte disk
 * give "残 1MB".
 */
#include "filelist/UsageText.h"

#include <cmath>

namespace {


}  // namespace

QString usageText(int64_t diskAll, double freeBytes)
{
    const bool large = diskAll > LargeDiskBytes;
    const double unit = large ? 1000000.0 : 1000.0;
    const auto whole = static_cast<qint64>(std::floor(freeBytes / unit));
    return QStringLiteral("残 ") + QString::number(whole)
           + (large ? QStringLiteral("MB") : QStringLiteral("KB"));
}
