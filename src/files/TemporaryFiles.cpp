#include "files/TemporaryFiles.h"

#include "files/FileDescriptor.h"

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray temporaryPathFor(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return path.left(slash + 1) + kTemporaryPrefix + "XXXXXX";
}

// The old file's permissions, so a replaced file keeps them; the new file's otherwise.
mode_t modeFor(const QByteArray& path, mode_t newFileMode)
{
    struct stat info {};
    if (lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
        return info.st_mode & 07777;
    return newFileMode;
}

int fillTemporary(int fd, const QByteArray& path, const QByteArray& content, mode_t newFileMode)
{
    if (const int error = writeAllTo(fd, content))
        return error;
    fchmod(fd, modeFor(path, newFileMode));  // FAT keeps no modes; that is no failure
    if (!syncedToDisk(fd))
        return errno;
    return 0;
}

// Gives an unnamed file its temporary name, a free one of the pattern.
int nameUnnamedFile(int fd, QByteArray& temporary)
{
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd);
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (qsizetype i = temporary.size() - 6; i < temporary.size(); ++i)
            temporary[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The temporary file: unnamed while it is written where the file system allows, so a run
// killed meanwhile leaves nothing; otherwise named by the pattern from the start.
int openTemporary(const QByteArray& path, QByteArray& temporary, bool& named)
{
    temporary = temporaryPathFor(path);
    const int unnamed = ::open(folderOf(path).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    named = unnamed < 0;
    if (unnamed >= 0)
        return unnamed;
    return mkostemp(temporary.data(), O_CLOEXEC);
}

bool isStale(const struct stat& info, const timespec& start)
{
    return info.st_mtim.tv_sec < start.tv_sec
           || (info.st_mtim.tv_sec == start.tv_sec && info.st_mtim.tv_nsec < start.tv_nsec);
}

}  // namespace

int replaceFileContent(const QByteArray& path, const QByteArray& content, bool* creating, mode_t newFileMode)
{
    if (creating)
        *creating = false;
    QByteArray temporary;
    bool named = false;
    FileDescriptor file(openTemporary(path, temporary, named));
    if (file.get() < 0) {
        if (creating)
            *creating = true;
        return errno;
    }
    int error = fillTemporary(file.get(), path, content, newFileMode);
    if (!error && !named) {
        error = nameUnnamedFile(file.get(), temporary);
        named = error == 0;
    }
    if (!error && ::close(file.release()) != 0)
        error = errno;
    if (!error && ::rename(temporary.constData(), path.constData()) != 0)
        error = errno;
    if (error && named)
        ::unlink(temporary.constData());
    return error;
}

int writeAllTo(int fd, const QByteArray& content)
{
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(fd, content.constData() + written, content.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        written += count;
    }
    return 0;
}

int renameToFreeName(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a second link fails as well on a name that is taken.
    if (::link(from.constData(), to.constData()) == 0)
        return ::unlink(from.constData()) == 0 ? 0 : errno;
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    // Nor links (FAT): the name is looked at, then given; a rename replaces a name, never
    // what a link names.
    if (nameIsTaken(to))
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool nameIsTaken(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

timespec runStartTime()
{
    static const timespec start = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return now;
    }();
    return start;
}

void removeStaleTemporaryFiles(const QByteArray& folder)
{
    const timespec start = runStartTime();
    DIR* listing = opendir(folder.constData());
    if (!listing)
        return;
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(kTemporaryPrefix))
            continue;
        struct stat info {};
        if (fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode) && isStale(info, start))
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

QString temporaryFileTemplate()
{
    return QString::fromLatin1(kTemporaryPrefix) + QStringLiteral("XXXXXX");
}

bool syncedToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}
