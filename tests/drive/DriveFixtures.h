#pragma once

#include "support/QStringPrinting.h"
#include "drive/DriveTable.h"
#include "drive/LinuxVolumeServices.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A small system tree in a temporary folder: a mountinfo text, a sysfs tree with block
// devices, /dev/disk links and a program folder, for the Linux drive services.
class DriveFixture {
public:
    DriveFixture();

    QString path(const QString& relative) const;
    // Creates the folder (and its parents) and gives its full path.
    QString makeFolder(const QString& relative) const;
    void writeFile(const QString& relative, const QByteArray& content) const;
    void writeMountInfo(const QByteArray& text) const;
    void writeDriveMap(const QByteArray& text) const;
    // A block device in sysfs: its real folder below devices/ and the dev/block link.
    void addBlockDevice(const QString& realFolder, const QString& majorMinor,
                        bool partition = false) const;
    void setRemovableFlag(const QString& realDiskFolder, bool removable) const;
    // A /dev/disk link, "by-label/STICK" → "../../sdb1".
    void addDiskLink(const QString& link, const QString& deviceName) const;

    DriveTable::Paths tablePaths() const;
    LinuxVolumePaths servicePaths() const;

private:
    QTemporaryDir dir;
};
