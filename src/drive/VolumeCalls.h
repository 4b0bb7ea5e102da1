#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The drive type codes getDriveType answers.
namespace driveType {
inline constexpr int32_t Unknown = 0;
inline constexpr int32_t NoRoot = 1;
inline constexpr int32_t Removable = 2;
inline constexpr int32_t Fixed = 3;
inline constexpr int32_t Remote = 4;
inline constexpr int32_t CdRom = 5;
inline constexpr int32_t RamDisk = 6;
}  // namespace driveType

// The file-system feature flags getVolumeInformation answers.
namespace fsFlag {
inline constexpr int32_t CaseSensitive = 0x1;
inline constexpr int32_t CasePreserved = 0x2;
inline constexpr int32_t UnicodeOnDisk = 0x4;
inline constexpr int32_t PersistentAcls = 0x8;
inline constexpr int32_t FileCompression = 0x10;
inline constexpr int32_t VolumeCompressed = 0x8000;
}  // namespace fsFlag

// The platform id this system answers with, the one the drive object expects.
inline constexpr int32_t NtPlatformId = 2;

// The version record the drive object asks for; only the platform id is answered.
struct OsVersionInfo {
    int32_t size = 0;  // the caller sets 148, the size the record is declared with
    int32_t platformId = 0;  // NtPlatformId on this system; a script may answer others
};

// The volume and registry calls the drive object makes, answered with the result codes and
// NUL-ended buffers it reads, so that the drive object runs over this system or a script.
// Roots are DOS roots ("F:\"); every text is the program's own text.
class VolumeCalls {
public:
    virtual ~VolumeCalls() = default;

    static constexpr uint32_t HkeyLocalMachine = 0x80000002u;
    static constexpr int32_t RegTypeText = 1;
    // What a system without a registry or a format dialog answers.
    static constexpr int32_t RegistryNotFound = 2;
    static constexpr int32_t FormatFailed = -1;

    // The cluster and sector sizes and counts of a root's volume, in this order; nonzero on
    // success.
    virtual int32_t getDiskFreeSpace(const QString& root, int32_t& sectorsPerCluster,
                                     int32_t& bytesPerSector, int32_t& freeClusters,
                                     int32_t& totalClusters) = 0;
    // A root's volume in bytes: available to the caller, total, free in total; nonzero on
    // success.
    virtual int32_t getDiskFreeSpaceEx(const QString& root, uint64_t& availableToCaller,
                                       uint64_t& totalBytes, uint64_t& totalFreeBytes) = 0;
    // A root's volume label and file-system name, each written, ended by a NUL, into the
    // start of its buffer (at most size characters), and the serial, longest name length and
    // feature flags; nonzero on success.
    virtual int32_t getVolumeInformation(const QString& root, QString& volumeNameBuffer,
                                         int32_t volumeNameSize, int32_t& volumeSerial,
                                         int32_t& maxComponentLength, int32_t& fileSystemFlags,
                                         QString& fileSystemNameBuffer,
                                         int32_t fileSystemNameSize) = 0;
    // Gives a root's volume a new label; nonzero on success.
    virtual int32_t setVolumeLabel(const QString& root, const QString& volumeName) = 0;
    // The kind of drive of "F:\" or "F:": 0 unknown, 1 no root, 2 removable, 3 fixed,
    // 4 remote, 5 CD-ROM, 6 RAM disk.
    virtual int32_t getDriveType(const QString& root) = 0;
    // The drives present: bit 0 for A: up to bit 25 for Z:.
    virtual uint32_t getLogicalDrives() = 0;
    // The roots of the drives present: writes "A:\", NUL, "C:\", NUL … into the start of the
    // buffer when they fit in size characters and returns the length written (without the
    // last NUL); when they do not fit, writes nothing and returns the size they need.
    virtual int32_t getLogicalDriveStrings(int32_t size, QString& buffer) = 0;
    // Fills the platform id of the version record; nonzero on success.
    virtual int32_t getVersionEx(OsVersionInfo& info) = 0;
    // Opening a settings key, reading one of its values and closing it: 0 on success, any
    // other number when the key or value is absent. A value's text is written, ended by a
    // NUL, into the start of the buffer.
    virtual int32_t regOpenKey(uint32_t parentKey, const QString& subKey, uint32_t& key) = 0;
    virtual int32_t regQueryValueEx(uint32_t key, const QString& valueName, int32_t& type,
                                    QString& buffer, int32_t& size) = 0;
    virtual int32_t regCloseKey(uint32_t key) = 0;
    // Offers the user to format a drive and answers the result; the Linux services offer
    // nothing and answer -1.
    virtual int32_t shFormatDrive(int32_t windowHandle, int32_t drive, int32_t formatId,
                                  int32_t options) = 0;
    // The first plain file of a root, nothing when it holds none; throws Failure when
    // the root cannot be listed.
    virtual std::optional<QString> firstPlainFile(const QString& root) = 0;
};
