#include "drive/DriveTable.h"

#include "drive/VolumeFilter.h"
#include "drive/VolumeCalls.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

std::optional<MountEntry> volumeAt(const QList<MountEntry>& volumes, const QString& mountPoint)
{
    for (const MountEntry& volume : volumes) {
        if (volume.mountPoint == mountPoint)
            return volume;
    }
    return std::nullopt;
}

// The mount whose mount point is the longest one holding the folder.
MountEntry holdingMount(const QList<MountEntry>& mounts, const QString& folder)
{
    MountEntry best;
    for (const MountEntry& mount : mounts) {
        // With >= a later mount on the same mount point replaces an earlier one. For /media/u/S/x,
        // the mount /media/u/S wins over /, being longer.
        if (pathIsWithin(folder, mount.mountPoint)
            && mount.mountPoint.size() >= best.mountPoint.size())
            best = mount;
    }
    return best;
}

// A letter for a volume; refresh tells whether it is there and of what type.
DriveSlot automaticSlot(QChar letter, const MountEntry& volume)
{
    DriveSlot slot;
    slot.letter = letter;
    slot.folder = volume.mountPoint;
    slot.mount = volume;
    return slot;
}

// A letter pinned to a folder, which counts as there while the mount holding it now does.
DriveSlot pinnedSlot(QChar letter, const QString& folder, int32_t type,
                     const QList<MountEntry>& mounts)
{
    DriveSlot slot;
    slot.letter = letter;
    slot.folder = folder;
    slot.pinned = true;
    slot.type = type;
    // Remembered once and not changed afterwards: update compares the current holder with it to
    // notice that the volume went away.
    slot.pinnedMountPoint = holdingMount(mounts, folder).mountPoint;
    return slot;
}

}  // namespace

DriveTable::DriveTable(const Paths& tablePaths) : paths(tablePaths), probe(tablePaths.sysfs)
{
    // One reading of the mounts builds the whole table.
    const QList<MountEntry> mounts = readMountInfo(paths.mountInfo);
    // Pins go in first so that they win their letters, C included; refreshFrom then skips a volume
    // whose folder is already pinned.
    pinFromMap(mounts);
    const QList<MountEntry> volumes = realVolumes(mounts);
    // The root file system is C: whatever it sorts as.
    for (const MountEntry& volume : volumes) {
        if (volume.mountPoint == QLatin1String("/") && !isGiven(QLatin1Char('C')))
            slots[QLatin1Char('C')] = automaticSlot(QLatin1Char('C'), volume);
    }
    refreshFrom(mounts);
}

void DriveTable::pinFromMap(const QList<MountEntry>& mounts)
{
    for (const DriveMapEntry& entry : readDriveMap(paths.programFolder)) {
        // The canonical path is stored since mount points are compared as text; a symbolic link in
        // the map would not match.
        const QString folder = QFileInfo(entry.folder).canonicalFilePath();
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            continue;
        slots[entry.letter] = pinnedSlot(entry.letter, folder, entry.type, mounts);
    }
}

std::optional<QChar> DriveTable::pinFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return std::nullopt;
    for (const auto& [letter, slot] : slots) {
        if (slot.present && slot.folder == canonical)
            return letter;
    }
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        if (isGiven(QLatin1Char(letter)))
            continue;
        const QList<MountEntry> mounts = readMountInfo(paths.mountInfo);
        DriveSlot& slot = slots[QLatin1Char(letter)];
        slot = pinnedSlot(QLatin1Char(letter), canonical, driveType::Fixed, mounts);
        // pinnedSlot leaves present false, so without this update drive() would return nullptr for
        // the new letter until the next refresh.
        update(slot, mounts, realVolumes(mounts));
        return QLatin1Char(letter);
    }
    return std::nullopt;
}

void DriveTable::refresh()
{
    refreshFrom(readMountInfo(paths.mountInfo));
}

void DriveTable::refreshFrom(const QList<MountEntry>& mounts)
{
    const QList<MountEntry> volumes = realVolumes(mounts);
    // New letters come before the update loop, which fills in present and type for them as well.
    for (const MountEntry& volume : volumes) {
        if (!hasSlotFor(volume))
            giveLetter(volume);
    }
    for (auto& [letter, slot] : slots)
        update(slot, mounts, volumes);
}

void DriveTable::update(DriveSlot& slot, const QList<MountEntry>& mounts,
                        const QList<MountEntry>& volumes) const
{
    if (slot.pinned) {
        const MountEntry holding = holdingMount(mounts, slot.folder);
        // Both tests are needed. If /media/u/S is unmounted but its folder stays, isDir still
        // holds, while the holder becomes / and no longer matches.
        slot.present = QFileInfo(slot.folder).isDir() && holding.mountPoint == slot.pinnedMountPoint;
        if (slot.present)
            slot.mount = holding;
    } else {
        const std::optional<MountEntry> volume = volumeAt(volumes, slot.folder);
        slot.present = volume.has_value();
        if (volume)
            slot.mount = *volume;
        slot.type = volume ? probe.typeOf(*volume) : driveType::NoRoot;
    }
    // Not cleared again, so typeOf and reportedLetters still know the letter after the volume has
    // gone.
    if (slot.present && slot.type == driveType::Removable)
        slot.wasRemovable = true;
}

bool DriveTable::hasSlotFor(const MountEntry& volume) const
{
    return std::any_of(slots.begin(), slots.end(), [&](const auto& item) {
        return item.second.folder == volume.mountPoint;
    });
}

void DriveTable::giveLetter(const MountEntry& volume)
{
    if (const std::optional<QChar> letter = firstFreeLetter(volume))
        slots[*letter] = automaticSlot(*letter, volume);
}

std::optional<QChar> DriveTable::firstFreeLetter(const MountEntry& volume) const
{
    // Floppies try A and B before going on to D; other volumes start at D. With C and D given, a
    // stick gets E.
    const char first = isFloppy(volume) ? 'A' : 'D';
    for (char letter = first; letter <= 'Z'; ++letter) {
        const bool floppyLetter = letter == 'A' || letter == 'B';
        if (letter != 'C' && (!floppyLetter || isFloppy(volume)) && !isGiven(QLatin1Char(letter)))
            return QLatin1Char(letter);
    }
    return std::nullopt;
}

const DriveSlot* DriveTable::drive(QChar letter) const
{
    const auto found = slots.find(letter.toUpper());
    if (found == slots.end() || !found->second.present)
        return nullptr;
    // Map nodes do not move and no slot is erased, so the pointer lasts as long as the table, but
    // a refresh may change what it points at.
    return &found->second;
}

bool DriveTable::isGiven(QChar letter) const
{
    return slots.count(letter.toUpper()) != 0;
}

QList<DriveSlot> DriveTable::presentDrives() const
{
    QList<DriveSlot> present;
    for (const auto& [letter, slot] : slots) {
        if (slot.present)
            present.append(slot);
    }
    return present;
}

QList<QChar> DriveTable::reportedLetters() const
{
    QList<QChar> letters;
    for (const auto& [letter, slot] : slots) {
        if (slot.present || slot.wasRemovable)
            letters.append(letter);
    }
    return letters;
}

int32_t DriveTable::typeOf(QChar letter) const
{
    const auto found = slots.find(letter.toUpper());
    if (found == slots.end())
        return driveType::NoRoot;
    const DriveSlot& slot = found->second;
    if (slot.present)
        return slot.type;
    return slot.wasRemovable ? driveType::Removable : driveType::NoRoot;
}

std::optional<QChar> DriveTable::ownDrive() const
{
    const QString program = QFileInfo(paths.programFolder).canonicalFilePath();
    std::optional<QChar> own;
    qsizetype longest = -1;
    for (const DriveSlot& slot : presentDrives()) {
        // A program in /home/me/stick/app lies within both / and /home/me/stick; the longer folder
        // names the closer drive.
        if (pathIsWithin(program, slot.folder) && slot.folder.size() > longest) {
            own = slot.letter;
            longest = slot.folder.size();
        }
    }
    return own;
}
