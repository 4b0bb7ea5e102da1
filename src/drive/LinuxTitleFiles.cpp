#include "drive/LinuxTitleFiles.h"

#include "drive/FirstLine.h"
#include "base/Failure.h"
#include "files/FileDescriptor.h"
#include "files/RegularFile.h"
#include "files/TemporaryFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linuxTitleFiles {

namespace {

[[noreturn]] void failWithErrno(int error, bool isFolder = false)
{
    throw Failure(failureNumberForErrno(error, isFolder));
}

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

}  // namespace

bool isRegularFile(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<QByteArray> readFirstLine(const QByteArray& path)
{
    // A link planted at the name is never followed: it could read any file of this machine
    // into a title that F9 then writes onto a stranger's disk.
    FileDescriptor file(openRegularFile(path, Links::Refuse));
    if (file.get() < 0 && (errno == ELOOP || errno == EINVAL))
        throw Failure(failure::PathFileAccess);
    if (file.get() < 0)
        failWithErrno(errno);
    const QByteArray bytes = readBounded(file.get());
    if (bytes.isEmpty())
        return std::nullopt;
    return firstLineOf(bytes);
}

void replaceFile(const QByteArray& path, const QByteArray& content)
{
    // What a run killed before its rename left on this disk goes now.
    removeStaleTemporaryFiles(path.left(path.lastIndexOf('/') + 1));
    bool creating = false;
    if (const int error = replaceFileContent(path, content, &creating))
        failWithErrno(error, creating);
}

}  // namespace linuxTitleFiles
