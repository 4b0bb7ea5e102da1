#pragma once

#include "sheets/record/MntPara.h"

#include <QString>
#include <vector>

// The print position dialog draws the sheet at a quarter of full size, 56.7 twips being
// one millimetre.
inline constexpr double kGridTwipsPerMm = 56.7 / 4;

// One label of the grid, in twips within the dialog; squares are as high as they are wide.
struct GridSquare {
    double left = 0;
    double top = 0;
    float side = 0;

    double right() const { return left + side; }
    double bottom() const { return top + side; }
    // Strictly inside: a point on an edge lies in no square.
    bool contains(double x, double y) const;
};

struct LabelGrid {
    int columns = 0;  // label positions count row by row across this many
    std::vector<GridSquare> squares;
};

// The paper dialog's texts the grid is built from: label height (mm), columns and rows.
struct GridFields {
    QString height;
    QString columns;
    QString rows;
};

// The squares sized by the label height alone, rows touching, columns apart by the
// horizontal gap, from 5 % of the dialog's width and 10 % of its height. A field that is
// no number, a height that gives no square of a size, columns rounding below 1, or more
// squares than a count holds give no squares.
LabelGrid buildLabelGrid(const GridFields& fields, float gapXmm, double formWidth, double formHeight);

// How far the squares reach right of and below the first square's top-left corner.
struct GridExtent {
    double width = 0;
    double height = 0;
};
GridExtent gridExtent(const LabelGrid& grid);

// Shrinks the squares, their gaps and their distances from the first one by the factor,
// keeping the first square's top-left corner where it is.
void scaleGrid(LabelGrid& grid, double factor);

// The width the squares need: two labels and the gap across at the grid's scale, widened
// where more columns stand; the dialog adds three times the first square's left to it.
double gridWidthNeeded(const MntPara& sheet, const LabelGrid& grid, double scale);

// The last of the first `positions` squares that holds the point, or -1.
int hitSquare(const LabelGrid& grid, int positions, double x, double y);
