#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Puts the bytes in place of a disk's stored list, beside the catalogue's own connection, as
// a damaged disk or a faulty copy would leave it; the file itself stays sound.
void overwriteStoredList(const QString& catalogueFile, int64_t disk, const QByteArray& bytes);

// The id of the disk with that volume label in the catalogue file; 0 for none.
int64_t diskLabelled(const QString& catalogueFile, const QString& label);
