#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One line of /proc/self/mountinfo.
struct MountEntry {
    QString majorMinor;  // the device number, "8:17"
    QString root;  // the folder of the file system mounted here
    QString mountPoint;
    QString fsType;
    QString source;  // "/dev/sdb1", "server:/export" …
};

// The mounts of a mountinfo text, in its order; lines that do not parse are skipped.
QList<MountEntry> parseMountInfo(const QByteArray& text);
// The mounts read from a mountinfo file; none when it cannot be read.
QList<MountEntry> readMountInfo(const QString& path);
// Whether path is folder or lies below it.
bool pathIsWithin(const QString& path, const QString& folder);
