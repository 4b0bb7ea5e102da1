#pragma once

#include <optional>
#include <vector>

// What a series of repetitions comes to: the median and the quartiles around it.
struct Spread {
    double median = 0;
    double low = 0;   // first quartile
    double high = 0;  // third quartile
    bool measured() const { return median > 0; }
};

Spread spreadOf(std::vector<double> values);

// Where the median of all the runs the machine could give lies, to 95 % confidence, from
// the order of the values alone (no shape of their spread assumed): it narrows with more
// repetitions, where the quartiles stay as wide as the runs scatter. Nothing for fewer than
// six values, which cannot place it so surely.
struct Interval {
    double low = 0;
    double high = 0;
};
std::optional<Interval> medianInterval(std::vector<double> values);

// The ratios of paired repetitions, ours[i] / reference[i], where both were measured.
std::vector<double> pairedRatios(const std::vector<double>& ours, const std::vector<double>& reference);
