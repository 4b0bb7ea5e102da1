/*
 * Draws a label template to scale and reports the rectangles of its paper and labels. scaleOf fits
 * the paper, in millimetres, into the area and gives an origin and a factor; labelRectIn turns a
 * column and row into painter units with them. Drawing and reporting use the same scale, so a
 * reported rectangle lies where the label is drawn. A perMm of 0 means nothing can be drawn, and
 * the public functions test for it first. labelRectIn and drawLabels read the grid without a
 * check, so their callers make sure there is one.
 */
#include "sheets/TemplateDrawing.h"

#include <QPainter>
#include <algorithm>

namespace {

// A sheet of more labels than this is drawn as the outline of its grid: the single labels
// would be smaller than a pixel.
constexpr long long kMostDrawnLabels = 5000;
constexpr double kBorderPixels = 4;

QSizeF paperSizeMm(const LabelTemplate& label)
{
    if (label.paperWidthMm > 0 && label.paperHeightMm > 0)
        return {label.paperWidthMm, label.paperHeightMm};
    if (!label.grid)
        return {};
    // With x0 5, three columns, dx 40 and labels 38 wide, the width is 10 + 80 + 38 = 128 mm. A
    // negative x0 or y0 counts as no margin.
    const TemplateGrid& grid = *label.grid;
    // As large as the labels reach, with the same margin on the far sides.
    return {2 * std::max(0.0, grid.x0) + (grid.nx - 1) * grid.dx + label.labelWidthMm,
            2 * std::max(0.0, grid.y0) + (grid.ny - 1) * grid.dy + label.labelHeightMm};
}

struct Scale {
    QPointF origin;  // the paper's corner in the area
    double perMm = 0;
};

Scale scaleOf(const QRectF& area, const LabelTemplate& label)
{
    const QSizeF paper = paperSizeMm(label);
    const QRectF inner = area.adjusted(kBorderPixels, kBorderPixels, -kBorderPixels, -kBorderPixels);
    if (paper.isEmpty() || inner.isEmpty())
        return {};
    // The smaller ratio makes both sides fit: paper of 210 by 297 mm in an inner area of 420 by
    // 297 has ratios 2 and 1, so it is drawn at 1 with 105 units free on the left and right.
    const double perMm = std::min(inner.width() / paper.width(), inner.height() / paper.height());
    const QSizeF drawn = paper * perMm;
    return {QPointF(inner.center().x() - drawn.width() / 2, inner.center().y() - drawn.height() / 2), perMm};
}

QRectF labelRectIn(const Scale& scale, const LabelTemplate& label, int column, int row)
{
    const TemplateGrid& grid = *label.grid;
    // Columns and rows count from 0: with x0 5 and dx 40, column 2 starts at 85 mm, which is 170
    // units from the origin when perMm is 2.
    const QPointF corner(grid.x0 + column * grid.dx, grid.y0 + row * grid.dy);
    return {scale.origin + corner * scale.perMm,
            QSizeF(label.labelWidthMm, label.labelHeightMm) * scale.perMm};
}

void drawLabel(QPainter& painter, const QRectF& rect, const LabelTemplate& label, double perMm)
{
    if (label.shape != LabelShape::Rectangle) {
        painter.drawEllipse(rect);
        return;
    }
    // Capped at half the shorter side: a label drawn 80 by 20 with a scaled radius of 16 gets 10.
    const double radius = std::min(label.cornerRadiusMm * perMm, std::min(rect.width(), rect.height()) / 2);
    painter.drawRoundedRect(rect, radius, radius);
}

void drawLabels(QPainter& painter, const Scale& scale, const LabelTemplate& label)
{
    const TemplateGrid& grid = *label.grid;
    painter.setPen(QPen(QColor(40, 80, 160), 1));
    painter.setBrush(QColor(255, 250, 205));
    // The product is formed in long long, so large counts do not overflow int. The outline joins
    // the first and the last label's rectangles.
    if ((long long)grid.nx * grid.ny > kMostDrawnLabels) {
        painter.drawRect(labelRectIn(scale, label, 0, 0).united(labelRectIn(scale, label, grid.nx - 1, grid.ny - 1)));
        return;
    }
    for (int row = 0; row < grid.ny; ++row) {
        for (int column = 0; column < grid.nx; ++column)
            drawLabel(painter, labelRectIn(scale, label, column, row), label, scale.perMm);
    }
}

}  // namespace

QRectF templatePaperRect(const QRectF& area, const LabelTemplate& label)
{
    const Scale scale = scaleOf(area, label);
    if (scale.perMm <= 0)
        return {};
    return {scale.origin, paperSizeMm(label) * scale.perMm};
}

QRectF templateLabelRect(const QRectF& area, const LabelTemplate& label, int column, int row)
{
    const Scale scale = scaleOf(area, label);
    if (scale.perMm <= 0 || !label.grid)
        return {};
    return labelRectIn(scale, label, column, row);
}

void drawTemplateSheet(QPainter& painter, const QRectF& area, const LabelTemplate& label)
{
    const Scale scale = scaleOf(area, label);
    if (scale.perMm <= 0)
        return;
    // Paired with restore below, so the caller gets its pen, brush and clip back.
    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(templatePaperRect(area, label));
    if (label.grid)
        drawLabels(painter, scale, label);
    painter.restore();
}
