#pragma once

#include "drive/VolumeServices.h"
#include "support/FakeDiskAccess.h"
#include "support/FakeVolumeCalls.h"

// The volume calls and the disk access answered from one script, for a test whose program
// context hands both out (a scan reads the space and lists the folders); its `calls` log
// both in the order asked.
class FakeVolumeServices : public VolumeServices, public FakeVolumeCalls, public FakeDiskAccess {};
