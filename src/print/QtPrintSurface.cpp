#include "print/QtPrintSurface.h"

#include <QDir>
#include <QTemporaryFile>

QtPrintSurface::QtPrintSurface(const QString& programFolder, const Clock& clock, Message message,
                               PrintQueueLoader loader, PrintQueuePreload preload)
    : PdfSurface(static_cast<PdfDestination&>(*this)), message_(std::move(message)),
      programFolderPdf_(
          programFolder, clock,
          [this](const QString& path) {
              message_(QStringLiteral("PDF ファイルに保存しました。\n") + path, false);
          },
          [this](const QString& text) { message_(text, true); }),
      loader_(std::move(loader)), preload_(std::move(preload))
{
}

void QtPrintSurface::prepare()
{
    if (preload_ && !loadTried_ && !preloading_.joinable())
        preloading_ = preload_([this] {
            QMetaObject::invokeMethod(&preloaded_, [this] { askForQueuesAhead(); }, Qt::QueuedConnection);
        });
}

// The print system made and asked for its queues once, on the thread that prints, while the
// user picks where to print: the first question loads Qt's printer plugin and sets up the
// print client, a millisecond the first document would wait for. Each document still asks
// for the queues anew.
void QtPrintSurface::askForQueuesAhead()
{
    if (!loadTried_)
        printsToPdf();
}

QtPrintSurface::~QtPrintSurface()
{
    KillDoc();
}

PrintQueueAccess* QtPrintSurface::queues() const
{
    if (!loadTried_) {
        loadTried_ = true;
        LoadedPrintQueues loaded = loader_();
        queues_ = std::move(loaded.queues);
        loadFailure_ = loaded.failure;
    }
    return queues_.get();
}

QPrinter& QtPrintSurface::printer()
{
    return queues()->printer();
}

// Until the printer setup chooses, documents go to the system's default queue (the first
// one when none is the default) on that queue's default paper.
PrintQueueAccess* QtPrintSurface::currentQueue()
{
    PrintQueueAccess* access = queues();
    if (access && !printerChosen_)
        access->followDefaultQueue();
    return access;
}

void QtPrintSurface::setUpPrinter(QWidget* over)
{
    PrintQueueAccess* access = currentQueue();
    if (!access)
        refuse();
    else if (access->setUp(over))
        printerChosen_ = true;
    anyQueue_.reset();
}

bool QtPrintSurface::printsToPdf() const
{
    return !printerChosen_ && queues() && !anyQueue();
}

bool QtPrintSurface::anyQueue() const
{
    if (!anyQueue_) {
        anyQueue_ = queues()->anyQueue();
        QMetaObject::invokeMethod(&answerKeeper_, [this] { anyQueue_.reset(); }, Qt::QueuedConnection);
    }
    return *anyQueue_;
}

std::optional<PdfOutput> QtPrintSurface::open(int orientation, const QString& name)
{
    if (printsToPdf())
        return programFolderPdf_.open(orientation, name);
    return openJob(orientation, name);
}

std::optional<PdfOutput> QtPrintSurface::openJob(int orientation, const QString& name)
{
    PrintQueueAccess* access = currentQueue();
    job_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("miltena-job-XXXXXX.pdf")));
    jobName_ = name;
    const std::optional<PrintQueueAccess::JobPage> page = access ? access->jobPage(orientation) : std::nullopt;
    if (!page || !job_->open()) {
        refuse();
        return std::nullopt;
    }
    PdfOutput output;
    output.device = job_.get();
    output.size = page->size;
    output.printableCorner = page->printableCorner;
    return output;
}

bool QtPrintSurface::finish(bool written)
{
    anyQueue_.reset();
    if (job_)
        return submitJob(written);
    return programFolderPdf_.finish(written);
}

bool QtPrintSurface::submitJob(bool written)
{
    const bool flushed = written && job_->flush();
    const bool accepted = flushed && queues()->submit(job_->fileName(), jobName_);
    if (!accepted)
        refuse();
    job_.reset();
    return accepted;
}

void QtPrintSurface::abandon()
{
    anyQueue_.reset();
    // Nothing has gone to the queue yet: dropping the written page abandons the job.
    if (job_)
        job_.reset();
    else
        programFolderPdf_.abandon();
}

// Says which printer did not take the document, or why there was no print system to ask.
void QtPrintSurface::refuse()
{
    job_.reset();
    const QString reason = queues() ? queues()->printerName() : loadFailure_;
    message_(QStringLiteral("印刷できません。\n") + reason, true);
}

QString QtPrintSurface::queueName() const
{
    if (printsToPdf() || !queues())
        return {};
    if (printerChosen_)
        return queues()->printerName();
    return queues()->defaultQueueName();
}

PrintPage QtPrintSurface::page()
{
    const int turned = orientation() == 2 ? 2 : 1;
    if (printsToPdf() || !queues())
        return PrintSurface::page();
    return currentQueue()->page(turned);
}
