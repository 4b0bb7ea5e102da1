#pragma once

#include "drive/VolumeServices.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Volume services answered from a script. Each call is recorded in `calls` as
// "Operation(argument, …)". Texts of roots are looked up as passed, except drive types,
// which are keyed by the upper-cased letter and colon ("F:") whatever spelling is passed.
class FakeVolumeServices : public VolumeServices {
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
    // A folder's listing: its entries, or the failure number it throws.
    struct FolderScript {
        QList<DirEntry> entries;
        int failure = 0;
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
    // An unscripted folder fails with 76, except a plain file its parent lists, which
    // lists nothing, as on a real disk.
    std::map<DosPath, FolderScript> folders;
    // A medium pulled out mid-scan: after this many listings every listing fails.
    std::optional<int> mediumRemovedAfterListings;
    int mediumRemovedFailure = 71;
    // A slow medium: each listing takes this long.
    int listingMs = 0;
    std::map<DosPath, QByteArray> files;  // plain files and their content
    std::deque<int> replaceFailures;  // failure numbers the next replaceFile calls throw
    std::deque<int> volumeCheckFailures;  // failure numbers the next checkVolume calls throw
    DriveList drives;

    // What was passed.
    QStringList calls;
    std::vector<std::pair<DosPath, QByteArray>> writes;  // successful replaceFile calls
    OsVersionInfo lastVersionRequest;

    // Scripting helpers.
    void addFolder(const DosPath& folder, const QList<DirEntry>& entries);
    void failFolder(const DosPath& folder, int failure);
    static DirEntry folderEntry(const QString& name);
    static DirEntry fileEntry(const QString& name);
    // Whether any recorded call starts with the operation's name.
    bool called(const QString& operation) const;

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
    QList<DirEntry> listFolder(const DosPath& folder) override;
    bool isPlainFile(const DosPath& path) override;
    std::optional<QByteArray> readFirstLine(const DosPath& path) override;
    void replaceFile(const DosPath& path, const QByteArray& content) override;
    void checkVolume(QChar letter) override;
    DriveList driveList() override;

private:
    static constexpr uint32_t OpenKey = 7;
    void record(const QString& operation, const QStringList& arguments = {});
    bool isListedPlainFile(const DosPath& path) const;
    int listingsGiven = 0;
};
