#pragma once

#include "drive/MountInfo.h"

// The mounts that stand for volumes a user would scan, sorted by mount point: block
// devices, network file systems and media mounts, without system mounts and without a
// second mount of a folder already among them.
QList<MountEntry> realVolumes(const QList<MountEntry>& mounts);
// Whether the mount is a floppy disk, which takes A: or B:.
bool isFloppy(const MountEntry& mount);
// Whether the file system lives on another machine.
bool isRemoteFileSystem(const QString& fsType);
