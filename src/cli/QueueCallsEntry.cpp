#include "cli/QueueCalls.h"

namespace {

// The calls as libcups answers them.
class CupsQueueCalls : public QueueCalls {
public:
    QString defaultQueue() override { return print_queue::defaultQueue(); }
    bool acceptsJobs(const QString& queue) override { return print_queue::acceptsJobs(queue); }
    int submitPdf(const QString& queue, const QString& pdfPath, const QString& jobName,
                  const print_queue::Options& options) override
    {
        return print_queue::submitPdf(queue, pdfPath, jobName, options);
    }
    std::optional<print_queue::Paper> defaultPaper(const QString& queue) override
    {
        return print_queue::defaultPaper(queue);
    }
    std::optional<print_queue::Paper> paperNamed(const QString& queue, const QString& name) override
    {
        return print_queue::paperNamed(queue, name);
    }
    QPointF printableCorner(const QMarginsF& sheetMarginsMm, int orientation) override
    {
        return print_queue::printableCorner(sheetMarginsMm, orientation);
    }
    PrintPage pageOf(const QSizeF& uprightMm, const QMarginsF& sheetMarginsMm, int orientation) override
    {
        return print_queue::pageOf(uprightMm, sheetMarginsMm, orientation);
    }
};

}  // namespace

// The queue module's one entry; the printouts find it by name. The calls live to the end of
// the run.
extern "C" Q_DECL_EXPORT QueueCalls* miltena_label_queue_calls()
{
    static CupsQueueCalls calls;
    return &calls;
}

static_assert(std::is_same_v<decltype(&miltena_label_queue_calls), MakeQueueCalls>);
