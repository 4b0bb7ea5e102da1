#include "HostileDiskBench.h"

#include "FigureTable.h"
#include "ProgramStart.h"
#include "TimesReporter.h"
#include "filelist/ScanCommands.h"
#include "mainwin/Form1.h"
#include "windows/AppWindows.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <stdexcept>
#include <string>

// A disk in a temporary folder, pinned as the removable F: of a program folder beside it.
class HostileDisk {
public:
    HostileDisk(std::string name, const std::function<void(const QString& disk)>& fill)
        : name_(std::move(name))
    {
        QDir top(dir_.path());
        if (!dir_.isValid() || !top.mkpath("disk") || !top.mkpath("program"))
            throw std::runtime_error("cannot make the hostile disk");
        fill(diskPath());
        copySuppliedFiles(programPath());
        // Opening write-only truncates, so the map holds just this line whatever the copy before
        // it brought.
        QFile map(top.filePath("program/Drives.map"));
        if (!map.open(QIODevice::WriteOnly)
            || map.write(("F=removable " + diskPath() + "\n").toUtf8()) < 0)
            throw std::runtime_error("cannot write Drives.map");
    }

    const std::string& name() const { return name_; }
    QString diskPath() const { return dir_.filePath("disk"); }
    QString programPath() const { return dir_.filePath("program"); }

private:
    std::string name_;
    QTemporaryDir dir_;
};

namespace {

const std::string EmptyDisk = "ScanDisk/hostile:empty";

void writeHugeTitle(const QString& disk)
{
    QFile huge(QDir(disk).filePath("Title.txt"));
    if (!huge.open(QIODevice::WriteOnly) || huge.write("HUGE (\x8e\x63 1KB 99.1.1)") < 0
        || !huge.resize(200LL * 1024 * 1024))  // sparse: the rest reads as NULs
        throw std::runtime_error("cannot write the huge title file");
}

void makeManyFolders(const QString& disk)
{
    QDir many(QDir(disk).filePath("MANY"));
    if (!QDir(disk).mkdir("MANY"))
        throw std::runtime_error("cannot make MANY");
    for (int i = 0; i < 20000; ++i) {
        if (!many.mkdir(QString::number(i)))
            throw std::runtime_error("cannot make the sub-folders");
    }
}

// The program started over the disk; each iteration is one scan of F:.
void registerScan(const HostileDisk& disk)
{
    benchmark::RegisterBenchmark(disk.name().c_str(), [&disk](benchmark::State& state) {
        ProgramStart start(disk.programPath());
        if (!start.started()) {
            state.SkipWithError("the program did not start");
            return;
        }
        App& app = start.app();
        windowsOf(app).form1().Drive1().setDrive(QStringLiteral("f:"));
        ScanCommands disk(app);
        ScanView& view = windowsOf(app).scanView();
        for (auto _ : state)
            disk.scan(view);
        if (!start.messages().empty())
            state.SkipWithError("the scan reported a failure");
        state.counters["lines"] = app.list.LineCount;
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

HostileDiskBenchmarks::HostileDiskBenchmarks()
{
    disks_.push_back(std::make_unique<HostileDisk>(EmptyDisk, [](const QString&) {}));
    disks_.push_back(std::make_unique<HostileDisk>("ScanDisk/hostile:200 MB title", writeHugeTitle));
    disks_.push_back(std::make_unique<HostileDisk>("ScanDisk/hostile:20000 folders", makeManyFolders));
    for (const auto& disk : disks_)
        registerScan(*disk);
}

// Defaulted here, where HostileDisk is a complete type, as deleting through unique_ptr needs.
HostileDiskBenchmarks::~HostileDiskBenchmarks() = default;

void HostileDiskBenchmarks::addFigures(FigureTable& table, const TimesReporter& times) const
{
    const double empty = times.realTime(EmptyDisk);
    // Goal 0 shows the ratio without a verdict: 12 ms against 4 ms prints 3.000 and a dash for the
    // goal.
    table.add({"scan, 200 MB title file", times.realTime("ScanDisk/hostile:200 MB title"), empty, "ms", 0});
    table.add({"scan, 20000 sub-folders", times.realTime("ScanDisk/hostile:20000 folders"), empty, "ms", 0});
}
