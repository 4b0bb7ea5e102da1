#pragma once

#include "print/queues/QueueJobs.h"

#include <QString>

// The print system's answers a printout to a printer needs, from a module of their own: the
// print system's library and its many libraries load only for a printout that goes to a
// printer, never for one written to a file.
class QueueCalls {
public:
    virtual ~QueueCalls() = default;
    virtual QString defaultQueue() = 0;
    virtual bool acceptsJobs(const QString& queue) = 0;
    virtual int submitPdf(const QString& queue, const QString& pdfPath, const QString& jobName,
                          const print_queue::Options& options) = 0;
    virtual std::optional<print_queue::Paper> defaultPaper(const QString& queue) = 0;
    virtual std::optional<print_queue::Paper> paperNamed(const QString& queue, const QString& name) = 0;
    virtual QPointF printableCorner(const QMarginsF& sheetMarginsMm, int orientation) = 0;
    virtual PrintPage pageOf(const QSizeF& uprightMm, const QMarginsF& sheetMarginsMm, int orientation) = 0;
};

inline constexpr char QueueCallsModuleFile[] = "miltena-label-queues.so";
inline constexpr char QueueCallsModuleEntry[] = "miltena_label_queue_calls";
using MakeQueueCalls = QueueCalls* (*)();

// The calls, from the module loaded for them and kept to the end of the run; null when it
// does not load, with the failure naming the file and what the system said.
QueueCalls* loadQueueCalls(QString& failure);
