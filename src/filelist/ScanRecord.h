#pragma once

#include "catalogue/DiskCatalogue.h"

#include "filelist/ListEditing.h"

#include <QString>
#include <array>

class App;
class ScanView;

// Keeps the scan just made in the catalogue: the disk as its volume names itself, the
// title line and usage box as the scan left them, the date, the drive, each line and its
// level. A volume that cannot say who it is now is not kept.
void keepScan(App& app, const ScanView& view, DiskList lines);

struct ListModel;

// The list model a catalogued disk's lines make, its texts shared.
ListModel recordedListModel(const DiskRecord& disk);

// The cells and usage box a catalogued disk's list puts on the main window: as last
// printed, the user's title and edits in them, else as scanned.
struct RecordedCells {
    std::array<QString, cells::Count> cells;
    QString usage;
};
RecordedCells recordedCells(const DiskRecord& disk);

// Puts a catalogued disk's list on the main window as its scan did, so that it prints
// again without the disk; no title file is written for it.
void loadRecordedList(App& app, ScanView& view, int64_t id, const DiskRecord& disk);
