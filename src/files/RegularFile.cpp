#include "files/RegularFile.h"

#include "files/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Looked at before opening: opening a device may already act on it (a tape rewinds).
bool namesRegularFile(const QByteArray& path, Links links)
{
    struct stat info {};
    const int result = links == Links::Follow ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info);
    if (result != 0)
        return false;
    if (S_ISLNK(info.st_mode)) {
        errno = ELOOP;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

}  // namespace

int openRegularFile(const QByteArray& path, Links links)
{
    if (!namesRegularFile(path, links))
        return -1;
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    FileDescriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | noFollow));
    if (file.get() < 0)
        return -1;
    // The name may have been swapped for a FIFO or a device since it was looked at.
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    return file.release();
}

std::unique_ptr<QFile> openRegularFileForReading(const QString& path, Links links)
{
    FileDescriptor descriptor(openRegularFile(QFile::encodeName(path), links));
    if (descriptor.get() < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(descriptor.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr;
    descriptor.release();
    return file;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    const std::unique_ptr<QFile> file = openRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    QByteArray bytes = file->read(limit + 1);
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}
