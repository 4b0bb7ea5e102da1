#include "print/CatalogueLabels.h"

#include "catalogue/CatalogueWorker.h"
#include "filelist/ScanRecord.h"
#include "print/ListCells.h"
#include "sheets/UsedLabels.h"
#include "startup/App.h"
#include "startup/Clock.h"

namespace {

// A disk's cells as the catalogue keeps them, standing in for the main window's.
class StoredCells : public ListCells {
public:
    explicit StoredCells(RecordedCells cells) : cells_(std::move(cells)) {}
    QString cellText(int index) const override { return cells_.cells.at(size_t(index)); }
    QString usageText() const override { return cells_.usage; }

private:
    RecordedCells cells_;
};

BatchLabel labelOf(App& app, int64_t id, const DiskRecord& disk)
{
    auto entry = std::make_shared<CatalogueEntry>(id, disk);
    LineTexts texts = disk.lines.texts();
    return BatchLabel{.cells = std::make_shared<StoredCells>(recordedCells(disk)),
                      .diskAll = disk.diskAll,
                      .record = [&app, entry, texts](PrintRecord print) {
                          app.recordPrint(entry, std::move(print), texts);
                      }};
}

}  // namespace

CatalogueLabels catalogueLabels(App& app, const QList<int64_t>& disks)
{
    CatalogueLabels found;
    std::vector<std::optional<DiskRecord>> records;
    found.unreadable = !app.useCatalogue([&](DiskCatalogue& catalogue) {
        for (const int64_t id : disks)
            records.push_back(catalogue.disk(id));
    });
    if (found.unreadable)
        return found;
    for (qsizetype i = 0; i < disks.size(); ++i) {
        const std::optional<DiskRecord>& disk = records[size_t(i)];
        if (!disk)
            found.missing.append(disks[i]);
        else if (disk->damaged)
            found.damaged.append({disks[i], disk->title});
        else
            found.labels.push_back(labelOf(app, disks[i], *disk));
    }
    return found;
}

LabelBatch currentSheetBatch(App& app, std::vector<BatchLabel> labels, int firstPosition, PrintSurface& target,
                             std::function<void(const QString&)> showMessage)
{
    return LabelBatch{.labels = std::move(labels),
                      .sheet = app.mntPara,
                      .sheetName = app.run.MntName,
                      .firstPosition = firstPosition,
                      .font = app.run.PrnFont,
                      .target = target,
                      .now = app.clock.now(),
                      .showMessage = std::move(showMessage),
                      .markUsed = batchLabelsMarker(app)};
}

std::function<void(const QList<int>&, bool)> batchLabelsMarker(App& app)
{
    return [&app, sheetName = app.run.MntName, grid = gridOf(app.mntPara)](const QList<int>& positions,
                                                                            bool freshSheet) {
        markLabelsUsed(app, sheetName, positions, grid, freshSheet);
    };
}
