#include "print/QtPrintSurface.h"

#include "print/PrintQueue.h"
#include "print/PrinterSetupDialog.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The margins the printer's driver cannot print, of the upright sheet, in millimetres.
QMarginsF sheetMargins(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

}  // namespace

QtPrintSurface::QtPrintSurface(const QString& programFolder, const Clock& clock, Message message)
    : PdfSurface(static_cast<PdfDestination&>(*this)), message_(std::move(message)),
      programFolderPdf_(
          programFolder, clock,
          [this](const QString& path) {
              message_(QStringLiteral("PDF ファイルに保存しました。\n") + path, false);
          },
          [this](const QString& text) { message_(text, true); })
{
}

QtPrintSurface::~QtPrintSurface()
{
    KillDoc();
}

QPrinter& QtPrintSurface::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        followDefaultQueue(*printer_);
    }
    return *printer_;
}

// Until the printer setup chooses, documents go to the system's default queue (the first
// one when none is the default) on that queue's default paper.
void QtPrintSurface::followDefaultQueue(QPrinter& printer)
{
    QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        queue = QPrinterInfo::availablePrinters().constFirst();
    if (queue.isNull())
        return;
    printer.setPrinterName(queue.printerName());
    printer.setPageSize(queue.defaultPageSize());
}

void QtPrintSurface::setUpPrinter(QWidget* over)
{
    if (!printerChosen_)
        followDefaultQueue(printer());
    if (runPrinterSetupDialog(printer(), over))
        printerChosen_ = true;
}

bool QtPrintSurface::printsToPdf() const
{
    return !printerChosen_ && QPrinterInfo::availablePrinters().isEmpty();
}

std::optional<PdfOutput> QtPrintSurface::open(int orientation, const QString& name)
{
    if (printsToPdf())
        return programFolderPdf_.open(orientation, name);
    return openJob(orientation, name);
}

std::optional<PdfOutput> QtPrintSurface::openJob(int orientation, const QString& name)
{
    QPrinter& queue = printer();
    if (!printerChosen_)
        followDefaultQueue(queue);
    queue.setPageOrientation(pageOrientation(orientation));
    job_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("miltena-job-XXXXXX.pdf")));
    jobName_ = name;
    if (!print_queue::acceptsJobs(queue.printerName()) || !job_->open()) {
        refuse();
        return std::nullopt;
    }
    // The page is the queue's; positions count from the corner its driver can print.
    PdfOutput output;
    output.device = job_.get();
    output.size = queue.pageLayout().pageSize();
    output.printableCorner = print_queue::printableCorner(sheetMargins(queue), orientation);
    return output;
}

bool QtPrintSurface::finish(bool written)
{
    if (job_)
        return submitJob(written);
    return programFolderPdf_.finish(written);
}

bool QtPrintSurface::submitJob(bool written)
{
    QPrinter& queue = printer();
    const bool flushed = written && job_->flush();
    const bool accepted = flushed && print_queue::submitPdf(queue.printerName(), job_->fileName(), jobName_,
                                                            print_queue::jobOptions(queue)) != 0;
    if (!accepted)
        refuse();
    job_.reset();
    return accepted;
}

void QtPrintSurface::abandon()
{
    // Nothing has gone to the queue yet: dropping the written page abandons the job.
    if (job_)
        job_.reset();
    else
        programFolderPdf_.abandon();
}

void QtPrintSurface::refuse()
{
    job_.reset();
    message_(QStringLiteral("印刷できません。\n") + printer().printerName(), true);
}

QString QtPrintSurface::queueName() const
{
    if (printsToPdf())
        return {};
    if (printerChosen_ && printer_)
        return printer_->printerName();
    QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (queue.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
        queue = QPrinterInfo::availablePrinters().constFirst();
    return queue.printerName();
}

PrintPage QtPrintSurface::page()
{
    const int turned = orientation() == 2 ? 2 : 1;
    if (printsToPdf())
        return PrintSurface::page();
    QPrinter& queue = printer();
    if (!printerChosen_)
        followDefaultQueue(queue);
    return print_queue::pageOf(queue.pageLayout().pageSize().size(QPageSize::Millimeter),
                               sheetMargins(queue), turned);
}
