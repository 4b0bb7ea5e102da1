/*
 * Reduces a template's layouts to one grid, or to nothing. A lone layout is converted directly.
 * Several are expanded to the corner of each label, the x and y values are collapsed to distinct
 * columns and rows, and the result is a grid only if both run at even steps and each crossing
 * holds a label.
 */
#include "templates/LayoutGrid.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

// Positions written in inches with four decimals land a few thousandths of a millimetre
// off the grid; no real sheet has labels closer than this.
constexpr double kToleranceMm = 0.01;
// Checked before the labels are expanded, so that huge counts in a file cannot fill the memory
// with positions.
constexpr long long kMostLabels = 10000;

TemplateGrid gridOf(const TemplateLayout& layout)
{
    return {layout.x0, layout.y0, layout.nx > 1 ? layout.dx : 0, layout.ny > 1 ? layout.dy : 0,
            layout.nx, layout.ny};
}

// The distinct values, those within the tolerance of the one before counting as one.
std::vector<double> distinctValues(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::vector<double> distinct;
    for (double value : values) {
        // Measured from the last value kept, not from the last one seen: 0, 0.006 and 0.012 give 0
        // and 0.012.
        if (distinct.empty() || value - distinct.back() > kToleranceMm)
            distinct.push_back(value);
    }
    return distinct;
}

bool equallySpaced(const std::vector<double>& values)
{
    // Each step is held against the first one; one or two values have no second step to compare
    // and pass.
    for (size_t i = 2; i < values.size(); ++i) {
        if (std::fabs((values[i] - values[i - 1]) - (values[1] - values[0])) > kToleranceMm)
            return false;
    }
    return true;
}

// The distinct value nearest to a position.
size_t indexOf(const std::vector<double>& distinct, double value)
{
    const auto above = std::lower_bound(distinct.begin(), distinct.end(), value);
    if (above == distinct.begin())
        return 0;
    const size_t index = size_t(std::distance(distinct.begin(), above));
    // A position that was merged into a neighbour is not in the list itself, so the closer of the
    // two values around it is taken; a tie goes to the upper one.
    if (above == distinct.end() || value - distinct[index - 1] < *above - value)
        return index - 1;
    return index;
}

struct Positions {
    std::vector<double> xs;
    std::vector<double> ys;
};

// The two lists run in parallel: xs[i] and ys[i] belong to the same label, which mergedGrid relies
// on when it pairs them.
Positions labelPositions(const std::vector<TemplateLayout>& layouts)
{
    Positions positions;
    for (const TemplateLayout& layout : layouts) {
        for (int column = 0; column < layout.nx; ++column) {
            for (int row = 0; row < layout.ny; ++row) {
                positions.xs.push_back(layout.x0 + column * layout.dx);
                positions.ys.push_back(layout.y0 + row * layout.dy);
            }
        }
    }
    return positions;
}

long long labelCount(const std::vector<TemplateLayout>& layouts)
{
    long long count = 0;
    for (const TemplateLayout& layout : layouts)
        count += (long long)layout.nx * layout.ny;
    return count;
}

std::optional<TemplateGrid> mergedGrid(const std::vector<TemplateLayout>& layouts)
{
    if (labelCount(layouts) > kMostLabels)
        return std::nullopt;
    const Positions positions = labelPositions(layouts);
    const std::vector<double> columns = distinctValues(positions.xs);
    const std::vector<double> rows = distinctValues(positions.ys);
    if (!equallySpaced(columns) || !equallySpaced(rows))
        return std::nullopt;
    std::set<std::pair<size_t, size_t>> filled;
    for (size_t i = 0; i < positions.xs.size(); ++i)
        filled.emplace(indexOf(columns, positions.xs[i]), indexOf(rows, positions.ys[i]));
    // The set drops labels that repeat, so a full grid has exactly columns times rows pairs. Two
    // single columns of five at x 10 and x 110 fill 2 × 5 = 10; if the second had only four, 9
    // pairs would fall short.
    if (filled.size() != columns.size() * rows.size())
        return std::nullopt;
    return TemplateGrid{columns.front(), rows.front(),
                        columns.size() > 1 ? columns[1] - columns[0] : 0,
                        rows.size() > 1 ? rows[1] - rows[0] : 0,
                        int(columns.size()), int(rows.size())};
}

}  // namespace

std::optional<TemplateGrid> gridOfLayouts(const std::vector<TemplateLayout>& layouts)
{
    if (layouts.empty())
        return std::nullopt;
    if (layouts.size() == 1)
        return gridOf(layouts.front());
    return mergedGrid(layouts);
}
