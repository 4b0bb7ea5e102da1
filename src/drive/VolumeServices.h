#pragma once

#include "drive/DiskAccess.h"
#include "drive/VolumeCalls.h"

// Everything the program asks of this system's volumes, as the program context hands it
// out: the drive object's calls and the disk access. The bases are virtual so that one
// object may answer each half from its own implementation, as the tests' fakes do.
class VolumeServices : public virtual VolumeCalls, public virtual DiskAccess {};
