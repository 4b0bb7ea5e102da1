#include "PdfFixture.h"

#include "catalogue/DiskCatalogue.h"
#include "print/CorrectedSurface.h"
#include "print/PrintJob.h"
#include "support/ProcessRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <future>

namespace {

const QString Saved = QStringLiteral("PDF ファイルに保存しました。\n");

// Leaves the document open, so that a test can print more, change settings, or choose between
// EndDoc and KillDoc.
void printWord(QtPrintSurface& surface, const QString& word)
{
    surface.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    surface.setCurrentX(20);
    surface.setCurrentY(30);
    surface.PrintText(word, true);
}

QString fontsOf(const QString& pdfPath)
{
    return runProcess({.program = QStringLiteral("pdffonts"), .arguments = {pdfPath}}).outText();
}

using QtPrintSurfacePdf = PdfTest;

// The print system of this build, counting how often it is asked whether it has a queue.
class CountedQueues : public PrintQueueAccess {
public:
    CountedQueues(std::unique_ptr<PrintQueueAccess> queues, int& asked) : queues_(std::move(queues)), asked_(asked) {}
    QPrinter& printer() override { return queues_->printer(); }
    QString printerName() override { return queues_->printerName(); }
    bool anyQueue() override
    {
        ++asked_;
        return queues_->anyQueue();
    }
    QString followDefaultQueue(const QString& known) override { return queues_->followDefaultQueue(known); }
    bool setUp(QWidget* over) override { return queues_->setUp(over); }
    std::optional<JobPage> jobPage(int orientation) override { return queues_->jobPage(orientation); }
    int submit(const QString& pdfPath, const QString& jobName) override { return queues_->submit(pdfPath, jobName); }
    std::optional<JobStatus> jobStatus(int job) override { return queues_->jobStatus(job); }
    bool serverAnswers() override { return queues_->serverAnswers(); }
    PrintPage page(int orientation) override { return queues_->page(orientation); }

private:
    std::unique_ptr<PrintQueueAccess> queues_;
    int& asked_;
};

PrintQueueLoader countedQueues(int& asked)
{
    // The wrapping happens inside the loader, at the moment the surface loads its print system. A
    // failed load has no queues to wrap and passes through with its failure text.
    return [&asked] {
        LoadedPrintQueues loaded = builtPrintQueues()();
        if (loaded.queues)
            loaded.queues = std::make_unique<CountedQueues>(std::move(loaded.queues), asked);
        return loaded;
    };
}

TEST_F(QtPrintSurfacePdf, SavesEachDocumentUnderTheFirstFreeNameAndSaysWhere)
{
    PdfRun run;
    QStringList names;
    // The three names share one time stamp, so the second and third have to give way with -2 and
    // -3.
    for (int document = 0; document < 3; ++document) {
        printWord(run.surface, QStringLiteral("Doc%1").arg(document));
        EXPECT_TRUE(run.surface.EndDoc()) << "saved is delivered";
        ASSERT_EQ(run.messages.size(), size_t(document + 1));
        EXPECT_TRUE(run.messages.back().first.startsWith(Saved));
        EXPECT_FALSE(run.messages.back().second);
        const QFileInfo saved(run.savedPath());
        names << saved.fileName();
        EXPECT_EQ(saved.absolutePath(), QDir(run.folder.path()).absolutePath());
        const PdfPage page = readPdfWords(saved.filePath()).at(0);
        EXPECT_NE(findWord(page, QStringLiteral("Doc%1").arg(document)), nullptr);
    }
    EXPECT_EQ(names, (QStringList{"Print-20260102-030405.pdf", "Print-20260102-030405-2.pdf",
                                  "Print-20260102-030405-3.pdf"}));
    // Both lists are sorted before they are compared, as the order of saving is not the order of
    // names: a hyphen sorts before a full stop, which puts the -2 file ahead of the one without a
    // number.
    QStringList entries = run.folderEntries();
    entries.sort();
    names.sort();
    EXPECT_EQ(entries, names);  // no temporary file stays behind
}

// The user may end the program while "saved" waits for OK: by then the print is recorded
// and its label marked, once, through the position correction as the program prints.
TEST_F(QtPrintSurfacePdf, ADeliveredLabelIsKeptBeforeTheSavedMessageWaitsForOk)
{
    PdfRun run;
    CorrectedSurface corrected(run.surface, {});
    const MntPara sheet{10, 5, 55, 86, 2, 0, 2, 4};
    int recorded = 0;
    QList<int> marked;
    std::vector<std::pair<int, QList<int>>> keptWhenTold;
    run.onMessage = [&] { keptWhenTold.emplace_back(recorded, marked); };
    const PrintJob job{.printout = Printout::Label,
                       .list = run.cells,
                       .lineCount = 30,
                       .sheet = sheet,
                       .sheetName = QStringLiteral("Q7-40916"),
                       .position = 5,
                       .columns = 2,
                       .font = QStringLiteral("ＭＳ Ｐゴシック"),
                       .diskAll = 0,
                       .target = corrected,
                       .now = run.clock.time,
                       .showMessage = [](const QString&) {},
                       .closePaperDialog = [] {},
                       .record = [&recorded](const PrintRecord&) { ++recorded; },
                       .markUsed = [&marked](const QList<int>& positions) { marked += positions; }};
    EXPECT_TRUE(runPrintJob(job));
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_TRUE(run.messages[0].first.startsWith(Saved));
    EXPECT_EQ(keptWhenTold, (std::vector<std::pair<int, QList<int>>>{{1, {5}}}));
    EXPECT_EQ(recorded, 1);
    EXPECT_EQ(marked, QList<int>{5});
}

TEST_F(QtPrintSurfacePdf, KillDocLeavesNoFileAndEndDocWithoutDocumentDoesNothing)
{
    PdfRun run;
    // False means that nothing was delivered, which holds both before a document was opened and
    // after one was dropped.
    EXPECT_FALSE(run.surface.EndDoc());
    printWord(run.surface, QStringLiteral("Abandoned"));
    run.surface.Line(0, 0, 10, 10);
    run.surface.KillDoc();
    EXPECT_FALSE(run.surface.EndDoc());
    EXPECT_TRUE(run.messages.empty());
    EXPECT_TRUE(run.folderEntries().isEmpty());
}

TEST_F(QtPrintSurfacePdf, UnwritableFolderGivesTheFailureMessageWithThePath)
{
    QTemporaryDir parent;
    const QString blocker = parent.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder below a plain file cannot be created by any user. Taking away write permission
    // instead would not stop a test run as root.
    const QString folder = blocker + QStringLiteral("/sub");

    PdfRun run(folder);
    printWord(run.surface, QStringLiteral("Lost"));
    EXPECT_FALSE(run.surface.EndDoc()) << "a PDF that could not be saved is not delivered";
    ASSERT_EQ(run.messages.size(), 1u);
    const QString expectedPath = folder + QStringLiteral("/Print-20260102-030405.pdf");
    EXPECT_EQ(run.messages[0].first, QStringLiteral("PDF ファイルを保存できません。\n") + expectedPath);
    EXPECT_TRUE(run.messages[0].second);
}

TEST_F(QtPrintSurfacePdf, OrientationTakesEffectWhenTheNextDocumentOpens)
{
    PdfRun run;
    run.surface.setOrientation(1);
    printWord(run.surface, QStringLiteral("First"));
    // The first document is already open here, so it must stay upright (1) and the change to
    // landscape (2) waits for the second.
    run.surface.setOrientation(2);
    run.surface.EndDoc();
    const PdfPage first = readPdfWords(run.savedPath()).at(0);
    printWord(run.surface, QStringLiteral("Second"));
    run.surface.EndDoc();
    const PdfPage second = readPdfWords(run.savedPath()).at(0);

    expectA4(first, true);
    expectA4(second, false);
    EXPECT_EQ(run.surface.orientation(), 2);
}

TEST_F(QtPrintSurfacePdf, TextGoesToTheCurrentPositionWhichMovesByWidthOrLine)
{
    PdfRun run;
    QtPrintSurface& surface = run.surface;
    surface.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    surface.setFontSize(12);
    surface.setCurrentX(20);
    surface.setCurrentY(30);
    // The width includes the trailing blank, so Beta is expected at 20 plus this width and not
    // right behind the last letter of Alpha.
    const double width = surface.TextWidth(QStringLiteral("Alpha "));
    surface.PrintText(QStringLiteral("Alpha "), false);
    EXPECT_DOUBLE_EQ(surface.currentX(), 20 + width);
    EXPECT_DOUBLE_EQ(surface.currentY(), 30);
    surface.PrintText(QStringLiteral("Beta"), true);
    // Ending a line takes x back to 0, not to the 20 where the line began, and moves y down by one
    // line height.
    EXPECT_EQ(surface.currentX(), 0);
    const double lineHeight = surface.currentY() - 30;
    // An empty text that ends its line still takes a full line, which puts Gamma two line heights
    // below 30.
    surface.PrintText(QString(), true);
    EXPECT_DOUBLE_EQ(surface.currentY(), 30 + 2 * lineHeight);
    surface.PrintText(QStringLiteral("Gamma"), true);
    surface.EndDoc();

    // A 12-point line of the Gothic face is one em, 12 points (4.23 mm), high.
    EXPECT_NEAR(lineHeight, 4.23, 0.1);
    EXPECT_LT(lineHeight, 6);
    EXPECT_GT(width, 5);
    const PdfPage page = readPdfWords(run.savedPath()).at(0);
    struct Expected { const char* word; double x, y; };
    for (const Expected& e : {Expected{"Alpha", 20, 30}, Expected{"Beta", 20 + width, 30},
                              Expected{"Gamma", 0, 30 + 2 * lineHeight}}) {
        const PdfWord* word = findWord(page, QString::fromLatin1(e.word));
        ASSERT_NE(word, nullptr) << e.word;
        EXPECT_NEAR(word->xMin, e.x, PdfToleranceMm) << e.word;
        EXPECT_NEAR(word->yMin, e.y, PdfToleranceMm) << e.word;
    }
}

// Runs that do not end their line follow one another, each where the widths before it end;
// a position set after a run counts instead of that run's width.
TEST_F(QtPrintSurfacePdf, RunsOnOneLineFollowEachOtherUntilAPositionIsSet)
{
    PdfRun run;
    QtPrintSurface& surface = run.surface;
    surface.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    surface.setFontSize(12);
    // Measured before the first run is printed, so the expected places do not come from the
    // position that the surface itself moves along.
    const double one = surface.TextWidth(QStringLiteral("One "));
    const double two = surface.TextWidth(QStringLiteral("Two "));
    surface.setCurrentX(10);
    surface.setCurrentY(40);
    surface.PrintText(QStringLiteral("One "), false);
    surface.PrintText(QStringLiteral("Two "), false);
    surface.PrintText(QStringLiteral("Three"), false);
    // Replaces x for the next run and leaves y at 40, as no run so far has ended its line.
    surface.setCurrentX(150);
    surface.PrintText(QStringLiteral("Four"), false);
    EXPECT_DOUBLE_EQ(surface.currentX(), 150 + surface.TextWidth(QStringLiteral("Four")));
    surface.EndDoc();

    const PdfPage page = readPdfWords(run.savedPath()).at(0);
    struct Expected { const char* word; double x; };
    for (const Expected& e : {Expected{"One", 10}, Expected{"Two", 10 + one}, Expected{"Three", 10 + one + two},
                              Expected{"Four", 150}}) {
        const PdfWord* word = findWord(page, QString::fromLatin1(e.word));
        ASSERT_NE(word, nullptr) << e.word;
        EXPECT_NEAR(word->xMin, e.x, PdfToleranceMm) << e.word;
        EXPECT_NEAR(word->yMin, 40, PdfToleranceMm) << e.word;
    }
}

// A family that is installed prints in itself, whatever stands in for the sheets' names.
TEST_F(QtPrintSurfacePdf, InstalledFamiliesPrintAsNamedBesideTheStandIns)
{
    const struct {
        const char* family;
        const char* face;
    } cases[] = {{"Liberation Sans", "LiberationSans"}, {"IPAPGothic", "IPAPGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}};
    for (const auto& each : cases) {
        PdfRun run;
        printWord(run.surface, QStringLiteral("Plain"));
        run.surface.setFontName(QString::fromUtf8(each.family));
        run.surface.PrintText(QStringLiteral("Named"), true);
        run.surface.EndDoc();
        const QString fonts = fontsOf(run.savedPath());
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(each.face))) << each.family << "\n" << fonts.toStdString();
        EXPECT_NE(findWord(readPdfWords(run.savedPath()).at(0), QStringLiteral("Named")), nullptr) << each.family;
    }
}

TEST_F(QtPrintSurfacePdf, SheetFontNamesPrintWithTheirStandIns)
{
    PdfRun run;
    QtPrintSurface& surface = run.surface;
    printWord(surface, QStringLiteral("Gothic"));
    surface.setFontName(QStringLiteral("TIMES NEW ROMAN"));
    surface.setFontBold(true);
    surface.PrintText(QStringLiteral("Serif"), true);
    surface.EndDoc();

    const QString fonts = fontsOf(run.savedPath());
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAPGothic"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif-Bold"))) << fonts.toStdString();
}

TEST_F(QtPrintSurfacePdf, TextWidthIsInMillimetresAndGrowsWithTheSize)
{
    PdfRun run;
    run.surface.setFontName(QStringLiteral("TIMES NEW ROMAN"));
    run.surface.setFontSize(12);
    // Four letters of 0.889 em make 3.556 em, at 12 points 42.67 points or about 15.05 mm.
    const double at12 = run.surface.TextWidth(QStringLiteral("MMMM"));
    run.surface.setFontSize(24);
    EXPECT_NEAR(run.surface.TextWidth(QStringLiteral("MMMM")), 2 * at12, 0.05);
    // An em of Liberation Serif's "M" is 0.889 of the size: 4 × 0.889 × 12 pt.
    EXPECT_NEAR(at12, 4 * 0.889 * 12 * 25.4 / 72, 0.1);
}

// A printout asks the print system once whether it has a queue, though its position
// correction asks for the queue and its page before the document opens; the next document,
// and a question once the window's thread is back in its event loop, ask again.
TEST_F(QtPrintSurfacePdf, EachPrintoutAsksThePrintSystemOnceWhetherItHasAQueue)
{
    // Declared before the run, so that it still exists while the queues that count in it are
    // destroyed.
    int asked = 0;
    PdfRun run(QString(), countedQueues(asked));
    CorrectedSurface corrected(run.surface, {});
    // The document number doubles as the expected total: one question after the first printout,
    // two after the second.
    for (const int document : {1, 2}) {
        printWordAt(corrected, QStringLiteral("Once"), 10, 10);
        EXPECT_TRUE(corrected.EndDoc());
        EXPECT_EQ(asked, document);
    }
    // The name and the page are asked for without the event loop running in between, so they share
    // one question and the total goes from two to three.
    EXPECT_EQ(run.surface.queueName(), QString());
    EXPECT_EQ(run.surface.page().width, 210);
    EXPECT_EQ(asked, 3);
    // One pass of the event loop ends the life of the remembered answer, so the next call asks a
    // fourth time.
    QCoreApplication::processEvents();
    run.surface.queueName();
    EXPECT_EQ(asked, 4);
}

// The print system is loaded once a print request has opened its files, on the thread that
// prints; the first document then finds it there.
TEST_F(QtPrintSurfacePdf, APrintRequestLoadsThePrintSystemOnceItsFilesAreOpen)
{
    int loads = 0;
    PdfRun run(QString(), [&loads] { ++loads; return builtPrintQueues()(); },
               [](std::function<void(const QString&)> opened) { return std::jthread(std::move(opened), QString()); });
    run.surface.prepare();
    EXPECT_EQ(loads, 0) << "nothing is loaded on the preload's thread";
    const QDeadlineTimer patience(10000);
    while (loads == 0 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(loads, 1);
    printWord(run.surface, QStringLiteral("Ready"));
    EXPECT_TRUE(run.surface.EndDoc());
    EXPECT_EQ(loads, 1);
    EXPECT_NE(findWord(readPdfWords(run.savedPath()).at(0), QStringLiteral("Ready")), nullptr);
}

// The preload's word may arrive after its surface is gone (the program ends while the
// files open): it then reaches nothing.
TEST_F(QtPrintSurfacePdf, APreloadThatEndsAfterItsSurfaceReachesNothing)
{
    int loads = 0;
    std::promise<void> told;
    std::future<void> toldSoon = told.get_future();
    auto run = std::make_unique<PdfRun>(QString(), [&loads] { ++loads; return builtPrintQueues()(); },
                                        [&told](std::function<void(const QString&)> opened) {
                                            return std::jthread([&told, opened = std::move(opened)] {
                                                opened(QString());
                                                told.set_value();
                                            });
                                        });
    run->surface.prepare();
    toldSoon.wait();
    run.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 0);
}

}  // namespace
