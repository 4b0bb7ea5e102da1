/*
 * Picks one real time per benchmark from the reported runs, stores it by function name and passes
 * all runs on to the console.
 */
#include "TimesReporter.h"

void TimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Single repetitions, means and deviations match neither case.
        if (single || median)
            realTimes_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double TimesReporter::realTime(const std::string& name) const
{
    const auto found = realTimes_.find(name);
    return found == realTimes_.end() ? 0 : found->second;
}
