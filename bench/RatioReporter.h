#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, then each scan's time against `find` of the same tree less the
// time of starting `find` at all.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void printRatios() const;

private:
    std::map<std::string, double> realTimes_;
};
