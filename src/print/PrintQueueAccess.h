#pragma once

#include "base/PrintSurface.h"
#include "print/JobTrouble.h"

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
    // Points the printer at the queue the system prints on by default, on its default paper.
    // When the system names no default any more, the default known from before stays the
    // printer's queue, and one that has gone takes no jobs; with neither, the first queue.
    // Returns the system's default now, empty when it names none.
    virtual QString followDefaultQueue(const QString& knownDefault) = 0;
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
    // Submits a written PDF to the printer's queue with the printer's options; the job's id,
    // or 0 when the print system refused it.
    virtual int submit(const QString& pdfPath, const QString& jobName) = 0;
    // The job's state and its printer's; nothing when the print server does not answer.
    virtual std::optional<JobStatus> jobStatus(int job) = 0;
    // True when the print server takes a connection.
    virtual bool serverAnswers() = 0;
    // The printer's page in the orientation, as the layouts measure it.
    virtual PrintPage page(int orientation) = 0;
};

// The print system, or why it could not be had.
struct LoadedPrintQueues {
    std::unique_ptr<PrintQueueAccess> queues;
    QString failure;
};
using PrintQueueLoader = std::function<LoadedPrintQueues()>;
