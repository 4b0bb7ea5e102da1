/*
 * Prints the collected rows as aligned text, working out ratio and verdict from the raw numbers at
 * print time. The small helpers decide whether a row was measured and has a goal, and print asks
 * them before it divides.
 */
#include "FigureTable.h"


namespace {

bool measured(const FigureTable::Row& row)
{
    return row.ours > 0 && row.reference > 0;
}

double ratioOf(const FigureTable::Row& row)
{
    return row.ours / row.reference;
}

bool hasGoal(const FigureTable::Row& row)
{
    return row.goal > 0;
}

bool meetsGoal(const FigureTable::Row& row)
{
    // Being measured is tested first, so a zero reference is never divided by. 12 ms against 10 ms
    // is 1.2 and meets a goal of 1.25.
    return measured(row) && ratioOf(row) <= row.goal;
}

std::string goalText(const FigureTable::Row& row)
{
    if (!hasGoal(row))
        return "-";
    char text[16];
    std::snprintf(text, sizeof text, "<=%.2f", row.goal);
    return text;
}

const char* verdictOf(const FigureTable::Row& row)
{
    // A missing time outranks the goal, so a failed row without a goal still says so.
    if (!measured(row))
        return "NOT MEASURED";
    if (!hasGoal(row))
        return "";
    return meetsGoal(row) ? "ok" : "MISSED";
}

}  // namespace

void FigureTable::print(std::FILE* out) const
{
    std::fprintf(out, "\n%-30s %16s %16s %7s %7s  %s\n", "figure", "ours", "reference", "ratio",
                 "goal", "verdict");
    for (const Row& row : rows_) {
        if (!measured(row)) {
            std::fprintf(out, "%-30s %16s %16s %7s %7s  %s\n", row.figure.c_str(), "-", "-", "-",
                         goalText(row).c_str(), verdictOf(row));
            continue;
        }
        std::fprintf(out, "%-30s %12.3f %-3s %12.3f %-3s %7.3f %7s  %s\n", row.figure.c_str(),
                     row.ours, row.unit.c_str(), row.reference, row.unit.c_str(), ratioOf(row),
                     goalText(row).c_str(), verdictOf(row));
    }
}

