#pragma once

#include "drive/DiskIds.h"
#include "drive/DriveTable.h"
#include "drive/VolumeServices.h"

#include <QHash>
#include <map>
#include <memory>
#include <sys/types.h>

class FolderReadAhead;

// Where this system keeps what the Linux services read; tests point them at fixtures.
struct LinuxVolumePaths {
    QString mountInfo = QStringLiteral("/proc/self/mountinfo");
    QString sysfs = QStringLiteral("/sys");
    QString devDisk = QStringLiteral("/dev/disk");
    QString programFolder;  // holds Drives.map
};

// The volume calls and the disk access answered on Linux: drive letters over the mounts,
// space from statvfs, labels and serials from /dev/disk, folders and title files read and
// written through the drive letters' mount points. It answers platform id 2 and holds no
// settings keys; a label cannot be set and no format dialog opened.
class LinuxVolumeServices : public VolumeServices {
public:
    explicit LinuxVolumeServices(const LinuxVolumePaths& paths);
    ~LinuxVolumeServices() override;

    int32_t getDiskFreeSpace(const QString& root, int32_t& sectorsPerCluster,
                             int32_t& bytesPerSector, int32_t& freeClusters,
                             int32_t& totalClusters) override;
    int32_t getDiskFreeSpaceEx(const QString& root, uint64_t& availableToCaller,
                               uint64_t& totalBytes, uint64_t& totalFreeBytes) override;
    int32_t getVolumeInformation(const QString& root, QString& volumeNameBuffer,
                                 int32_t volumeNameSize, int32_t& volumeSerial,
                                 int32_t& maxComponentLength, int32_t& fileSystemFlags,
                                 QString& fileSystemNameBuffer,
                                 int32_t fileSystemNameSize) override;
    int32_t setVolumeLabel(const QString& root, const QString& volumeName) override;
    QString fileSystemUuid(const QString& root) override;
    int32_t getDriveType(const QString& root) override;
    uint32_t getLogicalDrives() override;
    int32_t getLogicalDriveStrings(int32_t size, QString& buffer) override;
    int32_t getVersionEx(OsVersionInfo& info) override;
    int32_t regOpenKey(uint32_t parentKey, const QString& subKey, uint32_t& key) override;
    int32_t regQueryValueEx(uint32_t key, const QString& valueName, int32_t& type,
                            QString& buffer, int32_t& size) override;
    int32_t regCloseKey(uint32_t key) override;
    int32_t shFormatDrive(int32_t windowHandle, int32_t drive, int32_t formatId,
                          int32_t options) override;
    std::optional<QString> firstPlainFile(const QString& root) override;
    QList<DirEntry> listFolder(const DosPath& folder) override;
    void readAhead(const QList<DosPath>& folders) override;
    bool isPlainFile(const DosPath& path) override;
    std::optional<QByteArray> readFirstLine(const DosPath& path) override;
    // Also refuses (71) a drive whose volume is not the one its last scan read.
    void replaceFile(const DosPath& path, const QByteArray& content) override;
    void checkVolume(QChar letter) override;
    DriveList driveList() override;

    // A folder named on the command line, as a drive letter of this run (see DriveTable).
    std::optional<QChar> pinFolder(const QString& folder) { return table.pinFolder(folder); }

    // The Linux path of a DOS path, one name at a time; throws Failure for a drive
    // that is not there (68, or 71 while its volume is away) or a name that would leave
    // its folder (76).
    QByteArray linuxPath(const DosPath& path) const;

private:
    // The device of a drive's root and the mount holding it: what makes it the same volume.
    struct VolumeIdentity {
        dev_t device = 0;
        QString mountPoint;
        QString source;  // "/dev/sdb1": a number freed by one volume may be given to the next
        friend bool operator==(const VolumeIdentity&, const VolumeIdentity&) = default;
    };
    VolumeIdentity presentVolume(QChar letter);

    const DriveSlot* driveOfRoot(const QString& root, bool backslashOptional = false) const;
    QString labelOf(const DriveSlot& drive) const;

    DriveTable table;
    DiskIds diskIds;
    // Names that are not UTF-8, by their Linux folder and shown name, as listed.
    QHash<QByteArray, QHash<QString, QByteArray>> rawNames;
    std::unique_ptr<FolderReadAhead> folderReading;
    // The volume each drive's last scan read, by upper-case letter.
    std::map<QChar, VolumeIdentity> scannedVolumes;
};
