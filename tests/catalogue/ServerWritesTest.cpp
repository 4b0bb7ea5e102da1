#include "startup/CatalogueHome.h"
#include "catalogue/CatalogueWorker.h"
#include "catalogue/PgCatalogue.h"
#include "support/CatalogueServer.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QDate Today(2027, 1, 3);

PrintRecord printOf(const QString& title)
{
    return {QDateTime(Today, QTime(11, 0)), QStringLiteral("Q7-40916"), 2, QStringLiteral("label"), {title}, QString()};
}

// A program folder whose catalogue is on the private server, its writes handed to a worker as
// the window program hands them.
class ServerWrites : public CatalogueServerTest {
protected:
    std::unique_ptr<CatalogueWorker> run()
    {
        const CatalogueHome home = catalogueHomeNamed(uri);
        return std::make_unique<CatalogueWorker>([home] { return openHome(home, Today); }, nullptr,
                                                 std::make_unique<UnsentWrites>(folder.path(), uri));
    }

    QStringList titlesOnServer()
    {
        PgCatalogue catalogue(uri);
        QStringList titles;
        for (const DiskSummary& disk : catalogue.disks())
            titles.append(disk.title);
        titles.sort();
        return titles;
    }

    int printsOnServer()
    {
        PgCatalogue catalogue(uri);
        int prints = 0;
        for (const DiskSummary& disk : catalogue.disks())
            prints += int(catalogue.prints(disk.id).size());
        return prints;
    }

    TempProgramFolder folder;
};

// The server stops between two scans of a run and the run ends before it is back: the scans
// and prints of that time are kept in the program folder, the failure said once, and the
// next run sends them, oldest first, before its own, saying so.
TEST_F(ServerWrites, WritesMadeWhileTheServerIsAwayArriveWhenItAnswersAgain)
{
    {
        const std::unique_ptr<CatalogueWorker> worker = run();
        worker->recordScan(scannedDisk(QStringLiteral("BEFORE"), 2));
        worker->finish();
        server.stop();
        const auto away = worker->recordScan(scannedDisk(QStringLiteral("AWAY"), 2));
        worker->recordPrint(away, printOf(QStringLiteral("印刷")), LineTexts{u"AWAY の写真 0", u"   AWAY の写真 1"});
        worker->recordScan(scannedDisk(QStringLiteral("AWAY2"), 2));
        worker->finish();
        const QStringList messages = worker->takeMessages();
        ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ディスク目録に書込めません。"))) << messages[0].toStdString();
    }
    EXPECT_FALSE(UnsentWrites(folder.path(), uri).isEmpty());
    ASSERT_TRUE(server.start());
    EXPECT_EQ(titlesOnServer(), QStringList({"BEFORE"}));

    const std::unique_ptr<CatalogueWorker> worker = run();
    worker->recordScan(scannedDisk(QStringLiteral("AFTER"), 2));
    worker->finish();
    EXPECT_EQ(worker->takeMessages(),
              QStringList({"ディスク目録にまた書込めるようになりました。書込めなかった分も記録しました。"}));
    // The disk printed is named by its print's title.
    EXPECT_EQ(titlesOnServer(), QStringList({"AFTER", "AWAY2", "BEFORE", "印刷"}));
    EXPECT_EQ(printsOnServer(), 1);
    EXPECT_TRUE(UnsentWrites(folder.path(), uri).isEmpty());
}

// Back within the run: the next write sends what waited, and a print of a disk whose scan
// waited goes with that disk, made once.
TEST_F(ServerWrites, AServerBackWithinTheRunTakesWhatWaitedAtTheNextWrite)
{
    const std::unique_ptr<CatalogueWorker> worker = run();
    server.stop();
    const auto away = worker->recordScan(scannedDisk(QStringLiteral("AWAY"), 2));
    worker->finish();
    ASSERT_TRUE(server.start());
    worker->recordPrint(away, printOf(QStringLiteral("印刷")), LineTexts{u"AWAY の写真 0", u"   AWAY の写真 1"});
    worker->recordPrint(away, printOf(QStringLiteral("もう一度")), LineTexts{u"AWAY の写真 0", u"   AWAY の写真 1"});
    worker->finish();
    EXPECT_EQ(titlesOnServer(), QStringList({"もう一度"}));
    EXPECT_EQ(printsOnServer(), 2);
    bool found = false;
    EXPECT_TRUE(worker->use([&](DiskCatalogue& catalogue) { found = !catalogue.search(QStringLiteral("の写真 1"), 10).isEmpty(); }));
    EXPECT_TRUE(found);
    EXPECT_TRUE(UnsentWrites(folder.path(), uri).isEmpty());
}

}  // namespace

namespace {

// Two programs of one folder keeping writes at once keep every one, each whole.
TEST(UnsentWritesKept, TwoProgramsOfOneFolderKeepEveryWrite)
{
    TempProgramFolder folder;
    constexpr int Each = 40;
    const auto keeper = [&folder](const QString& label) {
        return QThread::create([&folder, label] {
            UnsentWrites unsent(folder.path(), QStringLiteral("postgresql://archive.example/miltena"));
            for (int n = 0; n < Each; ++n)
                EXPECT_TRUE(unsent.keep({UnsentWrite::Kind::Scan, scannedDisk(label + QString::number(n), 30)}));
        });
    };
    std::unique_ptr<QThread> first(keeper(QStringLiteral("A"))), second(keeper(QStringLiteral("B")));
    first->start();
    second->start();
    first->wait();
    second->wait();
    SqliteCatalogue catalogue(folder.filePath(QStringLiteral("check.db")));
    UnsentWrites(folder.path(), QStringLiteral("postgresql://archive.example/miltena")).send(catalogue);
    EXPECT_EQ(catalogue.diskCount(), 2 * Each);
    for (const DiskSummary& disk : catalogue.disks())
        EXPECT_EQ(disk.lineCount, 30) << disk.title.toStdString();
    EXPECT_TRUE(UnsentWrites(folder.path(), QStringLiteral("postgresql://archive.example/miltena")).isEmpty());
    EXPECT_TRUE(UnsentWrites(folder.path(), QStringLiteral("postgresql://other.example/x")).isEmpty());
}

}  // namespace
