/*
 * Reduces a mount table to the volumes worth offering. Candidates are picked by mount point,
 * source and type, put in order of root length, and dropped when one kept earlier covers the same
 * folder of the same device. The survivors are then sorted by mount point, since the order by root
 * length serves only that comparison.
 */
#include "drive/VolumeFilter.h"

#include <QStringList>
#include <algorithm>

namespace {

bool isUnderAny(const QString& mountPoint, const QStringList& folders)
{
    return std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
        return pathIsWithin(mountPoint, folder);
    });
}

bool isSystemMount(const QString& mountPoint)
{
    static const QStringList system = {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"};
    // /run/media lies under /run, yet removable disks are mounted there, so it is exempt.
    return isUnderAny(mountPoint, system)
           && !pathIsWithin(mountPoint, QStringLiteral("/run/media"));
}

bool isMediaMount(const QString& mountPoint)
{
    static const QStringList media = {"/media", "/run/media", "/mnt"};
    return isUnderAny(mountPoint, media);
}

bool isCandidate(const MountEntry& mount)
{
    // Kept whatever its source, so a root on an overlay still counts.
    if (mount.mountPoint == QLatin1String("/"))
        return true;
    if (isSystemMount(mount.mountPoint))
        return false;
    return mount.source.startsWith(QLatin1String("/dev/")) || isRemoteFileSystem(mount.fsType)
           || isMediaMount(mount.mountPoint);
}

// A second mount of the same device whose folder lies within one already kept.
bool duplicatesKept(const MountEntry& mount, const QList<MountEntry>& kept)
{
    return std::any_of(kept.begin(), kept.end(), [&](const MountEntry& other) {
        // With root "/" of 8:17 kept, a mount of its "/home" is dropped; roots "/@" and "/@home"
        // both stay.
        return other.majorMinor == mount.majorMinor && pathIsWithin(mount.root, other.root);
    });
}

}  // namespace

QList<MountEntry> realVolumes(const QList<MountEntry>& mounts)
{
    QList<MountEntry> candidates;
    std::copy_if(mounts.begin(), mounts.end(), std::back_inserter(candidates), isCandidate);
    // The mount nearest the device's own root is the volume itself, any other a bind.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        // Shorter roots come first because duplicatesKept only looks at mounts already kept; among
        // equal lengths the stable sort keeps the table's order.
        return a.root.size() < b.root.size();
    });
    QList<MountEntry> kept;
    for (const MountEntry& mount : candidates) {
        if (!duplicatesKept(mount, kept))
            kept.append(mount);
    }
    std::sort(kept.begin(), kept.end(), [](const MountEntry& a, const MountEntry& b) {
        return a.mountPoint < b.mountPoint;
    });
    return kept;
}

bool isFloppy(const MountEntry& mount)
{
    return mount.source.startsWith(QLatin1String("/dev/fd"));
}

bool isRemoteFileSystem(const QString& fsType)
{
    static const QStringList remote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs",
                                       "sshfs"};
    return remote.contains(fsType);
}
