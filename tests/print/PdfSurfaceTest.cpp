#include "print/PdfSurface.h"
#include "support/PdfWords.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A destination writing each document to doc<N>.pdf and remembering how each one ended.
struct FileDestination : PdfDestination {
    QTemporaryDir folder;
    QSizeF paperMm{210, 297};
    QPointF corner;
    bool refuse = false;
    std::unique_ptr<QFile> file;
    QStringList events;

    std::optional<PdfOutput> open(int orientation, const QString& /*name*/) override
    {
        events << QStringLiteral("open %1").arg(orientation);
        if (refuse)
            return std::nullopt;
        // The number is the count of events so far, this open included, not a count of documents.
        // The first document is doc1.pdf, but one opened after "open 1" and "finish" is doc3.pdf.
        file = std::make_unique<QFile>(path(events.size()));
        file->open(QIODevice::WriteOnly);
        PdfOutput output;
        // The surface gets a bare pointer; the file stays owned here and must live until finish or
        // abandon resets it.
        output.device = file.get();
        output.size = QPageSize(paperMm, QPageSize::Millimeter);
        output.printableCorner = corner;
        return output;
    }
    bool finish(bool written) override
    {
        // Destroying the QFile flushes and closes it, so the test can read a complete PDF
        // afterwards.
        file.reset();
        events << (written ? "finish" : "broken");
        return written;
    }
    void abandon() override
    {
        file.reset();
        events << "abandon";
    }
    QString path(qsizetype document) const
    {
        return folder.filePath(QStringLiteral("doc%1.pdf").arg(document));
    }
};

TEST(PdfSurface, PositionsCountFromThePrintableCornerOfTheDestinationsPaper)
{
    struct Case {
        QSizeF paperMm;
        int orientation;
        QPointF corner;
        QSizeF pageMm;  // as the PDF's page stands
    };
    // Orientation 2 turns the page, so 210 by 297 paper becomes a page 297 wide and 210 high. The
    // corner is not turned with it: {5, 6} still moves the text 5 right and 6 down.
    const Case cases[] = {
        {{210, 297}, 1, {0, 0}, {210, 297}},
        {{210, 297}, 1, {4.2, 3.1}, {210, 297}},
        {{210, 297}, 2, {5, 6}, {297, 210}},
        {{215.9, 279.4}, 1, {6.35, 6.35}, {215.9, 279.4}},
    };
    for (const Case& c : cases) {
        FileDestination destination;
        destination.paperMm = c.paperMm;
        destination.corner = c.corner;
        PdfSurface surface(destination);
        surface.setOrientation(c.orientation);
        printWordAt(surface, "Corner", 20, 30);
        surface.EndDoc();
        ASSERT_EQ(destination.events, (QStringList{QStringLiteral("open %1").arg(c.orientation), "finish"}));
        const std::vector<PdfPage> pages = readPdfWords(destination.path(1));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].widthMm, c.pageMm.width(), 0.5);
        EXPECT_NEAR(pages[0].heightMm, c.pageMm.height(), 0.5);
        const PdfWord* word = findWord(pages[0], "Corner");
        ASSERT_NE(word, nullptr);
        // A word printed at 20, 30 with the corner at 4.2, 3.1 must stand at 24.2, 33.1 from the
        // page's edge.
        EXPECT_NEAR(word->xMin, 20 + c.corner.x(), PdfToleranceMm);
        EXPECT_NEAR(word->yMin, 30 + c.corner.y(), PdfToleranceMm);
    }
}

TEST(PdfSurface, EachDocumentEndsOnceAndAnAbandonedOrRefusedOneIsNeverFinished)
{
    FileDestination destination;
    PdfSurface surface(destination);
    EXPECT_FALSE(surface.EndDoc()) << "none open: nothing happens, nothing is delivered";
    printWordAt(surface, "Kept", 10, 10);
    EXPECT_TRUE(surface.EndDoc());
    // A line opens a document just as text does, which accounts for the second "open 1" in the
    // log.
    surface.Line(0, 0, 10, 10);
    surface.KillDoc();
    // The second KillDoc finds no document open and must add no event.
    surface.KillDoc();
    EXPECT_FALSE(surface.EndDoc());
    destination.refuse = true;
    printWordAt(surface, "Refused", 10, 10);
    EXPECT_TRUE(surface.documentOpen()) << "the layout goes on to its end on a refused document";
    EXPECT_FALSE(surface.EndDoc());
    // Three opens are matched by one finish and two abandons. The refused document is abandoned
    // too, although its open returned nothing, while the calls made with no document open leave no
    // trace.
    EXPECT_EQ(destination.events,
              (QStringList{"open 1", "finish", "open 1", "abandon", "open 1", "abandon"}));
    EXPECT_FALSE(surface.documentOpen());
}

// Each NewPage starts another page of the one document, drawn from the printable corner
// again; with no document open it starts none.
TEST(PdfSurface, NewPageGoesOnOnAFreshPageOfTheSameDocument)
{
    FileDestination destination;
    destination.corner = QPointF(3, 4);
    PdfSurface surface(destination);
    surface.NewPage();
    EXPECT_FALSE(surface.documentOpen());
    printWordAt(surface, "First", 20, 30);
    surface.setCurrentX(50);
    surface.NewPage();
    EXPECT_DOUBLE_EQ(surface.currentX(), 0);
    EXPECT_DOUBLE_EQ(surface.currentY(), 0);
    printWordAt(surface, "Second", 40, 50);
    surface.NewPage();
    printWordAt(surface, "Third", 60, 70);
    EXPECT_TRUE(surface.EndDoc());
    EXPECT_EQ(destination.events, (QStringList{"open 1", "finish"}));
    const std::vector<PdfPage> pages = readPdfWords(destination.path(1));
    ASSERT_EQ(pages.size(), 3u);
    const struct {
        const char* word;
        double x, y;
    } expected[] = {{"First", 20, 30}, {"Second", 40, 50}, {"Third", 60, 70}};
    for (size_t page = 0; page < pages.size(); ++page) {
        ASSERT_EQ(pages[page].words.size(), 1u) << page;
        const PdfWord& word = pages[page].words[0];
        EXPECT_EQ(word.text, QString::fromLatin1(expected[page].word));
        EXPECT_NEAR(word.xMin, expected[page].x + 3, PdfToleranceMm);
        EXPECT_NEAR(word.yMin, expected[page].y + 4, PdfToleranceMm);
    }
}

}  // namespace
