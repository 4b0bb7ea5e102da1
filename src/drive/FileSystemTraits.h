#pragma once

#include <QString>
#include <cstdint>

// The file-system name ("FAT32", "NTFS" …) and feature flags the drive object shows for a
// volume, told from the Linux mount type.
struct FileSystemTraits {
    QString name;
    int32_t flags = 0;

    static FileSystemTraits of(const QString& mountType);
};
