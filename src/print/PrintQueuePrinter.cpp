/*
 * Answers the printing surface's questions from one QPrinter, made at first use and kept. The
 * printer setup changes that same object, so jobPage, page and submit all see what the user chose
 * there. For a job, jobPage comes before submit, because it sets the orientation that submit then
 * reads back as a job option.
 */
#include "print/PrintQueuePrinter.h"

#include "print/PrintQueue.h"
#include "print/PrinterSetupDialog.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace {

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The margins the printer's driver cannot print, of the upright sheet, in millimetres.
QMarginsF sheetMargins(const QPrinter& printer)
{
    // This layout is a copy, so changing its units leaves the printer's own layout alone.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

// The system's default queue, else its first one.
QPrinterInfo defaultQueue()
{
    const QPrinterInfo queue = QPrinterInfo::defaultPrinter();
    if (!queue.isNull())
        return queue;
    // Each call asks the print server anew.
    const QList<QPrinterInfo> queues = QPrinterInfo::availablePrinters();
    return queues.isEmpty() ? QPrinterInfo() : queues.constFirst();
}

}  // namespace

QPrinter& PrintQueuePrinter::printer()
{
    if (!printer_) {
        // Must be stored before followDefaultQueue, which calls printer() again and would
        // otherwise recurse without end.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        followDefaultQueue();
    }
    return *printer_;
}

bool PrintQueuePrinter::anyQueue()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

QString PrintQueuePrinter::defaultQueueName()
{
    return defaultQueue().printerName();
}

void PrintQueuePrinter::followDefaultQueue()
{
    const QPrinterInfo queue = defaultQueue();
    // Without a queue the printer keeps the name and paper it has.
    if (queue.isNull())
        return;
    // The queue is chosen first, so that its default paper is set on the new queue and not on the
    // one before.
    printer().setPrinterName(queue.printerName());
    printer().setPageSize(queue.defaultPageSize());
}

bool PrintQueuePrinter::setUp(QWidget* over)
{
    return runPrinterSetupDialog(printer(), over);
}

std::optional<PrintQueueAccess::JobPage> PrintQueuePrinter::jobPage(int orientation)
{
    QPrinter& queue = printer();
    // The orientation stays on the printer after the call, even when the queue turns out not to
    // take jobs.
    queue.setPageOrientation(pageOrientation(orientation));
    if (!print_queue::acceptsJobs(queue.printerName()))
        return std::nullopt;
    // The page is the queue's; positions count from the corner its driver can print.
    return JobPage{queue.pageLayout().pageSize(),
                   print_queue::printableCorner(sheetMargins(queue), orientation)};
}

bool PrintQueuePrinter::submit(const QString& pdfPath, const QString& jobName)
{
    QPrinter& queue = printer();
    // A result of zero from submitPdf counts as refused.
    return print_queue::submitPdf(queue.printerName(), pdfPath, jobName, print_queue::jobOptions(queue)) != 0;
}

PrintPage PrintQueuePrinter::page(int orientation)
{
    // Unlike jobPage, this leaves the printer's orientation as it is and only passes the wanted
    // one on to the calculation.
    QPrinter& queue = printer();
    return print_queue::pageOf(queue.pageLayout().pageSize().size(QPageSize::Millimeter),
                               sheetMargins(queue), orientation);
}
