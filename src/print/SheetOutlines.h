#pragma once

#include "sheets/record/MntPara.h"

#include <QRectF>
#include <vector>

// The labels of a sheet as rectangles in mm from the corner its margins count from, row by
// row, those whose top-left corner lies within the area given (a page); a sheet of more
// columns or rows than fit there yields only those that do.
std::vector<QRectF> sheetLabels(const MntPara& sheet, double areaWidth, double areaHeight);

// The label at a column and row of the sheet.
QRectF sheetLabel(const MntPara& sheet, int column, int row);
