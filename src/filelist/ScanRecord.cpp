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
    for (qsizetype position = 0; position < lines.size(); ++position) {
        if (lines.level(position) == 0) {
            list.TopList.append(lines.texts().at(position).toString());
            ++list.TopCount;
        }
    }
    return list;
}

void loadRecordedList(App& app, ScanView& view, int64_t id, const DiskRecord& disk)
{
    app.list = recordedListModel(disk);
    const ListModel& list = app.list;
    // The cells as last printed, the user's title and edits in them; as scanned when the
    // disk was never printed.
    if (const std::shared_ptr<const PrintRecord> printed = disk.lastPrint) {
        view.setUsageText(printed->usage);
        for (int index = 0; index <= cells::Last; ++index)
            view.setCellText(index, printed->cells.value(index));
    } else {
        view.setUsageText(disk.usage);
        view.setCellText(0, disk.title);
        for (int index = 1; index <= cells::Last; ++index)
            view.setCellText(index, index <= list.LineCount ? list.LineList[index - 1].toString() : QString());
    }
    app.run.ScanRoot = disk.scanRoot;
    app.run.DiskAll = disk.diskAll;
    app.catalogueDisk = std::make_shared<CatalogueEntry>(id, disk);
    app.listWithoutDisk = true;
}
