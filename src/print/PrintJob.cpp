#include "print/PrintJob.h"

#include "base/PrintSurface.h"
#include "catalogue/DiskCatalogue.h"
#include "filelist/ListEditing.h"
#include "print/CaseLayouts.h"
#include "print/JobName.h"
#include "print/LabelLayout.h"
#include "print/ListCells.h"

#include <algorithm>
#include <utility>

namespace {

// The job's position counts across the position dialog's grid; the sheet's marks count
// across its own columns.
int sheetPosition(const PrintJob& job)
{
    const int across = std::max(1, job.columns);
    return job.position / across * std::max(1, int(job.sheet.NumCol)) + job.position % across;
}

void keepDelivered(const PrintJob& job)
{
    if (job.record)
        job.record(printRecordOf(job.list, job.now, job.sheetName, job.position, job.printout));
    if (job.printout == Printout::Label && job.markUsed)
        job.markUsed({sheetPosition(job)});
}

}  // namespace

int cdCaseOrientation(int lineCount)
{
    return lineCount > 140 ? 2 : 1;
}

LayoutContext layoutContextOf(const PrintJob& job, PrintSurface& surface)
{
    return LayoutContext{.surface = surface,
                         .cells = job.list,
                         .PrnFont = job.font,
                         .PrnPos = job.position,
                         .DiskAll = job.diskAll,
                         .mntPara = job.sheet,
                         .columns = job.columns,
                         .now = job.now,
                         .showMessage = job.showMessage,
                         .closePaperDialog = job.closePaperDialog,
                         .documentEnded = {}};
}

void drawPrintout(Printout printout, const LayoutContext& context)
{
    switch (printout) {
    case Printout::Label: PrnLabel(context); break;
    case Printout::MoCase: PrnMoCase(context); break;
    case Printout::CdCase: PrnCdCase(context); break;
    }
}

bool deliverKeepingOnce(PrintSurface& target, const std::function<void()>& keep, const std::function<bool()>& draw)
{
    // Only what reached the paper or its PDF file is kept, and kept at once, before the
    // surface tells the user so in a message that waits for OK.
    bool kept = false;
    const auto keepOnce = [&keep, &kept] {
        if (!std::exchange(kept, true))
            keep();
    };
    target.setDeliveryWatch(keepOnce);
    const bool delivered = draw();
    target.setDeliveryWatch({});
    if (delivered)
        keepOnce();
    return delivered;
}

bool runPrintJob(const PrintJob& job)
{
    if (job.printout == Printout::CdCase)
        job.target.setOrientation(cdCaseOrientation(job.lineCount));
    job.target.setDocumentName(jobName(job.list.cellText(0)));
    return deliverKeepingOnce(job.target, [&job] { keepDelivered(job); }, [&job] {
        bool delivered = false;
        LayoutContext context = layoutContextOf(job, job.target);
        context.documentEnded = [&delivered](bool ended) { delivered = ended; };
        drawPrintout(job.printout, context);
        return delivered;
    });
}

PrintRecord printRecordOf(const ListCells& list, const QDateTime& printed, const QString& sheetName, int position,
                          Printout printout)
{
    PrintRecord print{.printed = printed,
                      .sheet = sheetName,
                      .position = position,
                      .kind = printoutKind(printout),
                      .cells = {},
                      .usage = list.usageText()};
    for (int index = 0; index < cells::Count; ++index)
        print.cells.append(list.cellText(index));
    return print;
}

QString printoutKind(Printout printout)
{
    switch (printout) {
    case Printout::Label: return QStringLiteral("label");
    case Printout::MoCase: return QStringLiteral("mo-case");
    case Printout::CdCase: return QStringLiteral("cd-case");
    }
    return {};
}
