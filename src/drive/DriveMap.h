#pragma once

#include <QByteArray>
#include <QChar>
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
// that is not a letter, a known type word and an absolute folder is ignored.
QList<DriveMapEntry> parseDriveMap(const QByteArray& text);
// The entries of the Drives.map file in a folder; none when there is no such file.
QList<DriveMapEntry> readDriveMap(const QString& programFolder);
