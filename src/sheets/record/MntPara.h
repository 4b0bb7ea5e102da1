#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The sheet record: the geometry of the current label sheet, in millimetres.
struct MntPara {
    float TopMargin = 0;
    float LeftMargin = 0;
    float LblHeight = 0;
    float LblWidth = 0;
    float GapX = 0;
    float GapY = 0;
    int16_t NumCol = 0;
    int16_t NumRow = 0;

    friend bool operator==(const MntPara&, const MntPara&) = default;
};

// The eight sheet keys, in the order a sheet file is written.
using ParaKeyTable = std::array<QString, 8>;

// The sheet names the last listing found.
struct SheetList {
    QStringList FNameMnt;
    int16_t CntMnt = 0;
};
