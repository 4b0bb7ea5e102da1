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
    // Those whose stored list cannot be read, with their titles.
    struct Damaged {
        int64_t disk = 0;
        QString title;
    };
    QList<Damaged> damaged;
    // The catalogue could not be read at all; it has said why.
    bool unreadable = false;

    bool complete() const { return !unreadable && missing.isEmpty() && damaged.isEmpty(); }
};

CatalogueLabels catalogueLabels(App& app, const QList<int64_t>& disks);

// The labels on the current sheet in the print font, from the first position, at the time
// of the context's clock, marked used on that sheet once delivered.
LabelBatch currentSheetBatch(App& app, std::vector<BatchLabel> labels, int firstPosition, PrintSurface& target,
                             std::function<void(const QString&)> showMessage);

// Marks a delivered batch's labels used on the current sheet as it is now: added to its
// marks, or, on the fresh sheet of a batch of more pages, in place of them. A store that
// cannot be saved is said.
std::function<void(const QList<int>& positions, bool freshSheet)> batchLabelsMarker(App& app);
