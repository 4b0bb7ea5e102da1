#include "FigureTable.h"

#include <cmath>

namespace {

bool measured(const FigureTable::Row& row)
{
    return row.ours > 0 && row.reference > 0;
}

double ratioOf(const FigureTable::Row& row)
{
    return row.ours / row.reference;
}

bool meetsGoal(const FigureTable::Row& row)
{
    return measured(row) && ratioOf(row) <= row.goal;
}

}  // namespace

void FigureTable::addMissing(const std::string& figure, double goal)
{
    rows_.push_back({figure, 0, 0, "", goal});
}

void FigureTable::print(std::FILE* out) const
{
    std::fprintf(out, "\n%-32s %16s %16s %7s %7s  %s\n", "figure", "ours", "reference", "ratio",
                 "goal", "verdict");
    for (const Row& row : rows_) {
        if (!measured(row)) {
            std::fprintf(out, "%-32s %16s %16s %7s  <=%4.2f  NOT MEASURED\n", row.figure.c_str(),
                         "-", "-", "-", row.goal);
            continue;
        }
        std::fprintf(out, "%-32s %12.3f %-3s %12.3f %-3s %7.2f  <=%4.2f  %s\n",
                     row.figure.c_str(), row.ours, row.unit.c_str(), row.reference,
                     row.unit.c_str(), ratioOf(row), row.goal, meetsGoal(row) ? "ok" : "MISSED");
    }
}

bool FigureTable::allGoalsMet() const
{
    for (const Row& row : rows_) {
        if (!meetsGoal(row))
            return false;
    }
    return true;
}
