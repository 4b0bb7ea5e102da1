#pragma once

#include "catalogue/SqliteCatalogue.h"

#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// The catalogue entry of the list on the main window. A list read back from the catalogue
// knows its disk at once; a scan learns it when its write is done.
class CatalogueEntry {
public:
    explicit CatalogueEntry(int64_t disk = 0) : disk_(disk) {}
    // 0 while the scan is not written, or when it could not be.
    int64_t disk() const { return disk_.load(); }
    void setDisk(int64_t disk) { disk_.store(disk); }

private:
    std::atomic<int64_t> disk_;
};

// The catalogue on a thread of its own, with its own connection: the window hands it a write
// and goes on at once. Work runs in the order it is given, so a print is written after the
// scan of its disk and a read sees every write given before it. The file is opened at the
// first work; a catalogue that cannot be opened or fails leaves a message and the work after
// it runs on no catalogue.
class CatalogueWorker {
public:
    using Opener = std::function<OpenedCatalogue()>;
    // messageLeft is called on the worker's thread when a message waits in takeMessages().
    CatalogueWorker(Opener open, std::function<void()> messageLeft);
    // Every write given is done before the worker ends.
    ~CatalogueWorker();
    CatalogueWorker(const CatalogueWorker&) = delete;
    CatalogueWorker& operator=(const CatalogueWorker&) = delete;

    std::shared_ptr<const CatalogueEntry> recordScan(DiskRecord disk);
    // Kept with the entry's disk once its scan is written; nothing when it was not.
    void recordPrint(std::shared_ptr<const CatalogueEntry> disk, PrintRecord print);
    // Runs the work after everything given before it and waits for it; false when it did
    // not run or failed.
    bool use(const std::function<void(DiskCatalogue&)>& work);
    // Waits until everything given so far is done.
    void finish();
    // The messages for the user, oldest first, each taken once.
    QStringList takeMessages();

private:
    void give(std::function<void()> task);
    void runTasks();
    bool attempt(const std::function<void(DiskCatalogue&)>& work);
    void leaveMessage(const QString& text);

    Opener open_;
    std::function<void()> messageLeft_;
    // Touched on the worker's thread only.
    std::unique_ptr<DiskCatalogue> catalogue_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    QStringList messages_;
    std::unique_ptr<QThread> thread_;
};
