#pragma once

#include <memory>
#include <vector>

class FigureTable;
class TimesReporter;
class HostileDisk;

// How long a start's scan takes on disks made to hurt it: a 200 MB title file without a
// line end, and one folder holding 20,000 sub-folders; each against the scan of an empty
// disk. The tests assert that these scans are right and bounded in memory; the times are
// measured here, where a loaded machine cannot fail a test.
class HostileDiskBenchmarks {
public:
    HostileDiskBenchmarks();
    ~HostileDiskBenchmarks();
    HostileDiskBenchmarks(const HostileDiskBenchmarks&) = delete;
    HostileDiskBenchmarks& operator=(const HostileDiskBenchmarks&) = delete;

    void addFigures(FigureTable& table, const TimesReporter& times) const;

private:
    std::vector<std::unique_ptr<HostileDisk>> disks_;
};
