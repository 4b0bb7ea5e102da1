#include "drive/FileSystemTraits.h"

#include "drive/VolumeCalls.h"

namespace {

using namespace fsFlag;

constexpr int32_t FatFlags = CasePreserved | UnicodeOnDisk;
constexpr int32_t NtfsFlags =
    CaseSensitive | CasePreserved | UnicodeOnDisk | PersistentAcls | FileCompression;
constexpr int32_t PosixFlags = CaseSensitive | CasePreserved | UnicodeOnDisk | PersistentAcls;

}  // namespace

FileSystemTraits FileSystemTraits::of(const QString& mountType)
{
    static const struct {
        const char* mountType;
        const char* name;
        int32_t flags;
    } known[] = {
        {"msdos", "FAT", FatFlags},        {"vfat", "FAT32", FatFlags},
        {"exfat", "exFAT", FatFlags},      {"ntfs", "NTFS", NtfsFlags},
        {"ntfs3", "NTFS", NtfsFlags},      {"fuseblk", "NTFS", NtfsFlags},
        {"iso9660", "CDFS", UnicodeOnDisk}, {"udf", "UDF", CasePreserved | UnicodeOnDisk},
    };
    for (const auto& entry : known) {
        if (mountType == QLatin1String(entry.mountType))
            return {QString::fromLatin1(entry.name), entry.flags};
    }
    // A type not in the table, such as "ext4", keeps its mount name and gets the POSIX flags,
    // which differ from the NTFS ones only by lacking FileCompression.
    return {mountType, PosixFlags};
}
