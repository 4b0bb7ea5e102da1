#pragma once

#include "base/PrintSurface.h"
#include "print/JobTrouble.h"

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QPointF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The print system's answers about one queue, asked directly through libcups: Qt's own
// printing neither says whether a queue takes jobs nor whether a submission was accepted.
namespace print_queue {

using Options = std::vector<std::pair<QByteArray, QByteArray>>;

// True when the print system knows the queue and the queue accepts jobs; a stopped queue
// that still accepts them holds the job until it starts again, which is no failure.
bool acceptsJobs(const QString& queue);

// Submits a PDF file as one job; the job's id, or 0 when the print system refused it.
int submitPdf(const QString& queue, const QString& pdfPath, const QString& jobName,
              const Options& options);

// The queue the system prints on by default, else its first one; empty when there is none.
QString defaultQueue();
// The queue the system prints on by default; empty when it names none.
QString systemDefaultQueue();

// True when the print server takes a connection: a server that is not running leaves every
// question about queues unanswered, which is not the same as having none.
bool serverAnswers();

// The state of a job and of its printer; nothing when the print server does not answer.
std::optional<JobStatus> jobStatus(int job);

// A queue's default paper and the margins its driver cannot print, of the upright sheet.
struct Paper {
    QByteArray media;  // the print system's name of the paper, as a job option names it
    QPageSize size;
    QMarginsF marginsMm;
};
// Nothing when the print system does not know the queue.
std::optional<Paper> defaultPaper(const QString& queue);
// One of the queue's papers by its PWG name (iso_a4_210x297mm, jpn_hagaki_100x148mm) or its
// PPD name (A4, Letter, B5); nothing when the queue is unknown or has no such paper.
std::optional<Paper> paperNamed(const QString& queue, const QString& name);

// The corner of the area the driver can print, in millimetres from the page's top-left
// corner, for the margins of the upright sheet. The print system turns a landscape page
// (orientation 2) a quarter turn counter-clockwise onto the sheet, so the sheet's bottom
// margin is then the page's left one and its left margin the page's top one.
QPointF printableCorner(const QMarginsF& sheetMarginsMm, int orientation);

// The page of an upright sheet of that size and those margins, in the orientation: its
// printable corner as above, and the margins across from it turned with it.
PrintPage pageOf(const QSizeF& uprightMm, const QMarginsF& sheetMarginsMm, int orientation);

}  // namespace print_queue
