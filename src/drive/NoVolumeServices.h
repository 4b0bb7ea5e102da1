#pragma once

#include "drive/VolumeServices.h"

// A run without disks: no drive letter answers and every call reports failure; asking for
// a disk's space, a folder or a file throws a failure of a device that is not there (68),
// so a scan stops before it shows anything.
class NoVolumeServices : public VolumeServices {
public:
    int32_t getDiskFreeSpace(const QString& root, int32_t&, int32_t&, int32_t&, int32_t&) override;
    int32_t getDiskFreeSpaceEx(const QString& root, uint64_t&, uint64_t&, uint64_t&) override;
    int32_t getVolumeInformation(const QString&, QString&, int32_t, int32_t&, int32_t&, int32_t&,
                                 QString&, int32_t) override
    {
        return 0;
    }
    int32_t setVolumeLabel(const QString&, const QString&) override { return 0; }
    int32_t getDriveType(const QString&) override { return driveType::NoRoot; }
    uint32_t getLogicalDrives() override { return 0; }
    int32_t getLogicalDriveStrings(int32_t, QString&) override { return 0; }
    int32_t getVersionEx(OsVersionInfo&) override { return 0; }
    int32_t regOpenKey(uint32_t, const QString&, uint32_t&) override { return RegistryNotFound; }
    int32_t regQueryValueEx(uint32_t, const QString&, int32_t&, QString&, int32_t&) override
    {
        return RegistryNotFound;
    }
    int32_t regCloseKey(uint32_t) override { return RegistryNotFound; }
    int32_t shFormatDrive(int32_t, int32_t, int32_t, int32_t) override { return FormatFailed; }
    std::optional<QString> firstPlainFile(const QString& root) override;
    QList<DirEntry> listFolder(const DosPath& folder) override;
    bool isPlainFile(const DosPath&) override { return false; }
    std::optional<QByteArray> readFirstLine(const DosPath& path) override;
    void replaceFile(const DosPath& path, const QByteArray& content) override;
    void checkVolume(QChar letter) override;
    DriveList driveList() override { return {}; }
};
