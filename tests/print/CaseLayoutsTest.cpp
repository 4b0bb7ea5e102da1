/*
 * Runs PrnMoCase and PrnCdCase on a recording surface and checks the calls they leave there: text
 * positions and sizes, ruled lines, orientation and document events. A test builds a fresh
 * CaseRun, changes its cells or surface first, because the layout reads them while it runs, then
 * calls the layout and inspects the recording. Replaced lineHeight and textWidth functions make
 * rows and title sizes computable by hand. The helper column builds the expected rows, and
 * expectCellsAt finds them by their text, so it checks places and not the order of printing.
 */
#include "LayoutFixture.h"
#include "print/CaseLayouts.h"

#include <gtest/gtest.h>

namespace {

using Kind = SurfaceCall::Kind;
constexpr double LineMm = 3;

struct Expected {
    int cell;
    double x, y;
};

// Runs a case layout with 3 mm lines, so every row lies at a known height.
struct CaseRun : LayoutRun {
    // The point size is ignored, so the change from the title's size to the list's 9 points cannot
    // shift a row.
    CaseRun() { surface.lineHeight = [](double) { return LineMm; }; }
};

void expectCellsAt(const CaseRun& run, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        // A failed ASSERT_NE leaves only this helper, so the calling test still goes on to its
        // next column.
        const SurfaceCall* call = run.surface.findText(run.cells.cells[e.cell]);
        ASSERT_NE(call, nullptr) << e.cell;
        EXPECT_DOUBLE_EQ(call->x, e.x) << e.cell;
        EXPECT_DOUBLE_EQ(call->y, e.y) << e.cell;
        EXPECT_EQ(call->fontSize, 9) << e.cell;
    }
}

// Cells first..first+rows-1 in a column at x, from y down, one line apart.
std::vector<Expected> column(int first, int rows, double x, double y)
{
    std::vector<Expected> cells;
    // column(24, 23, 45, 26) puts cell 24 at y 26 and its last one, cell 46, at 26 + 22 * 3 = 92.
    for (int row = 0; row < rows; ++row)
        cells.push_back({first + row, x, y + row * LineMm});
    return cells;
}

// Gives draw style, start and end of the recorded lines as tuples. The tests compare the whole
// vector, so an extra line or a changed order fails as well as a moved one.
std::vector<std::tuple<int, double, double, double, double>> lines(const CaseRun& run)
{
    std::vector<std::tuple<int, double, double, double, double>> found;
    for (const SurfaceCall& c : run.surface.ofKind(Kind::Line))
        found.emplace_back(c.drawStyle, c.x, c.y, c.x2, c.y2);
    return found;
}

TEST(MoCaseLayout, PrintsTheListInItsFourColumnsInLandscape)
{
    CaseRun run;
    PrnMoCase(run.context());

    // The upper pair holds cells 1 to 46 and ends at y 92. The lower pair starts again at 114 with
    // cells 47 to 74 and 77 to 104, and its last row lies at 114 + 27 * 3 = 195.
    for (const auto& part : {column(1, 23, 0, 26), column(24, 23, 45, 26),
                             column(47, 28, 0, 114), column(77, 28, 45, 114)})
        expectCellsAt(run, part);
    const QStringList texts = run.printedTexts();
    // Cells 75 and 76 fall between the two lower columns, and 105 and up lie past the last one.
    for (int cell : {75, 76, 105, 140, 174})
        EXPECT_FALSE(texts.contains(run.cells.cells[cell])) << cell;
    for (const SurfaceCall& c : run.surface.calls) {
        if (c.kind == Kind::Text || c.kind == Kind::Line) {
            EXPECT_EQ(c.orientation, 2);
        }
    }
    // The layout turns the surface to landscape itself and has to turn it back before it returns.
    EXPECT_EQ(run.surface.orientation(), 1);
    EXPECT_EQ(run.documentEvents(), std::vector<Kind>{Kind::EndDoc});
    EXPECT_EQ(run.paperDialogCloses, 1);
}

TEST(MoCaseLayout, PrintsTheTitleTwiceAndTheStripLines)
{
    CaseRun run;
    // At 11 points the title is 88 mm wide and over the 86 mm limit, at 10 it is 80 mm and fits.
    run.surface.textWidth = [](const QString&, double points) { return points * 8; };
    PrnMoCase(run.context());

    const std::vector<SurfaceCall> printed = run.printed();
    EXPECT_EQ(printed.front().text, QStringLiteral("Title"));
    EXPECT_EQ(printed.front().fontSize, 10);
    EXPECT_DOUBLE_EQ(printed.front().x, 0);
    EXPECT_DOUBLE_EQ(printed.front().y, 18);
    EXPECT_EQ(printed.back().text, QStringLiteral("Title"));
    EXPECT_EQ(printed.back().fontSize, 10);
    EXPECT_DOUBLE_EQ(printed.back().x, 0);
    EXPECT_DOUBLE_EQ(printed.back().y, 108);

    using L = std::tuple<int, double, double, double, double>;
    // Style 0 marks the one upright line, style 1 the four lines across. The second title, at y
    // 108, starts half a millimetre below the line at 107.5.
    EXPECT_EQ(lines(run), (std::vector<L>{{0, 86, 0, 86, 200}, {1, 0, 8, 86, 8},
                                          {1, 0, 14, 86, 14}, {1, 0, 107.5, 86, 107.5},
                                          {1, 0, 113.5, 86, 113.5}}));
}

TEST(CdCaseLayout, PrintsAllCellsInSixColumnsAndItsFrameInTheCallersOrientation)
{
    // Unlike the MO insert, this layout prints in the orientation it finds, so both are tried.
    // Either way it leaves the surface at 1.
    for (int orientation : {1, 2}) {
        CaseRun run;
        run.surface.setOrientation(orientation);
        PrnCdCase(run.context());

        // Three columns of 28 and three of 30 rows take up cells 1 to 174, everything but the
        // title in cell 0. The long ones end at y 12 + 29 * 3 = 99.
        for (const auto& part : {column(1, 28, 0, 12), column(29, 28, 40, 12),
                                 column(57, 28, 80, 12), column(85, 30, 122, 12),
                                 column(115, 30, 162, 12), column(145, 30, 202, 12)})
            expectCellsAt(run, part);
        EXPECT_EQ(run.surface.calls.front().kind, Kind::OpenDoc);
        EXPECT_EQ(run.surface.calls.front().orientation, orientation);
        using L = std::tuple<int, double, double, double, double>;
        EXPECT_EQ(lines(run), (std::vector<L>{{0, 0, 117, 241, 117}, {0, 241, 0, 241, 117},
                                              {1, 119, 0, 119, 117}}));
        // The last line is drawn in style 1, so the layout must set the style back or later
        // drawing would inherit it.
        EXPECT_EQ(run.surface.drawStyle(), 0);
        EXPECT_EQ(run.surface.orientation(), 1);
        EXPECT_EQ(run.documentEvents(), std::vector<Kind>{Kind::EndDoc});
        EXPECT_EQ(run.paperDialogCloses, 1);
    }
}

TEST(CdCaseLayout, TitleStartsAtTheTopLeftInItsFittedSize)
{
    CaseRun run;
    // The title is 115 mm wide at 23 points and 110 mm at 22, the first size within the 113 mm
    // limit.
    run.surface.textWidth = [](const QString&, double points) { return points * 5; };
    PrnCdCase(run.context());
    const SurfaceCall title = run.printed().front();
    EXPECT_EQ(title.text, QStringLiteral("Title"));
    EXPECT_EQ(title.fontSize, 22);
    EXPECT_DOUBLE_EQ(title.x, 0);
    EXPECT_DOUBLE_EQ(title.y, 0);
    EXPECT_FALSE(title.bold);
}

TEST(CaseLayouts, UsageLineAppearsOnlyWhenTheUsageBoxHoldsText)
{
    struct Case {
        void (*layout)(const LayoutContext&);
        QString usage;
        QString expected;  // empty: no usage line
        double x, y;
    };
    // The time is compared literally, so the clock the layouts read has to stand still at this
    // moment.
    const QString stamp = QStringLiteral("(印刷日時：26/01/02 03:04:05)");
    // Whether the box is empty is decided before trimming: three spaces count as text and give a
    // line with the stamp alone.
    const Case cases[] = {
        {PrnMoCase, QString(), QString(), 0, 0},
        {PrnMoCase, QStringLiteral("   "), stamp, 10, 102},
        {PrnMoCase, QStringLiteral(" 残 1.2MB "), QStringLiteral("残 1.2MB") + stamp, 10, 102},
        {PrnCdCase, QString(), QString(), 0, 0},
        {PrnCdCase, QStringLiteral("   "), stamp, 50, 110},
        {PrnCdCase, QStringLiteral("残 640KB"), QStringLiteral("残 640KB") + stamp, 50, 110},
        // Only the ASCII space is trimmed: a tab or a full-width space stays in the line.
        {PrnCdCase, QStringLiteral(" \t残 640KB\u3000 "), QStringLiteral("\t残 640KB\u3000") + stamp, 50, 110},
    };
    for (const Case& c : cases) {
        CaseRun run;
        run.cells.usage = c.usage;
        c.layout(run.context());

        std::vector<SurfaceCall> usageLines;
        for (const SurfaceCall& call : run.printed()) {
            // Searching for the stamp's label instead of the whole line lets a wrong usage text
            // show up as a mismatch, and a line printed twice as a wrong count.
            if (call.text.contains(QStringLiteral("印刷日時")))
                usageLines.push_back(call);
        }
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(usageLines.empty()) << c.usage.toStdString();
            continue;
        }
        ASSERT_EQ(usageLines.size(), 1u) << c.usage.toStdString();
        EXPECT_EQ(usageLines[0].text, c.expected);
        EXPECT_DOUBLE_EQ(usageLines[0].x, c.x);
        EXPECT_DOUBLE_EQ(usageLines[0].y, c.y);
        EXPECT_EQ(usageLines[0].fontSize, 9);
    }
}

TEST(CaseLayouts, TitleIsMeasuredAndPrintedWithItsSpacesAndFitsExactlyAtTheLimit)
{
    struct Case {
        void (*layout)(const LayoutContext&);
        double limit;
        int smallest;
    };
    // One MO character takes 86 / 64 = 1.34375 mm per point, so eight make 96.75 mm at 9 points
    // and exactly 86 mm at 8. The comparison with the limit must therefore accept equality.
    for (const Case& c : {Case{PrnMoCase, 86, 8}, Case{PrnCdCase, 113, 10}}) {
        CaseRun run;
        run.cells.cells[0] = QStringLiteral(" ABCDEF ");
        // Eight characters, spaces included, are exactly the limit at the smallest size.
        run.surface.textWidth = widthPerCharAndPoint(c.limit / (8 * c.smallest));
        c.layout(run.context());

        EXPECT_TRUE(run.messages.isEmpty());
        // The last measurement is the one that fitted. These layouts keep the outer spaces, where
        // the label trims them.
        EXPECT_EQ(run.surface.ofKind(Kind::Measure).back().text, QStringLiteral(" ABCDEF "));
        EXPECT_EQ(run.printed().front().text, QStringLiteral(" ABCDEF "));
        EXPECT_EQ(run.printed().front().fontSize, c.smallest);
    }
}

TEST(CaseLayouts, TooLongTitleAbandonsTheDocumentAndLeavesTheRest)
{
    struct Case {
        void (*layout)(const LayoutContext&);
        int callerOrientation;
        std::vector<Kind> events;
        int orientationAfter;
        std::vector<double> sizesTried;
    };
    // The MO insert has already turned to landscape when the title fails, and it stays at 2
    // although the caller had 1. The turn back to portrait and the closing of the paper dialog
    // belong to a finished insert only.
    const Case cases[] = {
        {PrnMoCase, 1, {Kind::KillDoc, Kind::EndDoc}, 2, {12, 11, 10, 9, 8}},
        {PrnCdCase, 2, {Kind::KillDoc, Kind::EndDoc}, 2,
         {24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}},
    };
    for (const Case& c : cases) {
        CaseRun run;
        run.surface.setOrientation(c.callerOrientation);
        // The width ignores the size and lies above both limits, 86 and 113 mm, so the search runs
        // through its whole range of sizes.
        run.surface.textWidth = [](const QString&, double) { return 113.01; };
        c.layout(run.context());

        EXPECT_EQ(run.messages, QStringList{QStringLiteral("タイトルが長すぎます")});
        EXPECT_TRUE(run.printed().empty());
        EXPECT_TRUE(run.surface.ofKind(Kind::Line).empty());
        EXPECT_EQ(run.documentEvents(), c.events);
        EXPECT_EQ(run.surface.orientation(), c.orientationAfter);
        EXPECT_EQ(run.paperDialogCloses, 0);
        std::vector<double> sizes;
        for (const SurfaceCall& m : run.surface.ofKind(Kind::Measure))
            sizes.push_back(m.fontSize);
        EXPECT_EQ(sizes, c.sizesTried);
    }
}

}  // namespace
