#include "filelist/ScanRecord.h"

#include "base/Failure.h"
#include "catalogue/CatalogueWorker.h"
#include "drive/VolumeServices.h"
#include "drive/clsDrive.h"
#include "filelist/ScanView.h"
#include "startup/App.h"
#include "startup/Clock.h"

namespace {

std::optional<DiskIdentity> identityOf(App& app, const QString& root)
{
    try {
        clsDrive drive(*app.volumes);
        drive.setDrive(root);
        return DiskIdentity{drive.Volume(),        drive.VolSerial(), drive.FileSystem(), app.run.DiskAll,
                            root.left(1),          app.volumes->fileSystemUuid(root)};
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace

void keepScan(App& app, const ScanView& view, DiskList lines)
{
    // Cleared before the early return, so a disk that cannot be identified does not leave the
    // previous disk's entry as the current one.
    app.catalogueDisk.reset();
    const QString root = app.run.ScanRoot;
    const std::optional<DiskIdentity> identity = identityOf(app, root);
    if (!identity)
        return;
    DiskRecord disk{.identity = *identity,
                          .title = view.cellText(0),
                          .usage = view.usageText(),
                          .scanned = app.clock.now(),
                          .drive = root.left(2),
                          .scanRoot = root,
                          .diskAll = app.run.DiskAll,
                          .lines = std::move(lines)};
    app.catalogueDisk = app.recordScan(std::move(disk));
}

ListModel recordedListModel(const DiskRecord& disk)
{
    ListModel list;
    const DiskList& lines = disk.lines;
    list.LineList = lines.texts();
    list.LineCount = int16_t(lines.size());
    // Root names are collected in list order, the order in which listLines looks for them.
    for (qsizetype position = 0; position < lines.size(); ++position) {
        if (lines.level(position) == 0) {
            list.TopList.append(lines.texts().at(position).toString());
            ++list.TopCount;
        }
    }
    return list;
}

RecordedCells recordedCells(const DiskRecord& disk)
{
    RecordedCells recorded;
    if (const std::shared_ptr<const PrintRecord> printed = disk.lastPrint) {
        recorded.usage = printed->usage;
        for (int index = 0; index <= cells::Last; ++index)
            recorded.cells[size_t(index)] = printed->cells.value(index);
        return recorded;
    }
    recorded.usage = disk.usage;
    recorded.cells[0] = disk.title;
    const LineTexts& lines = disk.lines.texts();
    for (int index = 1; index <= cells::Last && index <= lines.size(); ++index)
        recorded.cells[size_t(index)] = lines.at(index - 1).toString();
    return recorded;
}

void loadRecordedList(App& app, ScanView& view, int64_t id, const DiskRecord& disk)
{
    app.list = recordedListModel(disk);
    const RecordedCells recorded = recordedCells(disk);
    view.setUsageText(recorded.usage);
    for (int index = 0; index <= cells::Last; ++index)
        view.setCellText(index, recorded.cells[size_t(index)]);
    app.run.ScanRoot = disk.scanRoot;
    app.run.DiskAll = disk.diskAll;
    app.catalogueDisk = std::make_shared<CatalogueEntry>(id, disk);
    app.listWithoutDisk = true;
}
