#include "text/RealFileSystem.h"

#include "text/TemporaryFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

std::unique_ptr<QIODevice> RealFileSystem::openForReading(const QString& path)
{
    // Checked first, because opening a FIFO for reading would wait for a writer.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

bool RealFileSystem::replaceFile(const QString& path, const QByteArray& content)
{
    // A link the user made in the program folder keeps naming the file it names.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    return replaceFileContent(QFile::encodeName(target), content) == 0;
}

bool RealFileSystem::appendToFile(const QString& path, const QByteArray& content)
{
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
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
