#pragma once

class App;
class ScanView;

// F7: lists the drive chosen on the main window, its root and one level of sub-folders
// (and plain files when asked), into the list model and the cells; writes the usage box
// and the title line and restores the disk's saved title. A failure is reported by
// number and ends the scan.
void ScanDisk(App& app, ScanView& view);
