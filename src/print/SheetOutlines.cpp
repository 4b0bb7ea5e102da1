/*
 * Works out label rectangles from a sheet's margins, label size and gaps.
 */
#include "print/SheetOutlines.h"

#include <algorithm>

namespace {

// More than any sheet holds; bounds the loops when the pitch is zero or negative.
constexpr int kMostAcross = 200;

}  // namespace

// Columns and rows count from 0: with a left margin of 5, a width of 60 and a gap of 2, column 2
// starts at 5 + 2 * 62 = 129.
QRectF sheetLabel(const MntPara& sheet, int column, int row)
{
    return {sheet.LeftMargin + column * double(sheet.LblWidth + sheet.GapX),
            sheet.TopMargin + row * double(sheet.LblHeight + sheet.GapY), sheet.LblWidth, sheet.LblHeight};
}

std::vector<QRectF> sheetLabels(const MntPara& sheet, double areaWidth, double areaHeight)
{
    std::vector<QRectF> labels;
    const int rows = std::min<int>(sheet.NumRow, kMostAcross);
    const int columns = std::min<int>(sheet.NumCol, kMostAcross);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF label = sheetLabel(sheet, column, row);
            // Only the near corner is compared, so a label running over the far edge is kept; one
            // without width or height is dropped.
            if (label.left() <= areaWidth && label.top() <= areaHeight && label.width() > 0 && label.height() > 0)
                labels.push_back(label);
        }
    }
    return labels;
}
