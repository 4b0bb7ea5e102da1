#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The one table `make bench` ends with: each figure against the reference measured in the
// same run, since only the ratio means anything on a noisy machine.
class FigureTable {
public:
    struct Row {
        std::string figure;
        double ours = 0;
        double reference = 0;
        std::string unit;  // of ours and reference
        double goal = 0;   // the largest ratio that meets the goal; 0 for a row shown to compare
    };

    // A row measured as 0 is shown as not measured, so a failed benchmark is not lost.
    void add(const Row& row) { rows_.push_back(row); }
    void print(std::FILE* out) const;

private:
    std::vector<Row> rows_;
};
