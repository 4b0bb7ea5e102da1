#include "print/queues/PrintQueuePrinter.h"

#include "print/queues/PrintQueue.h"
#include "print/queues/PrinterSetupDialog.h"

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
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

// The system's first queue; each call asks the print server anew.
QPrinterInfo firstQueue()
{
    const QList<QPrinterInfo> queues = QPrinterInfo::availablePrinters();
    return queues.isEmpty() ? QPrinterInfo() : queues.constFirst();
}

}  // namespace

QPrinter& PrintQueuePrinter::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QPrinterInfo systemDefault = QPrinterInfo::defaultPrinter();
        pointAt(systemDefault.isNull() ? firstQueue() : systemDefault);
    }
    return *printer_;
}

bool PrintQueuePrinter::anyQueue()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

QString PrintQueuePrinter::printerName()
{
    return gone_.isEmpty() ? printer().printerName() : gone_;
}

QString PrintQueuePrinter::followDefaultQueue(const QString& knownDefault)
{
    gone_.clear();
    const QPrinterInfo systemDefault = QPrinterInfo::defaultPrinter();
    // A default deleted while the program runs leaves the system without one: its printouts
    // must not go to whichever queue comes first instead.
    const QPrinterInfo queue = !systemDefault.isNull() ? systemDefault
                               : !knownDefault.isEmpty() ? QPrinterInfo::printerInfo(knownDefault)
                                                         : firstQueue();
    if (queue.isNull())
        gone_ = knownDefault;
    else
        pointAt(queue);
    return systemDefault.printerName();
}

void PrintQueuePrinter::pointAt(const QPrinterInfo& queue)
{
    if (queue.isNull())
        return;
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
    queue.setPageOrientation(pageOrientation(orientation));
    if (!gone_.isEmpty() || !print_queue::acceptsJobs(queue.printerName()))
        return std::nullopt;
    // The page is the queue's; positions count from the corner its driver can print.
    return JobPage{queue.pageLayout().pageSize(),
                   print_queue::printableCorner(sheetMargins(queue), orientation)};
}

int PrintQueuePrinter::submit(const QString& pdfPath, const QString& jobName)
{
    QPrinter& queue = printer();
    return print_queue::submitPdf(queue.printerName(), pdfPath, jobName, print_queue::jobOptions(queue));
}

std::optional<JobStatus> PrintQueuePrinter::jobStatus(int job)
{
    return print_queue::jobStatus(job);
}

bool PrintQueuePrinter::serverAnswers()
{
    return print_queue::serverAnswers();
}

PrintPage PrintQueuePrinter::page(int orientation)
{
    QPrinter& queue = printer();
    return print_queue::pageOf(queue.pageLayout().pageSize().size(QPageSize::Millimeter),
                               sheetMargins(queue), orientation);
}
