#pragma once

#include "Stats.h"

#include <cstdio>
#include <string>
#include <vector>

// The table `make bench` ends with. Each row is one figure of ours against its floor from
// the same repetitions, with medians and quartiles; a row with a goal says whether the
// paired repetitions meet it: ours <= factor x floor + allowance.
class Table {
public:
    struct Goal {
        double factor = 0;  // 0: a row shown to compare, without a goal
        double allowanceMs = 0;
    };
    struct Row {
        std::string figure;
        std::string unit;
        std::vector<double> ours;
        std::vector<double> floor;
        Goal goal;
    };

    void add(Row row) { rows_.push_back(std::move(row)); }
    void heading(const std::string& text) { rows_.push_back(Row{text, "", {}, {}, {}}); }
    void print(std::FILE* out) const;

private:
    std::vector<Row> rows_;
};
