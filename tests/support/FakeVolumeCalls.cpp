#include "support/FakeVolumeCalls.h"

#include "drive/NameBuffer.h"
#include "base/Failure.h"

namespace {

QString driveTypeKey(const QString& root)
{
    QString key = root.toUpper();
    if (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

constexpr int32_t RegistrySuccess = 0;
constexpr int32_t RegistryNotFound = 2;

}  // namespace

int32_t FakeVolumeCalls::getDiskFreeSpace(const QString& root, int32_t& sectorsPerCluster,
                                             int32_t& bytesPerSector, int32_t& freeClusters,
                                             int32_t& totalClusters)
{
    record(QStringLiteral("GetDiskFreeSpaceA"), {root});
    if (!freeSpace.contains(root))
        return 0;
    const FreeSpaceScript& script = freeSpace[root];
    sectorsPerCluster = script.sectorsPerCluster;
    bytesPerSector = script.bytesPerSector;
    freeClusters = script.freeClusters;
    totalClusters = script.totalClusters;
    return script.result;
}

int32_t FakeVolumeCalls::getDiskFreeSpaceEx(const QString& root, uint64_t& availableToCaller,
                                               uint64_t& totalBytes, uint64_t& totalFreeBytes)
{
    record(QStringLiteral("GetDiskFreeSpaceExA"), {root});
    if (!freeSpaceEx.contains(root))
        return 0;
    const FreeSpaceExScript& script = freeSpaceEx[root];
    availableToCaller = script.availableToCaller;
    totalBytes = script.totalBytes;
    totalFreeBytes = script.totalFreeBytes;
    return script.result;
}

int32_t FakeVolumeCalls::getVolumeInformation(const QString& root, QString& volumeNameBuffer,
                                                 int32_t volumeNameSize, int32_t& volumeSerial,
                                                 int32_t& maxComponentLength,
                                                 int32_t& fileSystemFlags,
                                                 QString& fileSystemNameBuffer,
                                                 int32_t fileSystemNameSize)
{
    record(QStringLiteral("GetVolumeInformationA"),
           {root, QString::number(volumeNameSize), QString::number(fileSystemNameSize)});
    if (!volumes.contains(root))
        return 0;
    const VolumeScript& script = volumes[root];
    nameBuffer::put(volumeNameBuffer, volumeNameSize, script.volumeName);
    nameBuffer::put(fileSystemNameBuffer, fileSystemNameSize, script.fileSystemName);
    volumeSerial = script.serial;
    maxComponentLength = script.maxComponentLength;
    fileSystemFlags = script.flags;
    return script.result;
}

int32_t FakeVolumeCalls::setVolumeLabel(const QString& root, const QString& volumeName)
{
    record(QStringLiteral("SetVolumeLabelA"), {root, volumeName});
    return setVolumeLabelResult;
}

int32_t FakeVolumeCalls::getDriveType(const QString& root)
{
    record(QStringLiteral("GetDriveTypeA"), {root});
    return driveTypes.value(driveTypeKey(root), 1);
}

uint32_t FakeVolumeCalls::getLogicalDrives()
{
    record(QStringLiteral("GetLogicalDrives"));
    return logicalDrives;
}

int32_t FakeVolumeCalls::getLogicalDriveStrings(int32_t size, QString& buffer)
{
    record(QStringLiteral("GetLogicalDriveStringsA"),
           {QString::number(size), QString::number(buffer.size())});
    QString strings;
    for (const QString& root : driveStrings)
        strings += root + QChar(0);
    if (strings.size() + 1 > size)
        return static_cast<int32_t>(strings.size() + 1);
    buffer.replace(0, strings.size(), strings);
    return static_cast<int32_t>(strings.size());
}

int32_t FakeVolumeCalls::getVersionEx(OsVersionInfo& info)
{
    record(QStringLiteral("GetVersionExA"), {QString::number(info.size)});
    lastVersionRequest = info;
    info.platformId = platformId;
    return 1;
}

int32_t FakeVolumeCalls::regOpenKey(uint32_t parentKey, const QString& subKey, uint32_t& key)
{
    record(QStringLiteral("RegOpenKeyA"), {QString::number(parentKey, 16), subKey});
    if (!registryKeyExists)
        return RegistryNotFound;
    key = OpenKey;
    return RegistrySuccess;
}

int32_t FakeVolumeCalls::regQueryValueEx(uint32_t key, const QString& valueName,
                                            int32_t& type, QString& buffer, int32_t& size)
{
    record(QStringLiteral("RegQueryValueExA"),
           {QString::number(key), valueName, QString::number(type), QString::number(size),
            QString::number(buffer.size())});
    if (key != OpenKey || !subVersionNumber)
        return RegistryNotFound;
    nameBuffer::put(buffer, size, *subVersionNumber);
    return RegistrySuccess;
}

int32_t FakeVolumeCalls::regCloseKey(uint32_t key)
{
    record(QStringLiteral("RegCloseKey"), {QString::number(key)});
    return RegistrySuccess;
}

int32_t FakeVolumeCalls::shFormatDrive(int32_t windowHandle, int32_t drive, int32_t formatId,
                                          int32_t options)
{
    record(QStringLiteral("SHFormatDrive"),
           {QString::number(windowHandle), QString::number(drive), QString::number(formatId, 16),
            QString::number(options)});
    return formatResult;
}

std::optional<QString> FakeVolumeCalls::firstPlainFile(const QString& root)
{
    record(QStringLiteral("FindFirstFile"), {root});
    if (plainListingFailure.contains(root))
        throw Failure(plainListingFailure[root]);
    if (!firstPlainFiles.contains(root))
        return std::nullopt;
    return firstPlainFiles[root];
}
