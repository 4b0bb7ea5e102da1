#pragma once

#include "sheets/record/MntPara.h"
#include "templates/LabelTemplate.h"

#include <QString>

// The room the label layout has on one label of a sheet: from the layout's origin, 1 mm
// left of and 2 mm above the record's label corner, to that label's right and bottom edges.
struct LabelRoom {
    double width = 0;
    double height = 0;
};
LabelRoom labelRoom(const MntPara& sheet);

// Below this room the fitted layout's 12-point title would shrink under 5 points: a
// product's label of 40 × 25 mm less the millimetre its sheet keeps clear all round.
inline constexpr double kLeastRoomWidthMm = 38;
inline constexpr double kLeastRoomHeightMm = 23;
// More labels than this give no square a click can hit in the position dialog.
inline constexpr int kMostSheetLabels = 500;

// Whether the label layout and the position dialog can use the sheet: None, or the first
// reason of LabelsTooSmall, NoLabels and TooManyLabels that holds.
Unusable unusableSheet(const MntPara& sheet);

// The reasons of the one list, for a product and for a sheet alike: a short mark for the
// chooser's column and a sentence; both empty for None.
QString unusableMark(Unusable reason);
QString unusableSentence(Unusable reason);
