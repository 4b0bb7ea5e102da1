#include "cli/PdfTargets.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>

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

NamedPdfFile::NamedPdfFile(const QString& path, TargetMessage message)
    : path_(QDir(path).absolutePath()), message_(std::move(message))
{
}

NamedPdfFile::~NamedPdfFile() = default;

std::optional<PdfOutput> NamedPdfFile::open(int /*orientation*/, const QString& /*name*/)
{
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly)) {
        cannotSave();
        return std::nullopt;
    }
    return pdfOn(file_.get());
}

bool NamedPdfFile::finish(bool written)
{
    if (!written || !file_->commit()) {
        cannotSave();
        return false;
    }
    file_.reset();
    return true;
}

void NamedPdfFile::abandon()
{
    if (file_)
        file_->cancelWriting();
    file_.reset();
}

void NamedPdfFile::cannotSave()
{
    file_.reset();
    message_(CannotSave + QDir::toNativeSeparators(path_));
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
    if (!written || !job_->flush()) {
        refuse();
        return false;
    }
    // The options a window's job carries on a printer whose setup chose nothing more.
    print_queue::Options options{{"media", media_}, {"sides", "one-sided"}};
    if (orientation_ == 2)
        options.emplace_back("landscape", "true");
    const int job = print_queue::submitPdf(queue_, job_->fileName(), jobName_, options);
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
