#include "print/LabelBatch.h"

#include "LayoutFixture.h"
#include "catalogue/DiskCatalogue.h"
#include "print/LabelLayout.h"

#include <gtest/gtest.h>

namespace {

using Kind = SurfaceCall::Kind;

TEST(LabelBatch, LabelsFollowOneAnotherAndANewPageStartsAtTheFirstLabel)
{
    const struct {
        int count, first, perSheet;
        std::vector<LabelPlace> places;
    } cases[] = {
        {3, 4, 10, {{0, 4}, {0, 5}, {0, 6}}},
        {4, 8, 10, {{0, 8}, {0, 9}, {1, 0}, {1, 1}}},
        {3, 0, 1, {{0, 0}, {1, 0}, {2, 0}}},
        {2, 9, 10, {{0, 9}, {1, 0}}},
        {0, 0, 10, {}},
        {2, 10, 10, {}},  // no such first label
        {2, -1, 10, {}},
        {2, 0, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(consecutivePlaces(c.count, c.first, c.perSheet), c.places) << c.count << " from " << c.first;
}

// Several lists, each with its own title, on one recording surface.
struct BatchRun {
    LayoutRun run;
    std::vector<std::shared_ptr<FakeCells>> lists;
    std::vector<PrintRecord> kept;
    std::vector<int> keptFor;
    std::vector<std::pair<QList<int>, bool>> marked;

    explicit BatchRun(const QStringList& titles)
    {
        for (const QString& title : titles) {
            auto cells = std::make_shared<FakeCells>();
            cells->cells[0] = title;
            cells->cells[1] = title + QStringLiteral("-1");
            lists.push_back(cells);
        }
    }

    LabelBatch batch(int first)
    {
        LabelBatch batch{.labels = {},
                         .sheet = run.sheet,
                         .sheetName = QStringLiteral("Q7-40916"),
                         .firstPosition = first,
                         .font = run.font,
                         .target = run.surface,
                         .now = run.now,
                         .showMessage = [this](const QString& text) { run.messages << text; },
                         .markUsed = [this](const QList<int>& positions, bool fresh) {
                             marked.emplace_back(positions, fresh);
                         }};
        for (size_t i = 0; i < lists.size(); ++i)
            batch.labels.push_back({lists[i], 0, [this, i](PrintRecord print) {
                                        kept.push_back(std::move(print));
                                        keptFor.push_back(int(i));
                                    }});
        return batch;
    }
};

// The sheet 2 across and 4 down: from label 6 the third list goes on a second page, at
// the first label, every label where the one-label print puts it.
TEST(LabelBatch, EachListPrintsOnItsLabelOfItsPageInOneDocument)
{
    BatchRun b({"A", "B", "C", "D"});
    ASSERT_TRUE(runLabelBatch(b.batch(6)));
    const MntPara& sheet = b.run.sheet;
    const struct {
        const char* title;
        int page, column, row;
    } expected[] = {{"A", 0, 0, 3}, {"B", 0, 1, 3}, {"C", 1, 0, 0}, {"D", 1, 1, 0}};
    for (const auto& e : expected) {
        const SurfaceCall* title = b.run.surface.findText(QString::fromLatin1(e.title));
        ASSERT_NE(title, nullptr) << e.title;
        EXPECT_EQ(title->page, e.page) << e.title;
        EXPECT_EQ(title->document, 0) << e.title;
        EXPECT_FLOAT_EQ(float(title->x), sheet.LeftMargin - 1 + float(e.column) * (sheet.LblWidth + sheet.GapX));
        EXPECT_FLOAT_EQ(float(title->y), sheet.TopMargin - 2 + float(e.row) * (sheet.LblHeight + sheet.GapY));
        const SurfaceCall* cell = b.run.surface.findText(QString::fromLatin1(e.title) + "-1");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->page, e.page);
        EXPECT_FLOAT_EQ(float(cell->x), float(title->x));
    }
    EXPECT_EQ(b.run.surface.documentsOpened(), 1);
    EXPECT_EQ(b.run.surface.ofKind(Kind::NewPage).size(), 1u);
    EXPECT_EQ(b.run.documentEvents(), std::vector<Kind>{Kind::EndDoc});
    EXPECT_EQ(b.run.surface.ofKind(Kind::OpenDoc).front().text, QStringLiteral("ミルテナプリント - A"));
    EXPECT_TRUE(b.run.messages.isEmpty());
    EXPECT_EQ(b.marked, (std::vector<std::pair<QList<int>, bool>>{{{0, 1}, true}}));

    BatchRun onePage({"A", "B"});
    ASSERT_TRUE(runLabelBatch(onePage.batch(3)));
    EXPECT_TRUE(onePage.run.surface.ofKind(Kind::NewPage).empty());
    EXPECT_EQ(onePage.marked, (std::vector<std::pair<QList<int>, bool>>{{{3, 4}, false}}));
}

// Each label is kept with its own list, at its position on its page's sheet; a document the
// printer did not take keeps none.
TEST(LabelBatch, EachDeliveredLabelIsKeptWithItsListAndPosition)
{
    for (const bool delivers : {true, false}) {
        BatchRun b({"A", "B", "C"});
        b.run.surface.delivers = delivers;
        EXPECT_EQ(runLabelBatch(b.batch(7)), delivers);
        if (!delivers) {
            EXPECT_TRUE(b.kept.empty());
            EXPECT_TRUE(b.marked.empty());
            continue;
        }
        // The second page's sheet is the one left in the printer, fresh before the batch.
        EXPECT_EQ(b.marked, (std::vector<std::pair<QList<int>, bool>>{{{0, 1}, true}}));
        ASSERT_EQ(b.kept.size(), 3u);
        EXPECT_EQ(b.keptFor, (std::vector<int>{0, 1, 2}));
        const int positions[] = {7, 0, 1};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(b.kept[i].position, positions[i]);
            EXPECT_EQ(b.kept[i].kind, QStringLiteral("label"));
            EXPECT_EQ(b.kept[i].sheet, QStringLiteral("Q7-40916"));
            EXPECT_EQ(b.kept[i].cells.value(0), b.lists[i]->cells[0]);
            EXPECT_EQ(b.kept[i].cells.size(), 175);
        }
    }
}

// Titles that do not fit even at 7 points are all named in one message, and nothing is
// printed, not even the opening space, nor kept.
TEST(LabelBatch, TitlesTooLongAreNamedInOneMessageAndNothingPrints)
{
    const QString wide = QStringLiteral("W").repeated(30);  // 30 × 7 pt × 0.5 > 66 mm
    BatchRun b({"A", wide + "1", "B", wide + "2"});
    b.run.surface.textWidth = [](const QString& text, double points) { return text.size() * points * 0.5; };
    LabelBatch batch = b.batch(0);
    EXPECT_EQ(titlesTooLong(batch, b.run.surface), QStringList({wide + "1", wide + "2"}));
    EXPECT_FALSE(runLabelBatch(batch));
    EXPECT_EQ(b.run.messages, QStringList{QStringLiteral("タイトルが長すぎます\n%1\n%2").arg(wide + "1", wide + "2")});
    EXPECT_EQ(b.run.surface.documentsOpened(), 0);
    EXPECT_TRUE(b.run.surface.texts().empty());
    EXPECT_TRUE(b.kept.empty());
    EXPECT_TRUE(b.marked.empty());
}

// The titles are measured as the one-label print measures them: blanks around a title do
// not count, and a title it prints, the batch prints at the same size.
TEST(LabelBatch, ATitleFitsAsItFitsOnASingleLabel)
{
    const QString title = QStringLiteral("  ") + QStringLiteral("x").repeated(20) + QStringLiteral("  ");
    BatchRun b({title});
    b.run.surface.textWidth = [](const QString& text, double points) { return text.size() * points * 0.3; };
    ASSERT_TRUE(runLabelBatch(b.batch(0)));
    LayoutRun single;
    single.surface.textWidth = b.run.surface.textWidth;
    single.cells.cells[0] = title;
    PrnLabel(single.context());
    const SurfaceCall* batchTitle = b.run.surface.findText(title.trimmed());
    const SurfaceCall* singleTitle = single.surface.findText(title.trimmed());
    ASSERT_NE(batchTitle, nullptr);
    ASSERT_NE(singleTitle, nullptr);
    EXPECT_EQ(batchTitle->fontSize, singleTitle->fontSize);
    EXPECT_EQ(batchTitle->fontSize, 11) << "20 characters at 0.3 mm a point fit first at 11";
}

}  // namespace
