#include "print/LabelBatch.h"

#include "base/PrintSurface.h"
#include "catalogue/DiskCatalogue.h"
#include "print/JobName.h"
#include "print/LabelLayout.h"
#include "print/LayoutContext.h"
#include "print/LayoutSteps.h"
#include "print/ListCells.h"
#include "print/PrintJob.h"
#include "sheets/SheetRule.h"

#include <optional>
#include <utility>

namespace {

int labelsPerSheet(const MntPara& sheet)
{
    return std::max(0, int(sheet.NumCol)) * std::max(0, int(sheet.NumRow));
}

LayoutContext labelContext(const LabelBatch& batch, const BatchLabel& label, int position, PrintSurface& surface)
{
    // Positions count across the sheet's own columns: every one of them is a label there.
    return LayoutContext{.surface = surface,
                         .cells = *label.cells,
                         .PrnFont = batch.font,
                         .PrnPos = position,
                         .DiskAll = label.diskAll,
                         .mntPara = batch.sheet,
                         .columns = batch.sheet.NumCol,
                         .now = batch.now,
                         .showMessage = batch.showMessage,
                         .closePaperDialog = [] {},
                         .documentEnded = {}};
}

std::vector<std::optional<int>> fittedTitles(const LabelBatch& batch, PrintSurface& measuring)
{
    std::vector<std::optional<int>> sizes;
    for (const BatchLabel& label : batch.labels)
        sizes.push_back(
            fittedLabelTitle(measuring, batch.font, labelTitle(label.cells->cellText(0)), batch.sheet));
    return sizes;
}

QStringList unfitted(const LabelBatch& batch, const std::vector<std::optional<int>>& sizes)
{
    QStringList titles;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (!sizes[i])
            titles.append(labelTitle(batch.labels[i].cells->cellText(0)));
    }
    return titles;
}

QString titlesTooLongMessage(const QStringList& titles)
{
    return layout::TitleTooLong + QChar(10) + titles.join(QChar(10));
}

void keepDelivered(const LabelBatch& batch)
{
    const std::vector<LabelPlace> places = batchPlaces(batch);
    for (size_t i = 0; i < places.size(); ++i) {
        if (batch.labels[i].record)
            batch.labels[i].record(printRecordOf(*batch.labels[i].cells, batch.now, batch.sheetName,
                                                 places[i].position, Printout::Label));
    }
    if (!batch.markUsed || places.empty())
        return;
    QList<int> lastSheet;
    for (const LabelPlace& place : places) {
        if (place.page == places.back().page)
            lastSheet.append(place.position);
    }
    batch.markUsed(lastSheet, places.back().page > 0);
}

}  // namespace

std::vector<LabelPlace> consecutivePlaces(int count, int firstPosition, int labelsPerSheet)
{
    std::vector<LabelPlace> places;
    if (labelsPerSheet <= 0 || firstPosition < 0 || firstPosition >= labelsPerSheet)
        return places;
    LabelPlace place{0, firstPosition};
    for (int i = 0; i < count; ++i) {
        places.push_back(place);
        if (++place.position == labelsPerSheet)
            place = {place.page + 1, 0};
    }
    return places;
}

std::vector<LabelPlace> batchPlaces(const LabelBatch& batch)
{
    return consecutivePlaces(int(batch.labels.size()), batch.firstPosition, labelsPerSheet(batch.sheet));
}

QStringList titlesTooLong(const LabelBatch& batch, PrintSurface& measuring)
{
    return unfitted(batch, fittedTitles(batch, measuring));
}

bool drawLabelBatch(const LabelBatch& batch, PrintSurface& surface,
                    const std::function<void(const QString&)>& showMessage)
{
    if (const Unusable refused = unusableSheet(batch.sheet); refused != Unusable::None) {
        showMessage(unusableSentence(refused));
        return false;
    }
    const std::vector<LabelPlace> places = batchPlaces(batch);
    if (places.empty() || batch.labels.empty())
        return false;
    // Measured before the document opens, so that a refusal leaves nothing to abandon.
    const std::vector<std::optional<int>> sizes = fittedTitles(batch, surface);
    if (const QStringList tooLong = unfitted(batch, sizes); !tooLong.isEmpty()) {
        showMessage(titlesTooLongMessage(tooLong));
        return false;
    }
    surface.setOrientation(1);
    surface.setScaleMode(6);
    surface.setFontBold(false);
    layout::printSpaceLineAndHome(surface, batch.font);
    for (size_t i = 0; i < places.size(); ++i) {
        if (i > 0 && places[i].page != places[i - 1].page)
            surface.NewPage();
        drawLabel(labelContext(batch, batch.labels[i], places[i].position, surface), *sizes[i]);
    }
    return surface.EndDoc();
}

bool runLabelBatch(const LabelBatch& batch)
{
    if (batch.labels.empty())
        return false;
    batch.target.setDocumentName(jobName(batch.labels.front().cells->cellText(0)));
    return deliverKeepingOnce(batch.target, [&batch] { keepDelivered(batch); },
                              [&batch] { return drawLabelBatch(batch, batch.target, batch.showMessage); });
}
