#include "LayoutFixture.h"
#include "print/CaseLayouts.h"
#include "print/LabelLayout.h"
#include "print/LayoutSteps.h"
#include "sheets/SheetRule.h"

#include <gtest/gtest.h>

namespace {

using Kind = SurfaceCall::Kind;

const SurfaceCall& textCall(const LayoutRun& run, const QString& text)
{
    const SurfaceCall* call = run.surface.findText(text);
    // Throwing makes GoogleTest report the missing text as a failure, where a null pointer would
    // be dereferenced.
    if (!call)
        throw std::runtime_error("not printed: " + text.toStdString());
    return *call;
}

TEST(LabelLayout, LabelOriginFollowsPositionMarginsAndGridColumns)
{
    struct Case {
        int position, columns;
        float top, left, width, height, gapX, gapY;
        double x, y;
    };
    const Case cases[] = {
        {0, 2, 10, 5, 86, 55, 2, 0, 4, 8},
        {3, 2, 10, 5, 86, 55, 2, 0, 92, 63},
        {2, 3, 10, 5, 86, 55, 2, 0, 180, 8},   // three across: still the first row
        {3, 3, 10, 5, 86, 55, 2, 0, 4, 63},
        {2, 0, 10, 5, 86, 55, 2, 0, 4, 118},   // a grid without columns counts one across
        {5, 2, 11, 18, 86, 55, 2.5f, 1.5f, 105.5f, 122},
    };
    for (const Case& c : cases) {
        LayoutRun run;
        run.position = c.position;
        run.columns = c.columns;
        run.sheet = MntPara{c.top, c.left, c.height, c.width, c.gapX, c.gapY, 2, 4};
        PrnLabel(run.context());

        const std::vector<SurfaceCall> printed = run.printed();
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.front().text, QStringLiteral("Title"));
        EXPECT_FLOAT_EQ(printed.front().x, c.x) << c.position << "/" << c.columns;
        EXPECT_FLOAT_EQ(printed.front().y, c.y) << c.position << "/" << c.columns;
        EXPECT_FLOAT_EQ(textCall(run, "c1").x, c.x);
        EXPECT_FLOAT_EQ(textCall(run, "c1").y, float(c.y) + 6.0f);
        EXPECT_FLOAT_EQ(textCall(run, "c14").x, float(c.x) + 35.0f);
        EXPECT_FLOAT_EQ(textCall(run, "c14").y, float(c.y) + 6.0f);
    }
}

TEST(LabelLayout, PrintsTwentySixCellsInThirteenRowsOfNinePointLines)
{
    LayoutRun run;
    run.surface.lineHeight = [](double points) { return points / 2; };
    // Cells 13 and 26 make up the last row. Emptied, they must still be printed as empty texts,
    // which the expected list includes, but they cannot be found by name, so the position check
    // stops at row 12.
    run.cells.cells[13] = QString();
    run.cells.cells[26] = QString();
    PrnLabel(run.context());

    QStringList expected{"Title"};
    for (int row = 1; row <= 13; ++row) {
        // Both cells of a row are printed before the next row begins.
        expected << run.cells.cells[row] << run.cells.cells[row + 13];
        const double rowY = 8 + 6 + (row - 1) * 4.5;
        if (row < 13) {
            EXPECT_DOUBLE_EQ(textCall(run, QStringLiteral("c%1").arg(row)).y, rowY);
            EXPECT_DOUBLE_EQ(textCall(run, QStringLiteral("c%1").arg(row + 13)).y, rowY);
        }
    }
    expected << "Title";
    EXPECT_EQ(run.printedTexts(), expected);
    for (const SurfaceCall& c : run.printed()) {
        EXPECT_EQ(c.fontName, run.font);
        EXPECT_FALSE(c.bold);
        EXPECT_EQ(c.orientation, 1);
        EXPECT_EQ(c.scaleMode, 6);
        // The titles have a fitted size of their own, so only the cells are held to 9 points.
        if (c.text.startsWith(u'c')) {
            EXPECT_EQ(c.fontSize, 9);
        }
    }
    EXPECT_EQ(run.documentEvents(), std::vector<Kind>{Kind::EndDoc});
    EXPECT_EQ(run.surface.documentsOpened(), 1);
}

TEST(LabelLayout, OpensTheDocumentWithALeadingSpaceInPortraitEvenAfterBold)
{
    LayoutRun run;
    // Landscape and bold are left over from an earlier user of the surface. The layout has to undo
    // both before its first output, because that output opens the document and fixes its
    // orientation.
    run.surface.setOrientation(2);
    run.surface.setFontBold(true);
    PrnLabel(run.context());

    const SurfaceCall& open = run.surface.calls.front();
    EXPECT_EQ(open.kind, Kind::OpenDoc);
    EXPECT_EQ(open.orientation, 1);
    const SurfaceCall& space = run.surface.calls.at(1);
    EXPECT_EQ(space.text, QStringLiteral(" "));
    EXPECT_TRUE(space.endLine);
    EXPECT_EQ(space.fontSize, 12);
    EXPECT_FALSE(space.bold);
    EXPECT_EQ(space.x, 0);
    EXPECT_EQ(space.y, 0);
}

TEST(LabelLayout, TitleTakesTheLargestSizeAtWhichItIsAtMost66mmWide)
{
    struct Case {
        double widthAt12;  // the width scales with the size
        int expectedSize;
    };
    // A title of 66.01 mm at 12 points is about 60.5 mm at 11. The third one reaches 66 mm only at
    // 7 points, the smallest size tried.
    const Case cases[] = {{66, 12}, {66.01, 11}, {66.0 * 12 / 7, 7}, {0, 12}};
    for (const Case& c : cases) {
        LayoutRun run;
        run.surface.textWidth = [&c](const QString&, double points) {
            return c.widthAt12 * points / 12;
        };
        PrnLabel(run.context());
        ASSERT_TRUE(run.messages.isEmpty()) << c.widthAt12;
        EXPECT_EQ(run.printed().front().fontSize, c.expectedSize) << c.widthAt12;
    }
}

TEST(LabelLayout, TitleFitsTheNarrowerOfTheLimitAndTheLabel)
{
    struct Case {
        float labelWidth;
        double widthAt12;
        int expectedSize;  // 0: too long, a message and no label
    };
    // Labels of 65 mm and more hold the layout; narrower ones get it fitted (below).
    const Case cases[] = {{86, 63, 12}, {65, 65, 12}, {65, 65.01, 11}, {66, 66, 12},
                          {70, 66.01, 11}, {65, 65.01 * 12 / 7, 0}};
    for (const Case& c : cases) {
        LayoutRun run;
        run.sheet.LblWidth = c.labelWidth;
        run.surface.textWidth = [&c](const QString&, double points) { return c.widthAt12 * points / 12; };
        PrnLabel(run.context());
        const std::string label = std::to_string(c.labelWidth) + " / " + std::to_string(c.widthAt12);
        if (c.expectedSize == 0) {
            EXPECT_EQ(run.messages, QStringList{layout::TitleTooLong}) << label;
            EXPECT_TRUE(run.printed().empty()) << label;
            continue;
        }
        ASSERT_TRUE(run.messages.isEmpty()) << label;
        EXPECT_EQ(run.printed().front().fontSize, c.expectedSize) << label;
    }
}

TEST(LabelLayout, EachCellIsCutOffAtItsColumnAndNothingElseIs)
{
    for (const float labelWidth : {86.0f, 70.0f, 65.0f}) {
        LayoutRun run;
        run.sheet.LblWidth = labelWidth;
        run.position = 3;
        PrnLabel(run.context());
        const float x = 5 - 1 + labelWidth + 2;  // the right label of the second row
        const std::vector<SurfaceCall> texts = run.surface.texts();
        for (const SurfaceCall& c : texts) {
            const std::string label = c.text.toStdString() + " on " + std::to_string(labelWidth);
            const int cell = c.text.startsWith(u'c') ? c.text.mid(1).toInt() : 0;
            if (&c == &texts.back()) {  // the closing title stops at the label's edge
                ASSERT_TRUE(c.clip) << label;
                EXPECT_FLOAT_EQ(float(c.clip->left), x) << label;
                EXPECT_FLOAT_EQ(float(c.clip->right), x + labelWidth) << label;
                continue;
            }
            if (cell == 0) {
                EXPECT_FALSE(c.clip) << label;
                continue;
            }
            ASSERT_TRUE(c.clip) << label;
            const bool left = cell <= 13;
            EXPECT_FLOAT_EQ(float(c.clip->left), left ? x : x + 35) << label;
            EXPECT_FLOAT_EQ(float(c.clip->right), left ? x + 35 : x + labelWidth) << label;
        }
        EXPECT_FALSE(run.surface.clip()) << "the next printout is not cut off";
        PrnMoCase(run.context());
        PrnCdCase(run.context());
        for (const SurfaceCall& c : run.surface.texts())
            EXPECT_FALSE(c.clip && c.document > 0) << "an insert is cut off: " << c.text.toStdString();
    }
}

// Where the label room (from the origin to the record's label's right and bottom edges)
// is smaller than the layout's 66 × 56.5 mm, every distance from the origin and every font
// size shrinks by one factor; sheets that hold the layout keep it as it is.
TEST(LabelLayout, ALabelSmallerThanTheLayoutGetsItShrunkToFitAndNoMarkLeavesIt)
{
    struct Case {
        const char* what;
        float width, height;
        double scale;
    };
    const Case cases[] = {
        {"the default sheet", 86, 55, 1},
        {"exactly the layout's height", 86, 54.5f, 1},
        {"Hisago ELM006 as taken", 83.4f, 46.8f, 48.8 / 56.5},
        {"63.5 × 38.1 mm as taken", 60.5f, 34.1f, 36.1 / 56.5},
        {"narrow only", 60, 70, 61.0 / 66},
        {"the least room", 37, 21, 23 / 56.5},
    };
    for (const Case& c : cases) {
        LayoutRun run;
        run.sheet.LblWidth = c.width;
        run.sheet.LblHeight = c.height;
        run.position = 3;
        run.cells.cells[1] = QString(60, u'W');
        run.surface.textWidth = [](const QString& text, double points) { return text.size() * points * 0.2; };
        // The printing surfaces' line: one em.
        run.surface.lineHeight = lineHeightMm;
        PrnLabel(run.context());
        ASSERT_TRUE(run.messages.isEmpty()) << c.what;

        const double s = c.scale;
        const double x = 5 - 1 + c.width + 2;
        const double y = 10 - 2 + c.height;
        const std::vector<SurfaceCall> printed = run.printed();
        const SurfaceCall& title = printed.front();
        EXPECT_NEAR(title.x, x, 1e-4) << c.what;
        EXPECT_NEAR(title.y, y, 1e-4) << c.what;
        EXPECT_NEAR(title.fontSize, 12 * s, 1e-4) << c.what;
        const SurfaceCall& first = textCall(run, "c14");
        EXPECT_NEAR(first.x, x + 35 * s, 1e-4) << c.what;
        EXPECT_NEAR(first.y, y + 6 * s, 1e-4) << c.what;
        EXPECT_NEAR(first.fontSize, 9 * s, 1e-4) << c.what;
        const SurfaceCall& longCell = textCall(run, run.cells.cells[1]);
        ASSERT_TRUE(longCell.clip) << c.what;
        EXPECT_NEAR(longCell.clip->right, x + 35 * s, 1e-4) << c.what;
        EXPECT_NEAR(first.clip->right, x + c.width, 1e-4) << c.what;
        const SurfaceCall& closing = printed.back();
        EXPECT_NEAR(closing.y, y + 52.5 * s, 1e-4) << c.what;
        EXPECT_NEAR(closing.fontSize, 8 * s, 1e-4) << c.what;

        // One line height being one em, no mark reaches past the room.
        for (const SurfaceCall& mark : printed) {
            const double right = mark.clip ? std::min(mark.clip->right, mark.x + mark.text.size() * mark.fontSize * 0.2)
                                           : mark.x + mark.text.size() * mark.fontSize * 0.2;
            EXPECT_LE(right, x + c.width + 1 + 1e-4) << c.what << ": " << mark.text.toStdString();
            EXPECT_LE(mark.y + lineHeightMm(mark.fontSize), y + c.height + 2 + 1e-4)
                << c.what << ": " << mark.text.toStdString();
        }
    }
}

// A sheet the sheet rule refuses prints nothing and says why; no document is opened.
TEST(LabelLayout, ASheetTheRuleRefusesPrintsNothingAndSaysWhy)
{
    LayoutRun run;
    run.sheet = MntPara{0, 0, 0.2f, 0.2f, 0, 0, 1000, 1000};
    PrnLabel(run.context());
    EXPECT_EQ(run.messages, QStringList{unusableSentence(Unusable::LabelsTooSmall)});
    EXPECT_EQ(run.surface.documentsOpened(), 0);
}

TEST(LabelLayout, EmptyTitleFitsAtTwelvePoints)
{
    LayoutRun run;
    run.cells.cells[0] = QStringLiteral("   ");
    PrnLabel(run.context());
    // The list from texts() still holds the opening space at index 0, so the title is at index 1.
    // In printed() that space is left out.
    const std::vector<SurfaceCall> titles = run.surface.texts();
    EXPECT_EQ(titles.at(1).text, QString());
    EXPECT_EQ(titles.at(1).fontSize, 12);
    EXPECT_TRUE(run.messages.isEmpty());
}

TEST(LabelLayout, ClosingTitleDependsOnTheDiskSize)
{
    struct Case {
        // Exactly 600000000 still counts as the small case, one more switches to the other.
        int64_t diskAll;
        int size;
        double y;
    };
    // Origin y is 8; the list starts at 14 and its 13 rows of 4 mm end at 66.
    const Case cases[] = {
        {0, 8, 8 + 52.5}, {600000000, 8, 8 + 52.5}, {600000001, 10, 66}, {5000000000LL, 10, 66}};
    for (const Case& c : cases) {
        LayoutRun run;
        run.diskAll = c.diskAll;
        run.surface.lineHeight = [](double) { return 4.0; };
        // The opening title fits at 10 points, 65 mm against 71.5 at 11. The closing one has that
        // size below the list on large disks, but 8 points at a fixed 52.5 mm under the label's
        // corner on small ones, however long the list is.
        run.surface.textWidth = [](const QString&, double points) { return points * 6.5; };
        PrnLabel(run.context());

        const SurfaceCall closing = run.printed().back();
        EXPECT_EQ(closing.text, QStringLiteral("Title")) << c.diskAll;
        EXPECT_EQ(closing.fontSize, c.size) << c.diskAll;
        EXPECT_DOUBLE_EQ(closing.x, 4) << c.diskAll;
        EXPECT_DOUBLE_EQ(closing.y, c.y) << c.diskAll;
    }
}

TEST(LabelLayout, TitleSpacesNeitherCountNorPrint)
{
    // Only the ASCII space is trimmed: a tab or a full-width space is part of the title.
    const struct {
        QString title;
        QString printed;
    } cases[] = {
        {QStringLiteral("  ABCDEFGH  "), QStringLiteral("ABCDEFGH")},
        {QStringLiteral(" \tABCDEF\u3000 "), QStringLiteral("\tABCDEF\u3000")},
    };
    for (const auto& c : cases) {
        LayoutRun run;
        run.cells.cells[0] = c.title;
        // The trimmed title is exactly 66 mm at 12 points; its spaces would push it past.
        run.surface.textWidth = widthPerCharAndPoint(66.0 / (8 * 12));
        PrnLabel(run.context());

        // A character takes 0.6875 mm per point. With its four spaces the first title would be 99
        // mm wide at 12 points and fit only at 8, so the trimming has to come before the
        // measuring.
        EXPECT_EQ(run.surface.ofKind(Kind::Measure).front().text, c.printed);
        EXPECT_EQ(run.printedTexts().front(), c.printed);
        EXPECT_EQ(run.printedTexts().back(), c.printed);
        EXPECT_EQ(run.printed().front().fontSize, 12);
    }
}

TEST(LabelLayout, TooLongTitleShowsTheMessageAndAbandonsTheDocument)
{
    LayoutRun run;
    // At 7 points the title is 66.01 mm wide, just over the limit, and wider at the larger sizes.
    run.surface.textWidth = [](const QString&, double points) { return 66.01 * points / 7; };
    PrnLabel(run.context());

    EXPECT_EQ(run.messages, QStringList{QStringLiteral("タイトルが長すぎます")});
    EXPECT_TRUE(run.printed().empty());
    // The label ends with KillDoc alone, where the inserts call EndDoc after it.
    EXPECT_EQ(run.documentEvents(), std::vector<Kind>{Kind::KillDoc});
    EXPECT_FALSE(run.surface.documentOpen());
    EXPECT_EQ(run.paperDialogCloses, 0);

    std::vector<double> sizesTried;
    for (const SurfaceCall& c : run.surface.ofKind(Kind::Measure))
        sizesTried.push_back(c.fontSize);
    EXPECT_EQ(sizesTried, (std::vector<double>{12, 11, 10, 9, 8, 7}));
}

TEST(LabelLayout, NeverPrintsTheCellsBeyondTheTwentySixthNorTheUsageBox)
{
    LayoutRun run;
    run.cells.usage = QStringLiteral("残 1.2MB");
    PrnLabel(run.context());
    const QStringList texts = run.printedTexts();
    // The cells run to 174, but the label has room for only 26 of them. The usage text is searched
    // for in all texts joined, so it would be found inside a longer line too.
    for (int i = 27; i < 175; ++i)
        EXPECT_FALSE(texts.contains(run.cells.cells[i])) << i;
    EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("残")));
    // The label leaves the paper dialog alone even when it is finished, while a finished insert
    // closes it once.
    EXPECT_EQ(run.paperDialogCloses, 0);
}

}  // namespace
