/*
 * Checks the two steps from a label template to a sheet: sheetOfTemplate turns its millimetres and
 * grid into the eight values of a record, and sheetNameOfTemplate makes a file name of brand and
 * part. Both are tested as plain functions on templates built here, without any window or file.
 */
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

TEST(TemplateSheet, TheGridBecomesTheEightValuesOfASheet)
{
    struct Case {
        const char* what;
        LabelTemplate label;
        MntPara sheet;
    };
    // A gap is the pitch less the label size: 87.6 - 83.8 = 3.8 across and 44.3 - 42.3 = 2.0 down.
    // With a single column or row the pitch is 0 and the gap must be 0, not -100. Overlapping
    // labels keep their negative gap, 28 - 30 = -2.
    const Case cases[] = {
        {"touching labels", rectangle(86.4, 50.8, {18.6, 21.2, 86.4, 50.8, 2, 5}),
         {.TopMargin = 21.2f, .LeftMargin = 18.6f, .LblHeight = 50.8f, .LblWidth = 86.4f, .GapX = 0, .GapY = 0,
          .NumCol = 2, .NumRow = 5}},
        {"gaps both ways", rectangle(83.8, 42.3, {20.3, 20.3, 87.6, 44.3, 2, 6}),
         {.TopMargin = 20.3f, .LeftMargin = 20.3f, .LblHeight = 42.3f, .LblWidth = 83.8f, .GapX = 3.8f, .GapY = 2.0f,
          .NumCol = 2, .NumRow = 6}},
        {"one column, one row", rectangle(100, 150, {5, 7, 0, 0, 1, 1}),
         {.TopMargin = 7, .LeftMargin = 5, .LblHeight = 150, .LblWidth = 100, .GapX = 0, .GapY = 0, .NumCol = 1,
          .NumRow = 1}},
        {"overlapping rows stay as the template has them", rectangle(50, 30, {10, 10, 50, 28, 1, 9}),
         {.TopMargin = 10, .LeftMargin = 10, .LblHeight = 30, .LblWidth = 50, .GapX = 0, .GapY = -2, .NumCol = 1,
          .NumRow = 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetOfTemplate(c.label), c.sheet) << c.what;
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
