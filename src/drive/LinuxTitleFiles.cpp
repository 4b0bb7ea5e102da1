#include "drive/LinuxTitleFiles.h"

#include "drive/FirstLine.h"
#include "base/Failure.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace linuxTitleFiles {

namespace {

[[noreturn]] void failWithErrno(int error, bool isFolder = false)
{
    throw Failure(failureNumberForErrno(error, isFolder));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }
    int release() { return std::exchange(fd, -1); }

private:
    int fd;
};

QByteArray readBounded(int fd)
{
    QByteArray bytes(FirstLineLimit, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < FirstLineLimit && !bytes.left(filled).contains('\r')) {
        const ssize_t count = ::read(fd, bytes.data() + filled, FirstLineLimit - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failWithErrno(errno);
        if (count == 0)
            break;
        filled += count;
    }
    bytes.truncate(filled);
    return bytes;
}

void writeAll(int fd, const QByteArray& content)
{
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(fd, content.constData() + written, content.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            failWithErrno(errno);
        written += count;
    }
}

// The old file's permissions, so a replaced title keeps them; rw-r--r-- for a new one.
mode_t modeFor(const QByteArray& path)
{
    struct stat info {};
    if (lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return 0644;
}

void writeTemporary(int fd, const QByteArray& path, const QByteArray& content)
{
    writeAll(fd, content);
    fchmod(fd, modeFor(path));  // FAT keeps no modes; that is no failure
    if (::fsync(fd) != 0 && errno != EINVAL)
        failWithErrno(errno);
}

}  // namespace

bool isRegularFile(const QByteArray& path)
{
    struct stat info {};
    return ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<QByteArray> readFirstLine(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        failWithErrno(errno);
    if (!S_ISREG(info.st_mode))
        throw Failure(failure::PathFileAccess);
    FileDescriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        failWithErrno(errno);
    // The name may have been swapped for a FIFO or device since it was looked at.
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw Failure(failure::PathFileAccess);
    const QByteArray bytes = readBounded(file.get());
    if (bytes.isEmpty())
        return std::nullopt;
    return firstLineOf(bytes);
}

void replaceFile(const QByteArray& path, const QByteArray& content)
{
    const qsizetype slash = path.lastIndexOf('/');
    // A dot name, so a scan that meets a left-over temporary file does not list it.
    QByteArray temporary = path.left(slash + 1) + ".miltena-XXXXXX";
    FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        failWithErrno(errno, true);
    try {
        writeTemporary(file.get(), path, content);
        if (::close(file.release()) != 0)
            failWithErrno(errno);
        if (::rename(temporary.constData(), path.constData()) != 0)
            failWithErrno(errno);
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
}

}  // namespace linuxTitleFiles
