/*
 * Builds a small imitation of a Linux system tree on disk, for drive code to read in place of the
 * real one. The constructor lays down the bare folders and an empty mount table. A test then adds
 * files, devices and links, and hands the resulting places to the code under test through
 * tablePaths or servicePaths.
 */
#include "DriveFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DriveFixture::DriveFixture()
{
    makeFolder(QStringLiteral("sys/dev/block"));
    makeFolder(QStringLiteral("devdisk/by-label"));
    makeFolder(QStringLiteral("devdisk/by-uuid"));
    makeFolder(QStringLiteral("program"));
    writeMountInfo({});
}

QString DriveFixture::path(const QString& relative) const
{
    return dir.filePath(relative);
}

QString DriveFixture::makeFolder(const QString& relative) const
{
    QDir().mkpath(path(relative));
    // Canonical, so links in the temporary path are resolved; the folder must exist by now, or Qt
    // gives an empty string.
    return QFileInfo(path(relative)).canonicalFilePath();
}

void DriveFixture::writeFile(const QString& relative, const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    // WriteOnly truncates, so a second write of the mount table or the map replaces the first
    // whole.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void DriveFixture::writeMountInfo(const QByteArray& text) const
{
    writeFile(QStringLiteral("mountinfo"), text);
}

void DriveFixture::writeDriveMap(const QByteArray& text) const
{
    writeFile(QStringLiteral("program/Drives.map"), text);
}

void DriveFixture::addBlockDevice(const QString& realFolder, const QString& majorMinor,
                                  bool partition) const
{
    const QString real = makeFolder(QStringLiteral("sys/devices/") + realFolder);
    if (partition)
        writeFile(QStringLiteral("sys/devices/") + realFolder + QStringLiteral("/partition"),
                  "1\n");
    // A partition's real folder lies inside its disk's folder, so following this link and going
    // one up reaches the disk's removable flag.
    QFile::link(real, path(QStringLiteral("sys/dev/block/") + majorMinor));
}

void DriveFixture::setRemovableFlag(const QString& realDiskFolder, bool removable) const
{
    writeFile(QStringLiteral("sys/devices/") + realDiskFolder + QStringLiteral("/removable"),
              removable ? "1\n" : "0\n");
}

void DriveFixture::addDiskLink(const QString& link, const QString& deviceName) const
{
    // The target is stored as text and need not exist.
    QFile::link(QStringLiteral("../../") + deviceName, path(QStringLiteral("devdisk/") + link));
}

DriveTable::Paths DriveFixture::tablePaths() const
{
    return {path(QStringLiteral("mountinfo")), path(QStringLiteral("sys")),
            path(QStringLiteral("program"))};
}

LinuxVolumePaths DriveFixture::servicePaths() const
{
    LinuxVolumePaths paths;
    paths.mountInfo = path(QStringLiteral("mountinfo"));
    paths.sysfs = path(QStringLiteral("sys"));
    paths.devDisk = path(QStringLiteral("devdisk"));
    paths.programFolder = path(QStringLiteral("program"));
    return paths;
}
