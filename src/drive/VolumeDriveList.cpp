#include "drive/VolumeDriveList.h"

const DriveList& VolumeDriveList::firstRead()
{
    if (!firstRead_)
        firstRead_ = volumes_.driveList();
    return *firstRead_;
}

QStringList VolumeDriveList::entries()
{
    if (!firstShown_) {
        firstShown_ = true;
        return firstRead().entries;
    }
    return volumes_.driveList().entries;
}

QString VolumeDriveList::ownDrive()
{
    const DriveList& drives = firstRead();
    if (drives.ownIndex < 0)
        return {};
    return drives.entries.at(drives.ownIndex).left(2);
}
