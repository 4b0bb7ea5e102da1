#pragma once

#include "print/CorrectedSurface.h"

#include <QDialog>
#include <QRectF>
#include <functional>
#include <vector>

class PreviewSurface;
class QScrollArea;
struct MntPara;

// A label marked on one page of the preview, in mm from that page's corner.
struct PageMark {
    int page = 0;
    QRectF rect;
};

// "印刷プレビュー": the pages a layout is about to print, one below the other at their paper
// size, each with the printable area, the sheet's labels (dashed, never printed) and the
// labels printed on marked. "印 刷" (Enter) accepts, "中 止" (Esc) rejects; it can be zoomed
// to fit a page or shown 1:1.
class frmPreview : public QDialog {
    Q_OBJECT
public:
    // labels are in mm from a page's corner, outlined on every page.
    frmPreview(const PreviewSurface& drawing, std::vector<QRectF> labels, std::vector<PageMark> picked,
               QWidget* parent);

    // The labels of the sheet printed on before, outlined in grey; in mm as labels are.
    void setUsedLabels(std::vector<QRectF> used);

    void zoomToFit();
    void zoomOneToOne();
    double pixelsPerMm() const { return pixelsPerMm_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setZoom(double pixelsPerMm);

    const PreviewSurface& drawing_;
    QScrollArea* area_ = nullptr;
    QWidget* page_ = nullptr;
    double pixelsPerMm_ = 1;
};

// What a preview asks before a printout.
struct PreviewRequest {
    // The surface the layout prints on, whose page, widths and printer the preview takes.
    PrintSurface& printer;
    CorrectedSurface::Corrections corrections;
    // Runs the layout on the surface given; the layout's message goes to refuse.
    std::function<void(PrintSurface& drawnOn, const std::function<void(const QString&)>& refuse)> draw;
    // The sheet whose labels are outlined, and the labels printed on, each its page, column
    // and row; none for the case inserts, which print on plain paper.
    const MntPara* sheet = nullptr;
    struct Picked {
        int page = 0;
        int column = 0;
        int row = 0;
    };
    std::vector<Picked> picked = {};
    // The sheet's labels printed on before, counted row by row across its columns.
    std::vector<int> usedPositions = {};
};

// Draws the layout on a preview and shows it over the window: true when the user chooses
// to print, and also when the layout refuses to be drawn, since printing then says why.
bool previewApproves(QWidget* over, const PreviewRequest& request);
