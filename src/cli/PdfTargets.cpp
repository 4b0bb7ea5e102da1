#include "cli/PdfTargets.h"

#include "print/PdfDocumentFile.h"
#include "startup/Clock.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cups/cups.h>

namespace {

const QString CannotSave = QStringLiteral("PDF ファイルを保存できません。\n");
const QString CannotPrint = QStringLiteral("印刷できません。\n");

// A queue's instance ("name/instance") is printed on as its queue.
QByteArray queueName(const QString& queue)
{
    return queue.section(QLatin1Char('/'), 0, 0).toUtf8();
}

struct QueuePaper {
    QString media;
    QPageSize size;
    QMarginsF marginsMm;  // of the upright sheet
};

// The queue's default paper and the margins its driver cannot print; nothing when the print
// system does not know the queue or it takes no jobs.
std::optional<QueuePaper> queuePaper(const QString& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName(queue).constData(), nullptr);
    if (!dest)
        return std::nullopt;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    std::optional<QueuePaper> paper;
    if (!accepting || QByteArray(accepting) != "false") {
        paper = QueuePaper{QStringLiteral("iso_a4_210x297mm"), QPageSize(QPageSize::A4), {}};
        cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
        cups_size_t size{};
        if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
            // The print system gives hundredths of a millimetre.
            paper->media = QString::fromUtf8(size.media);
            paper->size = QPageSize(QSizeF(size.width / 100.0, size.length / 100.0),
                                    QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
            paper->marginsMm = QMarginsF(size.left / 100.0, size.top / 100.0,
                                         size.right / 100.0, size.bottom / 100.0);
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return paper;
}

// The driver's margins are those of the upright sheet; the print system turns a landscape
// page a quarter turn counter-clockwise onto it, so the sheet's bottom margin is then the
// page's left one and its left margin the page's top one.
QPointF printableCorner(const QMarginsF& margins, int orientation)
{
    if (orientation == 2)
        return {margins.bottom(), margins.left()};
    return {margins.left(), margins.top()};
}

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

std::optional<PdfOutput> NamedPdfFile::open(int /*orientation*/)
{
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly)) {
        cannotSave();
        return std::nullopt;
    }
    return pdfOn(file_.get());
}

void NamedPdfFile::finish(bool written)
{
    if (!written || !file_->commit())
        cannotSave();
    file_.reset();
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

ProgramFolderPdf::ProgramFolderPdf(const QString& programFolder, const Clock& clock,
                                   Saved saved, TargetMessage message)
    : programFolder_(programFolder), clock_(clock), saved_(std::move(saved)),
      message_(std::move(message))
{
}

ProgramFolderPdf::~ProgramFolderPdf() = default;

std::optional<PdfOutput> ProgramFolderPdf::open(int /*orientation*/)
{
    document_ = std::make_unique<PdfDocumentFile>(programFolder_);
    if (document_->create()) {
        file_ = std::make_unique<QFile>(document_->temporaryPath());
        if (file_->open(QIODevice::WriteOnly))
            return pdfOn(file_.get());
    }
    finish(false);
    return std::nullopt;
}

void ProgramFolderPdf::finish(bool written)
{
    const bool flushed = file_ && file_->flush();
    file_.reset();
    const QDateTime time = clock_.now();
    const QString path = written && flushed ? document_->publish(time) : QString();
    document_.reset();
    if (!path.isEmpty())
        saved_(QDir::toNativeSeparators(path));
    else
        message_(CannotSave
                 + QDir::toNativeSeparators(PdfDocumentFile::freePath(programFolder_, time)));
}

void ProgramFolderPdf::abandon()
{
    file_.reset();
    document_.reset();
}

QueuePdf::QueuePdf(const QString& queue, TargetMessage message)
    : queue_(queue), message_(std::move(message))
{
}

QueuePdf::~QueuePdf() = default;

QString QueuePdf::defaultQueue()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString name;
    for (int i = 0; i < count; ++i) {
        if (dests[i].is_default || name.isEmpty()) {
            name = QString::fromUtf8(dests[i].name);
            if (dests[i].instance)
                name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        }
        if (dests[i].is_default)
            break;
    }
    cupsFreeDests(count, dests);
    return name;
}

std::optional<PdfOutput> QueuePdf::open(int orientation)
{
    orientation_ = orientation;
    const std::optional<QueuePaper> paper = queuePaper(queue_);
    if (!paper) {
        refuse();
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
                   .printableCorner = printableCorner(paper->marginsMm, orientation)};
}

void QueuePdf::finish(bool written)
{
    if (!written || !job_->flush()) {
        refuse();
        return;
    }
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", media_.toUtf8().constData(), 0, &options);
    count = cupsAddOption("sides", "one-sided", count, &options);
    if (orientation_ == 2)
        count = cupsAddOption("landscape", "true", count, &options);
    const int job = cupsPrintFile(queueName(queue_).constData(),
                                  QFile::encodeName(job_->fileName()).constData(),
                                  jobName_.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    job_.reset();
    if (job == 0)
        refuse();
}

void QueuePdf::abandon()
{
    job_.reset();
}

void QueuePdf::refuse()
{
    job_.reset();
    message_(CannotPrint + queue_);
}
