#include "QueueFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <optional>

namespace {

const QString CannotPrint = QStringLiteral("印刷できません。\n");
const QString SavedForSilentServer = QStringLiteral("印刷システムが応答しないため、PDF ファイルに保存しました。\n");
const QString Stopped = QStringLiteral("印刷が止まっています。\n");

// Lets the window's event loop run until the surface follows no job any more.
void untilFollowed(const QtPrintSurface& surface)
{
    const QDeadlineTimer patience(20000);
    while (surface.following() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The default queue deleted while the program runs: its printouts are refused with its
// name, and none goes to the queue that comes first instead, whether the system then names
// another default or none.
TEST_F(QueueTest, APrintoutForADeletedDefaultQueueIsRefusedWithItsName)
{
    ASSERT_TRUE(server->addQueue("gone", "Margins"));
    ASSERT_TRUE(server->setDefault("gone"));
    printWordAt(run->surface, QStringLiteral("First"), 10, 10);
    ASSERT_TRUE(run->surface.EndDoc());
    ASSERT_EQ(server->jobs().size(), 1u);
    EXPECT_EQ(server->jobs().back().queue, QStringLiteral("gone"));

    ASSERT_TRUE(server->remove("gone"));
    printWordAt(run->surface, QStringLiteral("Second"), 10, 10);
    EXPECT_FALSE(run->surface.EndDoc());
    ASSERT_EQ(run->messages.size(), 1u);
    EXPECT_EQ(run->messages[0].first, CannotPrint + QStringLiteral("gone"));
    EXPECT_TRUE(run->messages[0].second);
    // Deleting a queue drops its jobs: any job now is one printed elsewhere.
    EXPECT_TRUE(server->jobs().empty()) << "nothing printed elsewhere";
    EXPECT_TRUE(run->folderEntries().isEmpty());

    // A default named again is the default at the moment of the print.
    ASSERT_TRUE(server->setDefault(FullPageQueue.queue));
    printWordAt(run->surface, QStringLiteral("Third"), 10, 10);
    EXPECT_TRUE(run->surface.EndDoc());
    EXPECT_EQ(server->jobs().back().queue, QString::fromLatin1(FullPageQueue.queue));
}

// The default the system named when the program started counts, though nothing was printed
// before it was deleted: the program's child names it, the print system never loaded into
// the window's process.
TEST_F(QueueTest, TheDefaultQueueAtStartIsKnownByNameOnceDeleted)
{
    ASSERT_TRUE(server->addQueue("gone", "Margins"));
    ASSERT_TRUE(server->setDefault("gone"));
    run = std::make_unique<PdfRun>(QString(), builtPrintQueues());
    std::optional<QString> answer;
    const DefaultQueueQuestion question(QStringLiteral(MILTENA_APP_DIR "/miltena-print"),
                                        {QStringLiteral(MILTENA_APP_DIR)},
                                        [&answer](const QString& name) { answer = name; });
    const QDeadlineTimer patience(10000);
    while (!answer && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(answer, QStringLiteral("gone"));
    run->surface.learnDefaultQueue(*answer);
    ASSERT_TRUE(server->remove("gone"));
    printWordAt(run->surface, QStringLiteral("Lost"), 10, 10);
    EXPECT_FALSE(run->surface.EndDoc());
    ASSERT_EQ(run->messages.size(), 1u);
    EXPECT_EQ(run->messages[0].first, CannotPrint + QStringLiteral("gone"));
    EXPECT_TRUE(server->jobs().empty());
}

// A print server that stops while the program runs loses no printout: the document is kept
// as a PDF in the program folder, and the message says that the print system did not answer.
TEST_F(QueueTest, APrintoutWhileThePrintServerIsDownIsKeptAsAPdfAndSaidSo)
{
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "printer chosen" : "default printer");
        // Each round on a server of its own; the old one first gives back the clients.
        run.reset();
        server.reset();
        server = std::make_unique<PrintServer>();
        ASSERT_TRUE(server->unavailable().isEmpty());
        ASSERT_TRUE(server->addQueue(MarginsQueue.queue, MarginsQueue.ppd));
        ASSERT_TRUE(server->setDefault(MarginsQueue.queue));
        run = std::make_unique<PdfRun>();
        if (chosen)
            choose(MarginsQueue.queue);
        printWordAt(run->surface, QStringLiteral("Before"), 10, 10);
        ASSERT_TRUE(run->surface.EndDoc());
        untilFollowed(run->surface);
        ASSERT_TRUE(run->messages.empty()) << run->messages.front().first.toStdString();

        server->halt();
        printWordAt(run->surface, QStringLiteral("Kept"), 10, 10);
        EXPECT_TRUE(run->surface.EndDoc()) << "kept as a file is delivered";
        ASSERT_EQ(run->messages.size(), 1u);
        EXPECT_TRUE(run->messages[0].first.startsWith(SavedForSilentServer)) << run->messages[0].first.toStdString();
        EXPECT_TRUE(run->messages[0].second);
        const QStringList files = run->folderEntries();
        ASSERT_EQ(files.size(), 1);
        EXPECT_NE(findWord(readPdfWords(run->savedPath()).at(0), QStringLiteral("Kept")), nullptr);
    }
}

// A job the queue took is followed: a device that fails stops it, and the user is told once,
// in the printer's words where it gives some; a job that prints, or waits in a queue its
// administrator stopped, says nothing.
TEST_F(QueueTest, AJobThePrinterStopsIsReportedOnceAndOneThatPrintsIsNot)
{
    struct Case {
        const char* queue;
        const char* device;  // none: the queue's own file, which prints
        bool stopped;        // the queue stopped by its administrator
        bool told;
    };
    const Case cases[] = {
        {"prints", nullptr, false, false},
        {"paused", nullptr, true, false},
        {"nobody", "ipp://127.0.0.1:9/ipp/print", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        ASSERT_TRUE(c.device ? server->addQueueOn(c.queue, "Margins", QString::fromLatin1(c.device))
                             : server->addQueue(c.queue, "Margins"))
            << server->lastError.toStdString();
        if (c.stopped) {
            ASSERT_TRUE(server->stop(c.queue));
        }
        choose(c.queue);
        run->messages.clear();
        printWordAt(run->surface, QStringLiteral("Followed"), 10, 10);
        ASSERT_TRUE(run->surface.EndDoc()) << "the queue took the job";
        EXPECT_TRUE(run->messages.empty()) << "nothing is said before the printer has answered";
        EXPECT_TRUE(run->surface.following());
        untilFollowed(run->surface);
        EXPECT_FALSE(run->surface.following());
        if (!c.told) {
            EXPECT_TRUE(run->messages.empty()) << run->messages.front().first.toStdString();
            continue;
        }
        ASSERT_EQ(run->messages.size(), 1u);
        EXPECT_TRUE(run->messages[0].first.startsWith(Stopped + QString::fromLatin1(c.queue)))
            << run->messages[0].first.toStdString();
        EXPECT_TRUE(run->messages[0].second);
    }
}

}  // namespace
