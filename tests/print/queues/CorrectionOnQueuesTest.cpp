#include "QueueFixture.h"

#include "print/CaseLayouts.h"
#include "print/CorrectedSurface.h"
#include "print/LabelLayout.h"
#include "print/PreviewSurface.h"

#include <functional>
#include <map>

namespace {

using Origin = PositionCorrection::Origin;
using Layout = std::function<void(PrintSurface&, PdfRun&)>;

const MntPara DefaultSheet{11, 18, 55, 86, 2, 0, 2, 5};
// The preview stands for the printout to this much.
constexpr double PreviewToleranceMm = 0.2;

void labelAt3(PrintSurface& surface, PdfRun& run)
{
    PrnLabel(testLayoutContext(surface, run.cells, DefaultSheet, 3, run.clock.time));
}

void cdCase(PrintSurface& surface, PdfRun& run)
{
    run.cells.usage = QStringLiteral("1.2MB");
    surface.setOrientation(1);
    PrnCdCase(testLayoutContext(surface, run.cells, {}, 0, run.clock.time));
}

class CorrectionOnQueues : public QueueTest {
protected:
    std::map<QString, PositionCorrection> corrections;

    CorrectedSurface::Corrections lookup()
    {
        return [this](const QString& printer) {
            const auto found = corrections.find(printer);
            return found == corrections.end() ? PositionCorrection{} : found->second;
        };
    }
    PdfPage printedOn(const char* queue, const Layout& layout)
    {
        choose(queue);
        run->cells = FakeCells();
        CorrectedSurface corrected(run->surface, lookup());
        layout(corrected, *run);
        EXPECT_TRUE(run->messages.empty());
        return lastReceivedPage();
    }
};

void expectMovedBy(const PdfPage& before, const PdfPage& after, double dx, double dy)
{
    ASSERT_EQ(after.words.size(), before.words.size());
    for (size_t i = 0; i < before.words.size(); ++i) {
        ASSERT_EQ(after.words[i].text, before.words[i].text);
        // The same drawing moved whole: only the rounding of the PDF's coordinates differs.
        EXPECT_NEAR(after.words[i].xMin, before.words[i].xMin + dx, 0.02) << after.words[i].text.toStdString();
        EXPECT_NEAR(after.words[i].yMin, before.words[i].yMin + dy, 0.02) << after.words[i].text.toStdString();
    }
}

TEST_F(CorrectionOnQueues, OnePrintersOffsetsMoveItsPrintoutsByExactlyThemAndNoOtherPrinters)
{
    for (const Layout& layout : {Layout(labelAt3), Layout(cdCase)}) {
        corrections.clear();
        const PdfPage marginsBefore = printedOn(MarginsQueue.queue, layout);
        const PdfPage fullBefore = printedOn(FullPageQueue.queue, layout);
        corrections["margins"] = {Origin::Printable, 1.5, -2.0};
        expectMovedBy(marginsBefore, printedOn(MarginsQueue.queue, layout), 1.5, -2.0);
        expectMovedBy(fullBefore, printedOn(FullPageQueue.queue, layout), 0, 0);
    }
}

TEST_F(CorrectionOnQueues, FromThePapersCornerTheLabelLandsOnTheSheetsPositionOnThePaper)
{
    corrections["margins"] = {Origin::Paper, 0, 0};
    for (const QueueKind& kind : {MarginsQueue, FullPageQueue}) {
        SCOPED_TRACE(kind.queue);
        const PdfPage page = printedOn(kind.queue, labelAt3);
        const PdfWord* title = findWord(page, QStringLiteral("Title"));
        ASSERT_NE(title, nullptr);
        // The default sheet's position 3 from the paper's corner: (18 − 1 + 88, 11 − 2 + 55).
        const QPointF fromPaper(17 + 88, 9 + 55);
        const QPointF expected = std::string(kind.queue) == "margins" ? fromPaper : fromPaper + kind.corner;
        EXPECT_NEAR(title->xMin, expected.x(), PdfToleranceMm);
        EXPECT_NEAR(title->yMin, expected.y(), PdfToleranceMm);
    }
    choose(MarginsQueue.queue);
    const PrintPage page = run->surface.page();
    EXPECT_NEAR(page.printableLeft, 6.35, 0.01);
    EXPECT_NEAR(page.printableTop, 12.7, 0.01);
    EXPECT_NEAR(page.printableWidth, 210 - 2 * 6.35, 0.1);
    EXPECT_NEAR(page.printableHeight, 297 - 2 * 12.7, 0.1);
    EXPECT_EQ(run->surface.queueName(), QStringLiteral("margins"));
}

// What the preview keeps is where the printout puts it: each text's corner, through the
// printer's page and its correction, against the word pdftotext reads back.
TEST_F(CorrectionOnQueues, ThePreviewKeepsEveryTextWhereThePrinterPutsIt)
{
    corrections["margins"] = {Origin::Printable, 1.5, -2.0};
    for (const Layout& layout : {Layout(labelAt3), Layout(cdCase)}) {
        const PdfPage printed = printedOn(MarginsQueue.queue, layout);
        PreviewSurface preview(run->surface);
        CorrectedSurface corrected(preview, lookup());
        run->cells = FakeCells();
        layout(corrected, *run);
        const PrintPage& page = preview.shownPage();
        ASSERT_FALSE(preview.texts().empty());
        double worst = 0;
        size_t compared = 0;
        for (const PreviewSurface::Text& text : preview.texts()) {
            const QString first = text.text.trimmed().section(QLatin1Char(' '), 0, 0);
            // The right column of the CD insert, moved right, starts beyond what the printer prints.
            if (first.isEmpty() || text.text.startsWith(QLatin1Char(' ')) || text.x + 1 > page.printableWidth)
                continue;
            const PdfWord* word = nullptr;
            for (const PdfWord& candidate : printed.words) {
                if (candidate.text == first && std::abs(candidate.xMin - (page.printableLeft + text.x)) < 5
                    && std::abs(candidate.yMin - (page.printableTop + text.y)) < 5)
                    word = &candidate;
            }
            ASSERT_NE(word, nullptr) << first.toStdString();
            worst = std::max({worst, std::abs(word->xMin - (page.printableLeft + text.x)),
                              std::abs(word->yMin - (page.printableTop + text.y))});
            ++compared;
        }
        EXPECT_GT(compared, 20u);
        EXPECT_LE(worst, PreviewToleranceMm);
    }
}

}  // namespace
