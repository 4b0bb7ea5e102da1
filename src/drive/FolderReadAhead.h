#pragma once

#include "drive/LinuxFolderListing.h"

#include <QByteArray>
#include <QList>

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Folders a scan will list next, read on threads of their own while the scan works through
// the ones before: reading a folder mostly waits on the file system, so a few read at once
// take a fraction of the time. They are handed out in the order given, each once; at most
// `ahead` folders are read beyond the one the scan waits for, so a disk of many folders
// holds a few listings at a time, not all of them.
class FolderReadAhead {
public:
    // No threads (and so no reading ahead) where the machine has a single processor.
    explicit FolderReadAhead(int threads = defaultThreads(), int ahead = 4);
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // Replaces the folders to read; none ends the reading, and listings not taken are let go.
    void readAhead(QList<QByteArray> folders);
    // The listing of the folder the scan asks for next, as LinuxFolderListing::of would have
    // made it or thrown; nothing when it is not the next folder given, which ends the reading.
    std::optional<LinuxFolderListing> take(const QByteArray& folder);

    static int defaultThreads();

private:
    struct Slot {
        QByteArray folder;
        bool read = false;
        LinuxFolderListing listing;
        std::exception_ptr failure;
    };

    void readFolders();
    bool mayReadNext() const;
    void startThreads();

    const int threads_;
    const std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    std::size_t nextToRead_ = 0;
    std::size_t nextToTake_ = 0;
    // Counts each new set of folders, so a reading begun for an earlier set is dropped.
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> readers_;
};
