#pragma once

#include "catalogue/DiskCatalogue.h"

#include <QList>

// What a copy of one catalogue into another did.
struct CopyCount {
    int disks = 0;
    int prints = 0;      // prints added
    int printsKept = 0;  // prints the destination had already
    QList<DiskSummary> damaged;  // disks whose lists cannot be read, left out
};

// Puts every disk of `from`, with its list and its prints, into `to`: a disk the destination
// knows by its identity is replaced as a rescan replaces it, and a print it has already is
// not added again, so a copy run twice doubles nothing. Throws CatalogueError.
CopyCount copyCatalogue(DiskCatalogue& from, DiskCatalogue& to);
