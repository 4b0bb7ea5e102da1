#include "print/QtPrintSurface.h"

#include "print/JobFollower.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

const QString Saved = QStringLiteral("PDF ファイルに保存しました。\n");
const QString SavedForSilentServer = QStringLiteral("印刷システムが応答しないため、PDF ファイルに保存しました。\n");

}  // namespace

QtPrintSurface::QtPrintSurface(const QString& programFolder, const Clock& clock, Message message,
                               PrintQueueLoader loader, PrintQueuePreload preload)
    : PdfSurface(static_cast<PdfDestination&>(*this)), message_(std::move(message)),
      programFolderPdf_(
          programFolder, clock,
          [this](const QString& path) {
              tellDelivered();
              message_((silentServer_ ? SavedForSilentServer : Saved) + path, silentServer_);
          },
          [this](const QString& text) { message_(text, true); }),
      loader_(std::move(loader)), preload_(std::move(preload))
{
}

void QtPrintSurface::prepare()
{
    if (!preload_ || loadTried_ || askedAhead_)
        return;
    askedAhead_ = true;
    // The start-up's question was answered long ago, or is about to be.
    if (preloading_.joinable())
        preloading_.join();
    preloading_ = preload_([this](const QString& defaultQueue) {
        QMetaObject::invokeMethod(
            &preloaded_,
            [this, defaultQueue] {
                rememberDefault(defaultQueue);
                askForQueuesAhead();
            },
            Qt::QueuedConnection);
    });
}

// An answer that comes after the print system was loaded is older than what it has said since.
void QtPrintSurface::learnDefaultQueue(const QString& name)
{
    if (!loadTried_)
        rememberDefault(name);
}

void QtPrintSurface::rememberDefault(const QString& name) const
{
    if (!name.isEmpty())
        knownDefault_ = name;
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
PrintQueueAccess* QtPrintSurface::currentQueue() const
{
    PrintQueueAccess* access = queues();
    if (access && !printerChosen_)
        followDefault();
    return access;
}

void QtPrintSurface::followDefault() const
{
    rememberDefault(queues()->followDefaultQueue(knownDefault_));
}

void QtPrintSurface::setUpPrinter(QWidget* over)
{
    PrintQueueAccess* access = currentQueue();
    if (!access)
        refuse();
    else if (access->setUp(over))
        printerChosen_ = true;
    forgetAnswers();
}

// With no queue to be seen, a printout goes to a PDF file when the system has no printer,
// and also when the print server has stopped answering, so that nothing is lost. A printer
// chosen, or a default the system no longer has, is printed on and refuses the document.
bool QtPrintSurface::printsToPdf() const
{
    if (!queues() || anyQueue())
        return false;
    return serverSilent() || (!printerChosen_ && knownDefault_.isEmpty());
}

bool QtPrintSurface::serverSilent() const
{
    const bool meantForPrinter = printerChosen_ || sawQueue_ || !knownDefault_.isEmpty();
    if (!meantForPrinter)
        return false;
    if (!serverSilent_)
        serverSilent_ = !queues()->serverAnswers();
    return *serverSilent_;
}

bool QtPrintSurface::anyQueue() const
{
    if (!anyQueue_) {
        anyQueue_ = queues()->anyQueue();
        sawQueue_ = sawQueue_ || *anyQueue_;
        QMetaObject::invokeMethod(&answerKeeper_, [this] { forgetAnswers(); }, Qt::QueuedConnection);
    }
    return *anyQueue_;
}

void QtPrintSurface::forgetAnswers() const
{
    anyQueue_.reset();
    serverSilent_.reset();
}

std::optional<PdfOutput> QtPrintSurface::open(int orientation, const QString& name)
{
    silentServer_ = false;
    if (printsToPdf()) {
        silentServer_ = serverSilent();
        return programFolderPdf_.open(orientation, name);
    }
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
    forgetAnswers();
    if (job_)
        return submitJob(written);
    return programFolderPdf_.finish(written);
}

bool QtPrintSurface::submitJob(bool written)
{
    const bool flushed = written && job_->flush();
    const int job = flushed ? queues()->submit(job_->fileName(), jobName_) : 0;
    if (job == 0) {
        refuse();
    } else {
        tellDelivered();
        follow(job);
    }
    job_.reset();
    return job != 0;
}

void QtPrintSurface::tellDelivered() const
{
    if (deliveryWatch_)
        deliveryWatch_();
}

void QtPrintSurface::follow(int job)
{
    const QString queue = queues()->printerName();
    new JobFollower(
        &followers_, [this, job] { return queues()->jobStatus(job); },
        [this, queue](const QString& words) { message_(jobTroubleMessage(queue, words), true); });
}

void QtPrintSurface::abandon()
{
    forgetAnswers();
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
    return currentQueue()->printerName();
}

PrintPage QtPrintSurface::page()
{
    const int turned = orientation() == 2 ? 2 : 1;
    if (printsToPdf() || !queues())
        return PrintSurface::page();
    return currentQueue()->page(turned);
}
