#include "LabelProgram.h"

#include "catalogue/SqliteCatalogue.h"
#include "support/PdfWords.h"
#include "support/PrintServer.h"

#include <QDate>
#include <QDir>
#include <QPointF>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A private print server with a queue whose driver prints the whole page and one whose
// driver keeps margins of 6.35 mm at the sides and 12.7 mm at top and bottom, the default.
struct LabelQueue : ::testing::Test {
    std::unique_ptr<PrintServer> server;
    LabelProgram label;
    TempProgramFolder disk;

    void SetUp() override
    {
        server = std::make_unique<PrintServer>();
        if (!server->unavailable().isEmpty())
            GTEST_SKIP() << server->unavailable().toStdString();
        ASSERT_TRUE(server->addQueue("full", "FullPage")) << server->lastError.toStdString();
        ASSERT_TRUE(server->addQueue("margins", "Margins")) << server->lastError.toStdString();
        ASSERT_TRUE(server->setDefault("margins")) << server->lastError.toStdString();
        label.environment.insert("CUPS_SERVER", QString::fromLocal8Bit(qgetenv("CUPS_SERVER")));
        disk.makeFolder("DATA/OLD");
    }

    PdfPage lastReceivedPage() const
    {
        const QStringList documents = server->receivedDocuments();
        if (documents.isEmpty())
            throw std::runtime_error("the print server received no document");
        return readPdfWords(documents.last()).at(0);
    }
};

TEST_F(LabelQueue, PrintsOnTheDefaultQueueOrTheNamedOneFromTheDriversPrintableCorner)
{
    struct Case {
        QStringList call;
        QString queue;
        QPointF titleAt;  // where the layout puts the title, from the printable corner
        QPointF corner;
    };
    const QPointF positionThree(18 - 1 + 86 + 2, 11 - 2 + 55);
    const Case cases[] = {
        {{"label", "--position", "3"}, "margins", positionThree, {6.35, 12.7}},
        {{"label", "--position", "3", "--printer", "full"}, "full", positionThree, {0, 0}},
        // The MO insert prints across the page: the corner is the turned sheet's.
        {{"mo"}, "margins", {0, 18}, {12.7, 6.35}},
    };
    for (const Case& c : cases) {
        const LabelRun run = label.run(c.call + QStringList{"--folder", disk.path(), "--title", "SHELF"});
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << "a job names no file";
        ASSERT_FALSE(server->jobs().empty());
        EXPECT_EQ(server->jobs().back().queue, c.queue);
        EXPECT_EQ(server->jobs().back().name, QStringLiteral("ミルテナプリント - SHELF"));
        const PdfPage page = lastReceivedPage();
        const PdfWord* title = findWord(page, "SHELF");
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->xMin, c.corner.x() + c.titleAt.x(), PdfToleranceMm) << c.call.join(' ').toStdString();
        EXPECT_NEAR(title->yMin, c.corner.y() + c.titleAt.y(), PdfToleranceMm) << c.call.join(' ').toStdString();
    }
    EXPECT_TRUE(QDir(label.folder.path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

// Catalogued disks printed together are one job on the default queue, a page for each sheet,
// and their labels on the sheet in the printer are marked used.
TEST_F(LabelQueue, LabelsOfSeveralDisksAreOneJobOfAPageForEachSheet)
{
    QList<int64_t> disks;
    {
        SqliteCatalogue catalogue(label.folder.filePath(CatalogueFileName));
        for (const char* title : {"ALPHA", "BETA"}) {
            const DiskIdentity identity{title, 0x1234, "FAT32", 8'000'000'000, "F"};
            disks << catalogue.recordScan({identity, title, "", QDateTime(QDate(2026, 12, 20), QTime(10, 0)), "F:",
                                           "F:\\", identity.totalBytes, {{0, "x"}}});
        }
    }
    const LabelRun run = label.run({"labels", QString::number(disks[0]), QString::number(disks[1]), "--position", "9"});
    ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << "a job names no file";
    ASSERT_EQ(server->jobs().size(), 1u);
    EXPECT_EQ(server->jobs().back().queue, "margins");
    EXPECT_EQ(server->jobs().back().name, QStringLiteral("ミルテナプリント - ALPHA"));
    const std::vector<PdfPage> pages = readPdfWords(server->receivedDocuments().last());
    ASSERT_EQ(pages.size(), 2u);
    const struct {
        size_t page;
        const char* title;
        QPointF at;
    } expected[] = {{0, "ALPHA", {18 - 1 + 86 + 2, 11 - 2 + 4 * 55}}, {1, "BETA", {18 - 1, 11 - 2}}};
    for (const auto& e : expected) {
        const PdfWord* title = findWord(pages[e.page], e.title);
        ASSERT_NE(title, nullptr) << e.title;
        EXPECT_NEAR(title->xMin, 6.35 + e.at.x(), PdfToleranceMm) << e.title;
        EXPECT_NEAR(title->yMin, 12.7 + e.at.y(), PdfToleranceMm) << e.title;
    }
    EXPECT_EQ(label.folder.readFile("UsedLabels.txt"), QByteArray("Q7-40916\t2\t5\t0\r\n"));
}

// The corrections of Printers.map apply to the printer a job goes to, as in the window: one
// queue's offsets leave another alone, and a paper origin counts from the sheet's corner.
TEST_F(LabelQueue, EachQueuePrintsWithItsOwnPositionCorrection)
{
    struct Case {
        const char* map;
        const char* queue;
        QPointF titleAt;  // from the page's corner
    };
    const QPointF positionThree(18 - 1 + 86 + 2, 11 - 2 + 55);
    const QPointF marginsCorner(6.35, 12.7);
    const Case cases[] = {
        {"margins=printable 1.5 -2.0\n", "margins", marginsCorner + positionThree + QPointF(1.5, -2.0)},
        {"margins=printable 1.5 -2.0\n", "full", positionThree},
        {"' measured from the paper\nmargins=paper 0 0\n", "margins", positionThree},
        {"PDF=printable 3 3\n", "margins", marginsCorner + positionThree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " on " + c.queue);
        label.folder.writeFile("Printers.map", c.map);
        const LabelRun run = label.run({"label", "--folder", disk.path(), "--title", "SHELF",
                                        "--position", "3", "--printer", c.queue});
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        const PdfPage page = lastReceivedPage();
        const PdfWord* title = findWord(page, "SHELF");
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->xMin, c.titleAt.x(), PdfToleranceMm);
        EXPECT_NEAR(title->yMin, c.titleAt.y(), PdfToleranceMm);
    }
}

// The command line prints on the queue's default paper, as the window does, or on the paper
// --paper names by its PWG or PPD name; a paper the queue does not have prints nothing.
TEST_F(LabelQueue, ThePaperIsTheQueuesDefaultOrTheOneNamed)
{
    ASSERT_TRUE(server->addQueue("letter", "Margins", {"-o", "PageSize=Letter"})) << server->lastError.toStdString();
    struct Case {
        QStringList call;
        const char* queue;
        const char* media;
        double widthMm, heightMm;
    };
    const Case cases[] = {
        {{}, "margins", "iso_a4_210x297mm", 210, 297},
        {{"--printer", "margins"}, "margins", "iso_a4_210x297mm", 210, 297},
        {{"--printer", "letter"}, "letter", "na_letter_8.5x11in", 215.9, 279.4},
        {{"--paper", "Letter"}, "margins", "na_letter_8.5x11in", 215.9, 279.4},
        {{"--printer", "letter", "--paper", "iso_a4_210x297mm"}, "letter", "iso_a4_210x297mm", 210, 297},
        {{"--printer", "letter", "--paper=a4"}, "letter", "iso_a4_210x297mm", 210, 297},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.join(' ').toStdString());
        const LabelRun run = label.run(QStringList{"label", "--folder", disk.path(), "--title", "PAPER",
                                                   "--position", "0"} + c.call);
        ASSERT_EQ(run.exitCode, 0) << run.errText().toStdString();
        ASSERT_FALSE(server->jobs().empty());
        const PrintServer::Job job = server->jobs().back();
        EXPECT_EQ(job.queue, QString::fromLatin1(c.queue));
        EXPECT_EQ(server->jobAttribute(job.id, "media"), QString::fromLatin1(c.media));
        const PdfPage page = lastReceivedPage();
        EXPECT_NEAR(page.widthMm, c.widthMm, 0.5);
        EXPECT_NEAR(page.heightMm, c.heightMm, 0.5);
    }
    const size_t jobs = server->jobs().size();
    const LabelRun missing = label.run({"label", "--folder", disk.path(), "--position", "0", "--paper",
                                        "jpn_hagaki_100x148mm"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.errText(),
              QStringLiteral("印刷できません。\nmargins\n用紙 jpn_hagaki_100x148mm はこのプリンタにありません。\n"));
    EXPECT_EQ(server->jobs().size(), jobs);
    const LabelRun file = label.run({"label", "--folder", disk.path(), "--position", "0", "--paper", "A4", "-o",
                                     label.folder.filePath("x.pdf")});
    EXPECT_EQ(file.exitCode, 2);
}

TEST_F(LabelQueue, AQueueThatRefusesJobsOrIsNotThereIsReportedWithItsName)
{
    ASSERT_TRUE(server->reject("full")) << server->lastError.toStdString();
    for (const QString& queue : {QStringLiteral("full"), QStringLiteral("nosuch")}) {
        const LabelRun run = label.run({"mo", "--folder", disk.path(), "--printer", queue});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errText(), QStringLiteral("印刷できません。\n") + queue + "\n");
    }
    EXPECT_TRUE(server->jobs().empty());
}

}  // namespace
