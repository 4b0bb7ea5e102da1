#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, keeping each benchmark's real time per iteration by its registered
// name: the median when it ran in repetitions, else its one run.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // 0 when the benchmark did not run or failed.
    double realTime(const std::string& name) const;

private:
    std::map<std::string, double> realTimes_;
};
