#include "support/FakeDiskAccess.h"

#include <QThread>

#include "drive/FirstLine.h"
#include "base/Failure.h"

void FakeDiskAccess::addFolder(const DosPath& folder, const QList<DirEntry>& entries)
{
    folders[folder] = FolderScript{entries, 0};
}

void FakeDiskAccess::failFolder(const DosPath& folder, int failure)
{
    folders[folder].failure = failure;
}

DirEntry FakeDiskAccess::folderEntry(const QString& name)
{
    return DirEntry{name, DirEntry::FolderAttribute};
}

DirEntry FakeDiskAccess::fileEntry(const QString& name)
{
    return DirEntry{name, 0};
}

QList<DirEntry> FakeDiskAccess::listFolder(const DosPath& folder)
{
    record(QStringLiteral("listFolder"), {folder.toDisplayText()});
    if (listingMs > 0)
        QThread::msleep(listingMs);
    if (mediumRemovedAfterListings && listingsGiven >= *mediumRemovedAfterListings)
        throw Failure(mediumRemovedFailure);
    const auto found = folders.find(folder);
    if (found == folders.end() && isListedPlainFile(folder))
        return {};
    if (found == folders.end())
        throw Failure(failure::PathNotFound);
    if (found->second.failure != 0)
        throw Failure(found->second.failure);
    ++listingsGiven;
    return found->second.entries;
}

bool FakeDiskAccess::isListedPlainFile(const DosPath& path) const
{
    if (path.names.isEmpty())
        return false;
    const DosPath parent{path.drive, path.names.mid(0, path.names.size() - 1)};
    const auto found = folders.find(parent);
    if (found == folders.end())
        return false;
    for (const DirEntry& entry : found->second.entries) {
        if (entry.name == path.names.last() && !entry.isFolder())
            return true;
    }
    return false;
}

bool FakeDiskAccess::isPlainFile(const DosPath& path)
{
    record(QStringLiteral("isPlainFile"), {path.toDisplayText()});
    return files.count(path) != 0;
}

std::optional<QByteArray> FakeDiskAccess::readFirstLine(const DosPath& path)
{
    record(QStringLiteral("readFirstLine"), {path.toDisplayText()});
    const auto found = files.find(path);
    if (found == files.end())
        throw Failure(failure::FileNotFound);
    if (found->second.isEmpty())
        return std::nullopt;
    return firstLineOf(found->second);
}

void FakeDiskAccess::replaceFile(const DosPath& path, const QByteArray& content)
{
    record(QStringLiteral("replaceFile"), {path.toDisplayText()});
    if (!replaceFailures.empty()) {
        const int failure = replaceFailures.front();
        replaceFailures.pop_front();
        throw Failure(failure);
    }
    files[path] = content;
    writes.emplace_back(path, content);
}

void FakeDiskAccess::checkVolume(QChar)
{
    if (volumeCheckFailures.empty())
        return;
    const int failure = volumeCheckFailures.front();
    volumeCheckFailures.pop_front();
    throw Failure(failure);
}

DriveList FakeDiskAccess::driveList()
{
    record(QStringLiteral("driveList"));
    return drives;
}
