#pragma once

#include <QString>
#include <cstdint>

// The values every window shares for the whole run.
struct RunState {
    QString MntName;       // current sheet: its file is MntName + ".Mnt"
    QString PrnFont;       // font the layouts print in
    int16_t PrnPos = 0;    // label position, row by row from 0
    QString ScanRoot;      // root of the last scanned drive, such as "F:\"
    int64_t DiskAll = 0;   // total bytes of that drive; 64-bit so disks above 2 GiB scan
    int16_t FlgDbg = 0;    // trace on (1) or off (0)
    int16_t HstCount = 0;  // lines read from the history file at start-up
};
