#pragma once

#include "print/LabelBatch.h"

#include <QList>
#include <QStringList>
#include <cstdint>

class App;

// The lists of catalogued disks as labels of one printout.
struct CatalogueLabels {
    // In the order asked, each its disk's list as "リストに読込" loads it, its print kept with
    // its disk.
    std::vector<BatchLabel> labels;
    // The disks asked for that the catalogue does not have.
    QList<int64_t> missing;
    // The titles of those whose stored list cannot be read.
    QStringList damaged;
    // The catalogue could not be read at all; it has said why.
    bool unreadable = false;

    bool complete() const { return !unreadable && missing.isEmpty() && damaged.isEmpty(); }
};

CatalogueLabels catalogueLabels(App& app, const QList<int64_t>& disks);
