#include "cli/LabelRun.h"

#include "base/FontNames.h"
#include "catalogue/CatalogueHome.h"
#include "cli/CatalogueRun.h"
#include "cli/PdfTargets.h"
#include "cli/ScannedList.h"
#include "cli/TerminalPlatform.h"
#include "drive/LinuxVolumeServices.h"
#include "filelist/DiskScan.h"
#include "filelist/FailureMessages.h"
#include "filelist/ListExport.h"
#include "filelist/ScanRecord.h"
#include "filelist/TitleFile.h"
#include "filelist/TitleLine.h"
#include "print/CatalogueLabels.h"
#include "print/CorrectedSurface.h"
#include "print/PrintJob.h"
#include "print/PrintersMap.h"
#include "print/ProgramFolderPdf.h"
#include "print/queues/QueueJobs.h"
#include "base/Failure.h"
#include "sheets/SheetFile.h"
#include "sheets/SheetFolder.h"
#include "sheets/SheetRule.h"
#include "sheets/SheetKeys.h"
#include "sheets/UsedLabels.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "startup/History.h"
#include "files/RealFileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString NoSheetFile = QStringLiteral("用紙設定ファイルがありません");

// Only the program folder is set; the other members keep what LinuxVolumePaths gives them.
LinuxVolumePaths volumePathsOf(const QString& programFolder)
{
    LinuxVolumePaths paths;
    paths.programFolder = programFolder;
    return paths;
}

// One run of the command line, with the services a run of the window program has, a
// terminal for its messages and a PDF surface for its printouts.
class LabelRun {
public:
    LabelRun(const Request& request, const QString& programFolder)
        : request_(request), programFolder_(programFolder),
          volumes_(volumePathsOf(programFolder)), destination_(makeDestination()),
          surface_(*destination_),
          corrected_(surface_, CorrectedSurface::fromMapFile(
                                   files_, QDir(programFolder).filePath(QString::fromLatin1(PrintersMap::kFileName)))),
          app_(services())
    {
        // The font is set after the history is read, so Japanese stands whatever the history put
        // there.
        readHistory(app_);
        app_.run.PrnFont = font::Japanese;
    }

    int run()
    {
        if (request_.command == Command::Sheets)
            return listSheets();
        // Refused before the scan, so a run that cannot save its PDF writes no title either.
        if (namedFile_ && !namedFile_->usable())
            return exitStatus::Failed;
        if (request_.command == Command::Label || request_.command == Command::Labels) {
            if (const int status = readSheetAndPosition(); status != exitStatus::Done)
                return status;
        }
        if (paperWithoutPrinter())
            return exitStatus::Failed;
        if (request_.command == Command::Labels)
            return printCatalogueLabels();
        if (!scan())
            return exitStatus::Failed;
        if (request_.command == Command::List)
            writeList();
        else
            print();
        const int status = ui_.failed() ? exitStatus::Failed : exitStatus::Done;
        // A catalogue that failed is said on standard error, but the list or printout was made.
        app_.finishCatalogueWrites();
        return status;
    }

private:
    AppServices services()
    {
        AppServices services;
        services.programFolder = programFolder_;
        services.catalogue = request_.catalogue;
        services.files = &files_;
        services.volumes = &volumes_;
        services.surface = &corrected_;
        services.clock = &clock_;
        services.ui = &ui_;
        return services;
    }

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
        const QString queue = request_.printer ? *request_.printer
                              : request_.prints() ? print_queue::defaultQueue() : QString();
        if (!queue.isEmpty())
            return std::make_unique<QueuePdf>(queue, request_.paper, failure);
        return std::make_unique<ProgramFolderPdf>(
            programFolder_, clock_, [](const QString& path) { writeOut(path); }, failure);
    }

    int listSheets()
    {
        fillParaKey(app_);
        ListMnt(app_);
        for (const QString& name : app_.sheets.FNameMnt) {
            // Emptied for each file, so that a value missing from one sheet does not show the
            // value of the sheet before.
            app_.mntPara = MntPara{};
            if (!ReadMnt(app_, name)) {
                // An unreadable sheet is reported and the others are still listed.
                ui_.MsgBox(NoSheetFile + QStringLiteral(": ") + name);
                continue;
            }
            QStringList fields{name};
            // Only name=value lines are shown, without the DBG= one. Each sheet makes one output
            // line, its file name first, with tabs between.
            for (const QString& line : sheetFileLines(app_)) {
                if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1String("DBG=")))
                    fields.append(line);
            }
            writeOut(fields.join(QLatin1Char('\t')));
        }
        return ui_.failed() ? exitStatus::Failed : exitStatus::Done;
    }

    int readSheetAndPosition()
    {
        if (request_.sheet)
            app_.run.MntName = *request_.sheet;
        if (!app_.readCurrentSheet()) {
            ui_.MsgBox(NoSheetFile);
            return exitStatus::Failed;
        }
        if (const Unusable refused = unusableSheet(app_.mntPara); refused != Unusable::None) {
            writeError(QStringLiteral("miltena-label: the sheet %1 has no label to print on: %2")
                           .arg(app_.run.MntName, unusableSentence(refused)));
            return exitStatus::Failed;
        }
        const int positions = int(app_.mntPara.NumCol) * int(app_.mntPara.NumRow);
        if (request_.nextFree)
            return takeFirstFree(positions);
        if (request_.position >= positions) {
            writeError(QStringLiteral("miltena-label: position %1 is not on the sheet %2, whose "
                                      "labels are 0 to %3")
                           .arg(request_.position)
                           .arg(app_.run.MntName)
                           .arg(positions - 1));
            return exitStatus::Usage;
        }
        app_.run.PrnPos = int16_t(request_.position);
        return exitStatus::Done;
    }

    int takeFirstFree(int positions)
    {
        const int first = UsedLabels::load(app_).firstFree(app_.run.MntName, positions);
        if (first < 0) {
            writeError(QStringLiteral("miltena-label: every label of the sheet %1 is used; on a fresh sheet "
                                      "give --position 0")
                           .arg(app_.run.MntName));
            return exitStatus::Failed;
        }
        app_.run.PrnPos = int16_t(first);
        return exitStatus::Done;
    }

    // The catalogue's disks on labels one after another, without a scan.
    int printCatalogueLabels()
    {
        // Looking makes no catalogue: a folder whose program never scanned has no disks.
        const CatalogueHome home = catalogueHomeOf(programFolder_, request_.catalogue);
        if (home.problem.isEmpty() && !home.onServer() && !QFileInfo::exists(home.sqlitePath)) {
            writeError(noDisk(request_.diskIds.front()));
            return exitStatus::Failed;
        }
        CatalogueLabels found = catalogueLabels(app_, request_.diskIds);
        for (const int64_t id : found.missing)
            writeError(noDisk(id));
        for (const CatalogueLabels::Damaged& disk : found.damaged)
            writeError(damagedDisk(disk.disk, disk.title));
        if (!found.complete())
            return exitStatus::Failed;
        LabelBatch batch = currentSheetBatch(app_, std::move(found.labels), app_.run.PrnPos, corrected_,
                                             [this](const QString& text) { ui_.MsgBox(text); });
        // A file -o names is no sheet in the printer: its labels stay free.
        if (namedFile_)
            batch.markUsed = {};
        runLabelBatch(batch);
        app_.finishCatalogueWrites();
        return ui_.failed() ? exitStatus::Failed : exitStatus::Done;
    }

    QString driveToScan()
    {
        if (!request_.drive.isEmpty())
            return request_.drive;
        // The scan works on drive letters, so a folder is given one by pinFolder. Without a letter
        // the empty result makes scan report a path not found.
        if (const std::optional<QChar> letter = volumes_.pinFolder(request_.folder))
            return QString(*letter) + QLatin1Char(':');
        return QString();
    }

    bool scan()
    {
        // The window's "Media Not Ready" would say nothing of a folder mistyped on the command line.
        if (!request_.folder.isEmpty() && !QFileInfo::exists(request_.folder)) {
            writeError(QStringLiteral("miltena-label: the folder %1 does not exist").arg(terminalText(request_.folder)));
            return false;
        }
        const QString drive = driveToScan();
        if (drive.isEmpty()) {
            ui_.MsgBox(errorMessage(failure::PathNotFound), mb::Exclamation);
            return false;
        }
        list_ = std::make_unique<ScannedList>(drive, request_.rootOnly, request_.plainFiles);
        ScanOutcome scan = ScanDisk(app_, *list_);
        if (request_.title && !ui_.failed())
            list_->setCellText(0, titleLine(*request_.title, list_->usageText(), clock_.now().date()));
        // Kept as the window's F7 keeps it, a scan that failed part-way included.
        if (scan.listed && !request_.noCatalogue)
            keepScan(app_, *list_, std::move(scan.lines));
        if (ui_.failed())
            return false;
        if (request_.saveTitle)
            WriteTitle(app_, *list_);
        return true;
    }

    void writeList()
    {
        const QString title = list_->cellText(0);
        switch (request_.format) {
        case ListFormat::Text: writeOutBytes(listAsText(title, app_.list)); break;
        case ListFormat::Csv: writeOutBytes(listAsCsv(app_.list)); break;
        case ListFormat::Json: writeOutBytes(listAsJson(title, app_.list)); break;
        }
    }

    void print()
    {
        Printout printout = Printout::Label;
        if (request_.command == Command::MoCase)
            printout = Printout::MoCase;
        if (request_.command == Command::CdCase)
            printout = Printout::CdCase;
        // A delivered printout is kept with the scan's catalogue entry, when the run has one;
        // a label printed on the sheet in the printer, not into a file -o names, is marked used.
        runPrintJob(PrintJob{.printout = printout,
                             .list = *list_,
                             .lineCount = app_.list.LineCount,
                             .sheet = app_.mntPara,
                             .sheetName = app_.run.MntName,
                             .position = app_.run.PrnPos,
                             .columns = app_.mntPara.NumCol,
                             .font = app_.run.PrnFont,
                             .diskAll = app_.run.DiskAll,
                             .target = corrected_,
                             .now = clock_.now(),
                             .showMessage = [this](const QString& text) { ui_.MsgBox(text); },
                             .closePaperDialog = [] {},
                             .record = [this](PrintRecord print) { app_.recordPrint(std::move(print)); },
                             .markUsed = namedFile_ ? decltype(PrintJob::markUsed){} : usedLabelsMarker(app_)});
        // A title too long leaves the label's document holding only its opening space.
        corrected_.KillDoc();
    }

    const Request& request_;
    QString programFolder_;
    RealFileSystem files_;
    SystemClock clock_;
    NamedPdfFile* namedFile_ = nullptr;  // the destination, when -o names one
    TerminalPlatform ui_;
    LinuxVolumeServices volumes_;
    std::unique_ptr<PdfDestination> destination_;
    PdfSurface surface_;
    // The position correction of the printer a document goes to, as the window applies it.
    CorrectedSurface corrected_;
    App app_;
    // Null until scan makes it; writeList and print may run only after scan returned true.
    std::unique_ptr<ScannedList> list_;
};

}  // namespace

int runRequest(const Request& request, const QString& programFolder)
{
    // Decided before a LabelRun is built, as its constructor already reads the history and may ask
    // for the default printer.
    if (request.usesCatalogue())
        return runCatalogueRequest(request, programFolder);
    return LabelRun(request, programFolder).run();
}
