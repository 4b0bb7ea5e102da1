/*
 * Passes catalogue work from the calling thread to one worker thread through a queue guarded by
 * mutex_. Each request becomes a task in give(), runTasks() takes them first in, first out, and
 * attempt() runs the work on the catalogue, swapping in a NullCatalogue after a CatalogueError.
 * Results come back through the shared entry, a future or the message list.
 */
#include "catalogue/CatalogueWorker.h"

#include "catalogue/NullCatalogue.h"

#include <QThread>
#include <future>
#include <malloc.h>

CatalogueWorker::CatalogueWorker(Opener open, std::function<void()> messageLeft)
    : open_(std::move(open)), messageLeft_(std::move(messageLeft))
{
}

CatalogueWorker::~CatalogueWorker()
{
    // No thread exists until the first task is given, so there may be nothing to stop.
    if (!thread_)
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_->wait();
}

std::shared_ptr<const CatalogueEntry> CatalogueWorker::recordScan(DiskRecord disk)
{
    auto entry = std::make_shared<CatalogueEntry>();
    // The list is held only until it is written.
    give([this, entry, disk = std::move(disk)]() mutable {
        attempt([&](DiskCatalogue& catalogue) { entry->setDisk(catalogue.recordScan(std::move(disk))); });
    });
    return entry;
}

void CatalogueWorker::recordPrint(std::shared_ptr<const CatalogueEntry> disk, PrintRecord print)
{
    give([this, disk = std::move(disk), print = std::move(print)] {
        // The id is read when the task runs, not when it is given: by then the scan queued earlier
        // has set it.
        if (disk->disk() != 0)
            attempt([&](DiskCatalogue& catalogue) { catalogue.recordPrint(disk->disk(), print); });
    });
}

bool CatalogueWorker::use(const std::function<void(DiskCatalogue&)>& work)
{
    std::promise<bool> done;
    std::future<bool> result = done.get_future();
    // The references to locals stay valid because get() blocks until the task is done. Called on
    // the worker's own thread, this would wait for itself.
    give([this, &work, &done] { done.set_value(attempt(work)); });
    return result.get();
}

void CatalogueWorker::finish()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

QStringList CatalogueWorker::takeMessages()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

void CatalogueWorker::give(std::function<void()> task)
{
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    if (!thread_) {
        thread_.reset(QThread::create([this] { runTasks(); }));
        thread_->setObjectName(QStringLiteral("catalogue"));
        thread_->start();
    }
    wake_.notify_one();
}

void CatalogueWorker::runTasks()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Stopping alone does not end the loop; tasks still queued are run first.
        if (tasks_.empty())
            break;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Unlocked while the task runs, so callers can queue more and leaveMessage() can take the
        // mutex.
        lock.unlock();
        task();
        // Frees what the task captured before the worker counts as idle.
        task = nullptr;
        lock.lock();
        if (tasks_.empty()) {
            // A big disk's write leaves its freed blocks in this thread's heap, which keeps them
            // resident for a next write; given back once nothing is left to do, they are not
            // held beside the memory the next scan takes.
            lock.unlock();
            malloc_trim(0);
            lock.lock();
        }
        running_ = false;
        idle_.notify_all();
    }
    lock.unlock();
    // The connection belongs to this thread and closes on it.
    catalogue_.reset();
}

bool CatalogueWorker::attempt(const std::function<void(DiskCatalogue&)>& work)
{
    if (!catalogue_) {
        OpenedCatalogue opened = open_();
        catalogue_ = std::move(opened.catalogue);
        if (!opened.message.isEmpty())
            leaveMessage(opened.message);
    }
    if (!catalogue_->available())
        return false;
    try {
        work(*catalogue_);
        return true;
    } catch (const CatalogueError& error) {
        leaveMessage(QStringLiteral("ディスク目録を使えません。目録なしで続けます。") + QChar(10) + error.text());
        // From here on available() is false, so later work returns at once without repeating the
        // message.
        catalogue_ = std::make_unique<NullCatalogue>();
        return false;
    }
}

void CatalogueWorker::leaveMessage(const QString& text)
{
    {
        const std::lock_guard lock(mutex_);
        messages_.append(text);
    }
    // Called with the mutex released, so the callback may itself call takeMessages().
    if (messageLeft_)
        messageLeft_();
}
