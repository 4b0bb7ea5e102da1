#pragma once

#include "drive/DiskAccess.h"
#include "drive/DriveListSource.h"

#include <optional>

// The drive list over the run's disks: read anew each time it opens, and starting at the
// program's own drive. The first read gives both the start and the first filling, as the
// main window loads, rather than reading all the volumes twice.
class VolumeDriveList final : public DriveListSource {
public:
    explicit VolumeDriveList(DiskAccess& volumes) : volumes_(volumes) {}

    QStringList entries() override;
    QString ownDrive() override;

private:
    const DriveList& firstRead();

    DiskAccess& volumes_;
    std::optional<DriveList> firstRead_;
    bool firstShown_ = false;
};
