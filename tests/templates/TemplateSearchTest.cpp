#include "templates/TemplateSearch.h"

#include <gtest/gtest.h>

namespace {

LabelTemplate product(const QString& brand, const QString& part, const QString& description, double width,
                      double height)
{
    LabelTemplate label;
    label.brand = brand;
    label.part = part;
    label.description = description;
    label.labelWidthMm = width;
    label.labelHeightMm = height;
    return label;
}

// Expected results refer to these positions, so a new entry belongs at the end; one put in the
// middle shifts the numbers in the tests.
const std::vector<LabelTemplate> kTemplates{
    product("Avery", "ELM0060", "Address labels", 63.5, 38.1),      // 0
    product("Hisago", "OP3004", "Rectangular labels", 86.4, 50.8),  // 1
    product("Hisago", "ELM006", "Rectangular labels", 86.4, 50.8),  // 2
    product("Hisago", "XELM006", "Business cards", 85.5, 54.5),     // 3
    product("A-One", "51002", "名刺 マルチカード", 91, 55),           // 4
    product("Herma", "4450", "Etiketten A4", 86.5, 55.4),           // 5
};

std::vector<int> found(const QString& query)
{
    return TemplateSearch(kTemplates).find(query);
}

TEST(TemplateSearch, FindsWordsInBrandPartAndDescriptionInAnyCaseAndWidth)
{
    struct Case {
        QString query;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3, 4, 5}},
        {"   ", {0, 1, 2, 3, 4, 5}},
        {"hisago", {1, 2, 3}},
        {"HISAGO rectangular", {1, 2}},
        {"rectangular hisago", {1, 2}},
        {"ｈｉｓａｇｏ　ｃａｒｄｓ", {3}},
        {"名刺", {3, 4}},  // in the description, and as the table's "business card"
        {"etiketten a4", {5}},
        {"hisago avery", {}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query), c.indexes) << c.query.toStdString();
}

TEST(TemplateSearch, AnExactPartComesFirstThenPartsThatBeginWithIt)
{
    struct Case {
        QString query;
        std::vector<int> indexes;
    };
    // For "ELM006", entry 2 is equal, entry 0 (ELM0060) begins with it and entry 3 (XELM006) only
    // contains it. For "elm" no part is equal, so 0 and 2 rank alike and keep list order.
    const Case cases[] = {
        {"ELM006", {2, 0, 3}},
        {"elm006", {2, 0, 3}},
        {"ＥＬＭ００６", {2, 0, 3}},
        {"elm", {0, 2, 3}},
        {"labels elm006", {2, 0}},
        {"op3004", {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query), c.indexes) << c.query.toStdString();
}

TEST(TemplateSearch, ASizeFindsLabelsWithinHalfAMillimetre)
{
    struct Case {
        QString query;
        std::vector<int> indexes;
    };
    // The half millimetre itself counts as inside: 91x55.5 finds the 91 × 55 label, while 91x56 is
    // a whole millimetre off and finds none.
    const Case cases[] = {
        {"86x55", {3, 5}},          // 85.5 × 54.5 and 86.5 × 55.4 are in, 86.4 × 50.8 is not
        {"86 x 55", {3, 5}},
        {"86X55mm", {3, 5}},
        {"86×55", {3, 5}},
        {"８６ｘ５５", {3, 5}},
        {"86.4x50.8", {1, 2}},
        {"86.4*50.8", {1, 2}},
        {"55x86", {}},               // width first, as the list shows it
        {"91x55.5", {4}},
        {"91x56", {}},
        {"63.5x38.1 mm", {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query), c.indexes) << c.query.toStdString();
}

const std::vector<LabelTemplate> kBrandsAndKinds{
    product("Avery", "L7160", "Address Labels", 63.5, 38.1),           // 0
    product("Brother", "DK-11201", "Standard Address Labels", 29, 90),  // 1
    product("Canon", "MO-101", "Business Cards", 91, 55),              // 2
    product("Hisago", "ELM006", "Rectangular labels", 86.4, 50.8),     // 3
    product("Hisago", "MX501", "Business cards", 91, 55),              // 4
    product("Herma", "5079", "CD/DVD Labels", 116, 116),               // 5
    product("Online Labels", "OL25", "File Folder Labels", 87.3, 14.8), // 6
    product("Online Labels", "OL9", "Name Badges", 86.4, 59.3),        // 7
    product("Avery", "L4760", "Lever Arch Filing Labels", 192, 38),    // 8
};

// The table's Japanese words find the products the library names in Latin letters, typed
// in katakana, hiragana or half-width katakana, in full- or half-width letters.
TEST(TemplateSearch, JapaneseBrandAndKindWordsFindTheirProducts)
{
    struct Case {
        QString query;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"ヒサゴ", {3, 4}},
        {"ひさご", {3, 4}},
        {"ﾋｻｺﾞ", {3, 4}},
        {"ブラザー", {1}},
        {"キヤノン", {2}},
        {"キャノン", {2}},
        {"エイブリー", {0, 8}},
        {"名刺", {2, 4}},
        {"宛名", {0, 1}},
        {"CD/DVD", {5}},
        {"ｃｄ／ｄｖｄ", {5}},
        {"ファイル", {6, 8}},
        {"ネームシール", {7}},
        {"ヒサゴ 名刺", {4}},
        {"名刺 canon", {2}},
        {"ヒサ", {}},  // only whole words of the table stand for others
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateSearch(kBrandsAndKinds).find(c.query), c.indexes) << c.query.toStdString();
}

TEST(TemplateSearch, TheNearestSizesComeNearestFirstEachOnce)
{
    const TemplateSearch search(kBrandsAndKinds);
    std::vector<int> all(kBrandsAndKinds.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    using Size = TemplateSearch::Size;
    EXPECT_EQ(search.nearestSizes({86, 55}, all, 3), (std::vector<Size>{{86.4, 50.8}, {86.4, 59.3}, {91, 55}}));
    EXPECT_EQ(search.nearestSizes({86, 55}, {3, 4, 2}, 5), (std::vector<Size>{{86.4, 50.8}, {91, 55}}));
    EXPECT_TRUE(search.nearestSizes({86, 55}, {}, 3).empty());
    const std::vector<LabelTemplate> asFar{product("A", "1", "", 85, 54), product("A", "2", "", 86, 54),
                                           product("A", "3", "", 85, 55)};
    EXPECT_EQ(TemplateSearch(asFar).nearestSizes({86, 55}, {0, 1, 2}, 3),
              (std::vector<Size>{{86, 54}, {85, 55}, {85, 54}}))
        << "as far on the farther side: the nearer on both first";
    EXPECT_EQ(TemplateSearch::sizeOf("８６ｘ５５"), (Size{86, 55}));
    EXPECT_FALSE(TemplateSearch::sizeOf("ヒサゴ"));
}

}  // namespace
