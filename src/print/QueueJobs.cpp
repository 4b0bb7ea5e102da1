/*
 * Puts single questions to CUPS and turns the answers into Qt values. Each call asks anew on the
 * default connection, keeps nothing for the next and frees the lists CUPS gave it before
 * returning. The last two functions ask nothing: they turn the margins of an upright sheet into
 * those of the page as it is read.
 */
#include "print/QueueJobs.h"

#include <QFile>
#include <QSizeF>
#include <cups/cups.h>

namespace print_queue {

namespace {

// A queue's instance ("name/instance") shares the queue's state and takes its jobs.
QByteArray queueName(const QString& queue)
{
    // "Office/draft" gives "Office"; a name without a slash comes back whole.
    return queue.section(QLatin1Char('/'), 0, 0).toUtf8();
}

}  // namespace

bool acceptsJobs(const QString& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName(queue).constData(), nullptr);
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
    // cupsAddOption may move the list and returns its new length, so both are carried from one
    // call to the next.
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.constData(), value.constData(), count, &list);
    const int job = cupsPrintFile(queueName(queue).constData(), QFile::encodeName(pdfPath).constData(),
                                  jobName.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    return job;
}

QString defaultQueue()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString name;
    for (int i = 0; i < count; ++i) {
        // The first queue stands in until the default turns up: with A, B and the default C, A is
        // taken, B skipped, and C replaces A and ends the loop.
        if (!dests[i].is_default && !name.isEmpty())
            continue;
        name = QString::fromUtf8(dests[i].name);
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        if (dests[i].is_default)
            break;
    }
    cupsFreeDests(count, dests);
    return name;
}

std::optional<Paper> defaultPaper(const QString& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName(queue).constData(), nullptr);
    if (!dest)
        return std::nullopt;
    // A4 without margins stays the answer when the queue is known but its default paper cannot be
    // had.
    Paper paper{"iso_a4_210x297mm", QPageSize(QPageSize::A4), {}};
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    cups_size_t size{};
    if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
        // The print system measures in hundredths of a millimetre.
        paper.media = QByteArray(size.media);
        // A4 arrives as 21000 by 29700 and becomes 210 by 297 mm; the fuzzy match lets a size
        // slightly off still count as the standard one.
        paper.size = QPageSize(QSizeF(size.width / 100.0, size.length / 100.0),
                               QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        paper.marginsMm = QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0,
                                    size.bottom / 100.0);
    }
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return paper;
}

QPointF printableCorner(const QMarginsF& sheetMarginsMm, int orientation)
{
    if (orientation == 2)
        return {sheetMarginsMm.bottom(), sheetMarginsMm.left()};
    return {sheetMarginsMm.left(), sheetMarginsMm.top()};
}

PrintPage pageOf(const QSizeF& uprightMm, const QMarginsF& sheetMarginsMm, int orientation)
{
    const bool turned = orientation == 2;
    const QSizeF size = turned ? uprightMm.transposed() : uprightMm;
    const QPointF corner = printableCorner(sheetMarginsMm, orientation);
    // The far margins turn with the corner. An A4 sheet with margins left 3, top 4, right 5 and
    // bottom 6 gives, turned, a page of 297 by 210 with its corner at (6, 3), and a printable area
    // of 297 - 6 - 4 = 287 by 210 - 3 - 5 = 202.
    const double farX = turned ? sheetMarginsMm.top() : sheetMarginsMm.right();
    const double farY = turned ? sheetMarginsMm.right() : sheetMarginsMm.bottom();
    return {size.width(), size.height(), corner.x(), corner.y(), size.width() - corner.x() - farX,
            size.height() - corner.y() - farY};
}

}  // namespace print_queue
