// The disk scan over generated trees on a real folder, against `find` listing the same
// two levels as a process (less a `find` of an empty folder, the cost of starting one).

#include "BenchTree.h"
#include "FigureTable.h"
#include "ScanBench.h"
#include "TimesReporter.h"
#include "drive/LinuxVolumeServices.h"
#include "filelist/FileListWiring.h"
#include "mainwin/Form1.h"
#include "support/ProgramFixture.h"

#include <QProcess>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Shape {
    int roots;
    int childrenPerRoot;
};

// 1,000, 10,000 and 30,000 entries; the goal is set for the largest.
const std::map<int, Shape> Shapes{{1000, {10, 99}}, {10000, {40, 249}}, {30000, {100, 299}}};
constexpr int GoalEntries = 30000;
constexpr double Goal = 1.25;

}  // namespace

// The main window over the tree's pinned drive F:, shown offscreen so every cell the scan
// writes is really painted.
class ScanSetup {
public:
    explicit ScanSetup(const BenchTree& tree) : services_(pathsOf(tree))
    {
        App& app = program_.app;
        app.volumes = &services_;
        app.driveEntries = [this] { return services_.driveList().entries; };
        app.ownDrive = QStringLiteral("f:");
        wireFileList(app, app.form1());
        app.form1().Load();
        conceal();
    }

    // Offscreen, a window is painted only once it is exposed.
    void expose()
    {
        QWidget* window = program_.app.form1().window();
        window->show();
        ProgramFixture::activate(window);
    }
    // Between its own runs the window is hidden, so the other benchmarks of the run measure
    // a program alone on its screen, as it starts.
    void conceal() { program_.app.form1().window()->hide(); }

    // False when the scan reported a failure.
    bool scan(int plainFiles)
    {
        program_.app.form1().Check2().setValue(plainFiles);
        program_.app.ScanDisk();
        return program_.messages().prompts.empty();
    }

    int lineCount() const { return program_.app.list.LineCount; }
    // Cells of a window not yet exposed would not be painted at all.
    bool windowShown()
    {
        const QWidget* window = program_.app.form1().window();
        return window->windowHandle() && window->windowHandle()->isExposed();
    }

private:
    static LinuxVolumePaths pathsOf(const BenchTree& tree)
    {
        LinuxVolumePaths paths;
        paths.programFolder = tree.programPath();
        return paths;
    }

    LinuxVolumeServices services_;
    ProgramFixture program_;
};

namespace {

void runFind(const QString& folder)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"), {folder, "-mindepth", "1", "-maxdepth", "2"});
    find.waitForFinished(-1);
}

void registerSize(int entries, const Shape& shape, std::vector<std::unique_ptr<BenchTree>>& trees,
                  std::vector<std::unique_ptr<ScanSetup>>& setups)
{
    BenchTree& tree =
        *trees.emplace_back(std::make_unique<BenchTree>(shape.roots, shape.childrenPerRoot));
    ScanSetup& setup = *setups.emplace_back(std::make_unique<ScanSetup>(tree));
    for (const int plainFiles : {0, 1}) {
        const std::string name =
            "ScanDisk/" + std::to_string(entries) + "/files:" + std::to_string(plainFiles);
        benchmark::RegisterBenchmark(name.c_str(), [&setup, plainFiles](benchmark::State& state) {
            setup.expose();
            if (!setup.windowShown())
                state.SkipWithError("the main window is not shown");
            for (auto _ : state) {
                if (!setup.scan(plainFiles))
                    state.SkipWithError("the scan reported a failure");
            }
            state.counters["lines"] = setup.lineCount();
            setup.conceal();
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("find/" + std::to_string(entries)).c_str(),
                                 [&tree](benchmark::State& state) {
                                     for (auto _ : state)
                                         runFind(tree.diskPath());
                                 })
        ->Unit(benchmark::kMillisecond);
    if (entries == Shapes.begin()->first) {
        benchmark::RegisterBenchmark("find/empty", [&tree](benchmark::State& state) {
            for (auto _ : state)
                runFind(tree.emptyPath());
        })->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

ScanBenchmarks::ScanBenchmarks()
{
    for (const auto& [entries, shape] : Shapes)
        registerSize(entries, shape, trees_, setups_);
}

ScanBenchmarks::~ScanBenchmarks() = default;

void ScanBenchmarks::addFigures(FigureTable& table, const TimesReporter& times) const
{
    // Starting `find` at all is no part of listing a tree.
    const double findStart = times.realTime("find/empty");
    for (const auto& [entries, shape] : Shapes) {
        const std::string size = std::to_string(entries);
        const double find = times.realTime("find/" + size);
        const double reference = find > 0 && findStart > 0 ? find - findStart : 0;
        for (const int plainFiles : {0, 1}) {
            const std::string files = "/files:" + std::to_string(plainFiles);
            table.add({"scan " + size + files, times.realTime("ScanDisk/" + size + files),
                       reference, "ms", entries == GoalEntries ? Goal : 0});
        }
    }
}
