#include "PdfFixture.h"
#include "PdfRaster.h"
#include "print/LabelLayout.h"
#include "sheets/SheetRule.h"
#include "sheets/TemplateSheet.h"

namespace {

struct Product {
    const char* name;
    double width, height;
    TemplateGrid grid;
};

LabelTemplate templateOf(const Product& product)
{
    LabelTemplate label;
    label.brand = QStringLiteral("Brand");
    label.part = QString::fromLatin1(product.name);
    label.labelWidthMm = product.width;
    label.labelHeightMm = product.height;
    label.grid = product.grid;
    return label;
}

// Every cell as long as its column can hold and more, so that each column's edge is met.
void fillCells(FakeCells& cells)
{
    cells.cells[0] = QStringLiteral("ミルテナ DISK 2027-01");
    for (int i = 1; i <= 26; ++i)
        cells.cells[i] = QStringLiteral("フォルダ%1_WWWWWWWWWWWWWWWWWWWWWWWWWWWW").arg(i);
}

using ProductInk = PdfTest;

// Products of different sizes and gaps, taken as the chooser takes them and printed at
// their first and last positions: every dot of ink lies on the picked label.
TEST_F(ProductInk, EveryProductPrintsInsideThePickedLabelAndNowhereElse)
{
    const Product products[] = {
        {"Hisago ELM006, 86.4 × 50.8, no gaps", 86.4, 50.8, {18.6, 21.2, 86.4, 50.8, 2, 5}},
        {"63.5 × 38.1, 3 × 7, gaps across", 63.5, 38.1, {7.2, 15.1, 66.0, 38.1, 3, 7}},
        {"99.1 × 38.1, 2 × 7", 99.1, 38.1, {4.65, 15.15, 101.6, 38.1, 2, 7}},
        {"70 × 37, 3 × 8, no gaps", 70, 37, {0, 0.5, 70, 37, 3, 8}},
        {"40 × 25, the smallest taken, gaps both ways", 40, 25, {12, 14, 47, 27, 4, 10}},
        {"91 × 55 business cards", 91, 55, {14, 11, 91, 55, 2, 5}},
    };
    for (const Product& product : products) {
        const MntPara sheet = sheetOfTemplate(templateOf(product));
        ASSERT_EQ(unusableSheet(sheet), Unusable::None) << product.name;
        const TemplateGrid& grid = product.grid;
        for (const int position : {0, grid.nx * grid.ny - 1}) {
            for (const int64_t diskAll : {int64_t(0), int64_t(700000000)}) {
                PdfRun run;
                fillCells(run.cells);
                LayoutContext context = run.context(sheet, position);
                context.columns = sheet.NumCol;
                context.DiskAll = diskAll;
                PrnLabel(context);
                const std::string what = std::string(product.name) + " at " + std::to_string(position)
                                         + (diskAll ? ", a large disk" : "");
                ASSERT_FALSE(run.savedPath().isEmpty()) << what;

                const double left = grid.x0 + (position % grid.nx) * grid.dx;
                const double top = grid.y0 + (position / grid.nx) * grid.dy;
                const InkBox ink = inkBox(pageImage(run.savedPath()));
                ASSERT_FALSE(ink.empty) << what;
                EXPECT_GE(ink.left, left) << what;
                EXPECT_GE(ink.top, top) << what;
                EXPECT_LE(ink.right, left + product.width) << what;
                EXPECT_LE(ink.bottom, top + product.height) << what;
                // The layout uses its label: the list's second column and the closing title.
                EXPECT_GT(ink.right, left + product.width * 0.8) << what;
                EXPECT_GT(ink.bottom, top + product.height * 0.75) << what;
            }
        }
    }
}

}  // namespace
