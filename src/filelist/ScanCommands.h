#pragma once

#include "filelist/DiskCommands.h"

class App;

// The main window's scan and title writer over the run's disks; each scan is kept in the
// catalogue, as a scan from the shell is not.
class ScanCommands final : public DiskCommands {
public:
    explicit ScanCommands(App& app) : app_(app) {}

    void scan(ScanView& view) override;
    void writeTitle(const ScanView& view) override;

private:
    App& app_;
};
