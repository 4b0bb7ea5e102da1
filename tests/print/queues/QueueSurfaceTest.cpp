#include "QueueFixture.h"

#include "print/CaseLayouts.h"

#include <QFileInfo>
#include <QPrintEngine>

namespace {

TEST_F(QueueTest, TextLandsAtThePrintableCornerOfEachQueueInBothOrientations)
{
    struct Case {
        const QueueKind& kind;
        int orientation;
    };
    const Case cases[] = {{FullPageQueue, 1}, {FullPageQueue, 2}, {MarginsQueue, 1}, {MarginsQueue, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind.queue) + (c.orientation == 1 ? " portrait" : " landscape"));
        choose(c.kind.queue);
        run->surface.setOrientation(c.orientation);
        printWordAt(run->surface, QStringLiteral("Origin"), 0, 0);
        printWordAt(run->surface, QStringLiteral("Inside"), 20, 30);
        EXPECT_TRUE(run->surface.EndDoc());

        EXPECT_TRUE(run->messages.empty());
        const PdfPage page = lastReceivedPage();
        expectA4(page, c.orientation == 1);
        const QPointF corner = c.orientation == 1 ? c.kind.corner : c.kind.cornerTurned;
        for (const auto& [word, x, y] : {std::tuple{"Origin", 0.0, 0.0}, std::tuple{"Inside", 20.0, 30.0}}) {
            const PdfWord* found = findWord(page, QString::fromLatin1(word));
            ASSERT_NE(found, nullptr) << word;
            EXPECT_NEAR(found->xMin, corner.x() + x, PdfToleranceMm) << word;
            EXPECT_NEAR(found->yMin, corner.y() + y, PdfToleranceMm) << word;
        }
    }
    EXPECT_TRUE(run->folderEntries().isEmpty()) << "a printout on a queue writes no PDF";
}

// A document of several pages is one job holding them all, each from the printable corner.
TEST_F(QueueTest, ADocumentOfSeveralPagesIsOneJobOfThemAll)
{
    choose(MarginsQueue.queue);
    printWordAt(run->surface, QStringLiteral("One"), 10, 10);
    run->surface.NewPage();
    printWordAt(run->surface, QStringLiteral("Two"), 10, 10);
    EXPECT_TRUE(run->surface.EndDoc());
    EXPECT_TRUE(run->messages.empty());
    ASSERT_EQ(server->jobs().size(), 1u);
    const std::vector<PdfPage> pages = readPdfWords(server->receivedDocuments().last());
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& [page, word] : {std::pair{0, "One"}, std::pair{1, "Two"}}) {
        const PdfWord* found = findWord(pages[size_t(page)], QString::fromLatin1(word));
        ASSERT_NE(found, nullptr) << word;
        EXPECT_NEAR(found->xMin, MarginsQueue.corner.x() + 10, PdfToleranceMm);
        EXPECT_NEAR(found->yMin, MarginsQueue.corner.y() + 10, PdfToleranceMm);
    }
}

TEST_F(QueueTest, WithoutASetupTheDefaultQueueIsPrintedOnWithItsDefaultPaper)
{
    ASSERT_TRUE(server->addQueue("letter", "Margins", {"-o", "PageSize=Letter"})) << server->lastError.toStdString();
    struct Case {
        const char* defaultQueue;
        double widthMm, heightMm;
    };
    for (const Case& c : {Case{"letter", 215.9, 279.4}, Case{"margins", 210, 297}}) {
        SCOPED_TRACE(c.defaultQueue);
        ASSERT_TRUE(server->setDefault(c.defaultQueue));
        printWordAt(run->surface, QStringLiteral("Paper"), 10, 10);
        run->surface.EndDoc();

        ASSERT_FALSE(server->jobs().empty());
        EXPECT_EQ(server->jobs().back().queue, QString::fromLatin1(c.defaultQueue));
        const PdfPage page = lastReceivedPage();
        EXPECT_NEAR(page.widthMm, c.widthMm, 0.5);
        EXPECT_NEAR(page.heightMm, c.heightMm, 0.5);
    }
}

TEST_F(QueueTest, PaperChosenInTheSetupIsKeptForLaterDocuments)
{
    choose(FullPageQueue.queue);
    run->surface.printer().setPageSize(QPageSize(QPageSize::Letter));
    for (int orientation : {1, 2, 1}) {
        run->surface.setOrientation(orientation);
        printWordAt(run->surface, QStringLiteral("Letter"), 10, 10);
        run->surface.EndDoc();
        const PdfPage page = lastReceivedPage();
        EXPECT_NEAR(std::min(page.widthMm, page.heightMm), 215.9, 0.5);
        EXPECT_NEAR(std::max(page.widthMm, page.heightMm), 279.4, 0.5);
    }
    EXPECT_EQ(server->jobs().size(), 3u);
}

TEST_F(QueueTest, JobsCarryTheSidesColourAndDriverOptionsOfThePrinter)
{
    choose(MarginsQueue.queue);
    QPrinter& printer = run->surface.printer();
    struct Case {
        QPrinter::DuplexMode duplex;
        QPrinter::ColorMode colour;
        const char* tray;
        const char* sides;
        const char* colourMode;  // empty: the queue's own
    };
    const Case cases[] = {
        {QPrinter::DuplexLongSide, QPrinter::GrayScale, "Manual", "two-sided-long-edge", "monochrome"},
        {QPrinter::DuplexNone, QPrinter::Color, "Upper", "one-sided", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sides);
        printer.setDuplex(c.duplex);
        printer.setColorMode(c.colour);
        // What the setup's driver options store on the printer, option and value in turn.
        printer.printEngine()->setProperty(QPrintEngine::PrintEnginePropertyKey(0xfe00),
                                           QStringList{QStringLiteral("InputSlot"), QString::fromLatin1(c.tray)});
        printWordAt(run->surface, QStringLiteral("Options"), 10, 10);
        run->surface.EndDoc();
        ASSERT_FALSE(server->jobs().empty());
        const int job = server->jobs().back().id;
        EXPECT_EQ(server->jobAttribute(job, "sides"), QString::fromLatin1(c.sides));
        EXPECT_EQ(server->jobAttribute(job, "print-color-mode"), QString::fromLatin1(c.colourMode));
        EXPECT_EQ(server->jobAttribute(job, "InputSlot"), QString::fromLatin1(c.tray));
        EXPECT_EQ(server->jobAttribute(job, "media"), QStringLiteral("A4"));
    }
}

TEST_F(QueueTest, JobsCarryTheNameTheyWereGiven)
{
    for (const QString& name : {QStringLiteral("ミルテナプリント - PHOTO-2026"), QStringLiteral("ミルテナプリント")}) {
        run->surface.setDocumentName(name);
        printWordAt(run->surface, QStringLiteral("Named"), 10, 10);
        run->surface.EndDoc();
        ASSERT_FALSE(server->jobs().empty());
        EXPECT_EQ(server->jobs().back().name, name);
    }
}

TEST_F(QueueTest, RefusedPrintsAreReportedAndLeaveNothingBehind)
{
    struct Case {
        const char* what;
        bool refuseBeforeTheDocumentOpens;
        bool (PrintServer::*refuse)(const QString&);
    };
    const Case cases[] = {
        {"queue rejecting jobs", true, &PrintServer::reject},
        {"queue rejecting jobs while the page is drawn", false, &PrintServer::reject},
        {"printer removed", true, &PrintServer::remove},
        {"printer removed while the page is drawn", false, &PrintServer::remove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString queue = QStringLiteral("doomed");
        ASSERT_TRUE(server->addQueue(queue, "Margins")) << server->lastError.toStdString();
        choose("doomed");
        const size_t jobsBefore = server->jobs().size();
        run->messages.clear();
        if (c.refuseBeforeTheDocumentOpens) {
            ASSERT_TRUE((server.get()->*c.refuse)(queue)) << server->lastError.toStdString();
        }
        printWordAt(run->surface, QStringLiteral("Lost"), 10, 10);
        if (!c.refuseBeforeTheDocumentOpens) {
            ASSERT_TRUE((server.get()->*c.refuse)(queue)) << server->lastError.toStdString();
        }
        EXPECT_FALSE(run->surface.EndDoc()) << "a refused job is not delivered";

        ASSERT_EQ(run->messages.size(), 1u);
        EXPECT_EQ(run->messages[0].first, QStringLiteral("印刷できません。\ndoomed"));
        EXPECT_TRUE(run->messages[0].second);
        EXPECT_EQ(server->jobs().size(), jobsBefore);
        EXPECT_TRUE(run->folderEntries().isEmpty());
        server->remove(queue);
    }
}

TEST_F(QueueTest, AStoppedQueueHoldsTheJobWithoutAMessage)
{
    choose(MarginsQueue.queue);
    ASSERT_TRUE(server->stop(MarginsQueue.queue)) << server->lastError.toStdString();
    printWordAt(run->surface, QStringLiteral("Held"), 10, 10);
    EXPECT_TRUE(run->surface.EndDoc()) << "a job the queue holds is accepted";
    EXPECT_TRUE(run->messages.empty());
    EXPECT_EQ(server->jobs().size(), 1u);
}

TEST_F(QueueTest, AnAbandonedDocumentNeverReachesTheQueue)
{
    choose(MarginsQueue.queue);
    run->cells.cells[0] = QString(60, QLatin1Char('W'));
    PrnMoCase(run->context());
    printWordAt(run->surface, QStringLiteral("Killed"), 10, 10);
    run->surface.KillDoc();
    run->surface.EndDoc();
    EXPECT_TRUE(server->jobs().empty());
    EXPECT_TRUE(server->receivedDocuments().isEmpty());
    EXPECT_TRUE(run->messages.empty());
}

// Whether a document goes to a queue or to a PDF file is asked anew for each one, even while
// the window's thread has not been back in its event loop: a queue installed after one
// printout takes the next, and once it is gone the next is a file again.
TEST_F(QueueTest, EachDocumentAsksAnewWhetherAQueueIsInstalled)
{
    for (const QueueKind& kind : {FullPageQueue, MarginsQueue})
        ASSERT_TRUE(server->remove(kind.queue)) << server->lastError.toStdString();
    bool installed = false;
    for (const bool onQueue : {false, true, false}) {
        SCOPED_TRACE(onQueue ? "queue installed" : "no queue");
        if (onQueue != installed) {
            ASSERT_TRUE(onQueue ? server->addQueue(FullPageQueue.queue, FullPageQueue.ppd)
                                : server->remove(FullPageQueue.queue))
                << server->lastError.toStdString();
            installed = onQueue;
        }
        const size_t jobs = server->jobs().size();
        const qsizetype files = run->folderEntries().size();
        printWordAt(run->surface, QStringLiteral("Where"), 10, 10);
        EXPECT_TRUE(run->surface.EndDoc());
        EXPECT_EQ(server->jobs().size(), jobs + (onQueue ? 1 : 0));
        EXPECT_EQ(run->folderEntries().size(), files + (onQueue ? 0 : 1));
    }
}

}  // namespace
