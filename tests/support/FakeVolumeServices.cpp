#include "support/FakeVolumeServices.h"

#include <QThread>

#include "drive/FirstLine.h"
#include "drive/NameBuffer.h"
#include "base/Failure.h"

namespace {

// Brings the spellings of a root to one key: "f:\", "F:\" and "f:" all become "F:". Only one
// trailing backslash is removed.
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

void FakeVolumeServices::addFolder(const DosPath& folder, const QList<DirEntry>& entries)
{
    // Replaces whatever was scripted for the folder, a failure included.
    folders[folder] = FolderScript{entries, 0};
}

void FakeVolumeServices::failFolder(const DosPath& folder, int failure)
{
    // Entries scripted earlier stay but are not given out, as listFolder looks at the failure
    // first. An unscripted folder gets a script with no entries.
    folders[folder].failure = failure;
}

DirEntry FakeVolumeServices::folderEntry(const QString& name)
{
    return DirEntry{name, DirEntry::FolderAttribute};
}

DirEntry FakeVolumeServices::fileEntry(const QString& name)
{
    return DirEntry{name, 0};
}

bool FakeVolumeServices::called(const QString& operation) const
{
    for (const QString& call : calls) {
        // The parenthesis makes the whole name match: "GetDiskFreeSpace" does not find
        // "GetDiskFreeSpaceExA(F:\)".
        if (call.startsWith(operation + QLatin1Char('(')))
            return true;
    }
    return false;
}

void FakeVolumeServices::record(const QString& operation, const QStringList& arguments)
{
    // For example "SetVolumeLabelA(F:\, DATA)", or "GetLogicalDrives()" when there are no
    // arguments.
    calls.append(operation + QLatin1Char('(') + arguments.join(QStringLiteral(", "))
                 + QLatin1Char(')'));
}

int32_t FakeVolumeServices::getDiskFreeSpace(const QString& root, int32_t& sectorsPerCluster,
                                             int32_t& bytesPerSector, int32_t& freeClusters,
                                             int32_t& totalClusters)
{
    record(QStringLiteral("GetDiskFreeSpaceA"), {root});
    if (!freeSpace.contains(root))
        return 0;
    const FreeSpaceScript& script = freeSpace[root];
    // The values are written even if the scripted result is 0, so a test can have a failing call
    // that still changes the caller's variables. The two calls below do the same.
    sectorsPerCluster = script.sectorsPerCluster;
    bytesPerSector = script.bytesPerSector;
    freeClusters = script.freeClusters;
    totalClusters = script.totalClusters;
    return script.result;
}

int32_t FakeVolumeServices::getDiskFreeSpaceEx(const QString& root, uint64_t& availableToCaller,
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

int32_t FakeVolumeServices::getVolumeInformation(const QString& root, QString& volumeNameBuffer,
                                                 int32_t volumeNameSize, int32_t& volumeSerial,
                                                 int32_t& maxComponentLength,
                                                 int32_t& fileSystemFlags,
                                                 QString& fileSystemNameBuffer,
                                                 int32_t fileSystemNameSize)
{
    // The caller's two buffer sizes are recorded, not the buffers' contents.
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

int32_t FakeVolumeServices::setVolumeLabel(const QString& root, const QString& volumeName)
{
    record(QStringLiteral("SetVolumeLabelA"), {root, volumeName});
    return setVolumeLabelResult;
}

int32_t FakeVolumeServices::getDriveType(const QString& root)
{
    record(QStringLiteral("GetDriveTypeA"), {root});
    return driveTypes.value(driveTypeKey(root), 1);
}

uint32_t FakeVolumeServices::getLogicalDrives()
{
    record(QStringLiteral("GetLogicalDrives"));
    return logicalDrives;
}

int32_t FakeVolumeServices::getLogicalDriveStrings(int32_t size, QString& buffer)
{
    record(QStringLiteral("GetLogicalDriveStringsA"),
           {QString::number(size), QString::number(buffer.size())});
    QString strings;
    for (const QString& root : driveStrings)
        strings += root + QChar(0);
    // Each root takes its text and a NUL, and one more NUL closes the list. A size too small for
    // all that returns the size needed and leaves the buffer alone; success returns the length
    // without the closing NUL. With "A:\" and "C:\" the strings take 8 characters: size 8 returns
    // 9, size 9 fills the buffer and returns 8.
    if (strings.size() + 1 > size)
        return static_cast<int32_t>(strings.size() + 1);
    // Overwrites the front of the buffer in place. The rest, including the position of the closing
    // NUL, keeps what the caller put there.
    buffer.replace(0, strings.size(), strings);
    return static_cast<int32_t>(strings.size());
}

int32_t FakeVolumeServices::getVersionEx(OsVersionInfo& info)
{
    record(QStringLiteral("GetVersionExA"), {QString::number(info.size)});
    // Copied before the answer is filled in, so the test sees the structure as the caller passed
    // it.
    lastVersionRequest = info;
    info.platformId = platformId;
    return 1;
}

int32_t FakeVolumeServices::regOpenKey(uint32_t parentKey, const QString& subKey, uint32_t& key)
{
    // The parent key is recorded in hexadecimal without a prefix: 0x80000002 appears as
    // "80000002".
    record(QStringLiteral("RegOpenKeyA"), {QString::number(parentKey, 16), subKey});
    if (!registryKeyExists)
        return RegistryNotFound;
    key = OpenKey;
    return RegistrySuccess;
}

int32_t FakeVolumeServices::regQueryValueEx(uint32_t key, const QString& valueName,
                                            int32_t& type, QString& buffer, int32_t& size)
{
    record(QStringLiteral("RegQueryValueExA"),
           {QString::number(key), valueName, QString::number(type), QString::number(size),
            QString::number(buffer.size())});
    // A key other than the one regOpenKey hands out is answered like a missing value, which
    // catches a caller that goes on after a failed open. The buffer is then left unchanged.
    if (key != OpenKey || !subVersionNumber)
        return RegistryNotFound;
    nameBuffer::put(buffer, size, *subVersionNumber);
    return RegistrySuccess;
}

int32_t FakeVolumeServices::regCloseKey(uint32_t key)
{
    record(QStringLiteral("RegCloseKey"), {QString::number(key)});
    return RegistrySuccess;
}

int32_t FakeVolumeServices::shFormatDrive(int32_t windowHandle, int32_t drive, int32_t formatId,
                                          int32_t options)
{
    // Only the format id is recorded in hexadecimal; the other numbers are decimal.
    record(QStringLiteral("SHFormatDrive"),
           {QString::number(windowHandle), QString::number(drive), QString::number(formatId, 16),
            QString::number(options)});
    return formatResult;
}

std::optional<QString> FakeVolumeServices::firstPlainFile(const QString& root)
{
    record(QStringLiteral("FindFirstFile"), {root});
    // A scripted failure wins over a scripted file for the same root.
    if (plainListingFailure.contains(root))
        throw Failure(plainListingFailure[root]);
    if (!firstPlainFiles.contains(root))
        return std::nullopt;
    return firstPlainFiles[root];
}

QList<DirEntry> FakeVolumeServices::listFolder(const DosPath& folder)
{
    record(QStringLiteral("listFolder"), {folder.toDisplayText()});
    if (listingMs > 0)
        QThread::msleep(listingMs);
    if (mediumRemovedAfterListings && listingsGiven >= *mediumRemovedAfterListings)
        throw Failure(mediumRemovedFailure);
    const auto found = folders.find(folder);
    if (found == folders.end() && isListedPlainFile(folder))
        return {};
    if (found == folders.end())
        throw Failure(failure::PathNotFound);
    if (found->second.failure != 0)
        throw Failure(found->second.failure);
    ++listingsGiven;
    return found->second.entries;
}

bool FakeVolumeServices::isListedPlainFile(const DosPath& path) const
{
    // A root has no last name to look for, and last() needs a non-empty list.
    if (path.names.isEmpty())
        return false;
    // For F:\DATA\A.TXT this is F:\DATA, whose entries are then searched for A.TXT.
    const DosPath parent{path.drive, path.names.mid(0, path.names.size() - 1)};
    const auto found = folders.find(parent);
    if (found == folders.end())
        return false;
    for (const DirEntry& entry : found->second.entries) {
        // The name must match in case as well, and a folder of that name does not count.
        if (entry.name == path.names.last() && !entry.isFolder())
            return true;
    }
    return false;
}

bool FakeVolumeServices::isPlainFile(const DosPath& path)
{
    record(QStringLiteral("isPlainFile"), {path.toDisplayText()});
    // Asks files, not the folder listings: an entry made with fileEntry is no plain file here
    // until files holds its path.
    return files.count(path) != 0;
}

std::optional<QByteArray> FakeVolumeServices::readFirstLine(const DosPath& path)
{
    record(QStringLiteral("readFirstLine"), {path.toDisplayText()});
    const auto found = files.find(path);
    if (found == files.end())
        throw Failure(failure::FileNotFound);
    // An empty file has no first line and answers nothing, while a path absent from files throws.
    if (found->second.isEmpty())
        return std::nullopt;
    return firstLineOf(found->second);
}

void FakeVolumeServices::replaceFile(const DosPath& path, const QByteArray& content)
{
    record(QStringLiteral("replaceFile"), {path.toDisplayText()});
    // Each call uses up one number: with two queued, the first two calls throw and the third
    // writes. A failed call appears in calls but changes neither files nor writes.
    if (!replaceFailures.empty()) {
        const int failure = replaceFailures.front();
        replaceFailures.pop_front();
        throw Failure(failure);
    }
    // Later readFirstLine and isPlainFile calls see the new content.
    files[path] = content;
    writes.emplace_back(path, content);
}

void FakeVolumeServices::checkVolume(QChar)
{
    // The letter is ignored: queued failures go to the next checks of whichever drive, and an
    // empty queue means the volume is fine.
    if (volumeCheckFailures.empty())
        return;
    const int failure = volumeCheckFailures.front();
    volumeCheckFailures.pop_front();
    throw Failure(failure);
}

DriveList FakeVolumeServices::driveList()
{
    record(QStringLiteral("driveList"));
    return drives;
}
