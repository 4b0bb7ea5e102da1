#include "QueueFixture.h"

#include "PrintedLayouts.h"

namespace {

class QueueLayout : public QueueTest {
protected:
    // The layout as the no-printer PDF places it, counted from the page's corner.
    PdfPage onThePdfFallback(const Layout& layout)
    {
        reachNoPrintServer();
        PdfRun fallback;
        layout(fallback);
        server->reach();
        return readPdfWords(fallback.savedPath()).at(0);
    }
    PdfPage onTheQueue(const QueueKind& kind, const Layout& layout)
    {
        choose(kind.queue);
        run->cells = FakeCells();
        layout(*run);
        EXPECT_TRUE(run->messages.empty());
        return lastReceivedPage();
    }
};

// Every word of the printout stands where the layout puts it, moved by the queue's corner.
void expectMovedBy(const PdfPage& placed, const PdfPage& printed, QPointF corner)
{
    ASSERT_EQ(printed.words.size(), placed.words.size());
    EXPECT_NEAR(printed.widthMm, placed.widthMm, 0.5);
    EXPECT_NEAR(printed.heightMm, placed.heightMm, 0.5);
    for (size_t i = 0; i < placed.words.size(); ++i) {
        const PdfWord& expected = placed.words[i];
        const PdfWord& word = printed.words[i];
        ASSERT_EQ(word.text, expected.text);
        EXPECT_NEAR(word.xMin, expected.xMin + corner.x(), PdfToleranceMm) << word.text.toStdString();
        EXPECT_NEAR(word.yMin, expected.yMin + corner.y(), PdfToleranceMm) << word.text.toStdString();
    }
}

TEST_F(QueueLayout, LabelsAndInsertsLandWhereTheLayoutsPutThemFromThePrintableCorner)
{
    struct Case {
        const char* what;
        Layout layout;
        bool landscape;
        QPointF title;  // where the layout puts the title's first copy
    };
    const Case cases[] = {
        {"label at position 0", labelAt(0), false, {17, 9}},
        {"label at position 3", labelAt(3), false, {17 + 88, 9 + 55}},
        {"label at position 8", labelAt(8), false, {17, 9 + 4 * 55}},
        {"MO-case insert", moCase, true, {0, 18}},
        {"CD-case insert, 100 lines", cdCaseOf(100), false, {0, 0}},
        {"CD-case insert, 150 lines", cdCaseOf(150), true, {0, 0}},
    };
    for (const QueueKind& kind : {FullPageQueue, MarginsQueue}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on " + kind.queue);
            const PdfPage placed = onThePdfFallback(c.layout);
            const PdfPage printed = onTheQueue(kind, c.layout);
            const QPointF corner = c.landscape ? kind.cornerTurned : kind.corner;
            expectA4(printed, !c.landscape);
            const PdfWord* title = findWord(printed, QStringLiteral("Title"));
            ASSERT_NE(title, nullptr);
            EXPECT_NEAR(title->xMin, corner.x() + c.title.x(), PdfToleranceMm);
            EXPECT_NEAR(title->yMin, corner.y() + c.title.y(), PdfToleranceMm);
            expectMovedBy(placed, printed, corner);
        }
    }
}

}  // namespace
