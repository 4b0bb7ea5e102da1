#include "print/LabelGrid.h"

#include "text/KeyValueLine.h"
#include "text/NumericText.h"
#include "text/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// As many squares as a signed 16-bit count of labels holds; more would only hang the dialog.
constexpr double kMostSquares = std::numeric_limits<int16_t>::max();

std::optional<double> fieldNumber(const QString& text)
{
    return numericValue(trimBlanks(halfWidthDigits(text)));
}

struct GridCounts {
    int columns;
    int squares;
};

// The square count comes from the unrounded product: 2.5 columns and 3 rows give 2 columns, but
// 6.5 rounds to last index 6 and so to 7 squares. The last row may therefore be incomplete.
std::optional<GridCounts> gridCounts(double columns, double rows)
{
    const double roundedColumns = roundHalfEven(columns);
    const double lastIndex = roundHalfEven(columns * rows - 1);
    if (roundedColumns < 1 || roundedColumns > kMostSquares || lastIndex < 0 || lastIndex >= kMostSquares)
        return std::nullopt;
    return GridCounts{int(roundedColumns), int(lastIndex) + 1};
}

}  // namespace

bool GridSquare::contains(double x, double y) const
{
    return x > left && x < right() && y > top && y < bottom();
}

LabelGrid buildLabelGrid(const GridFields& fields, float gapXmm, double formWidth, double formHeight)
{
    const auto height = fieldNumber(fields.height);
    const auto columns = fieldNumber(fields.columns);
    const auto rows = fieldNumber(fields.rows);
    if (!height || !columns || !rows)
        return {};
    const auto counts = gridCounts(*columns, *rows);
    const auto side = float(*height * kGridTwipsPerMm);
    // The negated comparison also turns down a side that is not a number.
    if (!counts || !std::isfinite(side) || !(side > 0))
        return {};
    LabelGrid grid;
    grid.columns = counts->columns;
    // A height of 40 mm gives a side of 567 twips; with a 2 mm gap the columns stand 595.35 apart.
    const double pitch = side + gapXmm * kGridTwipsPerMm;
    for (int i = 0; i < counts->squares; ++i) {
        // In a grid of 2 columns, square 3 falls in column 1 of row 1, both counted from 0.
        grid.squares.push_back({.left = (i % grid.columns) * pitch + 0.05 * formWidth,
                                .top = (i / grid.columns) * double(side) + 0.1 * formHeight,
                                .side = side});
    }
    return grid;
}

GridExtent gridExtent(const LabelGrid& grid)
{
    if (grid.squares.empty())
        return {};
    const GridSquare& first = grid.squares.front();
    GridExtent extent;
    // The last square need not be the rightmost, as its row may be short, so every square is
    // looked at.
    for (const GridSquare& square : grid.squares) {
        extent.width = std::max(extent.width, square.right() - first.left);
        extent.height = std::max(extent.height, square.bottom() - first.top);
    }
    return extent;
}

void scaleGrid(LabelGrid& grid, double factor)
{
    if (grid.squares.empty())
        return;
    const double left = grid.squares.front().left;
    const double top = grid.squares.front().top;
    for (GridSquare& square : grid.squares) {
        // Scaling the distance shrinks gaps too: with the first left at 100, a square at 300 moves
        // to 200 for factor 0.5.
        square.left = left + (square.left - left) * factor;
        square.top = top + (square.top - top) * factor;
        square.side = float(square.side * factor);
    }
}

double gridWidthNeeded(const MntPara& sheet, const LabelGrid& grid, double scale)
{
    // Only this width takes the scale, as the squares of a scaled grid already have it. Room for
    // two labels is kept even with a single column.
    const double written = (sheet.LblWidth * 2 + sheet.GapX) * kGridTwipsPerMm * scale;
    return std::max(gridExtent(grid).width, written);
}

int hitSquare(const LabelGrid& grid, int positions, double x, double y)
{
    // The smaller of the two counts keeps the index within the squares when more positions are
    // asked for.
    const int count = std::min(positions, int(grid.squares.size()));
    int hit = -1;
    for (int i = 0; i < count; ++i) {
        // No early exit: where a negative gap makes squares overlap, the later one wins.
        if (grid.squares[size_t(i)].contains(x, y))
            hit = i;
    }
    return hit;
}
