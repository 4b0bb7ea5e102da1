#include "print/PrintQueue.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <cups/cups.h>

namespace print_queue {

namespace {

// The driver options the printer setup stores on the printer, as name and value in turn.
constexpr auto DriverOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const char* sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    default:
        return "one-sided";
    }
}

void addDriverOptions(const QPrinter& printer, Options& options)
{
    QPrintEngine* engine = printer.printEngine();
    if (!engine)
        return;
    const QStringList pairs = engine->property(DriverOptionsKey).toStringList();
    // Names sit at even places with their values after them; the i + 1 test drops a last name
    // without a value. A property that is unset gives an empty list and adds nothing.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        options.emplace_back(pairs[i].toUtf8(), pairs[i + 1].toUtf8());
}

}  // namespace

bool acceptsJobs(const QString& queue)
{
    // A queue's instance ("name/instance") shares the queue's state.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return false;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A queue that does not say is taken at its word when the job is submitted.
    const bool accepts = !accepting || QByteArray(accepting) != "false";
    cupsFreeDests(1, dest);
    return accepts;
}

int submitPdf(const QString& queue, const QString& pdfPath, const QString& jobName,
              const Options& options)
{
    int count = 0;
    cups_option_t* list = nullptr;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &list);
    const int job = cupsPrintFile(queue.section(QLatin1Char('/'), 0, 0).toUtf8().constData(), pdfPath.toLocal8Bit().constData(),
                                  jobName.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    return job;
}

Options jobOptions(const QPrinter& printer)
{
    Options options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toUtf8());
    options.emplace_back("sides", sidesOf(printer.duplex()));
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "true");
    if (printer.colorMode() == QPrinter::GrayScale)
        options.emplace_back("print-color-mode", "monochrome");
    // A single copy is left out, as are portrait and colour: only departures from these are
    // written.
    if (printer.copyCount() > 1)
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
    addDriverOptions(printer, options);
    return options;
}

}  // namespace print_queue
