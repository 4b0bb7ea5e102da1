/*
 * Checks where the template drawing puts the paper and its labels, and which colours end up there.
 * The rectangle functions are tested by arithmetic on an A4 sheet, and the painting by looking at
 * single pixels of an image. The pixel tests take their points from the same rectangle functions,
 * so the geometry test is what ties both to the real millimetres.
 */
#include "sheets/TemplateDrawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor kLabelFill(255, 250, 205);

// The grid gives left and top margin, horizontal and vertical pitch, columns and rows. Pitch
// equals label size here, so the labels touch.
LabelTemplate a4Sheet(double cornerRadius = 0)
{
    LabelTemplate label;
    label.paperWidthMm = 210;
    label.paperHeightMm = 297;
    label.labelWidthMm = 86.4;
    label.labelHeightMm = 50.8;
    label.cornerRadiusMm = cornerRadius;
    label.grid = TemplateGrid{18.6, 21.2, 86.4, 50.8, 2, 5};
    return label;
}

QImage drawn(const LabelTemplate& label, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // Starts transparent, so a pixel the drawing left alone can be told from white paper by its
    // alpha of 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawTemplateSheet(painter, QRectF(QPointF(0, 0), size), label);
    return image;
}

TEST(TemplateDrawing, ThePaperFillsTheAreaToScaleAndIsCentred)
{
    // Wider than A4 needs: 300 less two borders of 4 leaves 292 for the height, and 292 * 210 /
    // 297 makes the paper about 206 wide, centred at 200.
    const QRectF area(0, 0, 400, 300);
    const QRectF paper = templatePaperRect(area, a4Sheet());
    EXPECT_NEAR(paper.height(), 292, 1e-9);  // the height limits: 4 pixels of border above and below
    EXPECT_NEAR(paper.width() / paper.height(), 210.0 / 297.0, 1e-9);
    EXPECT_NEAR(paper.center().x(), 200, 1e-9);
    const QRectF label = templateLabelRect(area, a4Sheet(), 1, 4);
    const double perMm = paper.height() / 297;
    // Column 1 starts one pitch after the margin, at 18.6 + 86.4 = 105 mm, which is about 103
    // pixels at this scale.
    EXPECT_NEAR(label.left() - paper.left(), (18.6 + 86.4) * perMm, 1e-9);
    EXPECT_NEAR(label.top() - paper.top(), (21.2 + 4 * 50.8) * perMm, 1e-9);
    EXPECT_NEAR(label.width(), 86.4 * perMm, 1e-9);
}

TEST(TemplateDrawing, LabelsArePaintedOnWhitePaper)
{
    const QSize size(220, 307);
    const QImage image = drawn(a4Sheet(), size);
    const QRectF area(QPointF(0, 0), size);
    const QRectF paper = templatePaperRect(area, a4Sheet());
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QPoint centre = templateLabelRect(area, a4Sheet(), column, row).center().toPoint();
            EXPECT_EQ(image.pixelColor(centre), kLabelFill) << column << "," << row;
        }
    }
    // At about one pixel to the millimetre, 8 pixels in is paper margin, since the labels start
    // 18.6 mm from the left.
    EXPECT_EQ(image.pixelColor(QPoint(int(paper.left() + 8), int(paper.top() + 8))), QColor(Qt::white));
    // Inside the 4 pixel border round the paper, so nothing may be painted here.
    EXPECT_EQ(image.pixelColor(QPoint(1, 1)).alpha(), 0);
}

TEST(TemplateDrawing, RoundedCornersLeaveThePaperShowing)
{
    const QSize size(420, 594);
    const QRectF area(QPointF(0, 0), size);
    const QImage square = drawn(a4Sheet(0), size);
    const QImage rounded = drawn(a4Sheet(8), size);
    // The scale is about 1.96 pixels to the millimetre, so a radius of 8 mm is nearly 16 pixels. A
    // point 2 pixels in from both edges lies outside that arc but inside the square label.
    const QPointF corner = templateLabelRect(area, a4Sheet(), 0, 0).topLeft() + QPointF(2, 2);
    EXPECT_EQ(square.pixelColor(corner.toPoint()), kLabelFill);
    EXPECT_EQ(rounded.pixelColor(corner.toPoint()), QColor(Qt::white));
}

TEST(TemplateDrawing, AScatteredTemplateShowsItsPaperAlone)
{
    LabelTemplate scattered = a4Sheet();
    scattered.grid.reset();
    scattered.unusable = Unusable::NoSingleGrid;
    const QSize size(220, 307);
    const QImage image = drawn(scattered, size);
    // The middle of the paper, within the area the grid would have covered; white shows that no
    // labels were made up.
    EXPECT_EQ(image.pixelColor(QPoint(110, 153)), QColor(Qt::white));
    LabelTemplate unknown = scattered;
    unknown.paperWidthMm = 0;
    unknown.paperHeightMm = 0;
    // A paper size of 0 must give an empty rectangle and not a division by zero in the scale.
    EXPECT_TRUE(templatePaperRect(QRectF(0, 0, 100, 100), unknown).isEmpty());
}

}  // namespace
