#pragma once

#include "drive/DosPath.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// One entry of a folder listing, in the order the file system gave it.
struct DirEntry {
    QString name;
    int32_t attributes = 0;

    static constexpr int32_t FolderAttribute = 16;
    bool isFolder() const { return (attributes & FolderAttribute) != 0; }
    friend bool operator==(const DirEntry&, const DirEntry&) = default;
};
// A listing grows by moving its entries' bytes, not by copying each name.
Q_DECLARE_TYPEINFO(DirEntry, Q_RELOCATABLE_TYPE);

// What the main window's drive list shows: entries "f: [LABEL]" (or "f:" for a volume
// without a label), in letter order, and the entry of the program's own drive.
struct DriveList {
    QStringList entries;
    int ownIndex = -1;  // -1 when no listed drive holds the program folder
};

// The disk access of this system that the scan, the title file and the drive list need:
// folders listed by their names, a title file read and replaced, the volume checked before a
// scan, the drives shown in the list. Paths are DOS paths; the access finds them on disk.
class DiskAccess {
public:
    virtual ~DiskAccess() = default;

    // The entries of a folder, folders included, hidden and system entries, "." and ".."
    // left out, in the order the file system gives them; a plain file lists nothing.
    // Throws Failure (76 for a vanished folder, 71 without a medium …).
    virtual QList<DirEntry> listFolder(const DosPath& folder) = 0;
    // The folders listFolder will be asked for next, in this order; services that can read
    // them ahead of time do, the others need not. None ends what was given before.
    virtual void readAhead(const QList<DosPath>& folders) { (void)folders; }
    // Whether the path is a plain (regular) file itself; a link to one is not.
    virtual bool isPlainFile(const DosPath& path) = 0;
    // The raw bytes of a regular file's first line (up to CR, at most 64 KiB); nothing for
    // an empty file; throws Failure when it cannot be read.
    virtual std::optional<QByteArray> readFirstLine(const DosPath& path) = 0;
    // Replaces the file whole with the content, never writing through a link planted at
    // its name; throws Failure and leaves the old file when that fails.
    virtual void replaceFile(const DosPath& path, const QByteArray& content) = 0;

    // Before a scan: throws Failure when the letter's drive cannot be read now (68 for
    // no drive, 71 while its volume is away or only its empty mount point is left), and
    // remembers the volume found as the one the scan reads.
    virtual void checkVolume(QChar letter) = 0;

    // The drive list's entries, read anew on each call.
    virtual DriveList driveList() = 0;
};
