#include "LabelProgram.h"

#include "startup/CatalogueHome.h"
#include "catalogue/CatalogueWorker.h"
#include "catalogue/PgCatalogue.h"
#include "catalogue/SqliteCatalogue.h"
#include "support/CatalogueServer.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QDate Today(2027, 1, 3);

// A private server with one catalogue, named by the Catalogue.conf of each program folder.
struct LabelServerTest : CatalogueServerTest {
    void nameTheServer(const TempProgramFolder& folder) const
    {
        folder.writeFile(CatalogueSettingsName, ("# the office's archive\nserver=" + uri + "\n").toUtf8());
    }

    // A worker as a window program on its own folder hands it the scans.
    std::unique_ptr<CatalogueWorker> window(const TempProgramFolder& folder) const
    {
        nameTheServer(folder);
        const CatalogueHome home = catalogueHomeOf(folder.path());
        return std::make_unique<CatalogueWorker>([home] { return openHome(home, Today); }, nullptr,
                                                 std::make_unique<UnsentWrites>(folder.path(), home.server));
    }

};

// Two windows and the command line, on three program folders, write into one server at once;
// every disk, line and print arrives whole, and a fourth folder's find finds each.
TEST_F(LabelServerTest, TwoWindowsAndTheCommandLineOnThreeFoldersWriteOneServerAtOnce)
{
    constexpr int ScansEach = 30;
    constexpr int CommandLineScans = 6;
    TempProgramFolder firstFolder;
    TempProgramFolder secondFolder;
    const std::unique_ptr<CatalogueWorker> first = window(firstFolder);
    const std::unique_ptr<CatalogueWorker> second = window(secondFolder);
    for (int n = 0; n < ScansEach; ++n) {
        for (auto [worker, name] : {std::pair{first.get(), "FIRST"}, std::pair{second.get(), "SECOND"}}) {
            const auto entry = worker->recordScan(scannedDisk(QStringLiteral("%1-%2").arg(name).arg(n), 300));
            worker->recordPrint(entry, {QDateTime(Today, QTime(11, 0)), QStringLiteral("Q7-40916"), n % 24,
                                        QStringLiteral("label"), {QStringLiteral("%1-%2 印刷").arg(name).arg(n)}, QString()},
                                {});
        }
    }
    // The command line scans its folders while the windows' writes go on.
    LabelProgram label;
    nameTheServer(label.folder);
    for (int n = 0; n < CommandLineScans; ++n) {
        const QString disk = QStringLiteral("disk%1/コマンド行の%1").arg(n);
        label.folder.makeFolder(disk + QStringLiteral("/中身"));
        const LabelRun run = label.run({"list", "--folder", label.folder.filePath(disk.section('/', 0, 0))});
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_EQ(run.errText(), QString());
    }
    first->finish();
    second->finish();
    EXPECT_EQ(first->takeMessages(), QStringList());
    EXPECT_EQ(second->takeMessages(), QStringList());
    EXPECT_FALSE(label.folder.exists(CatalogueFileName));

    PgCatalogue catalogue(uri);
    EXPECT_EQ(catalogue.diskCount(), 2 * ScansEach + CommandLineScans);
    int prints = 0;
    for (const DiskSummary& disk : catalogue.disks()) {
        EXPECT_FALSE(disk.damaged) << disk.title.toStdString();
        if (disk.title.endsWith(QStringLiteral(" 印刷"))) {
            EXPECT_EQ(disk.lineCount, 300);
            EXPECT_EQ(catalogue.disk(disk.id)->lines, scannedDisk(disk.title.chopped(3), 300).lines);
            prints += int(catalogue.prints(disk.id).size());
        }
    }
    EXPECT_EQ(prints, 2 * ScansEach);

    LabelProgram fourth;
    nameTheServer(fourth.folder);
    for (const QString& text : {QStringLiteral("FIRST-29 の写真 299"), QStringLiteral("SECOND-0 の写真 1"),
                                QStringLiteral("コマンド行の5")}) {
        const LabelRun found = fourth.run({"find", text});
        EXPECT_EQ(found.exitCode, 0) << text.toStdString() << found.errText().toStdString();
        EXPECT_TRUE(found.outText().contains(text)) << found.outText().toStdString();
    }
    // The fourth folder has no file of its own: its labels come from the server's disks.
    const LabelRun printed = fourth.run({"labels", QString::number(catalogue.disks().front().id), "--position", "0",
                                         "-o", fourth.folder.filePath("box.pdf")});
    EXPECT_EQ(printed.exitCode, 0) << printed.errText().toStdString();
    EXPECT_TRUE(fourth.folder.exists("box.pdf"));
    EXPECT_FALSE(fourth.folder.exists(CatalogueFileName));
}

// A folder whose catalogue is on a server loads the server's module, and libpq with it, for
// the commands that use the catalogue, and for the others neither.
TEST_F(LabelServerTest, OnlyARunOnTheServersCatalogueLoadsLibpq)
{
    LabelProgram label;
    nameTheServer(label.folder);
    label.folder.makeFolder(QStringLiteral("disk/写真"));
    label.environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    const struct {
        QStringList arguments;
        bool usesCatalogue;
    } cases[] = {
        {{"--version"}, false},
        {{"list", "--folder", label.folder.filePath("disk"), "--no-catalogue"}, false},
        {{"list", "--folder", label.folder.filePath("disk")}, true},
        {{"find", "写真"}, true},
        {{"catalogue", "list"}, true},
    };
    for (const auto& c : cases) {
        const LabelRun run = label.run(c.arguments);
        const QStringList libraries = loadedLibraries(run);
        const std::string what = c.arguments.join(' ').toStdString();
        ASSERT_EQ(run.exitCode, 0) << what << run.errText().toStdString();
        EXPECT_EQ(libraries.contains("miltena-catalogue-server.so"), c.usesCatalogue) << what;
        EXPECT_EQ(libraries.contains("libpq.so.5"), c.usesCatalogue) << what;
    }
    EXPECT_EQ(PgCatalogue(uri).diskCount(), 1);
}

// What a catalogue holds, disk by disk in order of title: its identity, title, lines and prints.
QStringList contentsOf(DiskCatalogue& catalogue)
{
    QStringList disks;
    for (const DiskSummary& summary : catalogue.disks()) {
        const DiskRecord disk = *catalogue.disk(summary.id);
        QStringList parts{disk.identity.key(), disk.title, summary.title};
        for (const CatalogueLine& line : disk.lines.lines())
            parts.append(QString::number(line.level) + line.name);
        for (const PrintRecord& print : catalogue.prints(summary.id))
            parts.append(print.printed.toString(Qt::ISODate) + print.sheet + QString::number(print.position)
                         + print.kind + print.cells.join('|') + print.usage);
        disks.append(parts.join(QChar(0x1E)));
    }
    disks.sort();
    return disks;
}

// A catalogue moves to the server and back whole: every disk (two of one weak identity, one
// named by its UUID), list and print; a copy run again adds nothing.
TEST_F(LabelServerTest, CopyMovesEveryDiskListAndPrintBothWaysAndDoublesNothing)
{
    TempProgramFolder files;
    const QString source = files.filePath(QStringLiteral("office.db"));
    {
        SqliteCatalogue catalogue(source);
        DiskRecord bare = scannedDisk(QString(), 20);
        bare.identity.serial = 0;
        const int64_t one = catalogue.recordScan(bare);
        DiskRecord other = scannedDisk(QStringLiteral("x"), 5);
        other.identity = bare.identity;
        other.title = QStringLiteral("同じ大きさの別のディスク");
        catalogue.recordScan(other);
        DiskRecord named = scannedDisk(QStringLiteral("UUID"), 40);
        named.identity.uuid = QStringLiteral("0b7e4c2a-93d1-4f5e-8a6b-1c2d3e4f5a6b");
        const int64_t uuid = catalogue.recordScan(named);
        for (const int64_t disk : {one, uuid, uuid})
            catalogue.recordPrint(disk, {QDateTime(Today, QTime(11, int(disk))), QStringLiteral("Q7-40916"), 3,
                                         QStringLiteral("cd-case"), {QStringLiteral("音楽CD"), QStringLiteral("2024年夏")},
                                         QStringLiteral("残 1MB")});
    }
    const QStringList original = contentsOf(*std::make_unique<SqliteCatalogue>(source));
    LabelProgram label;
    const QString back = files.filePath(QStringLiteral("back.db"));
    const struct {
        QString from;
        QString to;
        QString said;
    } steps[] = {
        {source, uri, "3 disks and 3 prints copied, 0 prints there already\n"},
        {source, uri, "3 disks and 0 prints copied, 3 prints there already\n"},
        {uri, back, "3 disks and 3 prints copied, 0 prints there already\n"},
        {uri, back, "3 disks and 0 prints copied, 3 prints there already\n"},
    };
    for (const auto& step : steps) {
        const LabelRun run = label.run({"catalogue", "copy", "--from", step.from, "--to", step.to});
        EXPECT_EQ(run.exitCode, 0) << run.errText().toStdString();
        EXPECT_EQ(run.outText(), step.said);
    }
    PgCatalogue onServer(uri);
    EXPECT_EQ(contentsOf(onServer), original);
    SqliteCatalogue backAgain(back);
    EXPECT_EQ(contentsOf(backAgain), original);
    EXPECT_EQ(onServer.search(QStringLiteral("の写真 1"), 100).size(), backAgain.search(QStringLiteral("の写真 1"), 100).size());
}

}  // namespace
