#include "cli/PrintoutRun.h"

#include "catalogue/DiskCatalogue.h"
#include "startup/CatalogueHome.h"
#include "cli/CatalogueRun.h"
#include "cli/ExitStatus.h"
#include "cli/PdfTargets.h"
#include "cli/ScanRun.h"
#include "print/CatalogueLabels.h"
#include "print/CorrectedSurface.h"
#include "print/PrintJob.h"
#include "print/PrintersMap.h"
#include "print/ProgramFolderPdf.h"
#include "sheets/UsedLabels.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A scan run whose surface writes each document as a PDF, with the position correction of
// the printer it goes to, as the window applies it.
class PrintoutRun {
public:
    PrintoutRun(const Request& request, const QString& programFolder)
        : request_(request), programFolder_(programFolder), destination_(makeDestination()),
          surface_(*destination_),
          corrected_(surface_, CorrectedSurface::fromMapFile(
                                   files_, QDir(programFolder).filePath(QString::fromLatin1(PrintersMap::kFileName)))),
          scan_(request, programFolder, ui_, &corrected_)
    {
    }

    int run()
    {
        // The print system could not be asked for the printer.
        if (ui_.failed())
            return exitStatus::Failed;
        // Refused before the scan, so a run that cannot save its PDF writes no title either.
        if (namedFile_ && !namedFile_->usable())
            return exitStatus::Failed;
        if (request_.command == Command::Label || request_.command == Command::Labels) {
            if (const int status = scan_.readSheetAndPosition(); status != exitStatus::Done)
                return status;
        }
        if (paperWithoutPrinter())
            return exitStatus::Failed;
        if (request_.command == Command::Labels)
            return printCatalogueLabels();
        if (!scan_.scan())
            return exitStatus::Failed;
        print();
        const int status = ui_.failed() ? exitStatus::Failed : exitStatus::Done;
        // A catalogue that failed is said on standard error, but the printout was made.
        scan_.app().finishCatalogueWrites();
        return status;
    }

private:
    // A paper asked for with no printer to take it: the file made instead would be A4.
    bool paperWithoutPrinter()
    {
        if (!request_.paper || !destination_->queueName().isEmpty())
            return false;
        ui_.MsgBox(QStringLiteral("印刷できません。\n用紙 %1 を選べるプリンタがありません。").arg(*request_.paper),
                   mb::Exclamation);
        return true;
    }

    std::unique_ptr<PdfDestination> makeDestination()
    {
        const auto failure = [this](const QString& text) { ui_.MsgBox(text, mb::Exclamation); };
        if (!request_.output.isEmpty()) {
            auto named = std::make_unique<NamedPdfFile>(request_.output, failure);
            namedFile_ = named.get();
            return named;
        }
        QString unloaded;
        QueueCalls* calls = loadQueueCalls(unloaded);
        if (!calls) {
            ui_.MsgBox(QStringLiteral("miltena-label: ") + unloaded, mb::Exclamation);
            return std::make_unique<ProgramFolderPdf>(programFolder_, clock_, [](const QString&) {}, failure);
        }
        const QString queue = request_.printer ? *request_.printer : calls->defaultQueue();
        if (!queue.isEmpty())
            return std::make_unique<QueuePdf>(*calls, queue, request_.paper, failure);
        return std::make_unique<ProgramFolderPdf>(
            programFolder_, clock_, [](const QString& path) { writeOut(path); }, failure);
    }

    // The catalogue's disks on labels one after another, without a scan.
    int printCatalogueLabels()
    {
        App& app = scan_.app();
        // Looking makes no catalogue: a folder whose program never scanned has no disks.
        const CatalogueHome home = catalogueHomeOf(programFolder_, request_.catalogue);
        if (home.problem.isEmpty() && !home.onServer() && !QFileInfo::exists(home.sqlitePath)) {
            writeError(noDisk(request_.diskIds.front()));
            return exitStatus::Failed;
        }
        CatalogueLabels found = catalogueLabels(app, request_.diskIds);
        for (const int64_t id : found.missing)
            writeError(noDisk(id));
        for (const CatalogueLabels::Damaged& disk : found.damaged)
            writeError(damagedDisk(disk.disk, disk.title));
        if (!found.complete())
            return exitStatus::Failed;
        LabelBatch batch = currentSheetBatch(app, std::move(found.labels), app.run.PrnPos, corrected_,
                                             [this](const QString& text) { ui_.MsgBox(text); });
        // A file -o names is no sheet in the printer: its labels stay free.
        if (namedFile_)
            batch.markUsed = {};
        runLabelBatch(batch);
        app.finishCatalogueWrites();
        return ui_.failed() ? exitStatus::Failed : exitStatus::Done;
    }

    void print()
    {
        Printout printout = Printout::Label;
        if (request_.command == Command::MoCase)
            printout = Printout::MoCase;
        if (request_.command == Command::CdCase)
            printout = Printout::CdCase;
        App& app = scan_.app();
        // A delivered printout is kept with the scan's catalogue entry, when the run has one;
        // a label printed on the sheet in the printer, not into a file -o names, is marked used.
        runPrintJob(PrintJob{.printout = printout,
                             .list = scan_.list(),
                             .lineCount = app.list.LineCount,
                             .sheet = app.mntPara,
                             .sheetName = app.run.MntName,
                             .position = app.run.PrnPos,
                             .columns = app.mntPara.NumCol,
                             .font = app.run.PrnFont,
                             .diskAll = app.run.DiskAll,
                             .target = corrected_,
                             .now = clock_.now(),
                             .showMessage = [this](const QString& text) { ui_.MsgBox(text); },
                             .closePaperDialog = [] {},
                             .record = [&app](PrintRecord print) { app.recordPrint(std::move(print)); },
                             .markUsed = namedFile_ ? decltype(PrintJob::markUsed){} : usedLabelsMarker(app)});
        // A title too long leaves the label's document holding only its opening space.
        corrected_.KillDoc();
    }

    const Request& request_;
    QString programFolder_;
    RealFileSystem files_;
    SystemClock clock_;
    TerminalPlatform ui_;
    NamedPdfFile* namedFile_ = nullptr;  // the destination, when -o names one
    std::unique_ptr<PdfDestination> destination_;
    PdfSurface surface_;
    CorrectedSurface corrected_;
    ScanRun scan_;
};

}  // namespace

int runPrintout(const Request& request, const QString& programFolder)
{
    return PrintoutRun(request, programFolder).run();
}
