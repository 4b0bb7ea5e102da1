#pragma once

#include <memory>
#include <vector>

class BenchTree;
class FigureTable;
class TimesReporter;
class ScanSetup;

// The scan benchmarks over generated trees of 1,000 to 30,000 entries; the trees and the
// windows scanning them live as long as this object, so it outlives the run.
class ScanBenchmarks {
public:
    ScanBenchmarks();
    ~ScanBenchmarks();
    ScanBenchmarks(const ScanBenchmarks&) = delete;
    ScanBenchmarks& operator=(const ScanBenchmarks&) = delete;

    // One row per tree and file option; the goal holds for the largest tree.
    void addFigures(FigureTable& table, const TimesReporter& times) const;

private:
    std::vector<std::unique_ptr<BenchTree>> trees_;
    std::vector<std::unique_ptr<ScanSetup>> setups_;
};
