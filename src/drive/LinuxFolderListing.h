#pragma once

#include "drive/DiskAccess.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// A Linux folder listed as a scan sees it.
struct LinuxFolderListing {
    QList<DirEntry> entries;
    // The names that are not UTF-8, shown decoded, with the bytes that open them again.
    QHash<QString, QByteArray> rawNames;

    // Lists the folder in readdir order: names beginning with "." are hidden, and so are
    // entries a FAT volume marks hidden or system. A link counts as what it points to; a
    // broken link or a special file is a plain entry and is never opened. A path that is
    // a plain file lists nothing. Throws Failure with the mapped number.
    static LinuxFolderListing of(const QByteArray& folderPath);
};
