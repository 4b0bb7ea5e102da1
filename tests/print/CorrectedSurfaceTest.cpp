#include "LayoutFixture.h"
#include "print/CaseLayouts.h"
#include "print/CorrectedSurface.h"
#include "print/LabelLayout.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Origin = PositionCorrection::Origin;
using Layout = void (*)(const LayoutContext&);

// The layout run once as it is and once through the correction of the printers given.
struct CorrectedRun {
    LayoutRun plain;
    LayoutRun corrected;
    std::map<QString, PositionCorrection> corrections;

    void print(Layout layout, const QString& queue, int orientation = 1)
    {
        // Both runs get the same queue and orientation, so the correction is the only thing that
        // can make them differ.
        for (LayoutRun* run : {&plain, &corrected}) {
            run->surface.queue = queue;
            run->surface.setOrientation(orientation);
        }
        layout(plain.context());
        CorrectedSurface surface(corrected.surface, [this](const QString& printer) {
            // A printer without an entry gets a default PositionCorrection, which moves nothing.
            // Using find keeps the lookup from adding entries to the map.
            const auto found = corrections.find(printer);
            return found == corrections.end() ? PositionCorrection{} : found->second;
        });
        layout(corrected.contextOn(surface));
    }

    // Every call of the corrected run is the plain one's, moved by (dx, dy).
    void expectMovedBy(double dx, double dy) const
    {
        const auto& before = plain.surface.calls;
        const auto& after = corrected.surface.calls;
        // The loop indexes both recordings by the same i, so it may only start when they are
        // equally long.
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].kind, before[i].kind);
            EXPECT_EQ(after[i].text, before[i].text);
            EXPECT_NEAR(after[i].x, before[i].x + dx, 1e-9) << i << " " << before[i].text.toStdString();
            EXPECT_NEAR(after[i].y, before[i].y + dy, 1e-9) << i << " " << before[i].text.toStdString();
            // A line carries a second point, and it has to move by the same amount or the line
            // would change its length or slope.
            if (before[i].kind == SurfaceCall::Kind::Line) {
                EXPECT_NEAR(after[i].x2, before[i].x2 + dx, 1e-9);
                EXPECT_NEAR(after[i].y2, before[i].y2 + dy, 1e-9);
            }
        }
    }
};

struct LayoutCase {
    const char* name;
    Layout layout;
    int orientation;
};
// The label and the MO insert choose their own orientation, while the CD insert follows the caller
// and is therefore listed for both.
const LayoutCase kLayouts[] = {
    {"label", PrnLabel, 1},
    {"MO case", PrnMoCase, 2},
    {"CD case", PrnCdCase, 1},
    {"CD case landscape", PrnCdCase, 2},
};

TEST(CorrectedSurface, EveryPositionOfEveryLayoutMovesByTheOffsetsOfThePrinterInUse)
{
    for (const LayoutCase& layout : kLayouts) {
        CorrectedRun run;
        // Text in the usage box makes the inserts print their usage line too, so its position is
        // compared along with the rest.
        run.corrected.cells.usage = QStringLiteral("残 12MB");
        run.plain.cells.usage = run.corrected.cells.usage;
        run.corrections["Office_Laser"] = {Origin::Printable, 1.5, -2.0};
        run.print(layout.layout, "Office_Laser", layout.orientation);
        SCOPED_TRACE(layout.name);
        run.expectMovedBy(1.5, -2.0);
    }
}

TEST(CorrectedSurface, AnotherPrinterAndNoCorrectionLeaveEveryPositionAsItWas)
{
    for (const LayoutCase& layout : kLayouts) {
        for (const QString& queue : {QStringLiteral("Other"), QString()}) {
            CorrectedRun run;
            run.corrections["Office_Laser"] = {Origin::Paper, 1.5, -2.0};
            run.print(layout.layout, queue, layout.orientation);
            SCOPED_TRACE(layout.name);
            run.expectMovedBy(0, 0);
        }
    }
}

TEST(CorrectedSurface, ThePdfFilesArePrinterPdfAndAQueueOfThatNameIsNot)
{
    // An empty queue stands for the PDF files and is looked up as "PDF", while a real queue called
    // PDF is looked up as "queue:PDF". The offsets 3 and 4 show which entry was used.
    const std::pair<QString, double> cases[] = {{QString(), 3}, {"PDF", 4}};
    for (const auto& [queue, dx] : cases) {
        CorrectedRun run;
        run.corrections["PDF"] = {Origin::Printable, 3, 0};
        run.corrections["queue:PDF"] = {Origin::Printable, 4, 0};
        run.print(PrnLabel, queue);
        run.expectMovedBy(dx, 0);
    }
}

TEST(CorrectedSurface, PaperOriginPutsTheLabelAtTheSheetsPositionFromThePapersCorner)
{
    CorrectedRun run;
    // With the paper as origin and no offsets, the move is minus the printable corner, here
    // (-6.35, -12.7).
    const PrintPage margins{210, 297, 6.35, 12.7, 197.3, 271.6};
    run.plain.surface.givenPage = margins;
    run.corrected.surface.givenPage = margins;
    run.corrected.sheet = MntPara{11, 18, 55, 86, 2, 0, 2, 5};
    run.plain.sheet = run.corrected.sheet;
    // Position 3 is the second label of the second row. Its corner lies at x 18 - 1 + 86 + 2 = 105
    // and y 11 - 2 + 55 = 64 on the paper, so the surface beneath receives 98.65 and 51.3.
    run.corrected.position = run.plain.position = 3;
    run.corrections["Margins"] = {Origin::Paper, 0, 0};
    run.print(PrnLabel, "Margins");
    run.expectMovedBy(-6.35, -12.7);
    // From the paper's corner: the printable corner plus the position printed there.
    const SurfaceCall* title = run.corrected.surface.findText("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(margins.printableLeft + title->x, 18 - 1 + 86 + 2, 1e-4);
    EXPECT_NEAR(margins.printableTop + title->y, 11 - 2 + 55, 1e-4);
}

// The MO insert turns back to portrait before its document ends: the move stays the one of
// the landscape page it is drawn on, and the next document takes the portrait page's.
TEST(CorrectedSurface, TheMoveIsTakenWhenTheDocumentOpensAndKeptToItsEnd)
{
    RecordingSurface inner;
    inner.givenPage = PrintPage{210, 297, 4, 9, 202, 279};
    inner.givenLandscapePage = PrintPage{297, 210, 9, 4, 279, 202};
    CorrectedSurface surface(inner, [](const QString&) { return PositionCorrection{Origin::Paper, 0, 0}; });
    surface.setOrientation(2);
    surface.Line(10, 10, 20, 20);
    // The first line has opened the document, so this turn must not change its move. Only the line
    // after EndDoc opens a new one.
    surface.setOrientation(1);
    surface.Line(10, 10, 20, 20);
    surface.EndDoc();
    surface.Line(10, 10, 20, 20);
    const auto lines = inner.ofKind(SurfaceCall::Kind::Line);
    ASSERT_EQ(lines.size(), 3u);
    // The landscape page takes (9, 4) off the point (10, 10), which gives (1, 6). The portrait
    // page takes off (4, 9) and gives (6, 1).
    const std::pair<double, double> expected[] = {{1, 6}, {1, 6}, {6, 1}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].x, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(lines[i].y, expected[i].second) << i;
    }
}

// A page after the first is moved as the first was, and starts at the layouts' (0, 0).
TEST(CorrectedSurface, ANewPageKeepsTheDocumentsMove)
{
    RecordingSurface inner;
    CorrectedSurface surface(inner, [](const QString&) { return PositionCorrection{Origin::Printable, 2, 3}; });
    surface.NewPage();
    EXPECT_TRUE(inner.calls.empty()) << "no document: no page";
    surface.Line(10, 10, 20, 20);
    surface.setCurrentX(40);
    surface.NewPage();
    EXPECT_DOUBLE_EQ(surface.currentX(), 0);
    EXPECT_DOUBLE_EQ(surface.currentY(), 0);
    EXPECT_DOUBLE_EQ(inner.currentX(), 2);
    EXPECT_DOUBLE_EQ(inner.currentY(), 3);
    surface.Line(10, 10, 20, 20);
    surface.EndDoc();
    const auto lines = inner.ofKind(SurfaceCall::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].page, 1);
    EXPECT_DOUBLE_EQ(lines[1].x, 12);
    EXPECT_DOUBLE_EQ(lines[1].y, 13);
    EXPECT_EQ(inner.ofKind(SurfaceCall::Kind::NewPage).size(), 1u);
}

TEST(CorrectedSurface, ALineEndStartsTheNextLineAtTheLayoutsXZero)
{
    RecordingSurface inner;
    CorrectedSurface surface(inner, [](const QString&) { return PositionCorrection{Origin::Printable, 2, 3}; });
    surface.setCurrentX(10);
    surface.setCurrentY(20);
    // Ending a line puts the layout's x back to 0, which is 2 on the surface beneath. If that one
    // went back to its own 0, the next line would lose the correction.
    surface.PrintText("a", true);
    EXPECT_DOUBLE_EQ(surface.currentX(), 0);
    EXPECT_DOUBLE_EQ(inner.currentX(), 2);
    EXPECT_DOUBLE_EQ(surface.currentY(), 20 + inner.lineHeight(12));
    surface.PrintText("b", false);
    EXPECT_DOUBLE_EQ(surface.currentX(), inner.textWidth("b", 12));
    surface.EndDoc();
    // Between documents the position reads as the layouts left it.
    EXPECT_DOUBLE_EQ(surface.currentX(), inner.textWidth("b", 12));
}

}  // namespace
