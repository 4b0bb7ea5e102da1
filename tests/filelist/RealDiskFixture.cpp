#include "RealDiskFixture.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

RealDiskFixture::RealDiskFixture()
{
    QDir root(dir_.path());
    if (!root.mkpath("program") || !root.mkpath("disk/DATA/OLD") || !root.mkpath("disk/WORK"))
        throw std::runtime_error("cannot make the disk fixture");
    writeDiskFile("DATA/a.txt", "a");
    writeDiskFile("readme.txt", "r");
    QFile map(root.filePath("program/Drives.map"));
    if (!map.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write Drives.map");
    map.write(("F=removable " + diskPath() + "\n").toUtf8());
    map.close();
    LinuxVolumePaths paths;
    paths.programFolder = root.filePath("program");
    services_ = std::make_unique<LinuxVolumeServices>(paths);
}

QString RealDiskFixture::diskPath(const QString& relative) const
{
    const QString disk = dir_.filePath("disk");
    return relative.isEmpty() ? disk : disk + '/' + relative;
}

void RealDiskFixture::writeDiskFile(const QString& relative, const QByteArray& content) const
{
    QFile file(diskPath(relative));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a disk file");
}

QByteArray RealDiskFixture::diskFile(const QString& relative) const
{
    QFile file(diskPath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
