#include "sheets/TemplateSheet.h"
#include "templates/TemplateLibrary.h"
#include "templates/TemplateSearch.h"

#include <gtest/gtest.h>

namespace {

// The library as Debian installs it (`make deps` does), read where the program reads it.
struct InstalledLibrary : ::testing::Test {
    static const TemplateLibrary& library()
    {
        // Read on the first call and kept until the program ends, so the references product()
        // returns stay valid across tests.
        static const TemplateLibrary installed = readTemplateLibrary(standardTemplateFolders());
        return installed;
    }
    void SetUp() override
    {
        // A skip in SetUp() keeps the test body from running, so product() does not throw for want
        // of a library.
        if (!library().found())
            GTEST_SKIP() << "the template library is not installed: sudo apt install glabels-data";
    }
    static const LabelTemplate& product(const QString& brand, const QString& part)
    {
        for (const LabelTemplate& label : library().templates) {
            if (label.brand == brand && label.part == part)
                return label;
        }
        // A reference cannot stand for "not found", so a missing product throws, which GoogleTest
        // reports as a failure of that test.
        throw std::runtime_error("no such template: " + (brand + ' ' + part).toStdString());
    }
};

TEST_F(InstalledLibrary, HisagoElm006IsTheSheetOfItsProductPage)
{
    for (const char* part : {"ELM006", "OP3004", "ELG006"}) {
        const LabelTemplate& label = product("Hisago", part);
        ASSERT_TRUE(label.usable()) << part;
        EXPECT_EQ(label.paperName, "A4") << part;
        EXPECT_EQ(sheetOfTemplate(label), (MntPara{.TopMargin = 24.2f, .LeftMargin = 20.6f, .LblHeight = 46.8f,
                                                   .LblWidth = 83.4f, .GapX = 3, .GapY = 4, .NumCol = 2, .NumRow = 5}))
            << part;
    }
    EXPECT_EQ(sheetNameOfTemplate(product("Hisago", "ELM006")), "Hisago-ELM006");
}

TEST_F(InstalledLibrary, SheetsInPointsAndInchesConvertToMillimetres)
{
    const MntPara staples = sheetOfTemplate(product("Staples", "EU BC Supreme"));  // two layouts, in points
    EXPECT_EQ(staples.NumCol, 2);
    EXPECT_EQ(staples.NumRow, 5);
    EXPECT_NEAR(staples.LeftMargin, 15 + 2, 0.001);
    EXPECT_NEAR(staples.TopMargin, 10 + 3, 0.001);
    EXPECT_NEAR(staples.LblWidth, 85 - 3, 0.001);
    EXPECT_NEAR(staples.GapX, 10 + 3, 0.001);
    EXPECT_NEAR(staples.GapY, 4, 0.001);
}

TEST_F(InstalledLibrary, RoundAndCdLabelsAreListedButNotUsable)
{
    EXPECT_EQ(product("Online Labels", "OL317").unusable, Unusable::RoundLabels);
    EXPECT_EQ(product("Begalabel", "M-600 (medium)").unusable, Unusable::CdLabels);
    EXPECT_EQ(product("JAC", "F-3070").unusable, Unusable::NoSingleGrid);
}

TEST_F(InstalledLibrary, TheExactPartIsFoundFirst)
{
    const TemplateSearch search(library().templates);
    const std::vector<int> found = search.find("ELM006");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(library().templates[size_t(found.front())].part, "ELM006");
}

}  // namespace
