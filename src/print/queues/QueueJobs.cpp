#include "print/queues/QueueJobs.h"

#include <QFile>
#include <QSizeF>
#include <cups/cups.h>
#include <iterator>

namespace print_queue {

namespace {

// A queue's instance ("name/instance") shares the queue's state and takes its jobs.
QByteArray queueName(const QString& queue)
{
    return queue.section(QLatin1Char('/'), 0, 0).toUtf8();
}

// A queue's destination and the print system's answers about its options, both freed
// with it.
struct QueueInfo {
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    explicit QueueInfo(const QString& queue)
        : dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName(queue).constData(), nullptr)),
          info(dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest) : nullptr)
    {
    }
    ~QueueInfo()
    {
        cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
    }
    QueueInfo(const QueueInfo&) = delete;
    QueueInfo& operator=(const QueueInfo&) = delete;
};

Paper paperOf(const cups_size_t& size)
{
    // The print system measures in hundredths of a millimetre.
    return Paper{QByteArray(size.media),
                 QPageSize(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch),
                 QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0)};
}

int integerOf(ipp_t* response, const char* name, int otherwise)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ENUM);
    if (!attribute)
        attribute = ippFindAttribute(response, name, IPP_TAG_INTEGER);
    return attribute ? ippGetInteger(attribute, 0) : otherwise;
}

QString textOf(ipp_t* response, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const char* text = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

QStringList keywordsOf(ipp_t* response, const char* name)
{
    QStringList keywords;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    for (int i = 0; attribute && i < ippGetCount(attribute); ++i) {
        const QString keyword = QString::fromUtf8(ippGetString(attribute, i, nullptr));
        if (keyword != QLatin1String("none"))
            keywords.append(keyword);
    }
    return keywords;
}

// The printer's state as it stands now, which a job keeps only as it was when the job
// last changed.
void addPrinterState(const QString& printerUri, JobStatus& status)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.toUtf8().constData());
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted), nullptr,
                  wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING) {
        status.printerState = integerOf(response, "printer-state", status.printerState);
        status.printerReasons = keywordsOf(response, "printer-state-reasons");
        status.printerMessage = textOf(response, "printer-state-message");
    }
    ippDelete(response);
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
    const QueueInfo info(queue);
    if (!info.dest)
        return std::nullopt;
    // The queue's own default, as its driver states it; asked for the default size alone,
    // the print system answers with the paper of the client's locale instead.
    cups_size_t size{};
    ipp_attribute_t* media = info.info ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, info.dest, info.info, "media") : nullptr;
    const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
    if (name && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, info.dest, info.info, name, 0, &size))
        return paperOf(size);
    if (info.info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, info.dest, info.info, 0, &size))
        return paperOf(size);
    return Paper{"iso_a4_210x297mm", QPageSize(QPageSize::A4), {}};
}

std::optional<Paper> paperNamed(const QString& queue, const QString& name)
{
    const QueueInfo info(queue);
    if (!info.info)
        return std::nullopt;
    // Each of the queue's papers answers to its PWG name and to its PPD name, in any case.
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, info.dest, info.info, 0);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, info.dest, info.info, i, 0, &size))
            continue;
        const pwg_media_t* known = pwgMediaForPWG(size.media);
        const QString ppdName = known && known->ppd ? QString::fromUtf8(known->ppd) : QString();
        if (name.compare(QString::fromUtf8(size.media), Qt::CaseInsensitive) == 0
            || (!ppdName.isEmpty() && name.compare(ppdName, Qt::CaseInsensitive) == 0))
            return paperOf(size);
    }
    return std::nullopt;
}

QString systemDefaultQueue()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString name;
    if (const cups_dest_t* found = cupsGetDest(nullptr, nullptr, count, dests)) {
        name = QString::fromUtf8(found->name);
        if (found->instance)
            name += QLatin1Char('/') + QString::fromUtf8(found->instance);
    }
    cupsFreeDests(count, dests);
    return name;
}

bool serverAnswers()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

std::optional<JobStatus> jobStatus(int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                         "job-printer-state-message", "job-printer-state-reasons",
                                         "job-printer-uri"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted), nullptr,
                  wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(response);
        return std::nullopt;
    }
    JobStatus status;
    status.jobState = integerOf(response, "job-state", status.jobState);
    status.jobReasons = keywordsOf(response, "job-state-reasons");
    status.jobMessage = textOf(response, "job-state-message");
    const QString printerUri = textOf(response, "job-printer-uri");
    ippDelete(response);
    addPrinterState(printerUri, status);
    return status;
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
    const double farX = turned ? sheetMarginsMm.top() : sheetMarginsMm.right();
    const double farY = turned ? sheetMarginsMm.right() : sheetMarginsMm.bottom();
    return {size.width(), size.height(), corner.x(), corner.y(), size.width() - corner.x() - farX,
            size.height() - corner.y() - farY};
}

}  // namespace print_queue
