#pragma once

class ScanView;

// What the main window's keys do to the disk: F7 (and a change of drive) scans it, F9 first
// writes its title file. The main window is given one as it is made, so a window without
// them cannot be built.
class DiskCommands {
public:
    virtual ~DiskCommands() = default;

    // Lists the drive chosen on the view into its cells.
    virtual void scan(ScanView& view) = 0;
    // Saves the view's title line on the scanned disk.
    virtual void writeTitle(const ScanView& view) = 0;
};
