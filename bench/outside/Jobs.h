#pragma once

#include "Trees.h"
#include "XSession.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Each figure's values by its name, one a repetition.
using Series = std::map<std::string, std::vector<double>>;

// One thing the benchmark measures, run once in every repetition.
struct Job {
    std::string name;
    std::function<void(Series&)> run;
};

// What every job shares: the X session that watches and types, and the environment the
// started programs run in (the benchmark's display, the xcb platform, no printer).
struct JobContext {
    XSession& x;
    std::vector<std::string> environment;
};

struct Point {
    int x = 0;
    int y = 0;
};

// Each figure is 0 where its run failed, so a failure shows as not measured.
struct StartFigures {
    double firstPaintMs = 0;  // exec to the main window mapped and first drawn
    double peakMib = 0;       // once it answers after its first paint
};
// Starts a program (ours or the bare window), waits for its window's first paint and ends it,
// a few times over; the medians of those starts.
StartFigures startUp(JobContext& context, const std::filesystem::path& program, const std::string& title);

struct ScanFigures {
    double firstMs = 0;   // F7 to the list filled, every cell drawn and the program answering
    double repeatMs = 0;  // the same for the next F7
    double peakMib = 0;   // after both
};
// Starts the program in the disk's program folder, ticks the files option when the disk
// has files (a click on it), and presses F7 twice, with `betweenF7s` done between them
// (outside the figures) when given.
ScanFigures scanDisk(JobContext& context, const BenchDisk& disk, Point filesOption,
                     const std::function<void()>& betweenF7s = {});

struct PrintFigures {
    double firstMs = 0;  // click to the PDF in place, first printout of the run
    double nextMs = 0;   // the same, the next printout
};
// Starts the program, F7, then twice F9 and a click on the target of the position dialog,
// each time to the PDF written and its message answered.
PrintFigures printOut(JobContext& context, const BenchDisk& disk, Point target);
// Starts the bare page and presses on its window twice, each time to its page in place.
PrintFigures barePage(JobContext& context, const std::filesystem::path& program, const std::filesystem::path& runs,
                      const std::filesystem::path& output);

// The directory lister's own time for reading the tree.
double directoryReadsMs(const std::filesystem::path& lister, const std::filesystem::path& disk);
// Wall time of a whole process from start to end; 0 when it ends with another status.
double processMs(const std::vector<std::string>& arguments, int expectedStatus = 0);
