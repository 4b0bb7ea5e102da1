#include "filelist/DiskScan.h"

#include "drive/VolumeServices.h"
#include "drive/clsDrive.h"
#include "filelist/FailureMessages.h"
#include "filelist/ScanRecord.h"
#include "filelist/ListEditing.h"
#include "filelist/TitleLine.h"
#include "filelist/UsageText.h"
#include "filelist/ScanView.h"
#include "base/Failure.h"
#include "base/Platform.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "text/Cp932.h"
#include "text/Rounding.h"

#include <limits>

namespace {

// The list's counts are 16-bit, so the 32768th entry is an overflow, not a wrap-around.
void countOne(int16_t& count)
{
    if (count == std::numeric_limits<int16_t>::max())
        throw Failure(failure::Overflow);
    ++count;
}

// The total is held in 64 bits; only a value beyond that is an overflow.
int64_t wholeBytes(double bytes)
{
    const double rounded = roundHalfEven(bytes);
    constexpr double Limit = 0x1p63;
    if (!(rounded >= -Limit && rounded < Limit))
        throw Failure(failure::Overflow);
    return static_cast<int64_t>(rounded);
}

class DiskScan {
public:
    DiskScan(App& app, ScanView& view) : app_(app), view_(view), disk_(*app.volumes) {}

    // True once the root is listed: from then on a scan that fails has listed part of the disk.
    bool listed() const { return listed_; }
    // The list model's lines, shared, with their levels.
    DiskList lines() const { return DiskList(app_.list.LineList, levels_); }

    void run()
    {
        app_.ui.setMousePointer(pointer::Hourglass);
        const QString root = view_.chosenDrive().left(2) + QLatin1Char('\\');
        const DosPath rootFolder = rootPath(root);
        // Nothing changes when the drive's volume is away: the list stays the user's.
        disk_.checkVolume(rootFolder.drive);
        app_.run.ScanRoot = root;
        app_.listWithoutDisk = false;
        readSpace(root);
        const QList<DirEntry> rootEntries = listRoot(rootFolder);
        fillLines(rootFolder, rootEntries);
        clearCellsAfterList();
        restoreSavedTitle(rootFolder);
        app_.ui.setMousePointer(pointer::Normal);
        view_.focusTitle();
    }

private:
    static DosPath rootPath(const QString& root)
    {
        const std::optional<QChar> letter = driveLetterOfRoot(root);
        if (!letter)
            throw Failure(failure::DeviceUnavailable);
        return DosPath::root(*letter);
    }

    QDate today() const { return app_.clock.now().date(); }

    void readSpace(const QString& root)
    {
        clsDrive drive(*app_.volumes);
        drive.setDrive(root);
        app_.run.DiskAll = wholeBytes(drive.AllSpace());
        const double freeBytes = drive.FreeSpace();
        view_.setUsageText(usageText(app_.run.DiskAll, freeBytes));
        view_.setCellText(0, titleLine(QString(), view_.usageText(), today()));
    }

    // Folders always, plain files when asked for.
    QList<DirEntry> keptEntries(const DosPath& folder)
    {
        QList<DirEntry> entries = disk_.listFolder(folder);
        const bool plainFiles = view_.listsPlainFiles();
        entries.removeIf(
            [plainFiles](const DirEntry& entry) { return !entry.isFolder() && !plainFiles; });
        return entries;
    }

    // The root is listed whole before any sub-folder is opened.
    QList<DirEntry> listRoot(const DosPath& root)
    {
        const QList<DirEntry> entries = keptEntries(root);
        ListModel& list = app_.list;
        list.TopList.clear();
        list.TopCount = 0;
        for (const DirEntry& entry : entries) {
            countOne(list.TopCount);
            list.TopList.append(entry.name);
        }
        return entries;
    }

    void fillLines(const DosPath& root, const QList<DirEntry>& rootEntries)
    {
        app_.list.LineList.clear();
        app_.list.LineCount = 0;
        listed_ = true;
        const bool rootOnly = view_.listsRootOnly();
        // A plain file lists nothing, so only folders are opened.
        const QList<DosPath> subFolders = rootOnly ? QList<DosPath>() : foldersAmong(root, rootEntries);
        const ReadingAhead reading(disk_, subFolders);
        qsizetype nextFolder = 0;
        for (const DirEntry& entry : rootEntries) {
            appendLine(entry.name, 0);
            if (rootOnly || !entry.isFolder())
                continue;
            for (const DirEntry& subEntry : keptEntries(subFolders.at(nextFolder++)))
                appendLine(subEntry.name, 1);
        }
        app_.list.LineList.squeeze();
    }

    static QList<DosPath> foldersAmong(const DosPath& root, const QList<DirEntry>& entries)
    {
        QList<DosPath> folders;
        for (const DirEntry& entry : entries) {
            if (entry.isFolder())
                folders.append(root.child(entry.name));
        }
        return folders;
    }

    // The sub-folders are read ahead while the lines before them are made; whatever ends the
    // listing ends the reading too.
    class ReadingAhead {
    public:
        ReadingAhead(DiskAccess& disk, const QList<DosPath>& folders) : disk_(disk)
        {
            disk_.readAhead(folders);
        }
        ~ReadingAhead() { disk_.readAhead({}); }
        ReadingAhead(const ReadingAhead&) = delete;
        ReadingAhead& operator=(const ReadingAhead&) = delete;

    private:
        DiskAccess& disk_;
    };

    // A line's text goes straight into the list's buffer; only the cells get strings.
    void appendLine(QStringView name, int level)
    {
        ListModel& list = app_.list;
        countOne(list.LineCount);
        levels_.append(char(level));
        appendLineText(list.LineList, level, name);
        if (list.LineCount <= cells::Last)
            view_.setCellText(list.LineCount, list.LineList.last().toString());
    }

    void clearCellsAfterList()
    {
        for (int index = app_.list.LineCount + 1; index <= cells::Last; ++index)
            view_.setCellText(index, QString());
    }

    void restoreSavedTitle(const DosPath& root)
    {
        const DosPath titleFile = root.child(TitleFileName);
        if (!disk_.isPlainFile(titleFile))
            return;
        const std::optional<QByteArray> firstLine = disk_.readFirstLine(titleFile);
        if (!firstLine)
            throw Failure(failure::PastEndOfFile);
        if (const std::optional<QString> title = savedTitle(decodeCp932(*firstLine)))
            view_.setCellText(0, titleLine(*title, view_.usageText(), today()));
    }

    App& app_;
    ScanView& view_;
    DiskAccess& disk_;
    bool listed_ = false;
    QByteArray levels_;
};

void reportScanFailure(App& app, int number)
{
    app.ui.Beep();
    app.ui.MsgBox(errorMessage(number), mb::OKOnly | mb::Exclamation);
    app.ui.setMousePointer(pointer::Normal);
}

}  // namespace

ScanOutcome ScanDisk(App& app, ScanView& view)
{
    DiskScan scan(app, view);
    try {
        scan.run();
    } catch (const Failure& failure) {
        reportScanFailure(app, failure.number);
    }
    return {scan.listed(), scan.lines()};
}
