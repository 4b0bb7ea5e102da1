#pragma once

#include "Jobs.h"
#include "Table.h"
#include "Trees.h"

#include <filesystem>
#include <string>
#include <vector>

// The command line's figures, whole processes as a shell starts them: miltena-label's
// commands against the sqlite3 shell's start, its printouts against cdlabelgen writing its
// PostScript of the same lines, and find over a catalogue of 1,000 disks of 500 lines
// against the sqlite3 shell's query of the same file and plocate over the same lines.
struct CommandLineSetup {
    const BenchDisk* printDisk = nullptr;  // 174 lines, its program folder holding miltena-label
    std::filesystem::path items;           // those lines, one a line, as cdlabelgen reads them
    std::filesystem::path output;          // where the printouts go
    const BenchDisk* catalogueDisk = nullptr;  // its program folder holds the 1,000 disks
    std::filesystem::path locateIndex;     // plocate's index of their lines
    std::vector<std::string> hitCounts;    // what each query finds, by Queries' order
};

// Fills the catalogue, writes the lines for cdlabelgen and plocate and counts each query's hits.
void makeCommandLineSetup(CommandLineSetup& setup, const std::filesystem::path& top);

void addCommandLineJobs(std::vector<Job>& jobs, const CommandLineSetup& setup);
void addCommandLineRows(Table& table, Series& s, const CommandLineSetup& setup);
