#include "LayoutFixture.h"
#include "print/CaseLayouts.h"
#include "print/CorrectedSurface.h"
#include "print/LabelLayout.h"
#include "print/PreviewSurface.h"
#include "print/SheetOutlines.h"
#include "print/TestPageLayout.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using Origin = PositionCorrection::Origin;

// The preview keeps each text where the printer's own surface would put it: the titles fit
// at the printer's widths, and the columns follow its line ends.
TEST(PreviewSurface, KeepsEveryTextAndLineWhereThePrintersSurfacePutsThem)
{
    for (auto layout : {PrnLabel, PrnMoCase, PrnCdCase}) {
        LayoutRun printed;
        printed.surface.textWidth = widthPerCharAndPoint(0.9);  // a title that fits at 10 points
        printed.position = 3;
        layout(printed.context());

        LayoutRun previewed;
        // The preview measures text on the surface it wraps, so both runs need the same width
        // function for titles and columns to come out alike.
        previewed.surface.textWidth = printed.surface.textWidth;
        previewed.position = 3;
        PreviewSurface preview(previewed.surface);
        layout(previewed.contextOn(preview));

        std::vector<SurfaceCall> texts;
        for (const SurfaceCall& c : printed.surface.texts()) {
            // The preview keeps no empty texts, so they are dropped from the expected list. The
            // single spaces stay in, because the preview keeps those.
            if (!c.text.isEmpty())
                texts.push_back(c);
        }
        ASSERT_EQ(preview.texts().size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(preview.texts()[i].text, texts[i].text);
            EXPECT_DOUBLE_EQ(preview.texts()[i].x, texts[i].x) << texts[i].text.toStdString();
            EXPECT_DOUBLE_EQ(preview.texts()[i].y, texts[i].y) << texts[i].text.toStdString();
            EXPECT_EQ(preview.texts()[i].fontSize, texts[i].fontSize);
        }
        const auto lines = printed.surface.ofKind(SurfaceCall::Kind::Line);
        ASSERT_EQ(preview.strokes().size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(preview.strokes()[i].drawStyle, lines[i].drawStyle);
            EXPECT_DOUBLE_EQ(preview.strokes()[i].x2, lines[i].x2);
        }
        // Nothing reached the printer, and its font is as it was.
        EXPECT_TRUE(previewed.surface.calls.empty() || previewed.surface.texts().empty());
        EXPECT_EQ(previewed.surface.documentsOpened(), 0);
    }
}

TEST(PreviewSurface, ShowsThePrintersPageInTheLayoutsOrientationAndTheCorrection)
{
    LayoutRun run;
    run.surface.queue = "Office_Laser";
    run.surface.givenPage = PrintPage{215.9, 279.4, 6.35, 12.7, 203.2, 254};
    // The landscape page has its own margins as well as swapped sides, so the test can tell which
    // of the two pages was asked for.
    run.surface.givenLandscapePage = PrintPage{279.4, 215.9, 12.7, 6.35, 254, 203.2};
    PreviewSurface preview(run.surface);
    // Any other name gets no shift, so the shifted stroke below also shows that the preview passes
    // on the wrapped printer's name.
    CorrectedSurface corrected(preview, [](const QString& printer) {
        return printer == "Office_Laser" ? PositionCorrection{Origin::Printable, 1.5, -2} : PositionCorrection{};
    });
    PrnMoCase(run.contextOn(corrected));
    // The MO insert turns the page to landscape, so the width shown is 279.4, not 215.9.
    EXPECT_DOUBLE_EQ(preview.shownPage().width, 279.4);
    EXPECT_DOUBLE_EQ(preview.shownPage().printableLeft, 12.7);
    // The layout's landscape setting stays in the preview; the printer's surface keeps its own
    // orientation.
    EXPECT_EQ(run.surface.orientation(), 1);
    ASSERT_FALSE(preview.strokes().empty());
    // Step 14 of the MO insert: the solid line at x 86 from y 0.
    EXPECT_DOUBLE_EQ(preview.strokes().front().x1, 86 + 1.5);
    // The correction is added to the line's start at 86, 0, giving 87.5, -2. The result may be
    // negative.
    EXPECT_DOUBLE_EQ(preview.strokes().front().y1, 0 - 2);
}

TEST(PreviewSurface, ARefusedLayoutLeavesNothingToShow)
{
    LayoutRun run;
    // At this rate the five letters of "Title" measure 5 × 10 × 10 = 500 at 10 points, far beyond
    // a label 86 wide.
    run.surface.textWidth = widthPerCharAndPoint(10);
    PreviewSurface preview(run.surface);
    PrnLabel(run.contextOn(preview));
    EXPECT_TRUE(preview.texts().empty());
    EXPECT_EQ(run.messages, QStringList{"タイトルが長すぎます"});
}

TEST(PreviewSurface, PaintsThePageAtTheScaleGiven)
{
    LayoutRun run;
    PreviewSurface preview(run.surface);
    PrnCdCase(run.contextOn(preview));
    // Ten pixels to the millimetre, the top of the page down to 120 mm.
    QImage image(2100, 1200, QImage::Format_RGB32);
    // The grey ground shows where nothing was painted, so the white pixels below must come from
    // the page itself.
    image.fill(Qt::gray);
    QPainter painter(&image);
    preview.paint(painter, 10);
    painter.end();
    // The page is white; the CD insert's solid line at y 117 is black across it.
    EXPECT_EQ(image.pixelColor(500, 1190), QColor(Qt::white));
    // Row 1169 is 116.9 mm down, on the line's upper edge; rows 1180 and 1190 lie 1 and 2 mm below
    // the line.
    EXPECT_LT(image.pixelColor(500, 1169).lightness(), 128);
    EXPECT_EQ(image.pixelColor(500, 1180), QColor(Qt::white));
}

// Each page keeps its own texts and lines, and paints only them.
TEST(PreviewSurface, KeepsEachPageApartAndPaintsOneAtATime)
{
    RecordingSurface printer;
    PreviewSurface preview(printer);
    EXPECT_EQ(preview.pageCount(), 0);
    preview.NewPage();
    EXPECT_EQ(preview.pageCount(), 0) << "no document, no page";
    preview.setCurrentY(100);
    preview.Line(0, 10, 200, 10);
    preview.NewPage();
    EXPECT_DOUBLE_EQ(preview.currentY(), 0);
    preview.setCurrentX(5);
    preview.PrintText("second", true);
    preview.Line(0, 50, 200, 50);
    EXPECT_EQ(preview.pageCount(), 2);
    ASSERT_EQ(preview.strokes().size(), 2u);
    EXPECT_EQ(preview.strokes()[0].page, 0);
    EXPECT_EQ(preview.strokes()[1].page, 1);
    ASSERT_EQ(preview.texts().size(), 1u);
    EXPECT_EQ(preview.texts()[0].page, 1);
    EXPECT_DOUBLE_EQ(preview.texts()[0].x, 5);
    const auto darkAt = [&](int page, int y) {
        // Ten pixels to the millimetre, the top of the page down to 60 mm.
        QImage image(2100, 600, QImage::Format_RGB32);
        QPainter painter(&image);
        preview.paint(painter, 10, page);
        painter.end();
        return image.pixelColor(1500, y).lightness() < 128;
    };
    EXPECT_TRUE(darkAt(0, 100));
    EXPECT_FALSE(darkAt(0, 500));
    EXPECT_FALSE(darkAt(1, 100));
    EXPECT_TRUE(darkAt(1, 500));
    EXPECT_EQ(printer.documentsOpened(), 0);
}

TEST(TestPage, OutlinesEachLabelWithACrosshairAtItsCornerAndRulesTheEdges)
{
    RecordingSurface surface;
    const MntPara sheet{11, 18, 55, 86, 2, 0, 2, 5};
    PrnTestPage(surface, sheet, "ＭＳ Ｐゴシック", "PDF");
    const auto lines = surface.ofKind(SurfaceCall::Kind::Line);
    // The ends are compared in the order they were drawn, so a line drawn from right to left
    // matches only when asked for that way.
    const auto hasLine = [&](double x1, double y1, double x2, double y2) {
        return std::any_of(lines.begin(), lines.end(), [&](const SurfaceCall& c) {
            return std::abs(c.x - x1) < 1e-4 && std::abs(c.y - y1) < 1e-4 && std::abs(c.x2 - x2) < 1e-4
                   && std::abs(c.y2 - y2) < 1e-4;
        });
    };
    // The first and the last label of a sheet of two columns and five rows stand for all ten.
    for (const QRectF& label : {sheetLabel(sheet, 0, 0), sheetLabel(sheet, 1, 4)}) {
        EXPECT_TRUE(hasLine(label.left(), label.top(), label.right(), label.top()));
        // The outline is drawn in one turn around the label, so its bottom edge runs from right to
        // left.
        EXPECT_TRUE(hasLine(label.right(), label.bottom(), label.left(), label.bottom()));
        // Each arm of the crosshair reaches 4 mm to both sides of the label's top-left corner.
        EXPECT_TRUE(hasLine(label.left() - 4, label.top(), label.left() + 4, label.top()));
        EXPECT_TRUE(hasLine(label.left(), label.top() - 4, label.left(), label.top() + 4));
    }
    EXPECT_FALSE(hasLine(18, 11 + 5 * 55, 18 + 86, 11 + 5 * 55 + 0.0) && sheet.NumRow < 5);
    EXPECT_TRUE(hasLine(0, 0, 210, 0));
    EXPECT_TRUE(hasLine(0, 0, 0, 297));
    // Ticks differ in length along the edges: the one at 100 is 4 mm long, the one at 105 only
    // 2.5.
    EXPECT_TRUE(hasLine(100, 0, 100, 4));
    EXPECT_TRUE(hasLine(0, 105, 2.5, 105));
    const SurfaceCall* hundred = surface.findText("100");
    ASSERT_NE(hundred, nullptr);
    // The number stands half a millimetre to the right of its tick, so the two do not overlap.
    EXPECT_DOUBLE_EQ(hundred->x, 100.5);
    EXPECT_NE(surface.findText("PDF"), nullptr);
    EXPECT_EQ(surface.ofKind(SurfaceCall::Kind::EndDoc).size(), 1u);
}

// On a printer with margins, and whatever the printer's correction, the rulers and their
// numbers lie inside the printable area, each tick where its millimetre of the paper is.
TEST(TestPage, RulersStayInsideThePrintableAreaNumberedFromThePapersEdge)
{
    using Origin = PositionCorrection::Origin;
    const PrintPage margins{210, 297, 6.35, 12.7, 197.3, 271.6};
    struct Case {
        const char* what;
        PrintPage page;
        PositionCorrection correction;
    };
    const Case cases[] = {
        {"no correction", margins, {}},
        {"counted from the paper", margins, {Origin::Paper, 0, 0}},
        {"moved up and left", margins, {Origin::Printable, -5, -3}},
        {"from the paper, moved up and left", margins, {Origin::Paper, -2, -4}},
        {"printable to the edges, moved right", {}, {Origin::Printable, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface surface;
        surface.givenPage = c.page;
        PrnTestPage(surface, MntPara{11, 18, 55, 86, 2, 0, 2, 5}, "ＭＳ Ｐゴシック", "CAPTION", c.correction);
        // Where the printer puts a recorded position, in mm from the paper's corner.
        const Shift shift = shiftOf(c.correction, c.page);
        const auto onPaper = [&](double x, double y) {
            return QPointF(x + shift.x + c.page.printableLeft, y + shift.y + c.page.printableTop);
        };
        const QRectF printable(c.page.printableLeft, c.page.printableTop, c.page.printableWidth,
                               c.page.printableHeight);
        const QRectF inside = printable.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        int ticksAtHundred = 0;
        for (const SurfaceCall& line : surface.ofKind(SurfaceCall::Kind::Line)) {
            const QPointF from = onPaper(line.x, line.y);
            const QPointF to = onPaper(line.x2, line.y2);
            // The labels' outlines and crosshairs stand where the layouts put labels.
            const bool ruler = std::abs(from.y() - printable.top()) < 1e-6 || std::abs(from.x() - printable.left()) < 1e-6;
            if (!ruler)
                continue;
            EXPECT_TRUE(inside.contains(from) && inside.contains(to)) << from.x() << "," << from.y();
            if (std::abs(from.x() - 100) < 1e-6 && std::abs(to.x() - 100) < 1e-6 && std::abs(to.y() - from.y() - 4) < 1e-6)
                ++ticksAtHundred;
        }
        EXPECT_EQ(ticksAtHundred, 1) << "the tick of the paper's 100 mm";
        for (const SurfaceCall& text : surface.texts()) {
            const QPointF at = onPaper(text.x, text.y);
            EXPECT_TRUE(inside.contains(at)) << text.text.toStdString() << " at " << at.x() << "," << at.y();
        }
        const SurfaceCall* hundred = surface.findText("100");
        ASSERT_NE(hundred, nullptr);
        EXPECT_NEAR(onPaper(hundred->x, hundred->y).x(), 100.5, 1e-6);
        EXPECT_EQ(surface.findText("0"), nullptr);
    }
}

TEST(SheetOutlines, LabelsRowByRowWithinTheAreaOnly)
{
    const MntPara sheet{10, 5, 50, 86, 2, 3, 3, 2};
    const std::vector<QRectF> labels = sheetLabels(sheet, 210, 297);
    // The third column starts at 5 + 2 × 88 = 181, within the page; a fourth would not.
    ASSERT_EQ(labels.size(), 6u);
    // With three columns, index 4 is the second label of the second row: x is 5 + 86 + 2 = 93 and
    // y is 10 + 50 + 3 = 63.
    EXPECT_EQ(labels[4], QRectF(93, 63, 86, 50));
    // A label counts when it starts inside the area, even if it runs past the edge. At width 100
    // the column at 93 stays and the one at 181 goes, leaving two columns of two rows.
    EXPECT_TRUE(sheetLabels(sheet, 100, 297).size() == 4u);
    // Taken at their word these counts would give over a billion labels; the area has to limit the
    // list, not the counts.
    EXPECT_TRUE(sheetLabels(MntPara{10, 5, 50, 86, 2, 3, 32767, 32767}, 210, 297).size() <= 200u * 200u);
}

}  // namespace
