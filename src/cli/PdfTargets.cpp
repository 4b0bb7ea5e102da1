#include "cli/PdfTargets.h"

#include "files/TemporaryFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString CannotSave = QStringLiteral("PDF ファイルを保存できません。\n");
const QString CannotPrint = QStringLiteral("印刷できません。\n");

// A page for a PDF kept as a file: A4, printed from the page's corner.
PdfOutput pdfOn(QIODevice* device)
{
    PdfOutput output;
    output.device = device;
    return output;
}

}  // namespace

QString pdfFileRefusal(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return {};
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a device";
    return QStringLiteral("it is %1, and -o writes only a regular file (or replaces a link)")
        .arg(QLatin1String(kind));
}

NamedPdfFile::NamedPdfFile(const QString& path, TargetMessage message)
    : path_(path == StandardOutputName ? path : QDir(path).absolutePath()), message_(std::move(message))
{
}

// Defined here because the header only forward-declares QSaveFile, and unique_ptr needs the
// complete type to delete it.
NamedPdfFile::~NamedPdfFile() = default;

bool NamedPdfFile::usable()
{
    const QString refusal = path_ == StandardOutputName ? QString() : pdfFileRefusal(path_);
    if (!refusal.isEmpty())
        cannotSave(refusal);
    return refusal.isEmpty();
}

std::optional<PdfOutput> NamedPdfFile::open(int /*orientation*/, const QString& /*name*/)
{
    // A document is kept whole until it is complete, so an abandoned one reaches no file and
    // no pipe.
    document_ = std::make_unique<QBuffer>();
    document_->open(QIODevice::WriteOnly);
    return pdfOn(document_.get());
}

bool NamedPdfFile::finish(bool written)
{
    const QByteArray pdf = document_ ? document_->data() : QByteArray();
    document_.reset();
    if (!written) {
        cannotSave();
        return false;
    }
    return deliver(pdf);
}

bool NamedPdfFile::deliver(const QByteArray& pdf)
{
    if (path_ == StandardOutputName) {
        if (writeAllTo(STDOUT_FILENO, pdf) == 0)
            return true;
        cannotSave();
        return false;
    }
    // The name may have been given to a FIFO or a device since the run began.
    if (!usable())
        return false;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (replaceFileContent(QFile::encodeName(path_), pdf, nullptr, 0666 & ~mask) == 0)
        return true;
    cannotSave();
    return false;
}

void NamedPdfFile::abandon()
{
    document_.reset();
}

void NamedPdfFile::cannotSave(const QString& reason)
{
    document_.reset();
    const QString name = path_ == StandardOutputName ? QStringLiteral("(standard output)") : path_;
    message_(CannotSave + QDir::toNativeSeparators(name) + (reason.isEmpty() ? QString() : QChar(u'\n') + reason));
}

QueuePdf::QueuePdf(const QString& queue, std::optional<QString> paperName, TargetMessage message)
    : queue_(queue), paperName_(std::move(paperName)), message_(std::move(message))
{
}

std::optional<print_queue::Paper> QueuePdf::paper() const
{
    return paperName_ ? print_queue::paperNamed(queue_, *paperName_) : print_queue::defaultPaper(queue_);
}

QueuePdf::~QueuePdf() = default;

std::optional<PdfOutput> QueuePdf::open(int orientation, const QString& name)
{
    orientation_ = orientation;
    jobName_ = name;
    if (!print_queue::acceptsJobs(queue_)) {
        refuse();
        return std::nullopt;
    }
    const std::optional<print_queue::Paper> paper = this->paper();
    if (!paper) {
        refuse(QStringLiteral("用紙 %1 はこのプリンタにありません。").arg(paperName_.value_or(QString())));
        return std::nullopt;
    }
    media_ = paper->media;
    job_ = std::make_unique<QTemporaryFile>(
        QDir::temp().filePath(QStringLiteral("miltena-job-XXXXXX.pdf")));
    if (!job_->open()) {
        refuse();
        return std::nullopt;
    }
    return PdfOutput{.device = job_.get(),
                   .size = paper->size,
                   .printableCorner = print_queue::printableCorner(paper->marginsMm, orientation)};
}

bool QueuePdf::finish(bool written)
{
    // submitPdf gets a file name, not the device, so buffered bytes must reach the file first.
    if (!written || !job_->flush()) {
        refuse();
        return false;
    }
    // The options a window's job carries on a printer whose setup chose nothing more.
    print_queue::Options options{{"media", media_}, {"sides", "one-sided"}};
    if (orientation_ == 2)
        options.emplace_back("landscape", "true");
    const int job = print_queue::submitPdf(queue_, job_->fileName(), jobName_, options);
    // Destroying the QTemporaryFile deletes it from disk, so this must wait until submitPdf has
    // returned.
    job_.reset();
    if (job == 0)
        refuse();
    return job != 0;
}

std::optional<PrintPage> QueuePdf::pageOf(int orientation)
{
    const std::optional<print_queue::Paper> paper = this->paper();
    if (!paper)
        return std::nullopt;
    return print_queue::pageOf(paper->size.size(QPageSize::Millimeter), paper->marginsMm, orientation);
}

void QueuePdf::abandon()
{
    job_.reset();
}

void QueuePdf::refuse(const QString& why)
{
    job_.reset();
    message_(CannotPrint + queue_ + (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
}
