#pragma once

#include "text/LineTexts.h"

#include <QStringList>
#include <cstdint>

// The full list of the last scan; the cells show its first 174 lines.
struct ListModel {
    QStringList TopList;
    int16_t TopCount = 0;
    LineTexts LineList;
    int16_t LineCount = 0;
};
