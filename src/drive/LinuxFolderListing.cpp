#include "drive/LinuxFolderListing.h"

#include "base/Failure.h"
#include "files/FileDescriptor.h"

#include <QByteArrayView>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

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

Kind kindOf(int folderFd, const dirent64& entry)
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

// A name's UTF-16 made straight from its bytes in one pass that also checks them; nothing
// when they are not UTF-8 (a stray or missing continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF). Plain ASCII, most names on a disk, takes the
// first branch only.
std::optional<QString> utf8Name(QByteArrayView raw)
{
    // No name has more UTF-16 units than bytes.
    QString name(raw.size(), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(name.data());
    char16_t* out = start;
    const auto* in = reinterpret_cast<const uchar*>(raw.data());
    const uchar* const end = in + raw.size();
    while (in < end) {
        const uchar lead = *in++;
        if (lead < 0x80) {
            *out++ = lead;
            continue;
        }
        int following = 0;
        char32_t least = 0;
        char32_t code = 0;
        if (lead < 0xC2)
            return std::nullopt;
        if (lead < 0xE0)
            following = 1, least = 0x80, code = lead & 0x1F;
        else if (lead < 0xF0)
            following = 2, least = 0x800, code = lead & 0x0F;
        else if (lead < 0xF5)
            following = 3, least = 0x10000, code = lead & 0x07;
        else
            return std::nullopt;
        if (end - in < following)
            return std::nullopt;
        for (int i = 0; i < following; ++i) {
            if ((in[i] & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (in[i] & 0x3F);
        }
        in += following;
        if (code < least || QChar::isSurrogate(code) || code > QChar::LastValidCodePoint)
            return std::nullopt;
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = char16_t(code);
        }
    }
    // Only a name with characters past ASCII has fewer units than bytes.
    if (out - start < name.size())
        name.truncate(out - start);
    return name;
}

// A name as shown: file names here are UTF-8, as Qt takes them on every Unix system. A
// name that is not keeps its bytes, so that it still opens its own folder.
QString decodedName(const char* bytes, QHash<QString, QByteArray>& rawNames)
{
    const QByteArrayView raw(bytes, qsizetype(std::strlen(bytes)));
    if (std::optional<QString> name = utf8Name(raw))
        return *std::move(name);
    const QString name = distinctName(QString::fromUtf8(raw), rawNames);
    rawNames.insert(name, raw.toByteArray());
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
    const FileDescriptor folder(fd);
    const bool onFat = isFatVolume(fd);
    LinuxFolderListing listing;
    // The entries are read straight into a buffer of this call's own: a directory stream
    // would take a heap block of the same size for every folder of a scan.
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(fd, buffer, sizeof buffer);
        if (got < 0)
            failWithErrno(errno);
        if (got == 0)
            break;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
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
    }
    return listing;
}
