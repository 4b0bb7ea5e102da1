#pragma once

#include "catalogue/SqliteCatalogue.h"
#include "catalogue/UnsentWrites.h"

#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QThread;

// The catalogue entry of the list on the main window. A list read back from the catalogue
// knows its disk at once; a scan learns it when its write is done. It keeps what its disk's
// entry was made of, all but the lines' texts, which the window holds: an entry removed
// meanwhile is made again from it when the list is printed.
class CatalogueEntry {
public:
    explicit CatalogueEntry(int64_t disk = 0, const DiskRecord& made = {});
    // 0 while the scan is not written, or when it could not be.
    int64_t disk() const { return disk_.load(); }
    void setDisk(int64_t disk) { disk_.store(disk); }
    // The entry's record again, with the lines the window holds.
    DiskRecord remade(const LineTexts& texts) const;
    // Its scan is kept on this computer until the server takes it: a print of it is kept too.
    bool unsent() const { return unsent_.load(); }
    void setUnsent() { unsent_.store(true); }

private:
    std::atomic<int64_t> disk_;
    std::atomic<bool> unsent_ = false;
    DiskRecord made_;
    QByteArray levels_;
};

// The catalogue on a thread of its own, with its own connection: the window hands it a write
// and goes on at once. Work runs in the order it is given, so a print is written after the
// scan of its disk and a read sees every write given before it. The file is opened at the
// first work. A write that fails (the file locked or the disk full) is kept and tried again,
// with the writes after it, at the next write; the first failure leaves a message, and so
// does the first success after it. Given a place for unsent writes (a catalogue on a server),
// the writes that failed are kept there rather than in memory, and sent before any other
// once the server answers, in this run or a later one.
class CatalogueWorker {
public:
    using Opener = std::function<OpenedCatalogue()>;
    // messageLeft is called on the worker's thread when a message waits in takeMessages().
    CatalogueWorker(Opener open, std::function<void()> messageLeft, std::unique_ptr<UnsentWrites> unsent = nullptr);
    // Every write given is done before the worker ends.
    ~CatalogueWorker();
    CatalogueWorker(const CatalogueWorker&) = delete;
    CatalogueWorker& operator=(const CatalogueWorker&) = delete;

    std::shared_ptr<CatalogueEntry> recordScan(DiskRecord disk);
    // Kept with the entry's disk once its scan is written; nothing when it was not. A disk
    // removed meanwhile is made again from the entry and the window's lines, the texts.
    void recordPrint(std::shared_ptr<CatalogueEntry> disk, PrintRecord print, LineTexts texts);
    // Runs the work after everything given before it and waits for it; false when it did
    // not run or failed.
    // A read does not wait for writes that failed.
    bool use(const std::function<void(DiskCatalogue&)>& work);
    // Gives back the room of removed disks once the writes given before are done; when some
    // are still not written, or it fails, nothing is lost and nothing said.
    void compact();
    // Waits until everything given so far is done.
    void finish();
    // The messages for the user, oldest first, each taken once.
    QStringList takeMessages();

private:
    void give(std::function<void()> task);
    void runTasks();
    using Work = std::function<void(DiskCatalogue&)>;
    // A write, and how it is kept as an unsent write, its entry told so.
    struct Write {
        Work work;
        std::function<UnsentWrite()> unsent;
    };
    // Keeps the write after those not written yet and tries them all, oldest first: those
    // kept unsent first, then those in memory.
    void write(std::optional<Write> work);
    // Moves the writes in memory to the unsent ones, as far as they can be kept.
    void keepUnsent();
    // Runs the work; its failure is told when it is the first since the catalogue worked.
    bool attempt(const Work& work, const QString& failed);
    // The failure's sentence for the user, `failed` and the reason; nothing when the work was done.
    std::optional<QString> failureOf(const Work& work, const QString& failed);
    void leaveMessage(const QString& text);

    Opener open_;
    std::function<void()> messageLeft_;
    // Touched on the worker's thread only.
    std::unique_ptr<DiskCatalogue> catalogue_;
    std::deque<Write> unwritten_;
    std::unique_ptr<UnsentWrites> unsent_;
    bool failing_ = false;       // a failure was told and nothing has worked since
    bool writesFailed_ = false;  // writes were kept to be tried again

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    QStringList messages_;
    std::unique_ptr<QThread> thread_;
};
