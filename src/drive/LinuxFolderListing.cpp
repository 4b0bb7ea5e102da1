#include "drive/LinuxFolderListing.h"

#include "base/Failure.h"

#include <algorithm>
#include <QUtf8StringView>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

[[noreturn]] void failWithErrno(int error)
{
    throw Failure(failureNumberForErrno(error, true));
}

bool isFatVolume(int folderFd)
{
    struct statfs info {};
    return fstatfs(folderFd, &info) == 0
           && (info.f_type == MSDOS_SUPER_MAGIC || info.f_type == EXFAT_SUPER_MAGIC);
}

bool isNonFolderFile(const QByteArray& path)
{
    struct stat info {};
    return stat(path.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// What the entry is once a link is followed; a broken link or a special file is plain.
enum class Kind { Folder, Regular, Other };

Kind kindOf(int folderFd, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return Kind::Folder;
    if (entry.d_type == DT_REG)
        return Kind::Regular;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return Kind::Other;
    struct stat info {};
    if (fstatat(folderFd, entry.d_name, &info, 0) != 0)
        return Kind::Other;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    return S_ISREG(info.st_mode) ? Kind::Regular : Kind::Other;
}

// The FAT attributes of a regular file or folder; 0 when the driver keeps none.
uint32_t fatAttributes(int folderFd, const char* name, Kind kind)
{
    const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK
                      | (kind == Kind::Folder ? O_DIRECTORY : 0);
    const int fd = openat(folderFd, name, flags);
    if (fd < 0)
        return 0;
    uint32_t attributes = 0;
    const int result = ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes);
    const int error = errno;
    close(fd);
    if (result == 0)
        return attributes;
    if (error == ENOTTY || error == EINVAL)
        return 0;
    failWithErrno(error);
}

// Names that are not UTF-8 and differ only in their undecodable bytes look the same once
// decoded; a later one gets "~2", "~3" … so that each still opens its own folder.
QString distinctName(const QString& decoded, const QHash<QString, QByteArray>& rawNames)
{
    QString name = decoded;
    for (int number = 2; rawNames.contains(name); ++number)
        name = decoded + QLatin1Char('~') + QString::number(number);
    return name;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// A name as shown: file names here are UTF-8, as Qt takes them on every Unix system. Most
// names on a disk are plain ASCII, which decodes as Latin-1 without the UTF-8 decoder's
// work; no name's bytes are copied unless it is not UTF-8 and must keep them.
QString decodedName(const char* bytes, QHash<QString, QByteArray>& rawNames)
{
    const QByteArrayView raw(bytes);
    if (isAscii(raw))
        return QString::fromLatin1(raw);
    QString name = QString::fromUtf8(raw);
    if (!QUtf8StringView(raw).isValidUtf8()) {
        name = distinctName(name, rawNames);
        rawNames.insert(name, raw.toByteArray());
    }
    return name;
}

}  // namespace

LinuxFolderListing LinuxFolderListing::of(const QByteArray& folderPath)
{
    const int fd = open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOTDIR && isNonFolderFile(folderPath))
            return {};
        failWithErrno(error);
    }
    DirHandle folder(fdopendir(fd));
    if (!folder) {
        const int error = errno;
        close(fd);
        failWithErrno(error);
    }
    const bool onFat = isFatVolume(fd);
    LinuxFolderListing listing;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(folder.get());
        if (!entry)
            break;
        if (entry->d_name[0] == '.')
            continue;
        const Kind kind = kindOf(fd, *entry);
        uint32_t attributes = kind == Kind::Folder ? DirEntry::FolderAttribute : 0;
        if (onFat && kind != Kind::Other) {
            attributes |= fatAttributes(fd, entry->d_name, kind);
            if (attributes & (ATTR_HIDDEN | ATTR_SYS))
                continue;
        }
        listing.entries.append(DirEntry{decodedName(entry->d_name, listing.rawNames),
                                        static_cast<int32_t>(attributes)});
    }
    if (errno != 0)
        failWithErrno(errno);
    return listing;
}
