/*
 * Turns the collected series into a printed table, one line for each row, in the order the rows
 * were added. Printing a row reduces its series to spreads through the functions of Stats, formats
 * them as text, and judges the goal last. Ratio and verdict work on pairs of values with the same
 * index, so both series of a row must come from the same repetitions in the same order.
 */
#include "Table.h"

namespace {

std::string figureText(const Spread& spread, const std::string& unit)
{
    if (!spread.measured())
        return "not measured";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %s (%.1f-%.1f)", spread.median, unit.c_str(), spread.low,
                  spread.high);
    return text;
}

std::string ratioText(const Spread& spread)
{
    if (!spread.measured())
        return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", spread.median, spread.low, spread.high);
    return text;
}

std::string goalText(const Table::Goal& goal)
{
    if (goal.factor == 0)
        return "";
    char text[32];
    if (goal.allowanceMs > 0)
        std::snprintf(text, sizeof text, "<=%.2fx+%.0fms", goal.factor, goal.allowanceMs);
    else
        std::snprintf(text, sizeof text, "<=%.2f", goal.factor);
    return text;
}

// Ours over what the goal allows, per paired repetition: 1 is exactly on the goal.
std::vector<double> shareOfBudget(const Table::Row& row)
{
    // A floor that was not measured gives a budget of 0, which pairedRatios then leaves out;
    // skipping it here would shift the later pairs. With factor 1.5 and allowance 20, a floor of
    // 40 allows 80, so 72 of ours is a share of 0.9.
    std::vector<double> budget;
    for (double floor : row.floor)
        budget.push_back(floor > 0 ? row.goal.factor * floor + row.goal.allowanceMs : 0);
    return pairedRatios(row.ours, budget);
}

// The verdict holds for the median; it is firm when the median's confidence interval falls
// on the same side of the goal: then the verdict is not an accident of these repetitions.
std::string verdictOf(const Table::Row& row)
{
    if (row.goal.factor == 0)
        return "";
    const std::vector<double> shares = shareOfBudget(row);
    const Spread share = spreadOf(shares);
    if (!share.measured())
        return "NOT MEASURED";
    const std::optional<Interval> interval = medianInterval(shares);
    const bool met = share.median <= 1;
    // Without an interval the verdict can't be firm. A median of 0.95 with the interval 0.90 to
    // 1.04 prints "ok, borderline", as the upper end lies beyond 1.
    const bool firm = interval && (met ? interval->high <= 1 : interval->low > 1);
    char place[40] = "too few repetitions";
    if (interval)
        std::snprintf(place, sizeof place, "%.2f-%.2f", interval->low, interval->high);
    char text[96];
    std::snprintf(text, sizeof text, "%s%s (%.2f of goal, %s)", met ? "ok" : "MISSED", firm ? "" : ", borderline",
                  share.median, place);
    return text;
}

}  // namespace

void Table::print(std::FILE* out) const
{
    std::fprintf(out, "\n%-40s %-28s %-28s %-20s %-12s %s\n", "figure", "ours median (quartiles)",
                 "floor median (quartiles)", "ratio (quartiles)", "goal", "verdict");
    for (const Row& row : rows_) {
        // An empty unit marks a heading, so a row of figures needs a unit to be printed as one.
        if (row.unit.empty()) {
            std::fprintf(out, "%s\n", row.figure.c_str());
            continue;
        }
        const Spread ours = spreadOf(row.ours);
        const Spread floor = spreadOf(row.floor);
        // The median of the ratios, not the ratio of the medians: 10, 20, 30 against 10, 10, 30
        // gives 1, though the medians 20 and 10 would give 2.
        const Spread ratio = spreadOf(pairedRatios(row.ours, row.floor));
        std::fprintf(out, "%-40s %-28s %-28s %-20s %-12s %s\n", row.figure.c_str(),
                     figureText(ours, row.unit).c_str(),
                     row.floor.empty() ? "" : figureText(floor, row.unit).c_str(),
                     row.floor.empty() ? "" : ratioText(ratio).c_str(), goalText(row.goal).c_str(),
                     verdictOf(row).c_str());
    }
}
