#pragma once

#include "base/PrintSurface.h"

#include <QPageSize>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// What the printing surface asks of the print system: Qt's printer, the printer setup and
// the queues. Behind it stand Qt Print Support and libcups, which a run that never prints
// should neither wait for at its start nor hold in memory, so they live in a module of
// their own that the surface loads at its first print or printer setup.
class PrintQueueAccess {
public:
    virtual ~PrintQueueAccess() = default;

    // The printer the printer setup configures, made at its first use on the default queue.
    virtual QPrinter& printer() = 0;
    // The queue that printer prints on.
    virtual QString printerName() = 0;
    // True when the print system has at least one queue.
    virtual bool anyQueue() = 0;
    // The queue the system prints on by default, else its first one; empty when none.
    virtual QString defaultQueueName() = 0;
    // Points the printer at that queue, on its default paper; nothing when there is none.
    virtual void followDefaultQueue() = 0;
    // Shows the printer setup over the window; true when the user accepted a real queue.
    virtual bool setUp(QWidget* over) = 0;

    // The paper a job gets and the corner its driver can print, in millimetres.
    struct JobPage {
        QPageSize size;
        QPointF printableCorner;
    };
    // Turns the printer's page to the orientation (2 landscape); nothing when its queue does
    // not take jobs.
    virtual std::optional<JobPage> jobPage(int orientation) = 0;
    // Submits a written PDF to the printer's queue with the printer's options; false when
    // the print system refused it.
    virtual bool submit(const QString& pdfPath, const QString& jobName) = 0;
    // The printer's page in the orientation, as the layouts measure it.
    virtual PrintPage page(int orientation) = 0;
};

// The print system, or why it could not be had.
struct LoadedPrintQueues {
    std::unique_ptr<PrintQueueAccess> queues;
    QString failure;
};
using PrintQueueLoader = std::function<LoadedPrintQueues()>;
