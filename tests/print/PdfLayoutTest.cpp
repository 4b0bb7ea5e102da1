#include "PdfFixture.h"
#include "PdfRaster.h"
#include "print/CaseLayouts.h"
#include "print/LabelLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

namespace {

constexpr double ToleranceMm = PdfToleranceMm;


struct Placed {
    QString word;
    double x, y;
};

// Looks at the first word with each text, so it suits texts that stand once on the page; titles
// printed twice go through findWords instead. A missing word ends this helper, not the test that
// called it.
void expectPlaced(const PdfPage& page, const std::vector<Placed>& expected)
{
    for (const Placed& p : expected) {
        const PdfWord* word = findWord(page, p.word);
        ASSERT_NE(word, nullptr) << p.word.toStdString();
        EXPECT_NEAR(word->xMin, p.x, ToleranceMm) << p.word.toStdString();
        EXPECT_NEAR(word->yMin, p.y, ToleranceMm) << p.word.toStdString();
    }
}

// Cells first.. of one column, one 9-point line apart from y down.
std::vector<Placed> column(const FakeCells& cells, int first, int rows, double x, double y)
{
    std::vector<Placed> placed;
    for (int row = 0; row < rows; ++row)
        placed.push_back({cells.cells[first + row], x, y + row * lineHeightMm(9)});
    return placed;
}

PdfPage onlyPage(const PdfRun& run)
{
    // The function returns a value, which rules out the ASSERT macros, so a wrong page count is
    // thrown as an exception.
    const std::vector<PdfPage> pages = readPdfWords(run.savedPath());
    if (pages.size() != 1)
        throw std::runtime_error("expected one page");
    return pages[0];
}

using PdfLayout = PdfTest;

TEST_F(PdfLayout, LabelOnTheDefaultSheetAtPositionThree)
{
    PdfRun run;
    run.cells.cells[0] = QStringLiteral("  DiskTitle  ");
    const MntPara defaultSheet{11, 18, 55, 86, 2, 0, 2, 5};
    PrnLabel(run.context(defaultSheet, 3));

    const PdfPage page = onlyPage(run);
    expectA4(page, true);
    // Position 3 counts from 0 along rows of two, so it is the second column of the second row: x
    // is 18 - 1 + 86 + 2 = 105 and y is 11 - 2 + 55 = 64.
    const double x = 18 - 1 + 86 + 2;
    const double y = 11 - 2 + 55 + 0;
    expectPlaced(page, column(run.cells, 1, 13, x, y + 6));
    expectPlaced(page, column(run.cells, 14, 13, x + 35, y + 6));
    const std::vector<PdfWord> titles = findWords(page, QStringLiteral("DiskTitle"));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].xMin, x, ToleranceMm);
    EXPECT_NEAR(titles[0].yMin, y, ToleranceMm);
    EXPECT_NEAR(titles[1].xMin, x, ToleranceMm);
    // The title is printed at the top of the label and again 52.5 mm lower, here at 116.5.
    EXPECT_NEAR(titles[1].yMin, y + 52.5, ToleranceMm);
    // The two columns of 13 end at cell 26, so cell 27 is the first that must stay off the label.
    EXPECT_EQ(findWord(page, QStringLiteral("c27")), nullptr);
}

TEST_F(PdfLayout, ALongCellStopsAtItsColumn)
{
    PdfRun run;
    const QString longText(40, u'W');
    run.cells.cells[1] = longText;
    run.cells.cells[14].clear();
    run.cells.cells[15] = longText;
    const MntPara sheet{11, 18, 55, 66, 2, 0, 2, 5};
    PrnLabel(run.context(sheet, 0));

    const QImage page = pageImage(run.savedPath());
    ASSERT_FALSE(page.isNull());
    const double x = 18 - 1;
    const double firstRow = 11 - 2 + 6;
    const double rowHeight = lineHeightMm(9);
    EXPECT_TRUE(inked(page, x, firstRow, x + 34, firstRow + rowHeight));
    EXPECT_FALSE(inked(page, x + 35.3, firstRow, x + 66, firstRow + rowHeight)) << "the left cell runs on";
    const double secondRow = firstRow + rowHeight;
    EXPECT_TRUE(inked(page, x + 36, secondRow, x + 65, secondRow + rowHeight));
    EXPECT_FALSE(inked(page, x + 66.3, secondRow, x + 100, secondRow + rowHeight)) << "the right cell runs on";
}

TEST_F(PdfLayout, MoCaseInsertInLandscape)
{
    PdfRun run;
    run.cells.cells[0] = QStringLiteral("MoTitle");
    run.cells.usage = QStringLiteral("1.2MB");
    PrnMoCase(run.context());

    const PdfPage page = onlyPage(run);
    expectA4(page, false);
    // The upper block holds cells 1 to 46 in two columns of 23, and the lower one two columns of
    // 28 from cells 47 and 77. Cells 75 and 76 fall between the lower columns, which is why c75
    // must not be found.
    for (const auto& part : {column(run.cells, 1, 23, 0, 26), column(run.cells, 24, 23, 45, 26),
                             column(run.cells, 47, 28, 0, 114), column(run.cells, 77, 28, 45, 114)})
        expectPlaced(page, part);
    const std::vector<PdfWord> titles = findWords(page, QStringLiteral("MoTitle"));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[0].yMin, 18, ToleranceMm);
    EXPECT_NEAR(titles[1].yMin, 108, ToleranceMm);
    // pdftotext splits words at spaces, so the usage text, the label and the date are expected as
    // one word, with no gap between them.
    expectPlaced(page, {{QStringLiteral("1.2MB(印刷日時：26/01/02"), 10, 102}});
    EXPECT_EQ(findWord(page, QStringLiteral("c75")), nullptr);
}

TEST_F(PdfLayout, CdCaseInsertInTheOrientationTheListSizeChose)
{
    struct Case {
        int lines;
        int orientation;
    };
    for (const Case& c : {Case{150, 2}, Case{100, 1}}) {
        PdfRun run;
        // Cells past the list's end are emptied, so a list of 100 lines fills cells 1 to 100 only.
        for (int cell = c.lines + 1; cell < 175; ++cell)
            run.cells.cells[cell].clear();
        run.surface.setOrientation(c.orientation);
        PrnCdCase(run.context());

        const PdfPage page = onlyPage(run);
        expectA4(page, c.orientation == 1);
        expectPlaced(page, {{QStringLiteral("Title"), 0, 0}});
        // The fourth column takes up to 30 cells from cell 85. With 100 lines it holds 16, cells
        // 85 to 100; with 150 lines it is full.
        for (const auto& part : {column(run.cells, 1, 28, 0, 12), column(run.cells, 29, 28, 40, 12),
                                 column(run.cells, 57, 28, 80, 12),
                                 column(run.cells, 85, std::min(30, c.lines - 84), 122, 12)})
            expectPlaced(page, part);
        // Only the longer list reaches the column at x 202, which here holds six cells, 145 to
        // 150.
        if (c.lines > 144)
            expectPlaced(page, column(run.cells, 145, c.lines - 144, 202, 12));
    }
}

}  // namespace
