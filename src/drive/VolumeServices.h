#pragma once

#include "drive/DiskAccess.h"
#include "drive/VolumeCalls.h"

#include <QString>

// Everything the program asks of this system's volumes, as the program context hands it
// out: the drive object's calls and the disk access. The bases are virtual so that one
// object may answer each half from its own implementation, as the tests' fakes do.
class VolumeServices : public virtual VolumeCalls, public virtual DiskAccess {
public:
    // The 128-bit UUID of the file system at the root, in lower case, which names its volume
    // on every computer; empty where it has none (FAT's 32-bit id is its serial) or it
    // cannot be read.
    virtual QString fileSystemUuid(const QString& root)
    {
        (void)root;
        return {};
    }
};
