#pragma once

#include "drive/MountInfo.h"

#include <QString>
#include <cstdint>

// Tells a mount's drive type from its file system, its mount point and its block device
// in sysfs: 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
class DriveTypeProbe {
public:
    explicit DriveTypeProbe(const QString& sysfsRoot);

    int32_t typeOf(const MountEntry& mount) const;

private:
    struct BlockDevice {
        QString name;  // "sdb" for the disk of the partition sdb1
        QString sysfsPath;  // the disk's real folder in sysfs
        bool removableFlag = false;
    };
    BlockDevice blockDevice(const QString& majorMinor) const;
    bool isRemovable(const MountEntry& mount, const BlockDevice& device) const;

    QString sysfsRoot;
};
