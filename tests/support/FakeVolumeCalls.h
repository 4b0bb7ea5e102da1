#pragma once

#include "drive/VolumeCalls.h"
#include "support/FakeCallLog.h"

#include <QMap>
#include <QStringList>
#include <optional>

// The drive object's volume calls answered from a script, each recorded in `calls`. Texts
// of roots are looked up as passed, except drive types, which are keyed by the upper-cased
// letter and colon ("F:") whatever spelling is passed.
class FakeVolumeCalls : public virtual VolumeCalls, public virtual FakeCallLog {
public:
    struct FreeSpaceScript {
        int32_t result = 1;
        int32_t sectorsPerCluster = 0;
        int32_t bytesPerSector = 0;
        int32_t freeClusters = 0;
        int32_t totalClusters = 0;
    };
    struct FreeSpaceExScript {
        int32_t result = 1;
        uint64_t availableToCaller = 0;
        uint64_t totalBytes = 0;
        uint64_t totalFreeBytes = 0;
    };
    struct VolumeScript {
        int32_t result = 1;
        QString volumeName;
        int32_t serial = 0;
        int32_t maxComponentLength = 0;
        int32_t flags = 0;
        QString fileSystemName;
    };

    // Scripts; a root without one leaves the caller's values untouched and answers 0.
    QMap<QString, FreeSpaceScript> freeSpace;
    QMap<QString, FreeSpaceExScript> freeSpaceEx;
    QMap<QString, VolumeScript> volumes;
    int32_t setVolumeLabelResult = 0;
    QMap<QString, int32_t> driveTypes;  // "F:" → type; missing letters answer 1
    uint32_t logicalDrives = 0;
    QStringList driveStrings;  // "A:\", "C:\" … as getLogicalDriveStrings writes them
    int32_t platformId = 2;
    bool registryKeyExists = true;
    std::optional<QString> subVersionNumber;  // empty: the value is missing
    int32_t formatResult = 0;
    QMap<QString, int> plainListingFailure;  // root → failure number of firstPlainFile
    QMap<QString, QString> firstPlainFiles;  // root → its first plain file

    // What was passed.
    OsVersionInfo lastVersionRequest;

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

private:
    static constexpr uint32_t OpenKey = 7;
};
