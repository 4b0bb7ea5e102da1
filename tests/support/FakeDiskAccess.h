#pragma once

#include "drive/DiskAccess.h"
#include "support/FakeCallLog.h"

#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The disk access answered from a script of folders and files, each call recorded in
// `calls`.
class FakeDiskAccess : public virtual DiskAccess, public virtual FakeCallLog {
public:
    // A folder's listing: its entries, or the failure number it throws.
    struct FolderScript {
        QList<DirEntry> entries;
        int failure = 0;
    };

    // An unscripted folder fails with 76, except a plain file its parent lists, which
    // lists nothing, as on a real disk.
    std::map<DosPath, FolderScript> folders;
    // A medium pulled out mid-scan: after this many listings every listing fails.
    std::optional<int> mediumRemovedAfterListings;
    int mediumRemovedFailure = 71;
    // A slow medium: each listing takes this long.
    int listingMs = 0;
    std::map<DosPath, QByteArray> files;  // plain files and their content
    std::deque<int> replaceFailures;  // failure numbers the next replaceFile calls throw
    std::deque<int> volumeCheckFailures;  // failure numbers the next checkVolume calls throw
    DriveList drives;

    // What was written.
    std::vector<std::pair<DosPath, QByteArray>> writes;  // successful replaceFile calls

    // Scripting helpers.
    void addFolder(const DosPath& folder, const QList<DirEntry>& entries);
    void failFolder(const DosPath& folder, int failure);
    static DirEntry folderEntry(const QString& name);
    static DirEntry fileEntry(const QString& name);

    QList<DirEntry> listFolder(const DosPath& folder) override;
    bool isPlainFile(const DosPath& path) override;
    std::optional<QByteArray> readFirstLine(const DosPath& path) override;
    void replaceFile(const DosPath& path, const QByteArray& content) override;
    void checkVolume(QChar letter) override;
    DriveList driveList() override;

private:
    bool isListedPlainFile(const DosPath& path) const;
    int listingsGiven = 0;
};
