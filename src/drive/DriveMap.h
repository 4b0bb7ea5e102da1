#pragma once

#include <QByteArray>
#include <QChar>
#include <QIODevice>
#include <QList>
#include <QString>
#include <cstdint>

// One pinned letter of Drives.map: "F=removable /home/me/usb-copy".
struct DriveMapEntry {
    QChar letter;  // upper case
    int32_t type = 0;  // the drive type the word names
    QString folder;  // as written, an absolute Linux path
};

// The entries of a Drives.map text (UTF-8, LF or CR LF, "'" starts a comment line); a line
// that is not a letter, a known type word and an absolute folder is ignored, and so is a
// line longer than the other files' bound. A letter given twice keeps its first line.
QList<DriveMapEntry> parseDriveMap(const QByteArray& text);
// The same, read line by line from a device, so a huge file costs no memory.
QList<DriveMapEntry> readDriveMapLines(QIODevice& device);
// The entries of the Drives.map file in a folder; none when there is no such file.
QList<DriveMapEntry> readDriveMap(const QString& programFolder);
