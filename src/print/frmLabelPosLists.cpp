// The position dialog opened for the lists of several catalogued disks: a click on a square
// prints them on consecutive labels from there, in one printout.
#include "print/frmLabelPos.h"

#include "base/Platform.h"
#include "base/PrintSurface.h"
#include "catalogue/DiskCatalogue.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "mainwin/tk/Label.h"
#include "print/CatalogueLabels.h"
#include "print/CorrectedSurface.h"
#include "print/PrintersMap.h"
#include "print/frmPreview.h"
#include "startup/App.h"
#include "startup/History.h"
#include "windows/AppWindows.h"

#include <utility>

namespace {

constexpr double kRowGap = 100;

// Why some of the disks cannot be printed: each damaged one named, the removed ones counted.
QString unprintableLists(const CatalogueLabels& found)
{
    QStringList lines;
    for (const CatalogueLabels::Damaged& disk : found.damaged)
        lines.append(damagedEntryText(disk.title));
    if (!found.missing.isEmpty())
        lines.append(QStringLiteral("選んだディスクのうち %1 枚は目録から削除されています。").arg(found.missing.size()));
    return lines.join(QChar(10));
}

}  // namespace

void frmLabelPos::showForLists(QList<int64_t> disks, std::function<void()> printed)
{
    lists_ = std::move(disks);
    listsPrinted_ = std::move(printed);
    app_.surface->prepare();
    Reopen();
}

void frmLabelPos::showForMainList()
{
    if (!lists_.isEmpty()) {
        lists_.clear();
        listsPrinted_ = {};
        Reopen();
        return;
    }
    Show();
}

// The case inserts print one list, the main window's: for several lists only the labels.
void frmLabelPos::showListsRow()
{
    const bool lists = !lists_.isEmpty();
    cmdCase_->setEnabled(!lists);
    cmdCD_->setEnabled(!lists);
    lblLists_->setCaption(QStringLiteral("%1 枚のディスクを続けて印刷します").arg(lists_.size()));
    lblLists_->setTop(cmdClearUsed_->Top() + cmdClearUsed_->Height() + kRowGap);
    lblLists_->setVisible(lists);
}

void frmLabelPos::printLists(int firstPosition)
{
    CatalogueLabels found = catalogueLabels(app_, lists_);
    if (!found.complete()) {
        // A catalogue that cannot be read has said so.
        if (!found.unreadable)
            ui().MsgBox(unprintableLists(found), mb::Exclamation);
        return;
    }
    App& app = app_;
    const LabelBatch batch = currentSheetBatch(app, std::move(found.labels), firstPosition, *app.surface,
                                               [&app](const QString& text) { app.ui.MsgBox(text, mb::OKOnly); });
    if (!listsApproved(batch))
        return;
    UnloadForWork();
    windowsOf(app_).paperDialog().Unload();
    WriteX(app_);
    lists_.clear();
    const std::function<void()> printed = std::exchange(listsPrinted_, {});
    if (runLabelBatch(batch) && printed)
        printed();
    giveFocusToOwner();
}

bool frmLabelPos::listsApproved(const LabelBatch& batch)
{
    if (!chkPreview_ || chkPreview_->Value() == 0)
        return true;
    const QString map = app_.programFile(QString::fromLatin1(PrintersMap::kFileName));
    PreviewRequest request{
        .printer = *app_.surface,
        .corrections = CorrectedSurface::fromMapFile(app_.files, map),
        .draw = [&batch](PrintSurface& drawnOn,
                         const std::function<void(const QString&)>& refuse) { drawLabelBatch(batch, drawnOn, refuse); },
        .sheet = &app_.mntPara,
    };
    const int across = std::max(1, int(app_.mntPara.NumCol));
    for (const LabelPlace& place : batchPlaces(batch))
        request.picked.push_back({place.page, place.position % across, place.position / across});
    request.usedPositions = usedSheetPositions();
    return previewApproves(window(), request);
}
