#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, then each scan's time against `find` of the same tree less the
// time of starting `find` at all; the goal holds for the tree of goalEntries.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(int goalEntries) : goalEntries_(std::to_string(goalEntries)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void printRatios() const;

private:
    std::string goalEntries_;
    std::map<std::string, double> realTimes_;
};
