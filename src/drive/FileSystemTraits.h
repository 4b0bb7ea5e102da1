#pragma once

#include <QString>
#include <cstdint>

// The file-system name and feature flags the original platform reports, told from the
// Linux mount type.
struct FileSystemTraits {
    QString name;
    int32_t flags = 0;

    static FileSystemTraits of(const QString& mountType);
};
