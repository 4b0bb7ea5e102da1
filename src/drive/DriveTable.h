#pragma once

#include "drive/DriveMap.h"
#include "drive/DriveTypeProbe.h"
#include "drive/MountInfo.h"
#include "drive/VolumeCalls.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

// One drive letter and what it stands for.
struct DriveSlot {
    QChar letter;
    QString folder;  // the Linux folder of the drive's root
    bool pinned = false;  // given by Drives.map
    bool present = false;  // false while its volume is away
    int32_t type = driveType::NoRoot;  // also while away
    MountEntry mount;  // the mount that holds the folder
    // A pinned folder counts as there only while the mount that held it when it was pinned
    // still holds it: the folder left behind by an unmounted volume is no volume.
    QString pinnedMountPoint;
    // A letter that was removable once answers as a removable drive without a medium while
    // its volume is away, so a title write can be retried once the stick is back.
    bool wasRemovable = false;
};

// The drive letters over the mounts of this system. A letter, once given, keeps its
// folder for the whole run, so a title is never written onto another disk than the one
// scanned.
class DriveTable {
public:
    struct Paths {
        QString mountInfo;
        QString sysfs;
        QString programFolder;
    };

    explicit DriveTable(const Paths& paths);

    // Reads the mounts again: new volumes take the first free letter, vanished ones leave
    // their letter with no drive.
    void refresh();
    // The present drive of a letter, or nullptr.
    const DriveSlot* drive(QChar letter) const;
    // Whether the letter was ever given in this run.
    bool isGiven(QChar letter) const;
    // The present drives in letter order.
    QList<DriveSlot> presentDrives() const;
    // The letters the system reports as drives: the present ones and, while their volume is
    // away, the removable ones without a medium, in letter order.
    QList<QChar> reportedLetters() const;
    // The type of a reported letter: its drive's, removable for one away, else no root.
    int32_t typeOf(QChar letter) const;
    // The present drive whose folder holds the program folder, the longest match winning.
    std::optional<QChar> ownDrive() const;
    // The letter of a folder given by name rather than by letter: the present drive whose
    // root it is, else the first free letter, pinned to it as a fixed drive for the run.
    // Nothing for a folder that does not exist or when every letter is taken.
    std::optional<QChar> pinFolder(const QString& folder);

private:
    void pinFromMap(const QList<MountEntry>& mounts);
    void refreshFrom(const QList<MountEntry>& mounts);
    void giveLetter(const MountEntry& volume);
    std::optional<QChar> firstFreeLetter(const MountEntry& volume) const;
    bool hasSlotFor(const MountEntry& volume) const;
    void update(DriveSlot& slot, const QList<MountEntry>& mounts,
                const QList<MountEntry>& volumes) const;

    Paths paths;
    DriveTypeProbe probe;
    std::map<QChar, DriveSlot> slots;
};
