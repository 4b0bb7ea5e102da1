#include "drive/clsDrive.h"

#include "drive/NameBuffer.h"
#include "drive/VolumeCalls.h"
#include "base/Failure.h"

#include <QStringList>

namespace {

constexpr int32_t NameBufferSize = 128;
constexpr int32_t VersionRecordSize = 148;
constexpr int32_t DriveStringsSize = 256;
constexpr int32_t FormatIdDefault = 0xFFFF;
// The largest byte count the drive object reports: a larger one cannot be carried as a
// fixed-point count with four decimals in 64 bits, so it is an overflow.
constexpr uint64_t LargestExtendedCount = 922'337'203'685'477ull;

// Both steps are checked: 524288 clusters of 8 sectors give 4194304, and times 512 bytes that is
// 2147483648, one more than an int32_t holds, so it throws; one cluster fewer passes.
int32_t checkedProduct(int32_t clusters, int32_t sectors, int32_t bytes)
{
    int32_t partial = 0;
    int32_t product = 0;
    if (__builtin_mul_overflow(clusters, sectors, &partial)
        || __builtin_mul_overflow(partial, bytes, &product))
        throw Failure(failure::Overflow);
    return product;
}

}  // namespace

clsDrive::clsDrive(VolumeCalls& volumeCalls)
    : services(volumeCalls),
      strVolName(nameBuffer::fresh(NameBufferSize)),
      strFsName(nameBuffer::fresh(NameBufferSize))
{
}

int32_t clsDrive::SectorByte()
{
    ReadSpace();
    return lngBytePerSec;
}

int32_t clsDrive::ClusterSector()
{
    ReadSpace();
    return lngSecPerClus;
}

double clsDrive::FreeSpace()
{
    return spaceCount(false);
}

double clsDrive::AllSpace()
{
    return spaceCount(true);
}

int32_t clsDrive::MediaType()
{
    const int32_t type = services.getDriveType(strRoot);
    return type >= driveType::NoRoot && type <= driveType::RamDisk ? type : driveType::Unknown;
}

QString clsDrive::Drive() const
{
    return strRoot;
}

void clsDrive::setDrive(const QString& text)
{
    // "f" becomes "F:\", while text already ending in ":\" is stored unchanged, case included.
    if (text.right(2) == QStringLiteral(":\\"))
        strRoot = text;
    else
        strRoot = (text + QStringLiteral(":\\")).toUpper();
}

QString clsDrive::Volume()
{
    ReadVolume();
    return nameBuffer::textOf(strVolName);
}

void clsDrive::setVolume(const QString& name)
{
    lngResult = services.setVolumeLabel(strRoot, name);
}

QString clsDrive::FileSystem()
{
    ReadVolume();
    return nameBuffer::textOf(strFsName);
}

int32_t clsDrive::MaxFileName()
{
    ReadVolume();
    return lngMaxComp;
}

int32_t clsDrive::VolSerial()
{
    ReadVolume();
    return lngVolSerial;
}

// A root without plain files still counts as readable; only a thrown Failure answers false.
bool clsDrive::MediaCondition()
{
    try {
        services.firstPlainFile(strRoot);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

bool clsDrive::Enabled()
{
    QString buffer = nameBuffer::fresh(DriveStringsSize);
    // All 26 roots take 104 characters at four each, so they fit.
    lngResult = services.getLogicalDriveStrings(DriveStringsSize, buffer);
    // Whole roots are compared, so that ":\" or an empty root is not found inside "A:\".
    const QStringList roots = buffer.toUpper().split(QChar(0), Qt::SkipEmptyParts);
    return roots.contains(strRoot);
}

bool clsDrive::ACLs() const
{
    return hasFlag(fsFlag::PersistentAcls);
}

bool clsDrive::Unicode() const
{
    return hasFlag(fsFlag::UnicodeOnDisk);
}

bool clsDrive::FileCompress() const
{
    return hasFlag(fsFlag::FileCompression);
}

bool clsDrive::VolCompress() const
{
    return hasFlag(fsFlag::VolumeCompressed);
}

bool clsDrive::CaseSensitive() const
{
    return hasFlag(fsFlag::CaseSensitive);
}

std::optional<bool> clsDrive::CasePreserved() const
{
    if (hasFlag(fsFlag::CasePreserved))
        return true;
    return std::nullopt;
}

// On NT the values 0 and 1 trade places, and the caller's lngType changes with them; other values
// pass through.
int32_t clsDrive::ShowFormat(int32_t& lnghWnd, int32_t& lngDrive, int32_t& lngType)
{
    int32_t result = 0;
    if (IsNT()) {
        if (lngType == 0)
            lngType = 1;
        else if (lngType == 1)
            lngType = 0;
    }
    result = services.shFormatDrive(lnghWnd, lngDrive, FormatIdDefault, lngType);
    return result;
}

void clsDrive::ReadSpace()
{
    lngResult = services.getDiskFreeSpace(strRoot, lngSecPerClus, lngBytePerSec, lngFreeClus,
                                          lngTotalClus);
}

// Both name buffers are reused: a shorter name leaves the tail of a longer one behind its NUL,
// where textOf cuts it off.
void clsDrive::ReadVolume()
{
    lngResult = services.getVolumeInformation(strRoot, strVolName, NameBufferSize, lngVolSerial,
                                              lngMaxComp, lngFsFlags, strFsName, NameBufferSize);
}

bool clsDrive::IsNT()
{
    OsVersionInfo info;
    info.size = VersionRecordSize;
    lngResult = services.getVersionEx(info);
    // platformId starts at 0, so a call that fills nothing counts as not NT.
    return info.platformId == NtPlatformId;
}

bool clsDrive::IsOSR2()
{
    uint32_t key = 0;
    services.regOpenKey(VolumeCalls::HkeyLocalMachine,
                        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), key);
    int32_t type = VolumeCalls::RegTypeText;
    QString buffer = nameBuffer::fresh(NameBufferSize);
    int32_t size = NameBufferSize;
    services.regQueryValueEx(key, QStringLiteral("SubVersionNumber"), type, buffer, size);
    const bool osr2 = nameBuffer::textOf(buffer) == QStringLiteral(" B");
    services.regCloseKey(key);
    return osr2;
}

double clsDrive::spaceCount(bool total)
{
    double result = 0;
    // The registry is read only when IsNT is false.
    if (IsNT() || IsOSR2())
        result = extendedCount(total);
    else
        result = clusterCount(total);
    return result;
}

double clsDrive::extendedCount(bool total)
{
    uint64_t available = 0;
    uint64_t totalBytes = 0;
    uint64_t totalFree = 0;
    lngResult = services.getDiskFreeSpaceEx(strRoot, available, totalBytes, totalFree);
    // Free space is the volume's whole free count, not the part available to the caller.
    const uint64_t count = total ? totalBytes : totalFree;
    if (count > LargestExtendedCount)
        throw Failure(failure::Overflow);
    return static_cast<double>(count);
}

double clsDrive::clusterCount(bool total)
{
    // ReadSpace fills all three factors, so it must come before they are used.
    ReadSpace();
    const int32_t clusters = total ? lngTotalClus : lngFreeClus;
    return checkedProduct(clusters, lngSecPerClus, lngBytePerSec);
}

bool clsDrive::hasFlag(int32_t flag) const
{
    return (lngFsFlags & flag) != 0;
}
