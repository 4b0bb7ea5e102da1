#include "catalogue/CatalogueWorker.h"

#include <QThread>
#include <future>
#include <malloc.h>

namespace {

const QString WriteFailed = QStringLiteral("ディスク目録に書込めません。次に書込むときにもう一度試みます。");
const QString ReadFailed = QStringLiteral("ディスク目録を読めません。");
const QString WritesAgain = QStringLiteral("ディスク目録にまた書込めるようになりました。書込めなかった分も記録しました。");

}  // namespace

CatalogueEntry::CatalogueEntry(int64_t disk, const DiskRecord& made) : disk_(disk), made_(made), levels_(made.lines.levels())
{
    made_.lines = {};
}

DiskRecord CatalogueEntry::remade(const LineTexts& texts) const
{
    DiskRecord disk = made_;
    if (texts.size() == levels_.size()) {
        disk.lines = DiskList(texts, levels_);
        return disk;
    }
    // The window's list is not the one the entry was made of: its indents tell the levels.
    for (qsizetype position = 0; position < texts.size(); ++position) {
        const QString text = texts.at(position).toString();
        const bool sub = text.startsWith(SubEntryIndent);
        disk.lines.append(sub ? 1 : 0, sub ? text.mid(SubEntryIndent.size()) : text);
    }
    return disk;
}

CatalogueWorker::CatalogueWorker(Opener open, std::function<void()> messageLeft, std::unique_ptr<UnsentWrites> unsent)
    : open_(std::move(open)), messageLeft_(std::move(messageLeft)), unsent_(std::move(unsent))
{
    // Writes an earlier run could not send are said as recorded once they are.
    writesFailed_ = unsent_ && !unsent_->isEmpty();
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

std::shared_ptr<CatalogueEntry> CatalogueWorker::recordScan(DiskRecord disk)
{
    auto entry = std::make_shared<CatalogueEntry>(0, disk);
    // The list is held only until it is written.
    auto held = std::make_shared<DiskRecord>(std::move(disk));
    give([this, entry, held] {
        write(Write{[entry, held](DiskCatalogue& catalogue) {
                        entry->setDisk(catalogue.recordScan(*held));
                        *held = {};
                    },
                    [entry, held] {
                        entry->setUnsent();
                        return UnsentWrite{UnsentWrite::Kind::Scan, *held};
                    }});
    });
    return entry;
}

void CatalogueWorker::recordPrint(std::shared_ptr<CatalogueEntry> disk, PrintRecord print, LineTexts texts)
{
    give([this, disk = std::move(disk), print = std::move(print), texts = std::move(texts)] {
        write(Write{[disk, print, texts](DiskCatalogue& catalogue) {
                        // A scan not kept (no catalogue then) keeps no print either; one kept
                        // unsent has gone to the server before this print, or goes with it.
                        if ((disk->disk() == 0 && !disk->unsent()) || catalogue.recordPrint(disk->disk(), print))
                            return;
                        disk->setDisk(catalogue.recordScan(disk->remade(texts)));
                        catalogue.recordPrint(disk->disk(), print);
                    },
                    [disk, print, texts] {
                        return UnsentWrite{UnsentWrite::Kind::Print, disk->remade(texts), disk->disk(), print};
                    }});
    });
}

bool CatalogueWorker::use(const std::function<void(DiskCatalogue&)>& work)
{
    std::promise<bool> done;
    std::future<bool> result = done.get_future();
    give([this, &work, &done] {
        // A read sees the writes of earlier runs too, once the server has them.
        if (unsent_ && !failing_ && !unsent_->isEmpty())
            write(std::nullopt);
        done.set_value(attempt(work, ReadFailed));
    });
    return result.get();
}

void CatalogueWorker::compact()
{
    give([this] {
        if (!catalogue_ || !unwritten_.empty())
            return;
        try {
            catalogue_->compact();
        } catch (const CatalogueError&) {
        }
    });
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
        if (tasks_.empty())
            break;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        task();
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
    // The writes still not done get a last try before the program ends.
    if (!unwritten_.empty() || (unsent_ && writesFailed_))
        write(std::nullopt);
    // The connection belongs to this thread and closes on it.
    catalogue_.reset();
}

void CatalogueWorker::write(std::optional<Write> work)
{
    if (work)
        unwritten_.push_back(std::move(*work));
    const bool sentKept = !unsent_ || unsent_->isEmpty()
                          || attempt([this](DiskCatalogue& catalogue) { unsent_->send(catalogue); }, WriteFailed);
    while (sentKept && !unwritten_.empty()) {
        if (!attempt(unwritten_.front().work, WriteFailed))
            break;
        unwritten_.pop_front();
    }
    if (!sentKept || !unwritten_.empty()) {
        writesFailed_ = true;
        keepUnsent();
        return;
    }
    if (writesFailed_)
        leaveMessage(WritesAgain);
    writesFailed_ = false;
    failing_ = false;
}

void CatalogueWorker::keepUnsent()
{
    if (!unsent_)
        return;
    // Each write leaves memory once it is kept; one that cannot be kept (a full disk) stays
    // there with those after it.
    while (!unwritten_.empty() && unsent_->keep(unwritten_.front().unsent()))
        unwritten_.pop_front();
}

bool CatalogueWorker::attempt(const Work& work, const QString& failed)
{
    const std::optional<QString> failure = failureOf(work, failed);
    if (failure && !failing_)
        leaveMessage(*failure);
    failing_ = failing_ || failure;
    return !failure;
}

std::optional<QString> CatalogueWorker::failureOf(const Work& work, const QString& failed)
{
    if (!catalogue_) {
        OpenedCatalogue opened = open_();
        // One that could not be opened is opened again at the next work.
        if (!opened.catalogue->available())
            return opened.message;
        catalogue_ = std::move(opened.catalogue);
        if (!opened.message.isEmpty())
            leaveMessage(opened.message);
    }
    try {
        work(*catalogue_);
        return std::nullopt;
    } catch (const CatalogueError& error) {
        // The connection is made again at the next work, so nothing of the failed one stays.
        catalogue_.reset();
        return failed + QChar(10) + error.text();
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
