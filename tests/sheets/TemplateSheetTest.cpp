#include "sheets/TemplateSheet.h"

#include <gtest/gtest.h>

namespace {

// The grid lists left margin, top margin, horizontal pitch, vertical pitch, columns and rows, so
// the left comes before the top, unlike in MntPara.
LabelTemplate rectangle(double width, double height, TemplateGrid grid)
{
    LabelTemplate label;
    label.brand = "Brand";
    label.part = "Part";
    label.labelWidthMm = width;
    label.labelHeightMm = height;
    label.grid = grid;
    return label;
}

// The layout's origin lands 1 mm inside each label's corner and the record's label ends
// 1 mm inside its right and bottom edges; each label stays where the product has it.
TEST(TemplateSheet, TheGridBecomesTheEightValuesOfASheetThatKeepsTheLayoutInsideItsLabels)
{
    struct Case {
        const char* what;
        LabelTemplate label;
        MntPara sheet;
    };
    const Case cases[] = {
        {"touching labels", rectangle(86.4, 50.8, {18.6, 21.2, 86.4, 50.8, 2, 5}),
         {.TopMargin = 24.2f, .LeftMargin = 20.6f, .LblHeight = 46.8f, .LblWidth = 83.4f, .GapX = 3, .GapY = 4,
          .NumCol = 2, .NumRow = 5}},
        {"gaps both ways", rectangle(83.8, 42.3, {20.3, 20.3, 87.6, 44.3, 2, 6}),
         {.TopMargin = 23.3f, .LeftMargin = 22.3f, .LblHeight = 38.3f, .LblWidth = 80.8f, .GapX = 6.8f, .GapY = 6.0f,
          .NumCol = 2, .NumRow = 6}},
        {"one column, one row", rectangle(100, 150, {5, 7, 0, 0, 1, 1}),
         {.TopMargin = 10, .LeftMargin = 7, .LblHeight = 146, .LblWidth = 97, .GapX = 0, .GapY = 0, .NumCol = 1,
          .NumRow = 1}},
        {"overlapping rows stay as the template has them", rectangle(50, 30, {10, 10, 50, 28, 1, 9}),
         {.TopMargin = 13, .LeftMargin = 12, .LblHeight = 26, .LblWidth = 47, .GapX = 0, .GapY = 2, .NumCol = 1,
          .NumRow = 9}},
    };
    for (const Case& c : cases) {
        const MntPara sheet = sheetOfTemplate(c.label);
        EXPECT_EQ(sheet, c.sheet) << c.what;
        const TemplateGrid& grid = *c.label.grid;
        if (grid.nx > 1) {
            EXPECT_NEAR(sheet.LblWidth + sheet.GapX, grid.dx, 1e-4) << c.what << ": the step across";
        }
        if (grid.ny > 1) {
            EXPECT_NEAR(sheet.LblHeight + sheet.GapY, grid.dy, 1e-4) << c.what << ": the step down";
        }
    }
}

TEST(TemplateSheet, TheProposedNameIsBrandAndPartWithRefusedCharactersReplaced)
{
    struct Case {
        QString brand;
        QString part;
        QString name;
    };
    // Each refused character becomes one underscore, so the seven after "z" give seven. An emoji
    // is two UTF-16 units but still gives one. Letters such as é and ß are replaced as well, while
    // the full-width slash stays and the wave dash U+301C turns into U+FF5E.
    const Case cases[] = {
        {"Hisago", "ELM006", "Hisago-ELM006"},
        {"Online Labels", "OL5625 (case)", "Online Labels-OL5625 (case)"},
        {"Avery", "5160/8160", "Avery-5160_8160"},
        {"A\\B", "x:y,z;*?\"<>|", "A_B-x_y_z_______"},
        {"Tab\tBrand", "Line\nPart", "Tab_Brand-Line_Part"},
        {"エーワン", "５１００２／全角", "エーワン-５１００２／全角"},
        {"Décor", "Größe 1", "D_cor-Gr__e 1"},
        {"Emoji", "A\U0001F600B", "Emoji-A_B"},
        {"Wave", "A\u301CB", "Wave-A\uFF5EB"},
    };
    for (const Case& c : cases) {
        LabelTemplate label;
        label.brand = c.brand;
        label.part = c.part;
        EXPECT_EQ(sheetNameOfTemplate(label), c.name) << c.name.toStdString();
    }
}

}  // namespace
