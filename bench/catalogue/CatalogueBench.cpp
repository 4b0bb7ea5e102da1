// The disk catalogue's figures: adding a 30,000-line scan, searching 1,000 disks of 500
// lines, and the room those disks take. Prints one line per figure with its goal. Given the
// URI of an empty PostgreSQL database, the same figures on the server follow, each search
// beside its time on the SQLite file (goal: within twice that).
//   miltena-catalogue-bench                 the figures
//   miltena-catalogue-bench URI-1 URI-2     the figures, then those on the server
//   miltena-catalogue-bench fill FOLDER     the 1,000 disks as FOLDER/Catalogue.db, and their
//                                           lines as paths, one a line, in FOLDER/paths.txt,
//                                           for the benchmark from outside

#include "startup/CatalogueHome.h"
#include "catalogue/CatalogueWorker.h"
#include "catalogue/PgCatalogue.h"
#include "catalogue/SqliteCatalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The searches in main are built from these: "夏_決" matches only where 2024年夏 is followed by 決算,
// and "ﾃﾞｰ" wherever ﾃﾞｰﾀ was drawn as either word.
const QStringList Words = {
    QStringLiteral("写真"), QStringLiteral("音楽"), QStringLiteral("資料"), QStringLiteral("営業"),
    QStringLiteral("2024年夏"), QStringLiteral("旅行"), QStringLiteral("Backup"), QStringLiteral("Project"),
    QStringLiteral("ﾃﾞｰﾀ"), QStringLiteral("Report"), QStringLiteral("会議"), QStringLiteral("Images"),
    QStringLiteral("決算"), QStringLiteral("Mail"), QStringLiteral("動画"), QStringLiteral("Source"),
};

// The number comes last and differs for every line of a disk, so no two lines are equal even when
// the same words are drawn; n = 7 can give "写真_Mail7".
QString nameOf(QRandomGenerator& random, int n)
{
    return Words[random.bounded(int(Words.size()))] + QLatin1Char('_') + Words[random.bounded(int(Words.size()))]
        + QString::number(n);
}

// A disk of roots × subs lines, each name from the word list and a number.
DiskRecord diskOf(int serial, int roots, int subs, QRandomGenerator& random)
{
    DiskRecord disk;
    disk.identity = {QStringLiteral("DISK%1").arg(serial), serial, QStringLiteral("FAT32"), 8'000'000'000, {}};
    disk.title = QStringLiteral("ディスク %1 (残 100MB 26.12.20)").arg(serial);
    disk.usage = QStringLiteral("残 100MB");
    // Each serial is scanned one second after the one before, so the disks have distinct times.
    disk.scanned = QDateTime(QDate(2026, 12, 20), QTime(10, 0)).addSecs(serial);
    disk.drive = QStringLiteral("F:");
    disk.scanRoot = QStringLiteral("F:\\");
    // Counts through roots and subs alike: 600 roots with 49 subs each give 600 × 50 = 30,000
    // names.
    int n = 0;
    for (int root = 0; root < roots; ++root) {
        disk.lines.append(0, nameOf(random, n++));
        for (int sub = 0; sub < subs; ++sub)
            disk.lines.append(1, nameOf(random, n++));
    }
    return disk;
}

// All three are in milliseconds.
struct Quartiles {
    double first = 0;
    double median = 0;
    double third = 0;
};

// Runs the work the given number of times and picks the quartiles by position in the sorted times,
// without interpolating: 15 runs give indexes 3, 7 and 11, and 21 runs give 5, 10 and 15. At least
// one run is needed, as an empty list has no element to pick.
Quartiles timesMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 4], times[times.size() / 2], times[times.size() * 3 / 4]};
}

// A goal of 0 means the figure is only reported, so no verdict is printed. A value equal to its
// goal counts as met.
QString goalText(double value, double goal)
{
    if (goal <= 0)
        return {};
    return QStringLiteral("(goal ≤ %1: %2)").arg(goal).arg(value <= goal ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

void figure(const char* what, double value, const char* unit, double goal)
{
    std::printf("%-58s %10.2f %-3s %s\n", what, value, unit, qPrintable(goalText(value, goal)));
}

// The median against the goal, the quartiles beside it.
void figure(const char* what, const Quartiles& times, double goal)
{
    std::printf("%-58s %10.2f ms  [%.2f–%.2f] %s\n", what, times.median, times.first, times.third,
                qPrintable(goalText(times.median, goal)));
}

// The thousand disks the searches run over, from the generator's own seed onward.
void fillThousand(DiskCatalogue& catalogue, QRandomGenerator& random, const std::function<void(const DiskRecord&)>& each = {})
{
    for (int serial = 1; serial <= 1000; ++serial) {
        const DiskRecord disk = diskOf(serial, 25, 19, random);  // 500 lines each
        catalogue.recordScan(disk);
        if (each)
            each(disk);
    }
}

// Every line as a path under its disk and root folder, as a file index would hold it.
QByteArray pathsOf(const DiskRecord& disk)
{
    QByteArray paths;
    QString root;
    for (qsizetype n = 0; n < disk.lines.size(); ++n) {
        const QString name = disk.lines.name(n).toString();
        if (disk.lines.level(n) == 0)
            root = name;
        paths += (QStringLiteral("/disk%1/").arg(disk.identity.serial)
                  + (disk.lines.level(n) == 0 ? name : root + QLatin1Char('/') + name)).toUtf8() + '\n';
    }
    return paths;
}

int fill(const QString& folder)
{
    QRandomGenerator random(20261220);
    // The generator's state as the figures' run has it when it fills the thousand disks.
    for (int skipped = 0; skipped < 600 * 50; ++skipped)
        nameOf(random, 0);
    SqliteCatalogue catalogue(folder + QStringLiteral("/") + CatalogueFileName);
    QFile paths(folder + QStringLiteral("/paths.txt"));
    if (!paths.open(QIODevice::WriteOnly))
        return 1;
    fillThousand(catalogue, random, [&](const DiskRecord& disk) { paths.write(pathsOf(disk)); });
    return 0;
}

const struct {
    const char* what;
    QString text;
    double goal;
} Queries[] = {
    {"search \"夏_決\" (3 chars, some thousand lines match)", QStringLiteral("夏_決"), 50},
    {"search \"ﾃﾞｰ\" half-width (3 chars, very many match)", QStringLiteral("ﾃﾞｰ"), 50},
    {"search \"rep\" (3 chars, Latin, folded)", QStringLiteral("rep"), 50},
    {"search \"12345\" (digits no line holds)", QStringLiteral("12345"), 50},
    {"search \"会議\" (2 chars, line-by-line fallback)", QStringLiteral("会議"), 0},
    {"search \"写\" (1 char)", QStringLiteral("写"), 0},
    {"search \"zzz\" (3 chars, nothing matches)", QStringLiteral("zzz"), 50},
};

// The catalogue's figures, the medians of its searches in the order of Queries, then that of
// the search of every hit.
std::vector<double> figuresOf(DiskCatalogue& scans, DiskCatalogue& catalogue, const std::vector<double>& beside)
{
    QRandomGenerator random(20261220);
    const DiskRecord big = diskOf(1, 600, 49, random);  // 30,000 lines
    int serial = 100;
    figure("add a 30,000-line scan (new disk), median [quartiles] of 15", timesMs(15, [&] {
               DiskRecord disk = big;
               disk.identity.serial = ++serial;
               scans.recordScan(disk);
           }), 100);
    figure("rescan a 30,000-line disk (replaces its entry), of 15", timesMs(15, [&] { scans.recordScan(big); }), 100);

    QElapsedTimer filling;
    filling.start();
    fillThousand(catalogue, random);
    figure("fill 1,000 disks x 500 lines (1,000 writes)", double(filling.elapsed()), "ms", 0);
    std::vector<double> medians;
    for (const auto& query : Queries) {
        int hits = 0;
        const Quartiles times = timesMs(21, [&] { hits = int(catalogue.search(query.text, 200).size()); });
        const size_t n = medians.size();
        // Beside the SQLite file's time, the goal is twice that.
        const double goal = n < beside.size() ? 2 * beside[n] : query.goal;
        figure(qPrintable(QStringLiteral("%1, %2 shown").arg(QString::fromUtf8(query.what)).arg(hits)), times, goal);
        medians.push_back(times.median);
    }
    // As miltena-label find asks: every hit, so each costs what reading its own line costs.
    int every = 0;
    const Quartiles all = timesMs(11, [&] { every = int(catalogue.search(QStringLiteral("rep"), 1000000).size()); });
    const size_t n = medians.size();
    figure(qPrintable(QStringLiteral("search \"rep\", every hit as find asks, %1 hits").arg(every)), all,
           n < beside.size() ? 2 * beside[n] : 0);
    medians.push_back(all.median);
    figure("room taken by 1,000 disks x 500 lines", double(catalogue.sizeBytes()) / (1024 * 1024), "MiB", 0);
    return medians;
}

// What F7 waits for of the catalogue: the window hands its scan to the catalogue's worker and
// goes on; the write is done on the worker's thread. Both times, for a 30,000-line disk new to
// the catalogue, on the home named.
void handOverFigures(const QString& home, const QString& programFolder)
{
    const CatalogueHome named = catalogueHomeNamed(home);
    CatalogueWorker worker([named] { return openHome(named, QDate(2026, 12, 20)); }, nullptr,
                           named.onServer() ? std::make_unique<UnsentWrites>(programFolder, named.server) : nullptr);
    QRandomGenerator random(20261221);
    const DiskRecord big = diskOf(1, 600, 49, random);
    int serial = 5000;
    std::vector<double> handed;
    std::vector<double> written;
    for (int run = 0; run < 15; ++run) {
        DiskRecord disk = big;
        disk.identity.serial = ++serial;
        QElapsedTimer timer;
        timer.start();
        worker.recordScan(std::move(disk));
        handed.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        worker.finish();
        written.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(handed.begin(), handed.end());
    std::sort(written.begin(), written.end());
    figure("  F7's wait: a 30,000-line scan handed to the worker", {handed[3], handed[7], handed[11]}, 1);
    figure("  its write on the worker's thread, median of 15", written[written.size() / 2], "ms", 0);
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "fill")
        return fill(QFile::decodeName(argv[2]));
    QTemporaryDir folder;
    // MILTENA_BENCH_KEEP keeps the files, for a comparison of whole runs of miltena-label find.
    folder.setAutoRemove(!qEnvironmentVariableIsSet("MILTENA_BENCH_KEEP"));
    if (!folder.autoRemove())
        std::printf("files kept in %s\n", qPrintable(folder.path()));
    std::printf("SQLite file\n");
    std::vector<double> onFile;
    {
        SqliteCatalogue scans(folder.filePath(QStringLiteral("Scan.db")));
        SqliteCatalogue catalogue(folder.filePath(QStringLiteral("Thousand.db")));
        onFile = figuresOf(scans, catalogue, {});
    }
    handOverFigures(folder.filePath(QStringLiteral("Worker.db")), folder.path());
    if (argc < 3)
        return 0;
    // Two empty databases on the server, for the big scans and for the thousand disks.
    std::printf("\nPostgreSQL server (goal of each search: within twice the file's)\n");
    PgCatalogue scans(QString::fromLocal8Bit(argv[1]));
    PgCatalogue catalogue(QString::fromLocal8Bit(argv[2]));
    figuresOf(scans, catalogue, onFile);
    handOverFigures(QString::fromLocal8Bit(argv[1]), folder.path());
    return 0;
}
