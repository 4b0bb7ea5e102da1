#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class QPrinter;

// The print system's answers about one queue, asked directly: Qt's own printing neither
// says whether a queue takes jobs nor whether a submission was accepted.
namespace print_queue {

using Options = std::vector<std::pair<QByteArray, QByteArray>>;

// True when the print system knows the queue and the queue accepts jobs; a stopped queue
// that still accepts them holds the job until it starts again, which is no failure.
bool acceptsJobs(const QString& queue);

// Submits a PDF file as one job; the job's id, or 0 when the print system refused it.
int submitPdf(const QString& queue, const QString& pdfPath, const QString& jobName,
              const Options& options);

// The job options the printer carries: the paper, the sides, copies, the orientation of the
// page, and whatever the printer setup chose among the driver's own options (tray, colour).
Options jobOptions(const QPrinter& printer);

}  // namespace print_queue
