#pragma once

#include "catalogue/DiskCatalogue.h"

class App;
class ScanView;

// F7: lists the drive chosen on the main window, its root and one level of sub-folders
// (and plain files when asked), into the list model and the cells; writes the usage box
// and the title line and restores the disk's saved title. A failure is reported by
// number and ends the scan.
// The list's lines with their levels, and whether the root was listed at all (a scan that
// fails later has listed part of the disk).
struct ScanOutcome {
    bool listed = false;
    DiskList lines;
};
ScanOutcome ScanDisk(App& app, ScanView& view);
