#include "Stats.h"

#include <algorithm>
#include <cmath>

namespace {

double quantile(const std::vector<double>& sorted, double q)
{
    const double position = q * double(sorted.size() - 1);
    const size_t below = size_t(position);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (position - double(below));
}

// The measured values in order; a run that failed counts 0 and is left out.
std::vector<double> sortedMeasured(std::vector<double> values)
{
    std::erase_if(values, [](double value) { return !(value > 0); });
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

Spread spreadOf(std::vector<double> values)
{
    values = sortedMeasured(std::move(values));
    if (values.empty())
        return {};
    return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75)};
}

std::optional<Interval> medianInterval(std::vector<double> values)
{
    values = sortedMeasured(std::move(values));
    if (values.size() < 6)
        return std::nullopt;
    // Counted from 1, the ranks n/2 - 0.98 sqrt(n) and 1 + n/2 + 0.98 sqrt(n): the median
    // falls between them but for one time in twenty.
    const double n = double(values.size());
    const double reach = 0.98 * std::sqrt(n);
    const auto rank = [&](double position) {
        return size_t(std::clamp(std::lround(position), 1L, long(values.size()))) - 1;
    };
    return Interval{values[rank(n / 2 - reach)], values[rank(1 + n / 2 + reach)]};
}

std::vector<double> pairedRatios(const std::vector<double>& ours, const std::vector<double>& reference)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < reference.size(); ++i) {
        if (ours[i] > 0 && reference[i] > 0)
            ratios.push_back(ours[i] / reference[i]);
    }
    return ratios;
}
