#pragma once

#include "drive/DosPath.h"

#include <QStringList>

// A path on the drive F:, the drive the tests scan: onF() its root, onF({"DATA", "OLD"})
// the folder F:\DATA\OLD.
inline DosPath onF(const QStringList& names = {})
{
    return DosPath{QLatin1Char('F'), names};
}
