#pragma once

#include <QString>
#include <cstdint>

// The label, serial and UUID of a block device, from the links udev keeps in /dev/disk, or, where
// it keeps none, read from the device itself (when the user may read it).
class DiskIds {
public:
    explicit DiskIds(const QString& devDiskRoot);

    // The label whose by-label link names the device ("/dev/sdb1"), else empty.
    QString labelOf(const QString& device) const;
    // The FAT-style volume id ("1A2B-3C4D") of the device as a 32-bit number, else 0.
    int32_t serialOf(const QString& device) const;
    // The file system's 128-bit UUID ("0b7e4c2a-93d1-…"), lower case, else empty.
    QString uuidOf(const QString& device) const;

private:
    QString linkNaming(const QString& folder, const QString& device) const;

    QString devDiskRoot;
};
