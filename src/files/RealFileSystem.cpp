#include "files/RealFileSystem.h"

#include "files/FileDescriptor.h"
#include "files/RegularFile.h"
#include "files/TemporaryFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>

std::unique_ptr<QIODevice> RealFileSystem::openForReading(const QString& path)
{
    return openRegularFileForReading(path);
}

bool RealFileSystem::replaceFile(const QString& path, const QByteArray& content)
{
    // A link the user made in the program folder keeps naming the file it names; one that
    // names a device, a FIFO or a folder is never replaced through.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    if (info.isSymLink() && info.exists() && !info.isFile())
        return false;
    return replaceFileContent(QFile::encodeName(target), content) == 0;
}

bool RealFileSystem::appendToFile(const QString& path, const QByteArray& content)
{
    // Opened without waiting, so a FIFO put at the name meanwhile cannot hold the program.
    FileDescriptor descriptor(::open(QFile::encodeName(path).constData(),
                                     O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    struct stat info {};
    if (descriptor.get() < 0 || ::fstat(descriptor.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    QFile file;
    if (!file.open(descriptor.release(), QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle))
        return false;
    const qint64 sizeBefore = file.size();
    if (file.write(content) == content.size())
        return true;
    // A line the disk cut short is taken back, so the file holds only whole lines.
    file.resize(sizeBefore);
    return false;
}

QStringList RealFileSystem::plainFileNames(const QString& folder)
{
    // No sorting: the directory's own order. Names beginning with "." are ordinary here.
    QStringList names;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}
