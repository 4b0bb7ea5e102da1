#include "sheets/SheetRule.h"
#include "sheets/TemplateSheet.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(SheetRule, ASheetIsRefusedForTheFirstReasonThatHolds)
{
    struct Case {
        const char* what;
        MntPara sheet;
        Unusable reason;
    };
    const Case cases[] = {
        {"the default sheet", {11, 18, 55, 86, 2, 0, 2, 5}, Unusable::None},
        {"the least room", {11, 18, 21, 37, 2, 0, 2, 5}, Unusable::None},
        {"a tenth lower", {11, 18, 20.9f, 37, 2, 0, 2, 5}, Unusable::LabelsTooSmall},
        {"a tenth narrower", {11, 18, 21, 36.9f, 2, 0, 2, 5}, Unusable::LabelsTooSmall},
        {"1,000 × 1,000 labels of 0.2 mm", {0, 0, 0.2f, 0.2f, 0, 0, 1000, 1000}, Unusable::LabelsTooSmall},
        {"no size at all", {}, Unusable::LabelsTooSmall},
        {"a width that is no number", {11, 18, 55, std::numeric_limits<float>::quiet_NaN(), 2, 0, 2, 5},
         Unusable::LabelsTooSmall},
        {"no column", {11, 18, 55, 86, 2, 0, 0, 5}, Unusable::NoLabels},
        {"negative rows", {11, 18, 55, 86, 2, 0, 2, -5}, Unusable::NoLabels},
        {"500 labels", {11, 18, 55, 86, 2, 0, 20, 25}, Unusable::None},
        {"501 labels", {11, 18, 55, 86, 2, 0, 1, 501}, Unusable::TooManyLabels},
        {"the largest counts", {11, 18, 55, 86, 2, 0, 32767, 32767}, Unusable::TooManyLabels},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unusableSheet(c.sheet), c.reason) << c.what;
}

LabelTemplate product(double width, double height, int nx, int ny)
{
    LabelTemplate label;
    label.labelWidthMm = width;
    label.labelHeightMm = height;
    label.grid = TemplateGrid{5, 5, width, height, nx, ny};
    return label;
}

// A product's labels under 25 mm high or under 40 mm wide are refused through the same
// rule, applied to the sheet the product gives.
TEST(SheetRule, AProductIsRefusedThroughTheSheetItGives)
{
    struct Case {
        double width, height;
        int nx, ny;
        Unusable reason;
    };
    const Case cases[] = {
        {40, 25, 4, 10, Unusable::None},
        {39.9, 25, 4, 10, Unusable::LabelsTooSmall},
        {40, 24.9, 4, 10, Unusable::LabelsTooSmall},
        {0.2, 0.2, 1000, 1000, Unusable::LabelsTooSmall},
        {50, 30, 1000, 1000, Unusable::TooManyLabels},
        {50, 30, 100000, 1, Unusable::TooManyLabels},  // beyond what a count of the record holds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unusableSheet(sheetOfTemplate(product(c.width, c.height, c.nx, c.ny))), c.reason)
            << c.width << " × " << c.height << ", " << c.nx << " × " << c.ny;
    }
}

TEST(SheetRule, EveryReasonHasAMarkAndASentenceAndNoneHasNeither)
{
    for (int i = int(Unusable::RoundLabels); i <= int(Unusable::TooManyLabels); ++i) {
        EXPECT_FALSE(unusableMark(Unusable(i)).isEmpty()) << i;
        EXPECT_TRUE(unusableSentence(Unusable(i)).endsWith(u'。')) << i;
    }
    EXPECT_TRUE(unusableMark(Unusable::None).isEmpty());
    EXPECT_TRUE(unusableSentence(Unusable::None).isEmpty());
}

}  // namespace
