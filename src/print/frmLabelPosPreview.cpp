// The position dialog's rows below its four buttons: the preview switch and the position
// correction of the printer in use.
#include "print/frmLabelPos.h"

#include "base/Platform.h"
#include "base/PrintSurface.h"
#include "mainwin/tk/CheckBox.h"
#include "mainwin/tk/CommandButton.h"
#include "print/CorrectedSurface.h"
#include "print/PrintersMap.h"
#include "print/frmPosAdjust.h"
#include "print/frmPreview.h"
#include "startup/App.h"

#include <QDir>

namespace {

constexpr double kRowGap = 100;

QString mapPath(const App& app)
{
    return app.programFile(QString::fromLatin1(PrintersMap::kFileName));
}

}  // namespace

// Must run after the four buttons are stacked and before the dialog is sized: both rows hang from
// the bottom of cmdQuit_, and the dialog's height is measured from cmdAdjust_.
void frmLabelPos::placePreviewRows()
{
    chkPreview_->setTop(cmdQuit_->Top() + cmdQuit_->Height() + kRowGap);
    cmdAdjust_->setTop(chkPreview_->Top() + chkPreview_->Height() + kRowGap);
    chkPreview_->setValue(PrintersMap::read(app_.files, mapPath(app_)).preview() ? 1 : 0);
}

void frmLabelPos::chkPreview_Click()
{
    const QString path = mapPath(app_);
    // Read again just before the change, so that a correction saved from the correction dialog
    // while this one stayed open is not overwritten with an older copy.
    PrintersMap map = PrintersMap::read(app_.files, path);
    map.setPreview(chkPreview_->Value() != 0);
    if (!map.write(app_.files, path))
        ui().MsgBox(printersMapUnwritable(path), mb::Exclamation);
}

void frmLabelPos::cmdAdjust_Click()
{
    frmPosAdjust dialog(app_, window());
    dialog.exec();
}

std::vector<int> frmLabelPos::usedSheetPositions() const
{
    std::vector<int> positions;
    for (size_t square = 0; square < usedSquares_.size(); ++square) {
        if (usedSquares_[square])
            positions.push_back(sheetPosition(int(square)));
    }
    return positions;
}

bool frmLabelPos::approved(Printout printout, int position, int columns)
{
    if (!chkPreview_ || chkPreview_->Value() == 0)
        return true;
    const PrintJob shown = job(printout, position, columns);
    PreviewRequest request{
        .printer = *app_.surface,
        .corrections = CorrectedSurface::fromMapFile(app_.files, mapPath(app_)),
        .draw =
            [&](PrintSurface& drawnOn, const std::function<void(const QString&)>& refuse) {
                LayoutContext context = layoutContextOf(shown, drawnOn);
                context.showMessage = refuse;
                context.closePaperDialog = [] {};
                drawPrintout(printout, context);
            },
    };
    if (printout == Printout::Label) {
        const int across = std::max(1, columns);
        request.sheet = &app_.mntPara;
        request.picked = {{0, position % across, position / across}};
        request.usedPositions = usedSheetPositions();
    }
    return previewApproves(window(), request);
}
