#include "PdfFixture.h"

#include "catalogue/DiskCatalogue.h"
#include "print/CorrectedSurface.h"
#include "print/LabelBatch.h"

namespace {

using LabelBatchPdf = PdfTest;

// Three lists from the last label of a sheet of 2 × 2: one PDF of two pages, the first list
// at label 3 of the first, the others at labels 0 and 1 of the second; every label is kept
// and marked before the "saved" message waits for OK.
TEST_F(LabelBatchPdf, OnePdfOfAPageForEachSheetEachLabelKeptBeforeTheMessage)
{
    PdfRun run;
    CorrectedSurface corrected(run.surface, {});
    const MntPara sheet{10, 5, 55, 86, 2, 0, 2, 2};
    LabelBatch batch{.labels = {},
                     .sheet = sheet,
                     .sheetName = QStringLiteral("Q7-40916"),
                     .firstPosition = 3,
                     .font = QStringLiteral("ＭＳ Ｐゴシック"),
                     .target = corrected,
                     .now = run.clock.time,
                     .showMessage = [](const QString&) {}};
    int recorded = 0;
    QList<int> marked;
    std::vector<std::pair<int, QList<int>>> keptWhenTold;
    run.onMessage = [&] { keptWhenTold.emplace_back(recorded, marked); };
    batch.markUsed = [&marked](const QList<int>& positions, bool) { marked += positions; };
    for (const char* title : {"Alpha", "Beta", "Gamma"}) {
        auto cells = std::make_shared<FakeCells>();
        cells->cells[0] = QString::fromLatin1(title);
        batch.labels.push_back({cells, 0, [&recorded](const PrintRecord&) { ++recorded; }});
    }
    ASSERT_TRUE(runLabelBatch(batch));
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(keptWhenTold, (std::vector<std::pair<int, QList<int>>>{{3, {0, 1}}}));
    const std::vector<PdfPage> pages = readPdfWords(run.savedPath());
    ASSERT_EQ(pages.size(), 2u);
    const struct {
        size_t page;
        const char* title;
        int column, row;
    } expected[] = {{0, "Alpha", 1, 1}, {1, "Beta", 0, 0}, {1, "Gamma", 1, 0}};
    for (const auto& e : expected) {
        const std::vector<PdfWord> words = findWords(pages[e.page], QString::fromLatin1(e.title));
        ASSERT_EQ(words.size(), 2u) << e.title << ": the title and the closing title";
        EXPECT_NEAR(words[0].xMin, 5 - 1 + e.column * (86 + 2), PdfToleranceMm) << e.title;
        EXPECT_NEAR(words[0].yMin, 10 - 2 + e.row * 55, PdfToleranceMm) << e.title;
    }
    EXPECT_TRUE(findWords(pages[0], "Beta").empty());
}

}  // namespace
