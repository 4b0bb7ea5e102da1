#include "print/queues/PrintQueue.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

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
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        options.emplace_back(pairs[i].toUtf8(), pairs[i + 1].toUtf8());
}

}  // namespace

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
    if (printer.copyCount() > 1)
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
    addDriverOptions(printer, options);
    return options;
}

}  // namespace print_queue
