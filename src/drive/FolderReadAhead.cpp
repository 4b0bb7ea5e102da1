#include "drive/FolderReadAhead.h"

#include <algorithm>

FolderReadAhead::FolderReadAhead(int threads, int ahead)
    : threads_(std::max(threads, 0)), ahead_(std::size_t(std::max(ahead, 1)))
{
}

FolderReadAhead::~FolderReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& reader : readers_)
        reader.join();
}

// One processor is left to the window's thread, which takes the listings and reads a folder
// itself when no thread has read it yet; more than three readers gain little on one disk.
int FolderReadAhead::defaultThreads()
{
    const unsigned processors = std::thread::hardware_concurrency();
    return processors <= 1 ? 0 : int(std::min(processors - 1, 3u));
}

void FolderReadAhead::readAhead(QList<QByteArray> folders)
{
    if (threads_ == 0)
        return;
    {
        const std::lock_guard lock(mutex_);
        ++generation_;
        slots_.clear();
        for (QByteArray& folder : folders)
            slots_.push_back(Slot{std::move(folder), false, {}, nullptr});
        nextToRead_ = 0;
        nextToTake_ = 0;
        if (!slots_.empty() && readers_.empty())
            startThreads();
    }
    changed_.notify_all();
}

std::optional<LinuxFolderListing> FolderReadAhead::take(const QByteArray& folder)
{
    std::unique_lock lock(mutex_);
    if (nextToTake_ >= slots_.size() || slots_[nextToTake_].folder != folder) {
        // The scan has gone its own way: what was read for it is of no use.
        if (!slots_.empty()) {
            ++generation_;
            slots_.clear();
        }
        return std::nullopt;
    }
    const std::size_t index = nextToTake_++;
    // A place ahead is free for a reader.
    changed_.notify_one();
    Slot& slot = slots_[index];
    if (slot.read) {
        if (slot.failure)
            std::rethrow_exception(std::exchange(slot.failure, nullptr));
        return std::move(slot.listing);
    }
    // Not read yet, perhaps not begun: reading it here is quicker than waiting for a reader,
    // which a busy machine may not be running at this moment. A reader on it drops its
    // listing when it sees the folder taken.
    if (index == nextToRead_)
        ++nextToRead_;
    lock.unlock();
    return LinuxFolderListing::of(folder);
}

bool FolderReadAhead::mayReadNext() const
{
    return nextToRead_ < slots_.size() && nextToRead_ < nextToTake_ + ahead_;
}

void FolderReadAhead::startThreads()
{
    for (int reader = 0; reader < threads_; ++reader)
        readers_.emplace_back([this] { readFolders(); });
}

void FolderReadAhead::readFolders()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || mayReadNext(); });
        if (stopping_)
            return;
        const std::size_t index = nextToRead_++;
        const unsigned generation = generation_;
        const QByteArray folder = slots_[index].folder;
        lock.unlock();
        LinuxFolderListing listing;
        std::exception_ptr failure;
        try {
            listing = LinuxFolderListing::of(folder);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (generation != generation_ || index < nextToTake_)
            continue;
        Slot& slot = slots_[index];
        slot.listing = std::move(listing);
        slot.failure = failure;
        slot.read = true;
    }
}
