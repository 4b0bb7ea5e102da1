#include "cli/ScanRun.h"

#include "base/FontNames.h"
#include "cli/ExitStatus.h"
#include "filelist/DiskScan.h"
#include "filelist/FailureMessages.h"
#include "filelist/ListExport.h"
#include "filelist/ScanRecord.h"
#include "filelist/TitleFile.h"
#include "filelist/TitleLine.h"
#include "base/Failure.h"
#include "sheets/SheetFile.h"
#include "sheets/SheetFolder.h"
#include "sheets/SheetRule.h"
#include "sheets/SheetKeys.h"
#include "sheets/UsedLabels.h"
#include "startup/History.h"

#include <QFileInfo>

namespace {

const QString NoSheetFile = QStringLiteral("用紙設定ファイルがありません");

LinuxVolumePaths volumePathsOf(const QString& programFolder)
{
    LinuxVolumePaths paths;
    paths.programFolder = programFolder;
    return paths;
}

}  // namespace

ScanRun::ScanRun(const Request& request, const QString& programFolder, TerminalPlatform& ui, PrintSurface* surface)
    : request_(request), programFolder_(programFolder), ui_(ui), volumes_(volumePathsOf(programFolder)),
      app_(services(surface))
{
    readHistory(app_);
    app_.run.PrnFont = font::Japanese;
}

int ScanRun::run()
{
    if (request_.command == Command::Sheets)
        return listSheets();
    if (!scan())
        return exitStatus::Failed;
    writeList();
    const int status = ui_.failed() ? exitStatus::Failed : exitStatus::Done;
    // A catalogue that failed is said on standard error, but the list was made.
    app_.finishCatalogueWrites();
    return status;
}

AppServices ScanRun::services(PrintSurface* surface)
{
    AppServices services;
    services.programFolder = programFolder_;
    services.catalogue = request_.catalogue;
    services.files = &files_;
    services.volumes = &volumes_;
    services.surface = surface;
    services.clock = &clock_;
    services.ui = &ui_;
    return services;
}

int ScanRun::listSheets()
{
    fillParaKey(app_);
    ListMnt(app_);
    for (const QString& name : app_.sheets.FNameMnt) {
        app_.mntPara = MntPara{};
        if (!ReadMnt(app_, name)) {
            ui_.MsgBox(NoSheetFile + QStringLiteral(": ") + name);
            continue;
        }
        QStringList fields{name};
        for (const QString& line : sheetFileLines(app_)) {
            if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1String("DBG=")))
                fields.append(line);
        }
        writeOut(fields.join(QLatin1Char('\t')));
    }
    return ui_.failed() ? exitStatus::Failed : exitStatus::Done;
}

int ScanRun::readSheetAndPosition()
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

int ScanRun::takeFirstFree(int positions)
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

QString ScanRun::driveToScan()
{
    if (!request_.drive.isEmpty())
        return request_.drive;
    if (const std::optional<QChar> letter = volumes_.pinFolder(request_.folder))
        return QString(*letter) + QLatin1Char(':');
    return QString();
}

bool ScanRun::scan()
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

void ScanRun::writeList()
{
    const QString title = list_->cellText(0);
    switch (request_.format) {
    case ListFormat::Text: writeOutBytes(listAsText(title, app_.list)); break;
    case ListFormat::Csv: writeOutBytes(listAsCsv(app_.list)); break;
    case ListFormat::Json: writeOutBytes(listAsJson(title, app_.list)); break;
    }
}
