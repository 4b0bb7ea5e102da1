#include "drive/LinuxVolumeServices.h"

#include "drive/FileSystemTraits.h"
#include "drive/FolderReadAhead.h"
#include "drive/LinuxFolderListing.h"
#include "drive/LinuxTitleFiles.h"
#include "drive/NameBuffer.h"
#include "base/Failure.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

constexpr int32_t RegistryInvalidHandle = 6;
constexpr uint64_t SectorSize = 512;

// Gives nothing for a null drive as well as for a failing statvfs, so callers pass the result of
// driveOfRoot straight in.
std::optional<struct statvfs> statFolder(const DriveSlot* drive)
{
    struct statvfs info {};
    if (!drive || statvfs(QFile::encodeName(drive->folder).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

// statvfs counts f_blocks, f_bfree and f_bavail in units of f_frsize; f_bsize stands in when that
// is zero.
uint64_t fragmentSize(const struct statvfs& info)
{
    return info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
}

// Holds a count at 2147483647 instead of letting it wrap to a negative number. With 4096-byte
// blocks that point is reached at about 8 TiB.
int32_t clamped(uint64_t count)
{
    return static_cast<int32_t>(std::min<uint64_t>(count, std::numeric_limits<int32_t>::max()));
}

// A slash would add a path level, "." and ".." would stay in or leave the folder, and a NUL would
// cut the path short in the C calls.
bool isUnsafeName(const QString& name)
{
    return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
           || name.contains(QLatin1Char('/')) || name.contains(QChar(0));
}

}  // namespace

LinuxVolumeServices::LinuxVolumeServices(const LinuxVolumePaths& paths)
    : table({paths.mountInfo, paths.sysfs, paths.programFolder}), diskIds(paths.devDisk),
      folderReading(std::make_unique<FolderReadAhead>())
{
}

// Defined here, where FolderReadAhead is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
LinuxVolumeServices::~LinuxVolumeServices() = default;

const DriveSlot* LinuxVolumeServices::driveOfRoot(const QString& root, bool backslashOptional) const
{
    const std::optional<QChar> letter = driveLetterOfRoot(root, backslashOptional);
    return letter ? table.drive(*letter) : nullptr;
}

int32_t LinuxVolumeServices::getDiskFreeSpace(const QString& root, int32_t& sectorsPerCluster,
                                              int32_t& bytesPerSector, int32_t& freeClusters,
                                              int32_t& totalClusters)
{
    const auto info = statFolder(driveOfRoot(root));
    if (!info)
        return 0;
    // Sectors per cluster times bytes per sector make the block size.
    const uint64_t blockSize = fragmentSize(*info);
    // A block of 4096 bytes is told as 8 sectors of 512. One that is no multiple of 512, say 1000,
    // is told as a single sector of 1000 bytes, so the product still gives the block size.
    const bool wholeSectors = blockSize % SectorSize == 0;
    bytesPerSector = clamped(wholeSectors ? SectorSize : blockSize);
    sectorsPerCluster = clamped(wholeSectors ? blockSize / SectorSize : 1);
    freeClusters = clamped(info->f_bfree);
    totalClusters = clamped(info->f_blocks);
    return 1;
}

int32_t LinuxVolumeServices::getDiskFreeSpaceEx(const QString& root, uint64_t& availableToCaller,
                                                uint64_t& totalBytes, uint64_t& totalFreeBytes)
{
    const auto info = statFolder(driveOfRoot(root));
    if (!info)
        return 0;
    const uint64_t blockSize = fragmentSize(*info);
    // f_bavail leaves out the blocks reserved for privileged users, so this can be less than
    // totalFreeBytes.
    availableToCaller = info->f_bavail * blockSize;
    totalBytes = info->f_blocks * blockSize;
    totalFreeBytes = info->f_bfree * blockSize;
    return 1;
}

int32_t LinuxVolumeServices::getVolumeInformation(const QString& root, QString& volumeNameBuffer,
                                                  int32_t volumeNameSize, int32_t& volumeSerial,
                                                  int32_t& maxComponentLength,
                                                  int32_t& fileSystemFlags,
                                                  QString& fileSystemNameBuffer,
                                                  int32_t fileSystemNameSize)
{
    const DriveSlot* drive = driveOfRoot(root);
    const auto info = statFolder(drive);
    if (!info)
        return 0;
    // The drive is not null here, since statFolder gives nothing for a null one. No output has
    // been written before this point, so a failed call leaves them all as they were.
    const FileSystemTraits traits = FileSystemTraits::of(drive->mount.fsType);
    nameBuffer::put(volumeNameBuffer, volumeNameSize, labelOf(*drive));
    nameBuffer::put(fileSystemNameBuffer, fileSystemNameSize, traits.name);
    volumeSerial = diskIds.serialOf(drive->mount.source);
    maxComponentLength = clamped(info->f_namemax);
    fileSystemFlags = traits.flags;
    return 1;
}

QString LinuxVolumeServices::fileSystemUuid(const QString& root)
{
    const DriveSlot* drive = driveOfRoot(root);
    return drive ? diskIds.uuidOf(drive->mount.source) : QString();
}

int32_t LinuxVolumeServices::setVolumeLabel(const QString&, const QString&)
{
    return 0;
}

int32_t LinuxVolumeServices::getDriveType(const QString& root)
{
    const std::optional<QChar> letter = driveLetterOfRoot(root, true);
    return letter ? table.typeOf(*letter) : driveType::NoRoot;
}

uint32_t LinuxVolumeServices::getLogicalDrives()
{
    table.refresh();
    uint32_t mask = 0;
    // Bit 0 stands for A, so drives A and C give 1 + 4 = 5.
    for (const QChar letter : table.reportedLetters())
        mask |= 1u << (letter.unicode() - 'A');
    return mask;
}

int32_t LinuxVolumeServices::getLogicalDriveStrings(int32_t size, QString& buffer)
{
    table.refresh();
    // Each root takes four characters, the last a NUL, and one more is needed for the NUL that
    // closes the list. Two drives make 8 characters: a size of 8 returns 9 and writes nothing, a
    // size of 9 writes them and returns 8.
    QString strings;
    for (const QChar letter : table.reportedLetters())
        strings += QString(letter) + QStringLiteral(":\\") + QChar(0);
    // When the roots do not fit, the size they need and nothing written, so the caller can
    // ask again with a buffer that holds them.
    if (strings.size() + 1 > size)
        return static_cast<int32_t>(strings.size() + 1);
    // The buffer only grows; a longer one keeps its length and whatever follows the roots.
    if (buffer.size() < strings.size())
        buffer.resize(strings.size(), QChar(0));
    buffer.replace(0, strings.size(), strings);
    return static_cast<int32_t>(strings.size());
}

int32_t LinuxVolumeServices::getVersionEx(OsVersionInfo& info)
{
    info.platformId = NtPlatformId;
    return 1;
}

// No key is ever opened, so the query and close calls below answer every handle as invalid.
int32_t LinuxVolumeServices::regOpenKey(uint32_t, const QString&, uint32_t&)
{
    return RegistryNotFound;
}

int32_t LinuxVolumeServices::regQueryValueEx(uint32_t, const QString&, int32_t&, QString&,
                                             int32_t&)
{
    return RegistryInvalidHandle;
}

int32_t LinuxVolumeServices::regCloseKey(uint32_t)
{
    return RegistryInvalidHandle;
}

int32_t LinuxVolumeServices::shFormatDrive(int32_t, int32_t, int32_t, int32_t)
{
    return FormatFailed;
}

std::optional<QString> LinuxVolumeServices::firstPlainFile(const QString& root)
{
    const std::optional<QChar> letter = driveLetterOfRoot(root);
    if (!letter)
        throw Failure(failure::PathNotFound);
    // The first entry in listing order, which is not sorted. This goes through listFolder, so
    // calling it while another folder is next in the read-ahead ends that reading.
    const QList<DirEntry> entries = listFolder(DosPath::root(*letter));
    const auto plain = std::find_if(entries.begin(), entries.end(),
                                    [](const DirEntry& entry) { return !entry.isFolder(); });
    if (plain == entries.end())
        return std::nullopt;
    return plain->name;
}

QByteArray LinuxVolumeServices::linuxPath(const DosPath& path) const
{
    const DriveSlot* drive = table.drive(path.drive);
    if (!drive)
        throw Failure(table.isGiven(path.drive) ? failure::DiskNotReady
                                                    : failure::DeviceUnavailable);
    QByteArray result = QFile::encodeName(drive->folder);
    for (const QString& name : path.names) {
        if (isUnsafeName(name))
            throw Failure(failure::PathNotFound);
        // rawNames is keyed by the Linux path built so far, the same bytes listFolder stored it
        // under. A name without an entry there is simply encoded.
        const QByteArray raw = rawNames.value(result).value(name, QFile::encodeName(name));
        // The drive's folder may itself end in a slash, as "/" does; a doubled slash would also
        // miss the keys of rawNames.
        if (!result.endsWith('/'))
            result += '/';
        result += raw;
    }
    return result;
}

QList<DirEntry> LinuxVolumeServices::listFolder(const DosPath& folder)
{
    const QByteArray path = linuxPath(folder);
    // Nothing comes back when this is not the next folder read ahead, and the folder is then read
    // here. A failure met by a reader thread is thrown from this call, as a direct reading would
    // throw it.
    std::optional<LinuxFolderListing> readAhead = folderReading->take(path);
    LinuxFolderListing listing = readAhead ? *std::move(readAhead) : LinuxFolderListing::of(path);
    // Stored before the entries are returned, so that linuxPath can open the children the caller
    // picks from them.
    if (!listing.rawNames.isEmpty())
        rawNames.insert(path, listing.rawNames);
    return listing.entries;
}

// A folder whose path cannot be made is not read ahead, nor any after it: listFolder meets
// the failure in its turn.
void LinuxVolumeServices::readAhead(const QList<DosPath>& folders)
{
    // The paths are made on the calling thread, so the readers get plain bytes and never touch the
    // table or rawNames. They must equal what linuxPath later gives listFolder, or take drops the
    // whole set.
    QList<QByteArray> paths;
    paths.reserve(folders.size());
    try {
        for (const DosPath& folder : folders)
            paths.append(linuxPath(folder));
    } catch (const Failure&) {
    }
    folderReading->readAhead(std::move(paths));
}

bool LinuxVolumeServices::isPlainFile(const DosPath& path)
{
    // A path that cannot be made counts as no plain file instead of throwing.
    try {
        return linuxTitleFiles::isRegularFile(linuxPath(path));
    } catch (const Failure&) {
        return false;
    }
}

std::optional<QByteArray> LinuxVolumeServices::readFirstLine(const DosPath& path)
{
    return linuxTitleFiles::readFirstLine(linuxPath(path));
}

void LinuxVolumeServices::replaceFile(const DosPath& path, const QByteArray& content)
{
    // Comes before linuxPath because it refreshes the table, so the path is built from the mounts
    // as they are now.
    const VolumeIdentity volume = presentVolume(path.drive);
    const auto scanned = scannedVolumes.find(path.drive.toUpper());
    // A drive with no recorded scan has nothing to compare with and passes.
    if (scanned != scannedVolumes.end() && scanned->second != volume)
        throw Failure(failure::DiskNotReady);
    linuxTitleFiles::replaceFile(linuxPath(path), content);
}

void LinuxVolumeServices::checkVolume(QChar letter)
{
    // Records the volume rather than comparing it. The right side is evaluated first, so when
    // presentVolume throws, the earlier record stays and no empty one is added.
    scannedVolumes[letter.toUpper()] = presentVolume(letter);
}

LinuxVolumeServices::VolumeIdentity LinuxVolumeServices::presentVolume(QChar letter)
{
    // Read anew, so a stick plugged back in since the last look is found.
    table.refresh();
    const DriveSlot* drive = table.drive(letter);
    if (!drive)
        throw Failure(table.isGiven(letter) ? failure::DiskNotReady
                                                : failure::DeviceUnavailable);
    struct stat info {};
    if (::stat(QFile::encodeName(drive->folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw Failure(failure::DiskNotReady);
    return {info.st_dev, drive->mount.mountPoint, drive->mount.source};
}

DriveList LinuxVolumeServices::driveList()
{
    table.refresh();
    DriveList list;
    const std::optional<QChar> own = table.ownDrive();
    for (const DriveSlot& drive : table.presentDrives()) {
        // Taken before the append, so the current size is the index this entry is about to get.
        // Without an own drive no letter matches and ownIndex keeps its default.
        if (own == drive.letter)
            list.ownIndex = static_cast<int>(list.entries.size());
        const QString label = labelOf(drive);
        // Gives "c: [DATA]" for a drive C labelled DATA, and "c:" alone without a label.
        QString entry = QString(drive.letter.toLower()) + QLatin1Char(':');
        if (!label.isEmpty())
            entry += QStringLiteral(" [") + label + QLatin1Char(']');
        list.entries.append(entry);
    }
    return list;
}

QString LinuxVolumeServices::labelOf(const DriveSlot& drive) const
{
    return diskIds.labelOf(drive.mount.source);
}
