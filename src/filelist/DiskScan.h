#pragma once

class App;
struct FileListControls;

// F7: lists the chosen drive's root and one level of sub-folders (and plain files when
// asked) into the list model and the cells, writes the usage box and the title line, and
// restores the disk's saved title. A failure is reported by number and ends the scan.
void ScanDisk(App& app, const FileListControls& controls);
