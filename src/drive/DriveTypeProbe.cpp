#include "drive/DriveTypeProbe.h"

#include "drive/VolumeFilter.h"
#include "drive/VolumeCalls.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool readsOne(const QString& path)
{
    const auto file = openRegularFileForReading(path);
    return file && file->read(8).trimmed() == "1";
}

}  // namespace

DriveTypeProbe::DriveTypeProbe(const QString& root) : sysfsRoot(root) {}

int32_t DriveTypeProbe::typeOf(const MountEntry& mount) const
{
    const BlockDevice device = blockDevice(mount.majorMinor);
    // Tested first, since an optical drive may also carry the removable flag. An ISO image mounted
    // from a file counts as a CD-ROM too.
    if (mount.fsType == QLatin1String("iso9660") || mount.fsType == QLatin1String("udf")
        || device.name.startsWith(QLatin1String("sr")))
        return driveType::CdRom;
    if (isRemoteFileSystem(mount.fsType))
        return driveType::Remote;
    if (mount.fsType == QLatin1String("tmpfs") || mount.fsType == QLatin1String("ramfs"))
        return driveType::RamDisk;
    return isRemovable(mount, device) ? driveType::Removable : driveType::Fixed;
}

DriveTypeProbe::BlockDevice DriveTypeProbe::blockDevice(const QString& majorMinor) const
{
    QString path = QFileInfo(sysfsRoot + QStringLiteral("/dev/block/") + majorMinor)
                       .canonicalFilePath();
    // Mounts without a block device, such as tmpfs or network shares, have no entry here and give
    // an empty name and path.
    if (path.isEmpty())
        return {};
    // A partition's flags and name are those of the disk that holds it.
    if (QFileInfo::exists(path + QStringLiteral("/partition")))
        path = QFileInfo(path).path();
    return BlockDevice{QFileInfo(path).fileName(), path,
                       readsOne(path + QStringLiteral("/removable"))};
}

bool DriveTypeProbe::isRemovable(const MountEntry& mount, const BlockDevice& device) const
{
    // Many sticks and every built-in SD reader report the flag as 0; their bus tells.
    const bool onRemovableBus = device.sysfsPath.contains(QLatin1String("/usb"))
                                || device.sysfsPath.contains(QLatin1String("/mmc"));
    // The mount point decides last: these are the folders where desktops mount inserted media.
    return device.removableFlag || onRemovableBus || isFloppy(mount)
           || pathIsWithin(mount.mountPoint, QStringLiteral("/media"))
           || pathIsWithin(mount.mountPoint, QStringLiteral("/run/media"));
}
