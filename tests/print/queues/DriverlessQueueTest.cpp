#include "QueueFixture.h"

#include "PrintedLayouts.h"
#include "support/DriverlessPrinter.h"
#include "support/PrintedInk.h"

namespace {

// What the driverless printers report for A4, as their queues' drivers state it: 3.4 mm
// they cannot print at the sides, 6.35 mm at top and bottom.
const QPointF A4Corner(3.4, 6.35);
const QPointF A4CornerTurned(6.35, 3.4);

// Two IPP Everywhere printers with queues made from what they report, on A4: one that takes
// PDF documents and one that takes raster pages only, which the print system renders for it.
class DriverlessQueues : public QueueTest {
protected:
    std::unique_ptr<DriverlessPrinter> pdfPrinter;
    std::unique_ptr<DriverlessPrinter> rasterPrinter;

    void SetUp() override
    {
        QueueTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pdfPrinter = std::make_unique<DriverlessPrinter>(QStringLiteral("Miltena PDF"),
                                                         QStringLiteral("application/pdf,image/pwg-raster"));
        if (!pdfPrinter->unavailable().isEmpty())
            GTEST_SKIP() << pdfPrinter->unavailable().toStdString();
        rasterPrinter = std::make_unique<DriverlessPrinter>(QStringLiteral("Miltena Raster"),
                                                            QStringLiteral("image/pwg-raster"));
        ASSERT_TRUE(rasterPrinter->unavailable().isEmpty()) << rasterPrinter->unavailable().toStdString();
    }
    void TearDown() override
    {
        QueueTest::TearDown();
        rasterPrinter.reset();
        pdfPrinter.reset();
    }

    // Prints the layout on a new queue of the printer, made from what it reports and set to
    // A4, and returns the document the printer received, once it has received all of it. A
    // queue of its own for each printout: a queue's backend waits seconds for its printer to
    // say a job is done before it sends the next.
    QString printedOn(const QString& queue, const DriverlessPrinter& printer, const Layout& layout)
    {
        // Once its driver is made, the queue's backend hands each job over without waiting
        // for the printer to finish it, as it would before it sends the next one.
        if (!server->addDriverlessQueue(queue, printer.uri(), {QStringLiteral("-o"), QStringLiteral("PageSize=A4")})
            || !server->setDevice(queue, printer.uri() + QStringLiteral("?waitjob=false")))
            throw std::runtime_error(server->lastError.toStdString());
        const qsizetype before = printer.receivedDocuments().size();
        choose(queue.toLatin1().constData());
        run->cells = FakeCells();
        layout(*run);
        EXPECT_TRUE(run->messages.empty());
        if (!printer.waitForDocuments(before + 1)) {
            const int job = server->jobs().empty() ? 0 : server->jobs().back().id;
            throw std::runtime_error(("the printer received no document; the job is "
                                      + server->jobAttribute(job, "job-state") + ": "
                                      + server->jobAttribute(job, "job-printer-state-message"))
                                         .toStdString());
        }
        return printer.receivedDocuments().last();
    }
};

// The label, the MO insert and the CD insert land at the printable corner the printers
// report, in the document each printer received: the words of a PDF, and the ink of a page
// the print system rendered for a raster printer (which shows where lines begin; text ink
// begins a glyph's bearing right of where its box begins).
TEST_F(DriverlessQueues, LayoutsLandAtThePrintableCornerThePrinterReports)
{
    struct Case {
        const char* what;
        Layout layout;
        bool landscape;
        QPointF title;       // where the layout puts the title's box
        QPointF firstInk;    // where its ink begins across and down; a negative value checks nothing
    };
    const Case cases[] = {
        {"label at position 0", labelAt(0), false, {17, 9}, {17, -1}},
        {"label at position 3", labelAt(3), false, {17 + 88, 9 + 55}, {-1, -1}},
        {"MO-case insert", moCase, true, {0, 18}, {0, 0}},
        {"CD-case insert, 100 lines", cdCaseOf(100), false, {0, 0}, {0, 0}},
        {"CD-case insert, 150 lines", cdCaseOf(150), true, {0, 0}, {0, 0}},
    };
    constexpr double InkToleranceMm = 0.3;
    int printout = 0;
    for (const Case& c : cases) {
        const QPointF corner = c.landscape ? A4CornerTurned : A4Corner;
        for (const auto& [kind, printer] : {std::pair{"everywhere", pdfPrinter.get()},
                                            std::pair{"raster", rasterPrinter.get()}}) {
            SCOPED_TRACE(std::string(c.what) + " on " + kind);
            const QString queue = QStringLiteral("%1-%2").arg(QString::fromLatin1(kind)).arg(++printout);
            const QString document = printedOn(queue, *printer, c.layout);
            ASSERT_FALSE(server->jobs().empty());
            EXPECT_EQ(server->jobs().back().queue, queue);
            const QString media = server->jobAttribute(server->jobs().back().id, "media");
            EXPECT_TRUE(media == QLatin1String("A4") || media == QLatin1String("iso_a4_210x297mm")) << media.toStdString();
            const bool pdf = document.endsWith(QLatin1String(".pdf"));
            EXPECT_EQ(pdf, printer == pdfPrinter.get()) << document.toStdString();
            const RasterPage sheet = pdf ? readPdfAsPrinted(document) : readPwgRaster(document).at(0);
            EXPECT_NEAR(sheet.widthMm, 210, 0.5);
            EXPECT_NEAR(sheet.heightMm, 297, 0.5);
            const RasterPage page = c.landscape ? turnedToLandscape(sheet) : sheet;
            ASSERT_TRUE(page.inked);
            if (c.firstInk.x() >= 0) {
                EXPECT_NEAR(page.inkLeftMm, corner.x() + c.firstInk.x(), InkToleranceMm);
            }
            if (c.firstInk.y() >= 0) {
                EXPECT_NEAR(page.inkTopMm, corner.y() + c.firstInk.y(), InkToleranceMm);
            }
            // An upright page reaches the printer as drawn: its words are where the layout put them.
            if (pdf && !c.landscape) {
                const PdfPage words = readPdfWords(document).at(0);
                const PdfWord* title = findWord(words, QStringLiteral("Title"));
                ASSERT_NE(title, nullptr);
                EXPECT_NEAR(title->xMin, corner.x() + c.title.x(), PdfToleranceMm);
                EXPECT_NEAR(title->yMin, corner.y() + c.title.y(), PdfToleranceMm);
            }
        }
    }
}

}  // namespace
