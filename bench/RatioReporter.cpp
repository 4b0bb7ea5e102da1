/*
 * Collects each benchmark's time as it is reported and, once the run is over, compares the scans
 * with find. Without a time for find/empty no ratios are printed.
 */
#include "RatioReporter.h"

#include <cstdio>

namespace {

constexpr double Goal = 1.25;

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Aggregates such as the mean, and failed runs, are left out; a repeated name keeps its
        // last time.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            realTimes_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatios() const
{
    const auto empty = realTimes_.find("find/empty");
    if (empty == realTimes_.end())
        return;
    std::printf("\nscan / (find - find of an empty folder), goal <= %.2f at %s entries\n", Goal,
                goalEntries_.c_str());
    for (const auto& [name, scanTime] : realTimes_) {
        if (name.rfind("ScanDisk/", 0) != 0)
            continue;
        // The part after the nine characters of "ScanDisk/": ScanDisk/30000/files:1 gives 30000,
        // to be looked up as find/30000.
        const std::string entries = name.substr(9, name.find('/', 9) - 9);
        const auto find = realTimes_.find("find/" + entries);
        if (find == realTimes_.end())
            continue;
        // A scan of 54 ms with find at 50 and the empty find at 2 gives 54 / 48 = 1.125, within
        // the goal.
        const double reference = find->second - empty->second;
        const double ratio = scanTime / reference;
        const char* verdict = entries != goalEntries_ ? "" : ratio <= Goal ? "ok" : "MISSED";
        std::printf("%-24s scan %8.3f ms  find %8.3f ms  ratio %5.2f  %s\n", name.c_str(),
                    scanTime, reference, ratio, verdict);
    }
}
