/*
 * Builds a temporary folder tree that plays the removable disk and creates the Linux volume
 * services over it. The program folder with Drives.map lies beside the disk folder, so the map is
 * not part of what a scan lists.
 */
#include "RealDiskFixture.h"

RealDiskFixture::RealDiskFixture()
{
    dir_.makeFolder("program");
    dir_.makeFolder("disk/DATA/OLD");
    dir_.makeFolder("disk/WORK");
    writeDiskFile("DATA/a.txt", "a");
    writeDiskFile("readme.txt", "r");
    dir_.writeFile("program/Drives.map", ("F=removable " + diskPath() + "\n").toUtf8());
    LinuxVolumePaths paths;
    paths.programFolder = dir_.filePath("program");
    services_ = std::make_unique<LinuxVolumeServices>(paths);
}

QString RealDiskFixture::diskPath(const QString& relative) const
{
    const QString disk = dir_.filePath("disk");
    return relative.isEmpty() ? disk : disk + '/' + relative;
}

void RealDiskFixture::writeDiskFile(const QString& relative, const QByteArray& content) const
{
    dir_.writeFile("disk/" + relative, content);
}

QByteArray RealDiskFixture::diskFile(const QString& relative) const
{
    return dir_.readFile("disk/" + relative);
}
