// `make bench`: the program measured from outside, as a user meets it, under its own Xvfb.
// Every figure runs in repetitions against its floor; in each repetition all jobs run once
// in a shuffled order, so a spell of load on a shared machine falls on ours and the floors
// alike, and each figure is compared with its floor of the same repetition.
//
//   miltena-xbench [REPETITIONS [JOB-FILTER [PROGRAM]]]
//
// A job filter ("30000", "print", "print cd") runs only the jobs whose names hold it, or one
// of its parts between '|' ("start|scan 30000 folders": the memory rows with their floor), and
// a program given runs in place of the build's, so two builds compare figure by figure.

#include "ChildProcess.h"
#include "CommandLineJobs.h"
#include "Jobs.h"
#include "Table.h"
#include "Trees.h"
#include "XServer.h"
#include "XSession.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sched.h>

namespace fs = std::filesystem;

namespace {

struct Size {
    int lines;
    int roots;
    int childrenPerRoot;
};
// 32,767 lines is the most a list holds.
const Size Sizes[] = {{1000, 10, 99}, {10000, 40, 249}, {30000, 100, 299}, {32767, 151, 216}};
constexpr int GoalLines = 30000;
constexpr int SmallLines = 1000;
constexpr int DefaultRepetitions = 25;
const std::string NewDiskName = std::to_string(GoalLines) + " folders, new disk";
const char* const Printouts[] = {"label", "mo", "cd"};
// The sizes whose first F7 is set against the next F7 of another disk of that size.
const int AnotherDiskLines[] = {SmallLines, GoalLines};
const std::string AnotherDisk = ", another disk";

std::string diskName(int lines, bool withFiles)
{
    return std::to_string(lines) + (withFiles ? " with files" : " folders");
}

std::map<std::string, Point> readPlaces(const fs::path& file)
{
    std::map<std::string, Point> places;
    std::ifstream in(file);
    std::string name;
    Point point;
    while (in >> name >> point.x >> point.y)
        places[name] = point;
    return places;
}

// The bench watches for moments other processes make: a window drawn, a file put in place.
// At the ordinary priority it is woken on a processor the scheduler picks, often that of the
// busy program it watches, and runs only once that one yields, up to several milliseconds
// late. At the lowest real-time priority it runs as soon as it is woken; the processes it
// starts (the X server, the program, the floors) run at the ordinary priority.
void watchPromptly()
{
    sched_param priority{};
    priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &priority) != 0)
        std::fprintf(stderr,
                     "watching at the ordinary priority (%s): a moment can be seen late by a scheduler's"
                     " slice, more for a program that goes on working after it\n",
                     std::strerror(errno));
}

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "miltena-xbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Setup {
    TemporaryFolder folder;
    std::vector<std::unique_ptr<BenchDisk>> disks;  // by Sizes, folders then with files
    // By AnotherDiskLines, folders then with files: each with a second tree to exchange.
    std::vector<std::unique_ptr<BenchDisk>> anotherDisks;
    std::unique_ptr<BenchDisk> one;                 // one entry: what starting a tool costs
    std::unique_ptr<BenchDisk> printDisk;           // 174 lines, every cell of the CD insert
    std::unique_ptr<BenchDisk> newDisk;             // the goal's folders, its catalogue removed at each run
    std::unique_ptr<BenchDisk> catalogueDisk;       // one entry; its program folder holds 1,000 disks
    CommandLineSetup commandLine;
    std::map<std::string, Point> places;
};

void makeSetup(Setup& setup, const ProgramFiles& program)
{
    const fs::path& top = setup.folder.path();
    for (const Size& size : Sizes) {
        for (const bool withFiles : {false, true})
            setup.disks.push_back(std::make_unique<BenchDisk>(
                top / diskName(size.lines, withFiles), size.roots, size.childrenPerRoot, withFiles, program));
    }
    for (const Size& size : Sizes) {
        if (std::find(std::begin(AnotherDiskLines), std::end(AnotherDiskLines), size.lines) == std::end(AnotherDiskLines))
            continue;
        for (const bool withFiles : {false, true}) {
            auto disk = std::make_unique<BenchDisk>(top / (diskName(size.lines, withFiles) + AnotherDisk), size.roots,
                                                    size.childrenPerRoot, withFiles, program);
            disk->layAnotherTree();
            setup.anotherDisks.push_back(std::move(disk));
        }
    }
    setup.one = std::make_unique<BenchDisk>(top / "one", 1, 0, false, program);
    setup.printDisk = std::make_unique<BenchDisk>(top / "print", 6, 28, false, program);
    const Size& goal = *std::find_if(std::begin(Sizes), std::end(Sizes), [](const Size& s) { return s.lines == GoalLines; });
    setup.newDisk = std::make_unique<BenchDisk>(top / "new disk", goal.roots, goal.childrenPerRoot, false, program);
    // The runs and places come from a copy of the disk, as the offscreen run writes a title.
    const BenchDisk copy(top / "print-runs", 6, 28, false, program);
    fs::create_directories(top / "runs");
    if (runToEnd({MILTENA_PRINT_RUNS, copy.disk().string(), (top / "runs").string()}) != 0)
        throw std::runtime_error("the printouts could not be recorded offscreen");
    setup.places = readPlaces(top / "runs" / "places");
    setup.catalogueDisk = std::make_unique<BenchDisk>(top / "catalogue", 1, 0, false, program);
    setup.commandLine.printDisk = setup.printDisk.get();
    setup.commandLine.catalogueDisk = setup.catalogueDisk.get();
    makeCommandLineSetup(setup.commandLine, top);
}

std::vector<Job> jobsOf(Setup& setup, JobContext& context)
{
    std::vector<Job> jobs;
    const BenchDisk& startDisk = *setup.one;
    jobs.push_back({"start ours", [&](Series& s) {
                        const StartFigures f = startUp(context, startDisk.program(), "ミルテナプリント");
                        s["start ours"].push_back(f.firstPaintMs);
                        s["memory start ours"].push_back(f.peakMib);
                    }});
    jobs.push_back({"start bare", [&](Series& s) {
                        const StartFigures f = startUp(context, MILTENA_BARE_WINDOW, "bare window");
                        s["start bare"].push_back(f.firstPaintMs);
                        s["memory bare"].push_back(f.peakMib);
                    }});
    for (const auto& disk : setup.disks) {
        const std::string name = diskName(disk->lines(), disk->withFiles());
        const BenchDisk& d = *disk;
        jobs.push_back({"scan " + name, [&, name](Series& s) {
                            const ScanFigures f = scanDisk(context, d, setup.places["files"]);
                            s["scan first " + name].push_back(f.firstMs);
                            s["scan next " + name].push_back(f.repeatMs);
                            s["memory scan " + name].push_back(f.peakMib);
                        }});
        jobs.push_back({"reads " + name, [&, name](Series& s) {
                            s["reads " + name].push_back(directoryReadsMs(MILTENA_DIR_LISTER, d.disk()));
                        }});
        jobs.push_back({"find " + name, [&, name](Series& s) {
                            s["find " + name].push_back(
                                processMs({"/usr/bin/find", d.disk().string(), "-mindepth", "1", "-maxdepth", "2"}));
                        }});
        jobs.push_back({"tree " + name, [&, name](Series& s) {
                            // Folders only, as -d lists them; with files the plain listing.
                            s["tree " + name].push_back(d.withFiles()
                                ? processMs({"/usr/bin/tree", "-L", "2", d.disk().string()})
                                : processMs({"/usr/bin/tree", "-d", "-L", "2", d.disk().string()}));
                        }});
    }
    // The next F7 reads another disk of the same size and shape, so it draws every cell anew
    // as the first does, and what is left between them is what only a first time costs.
    for (const auto& disk : setup.anotherDisks) {
        const std::string name = diskName(disk->lines(), disk->withFiles()) + AnotherDisk;
        const BenchDisk& d = *disk;
        jobs.push_back({"scan " + name, [&, name](Series& s) {
                            const ScanFigures f = scanDisk(context, d, setup.places["files"], [&] { d.exchangeTrees(); });
                            s["scan first " + name].push_back(f.firstMs);
                            s["scan next " + name].push_back(f.repeatMs);
                        }});
    }
    // The other scans find their disk stored by the run before; this one's first F7 stores it anew.
    jobs.push_back({"scan " + NewDiskName, [&](Series& s) {
                        setup.newDisk->forgetCatalogue();
                        const ScanFigures f = scanDisk(context, *setup.newDisk, setup.places["files"]);
                        s["scan first " + NewDiskName].push_back(f.firstMs);
                        s["scan next " + NewDiskName].push_back(f.repeatMs);
                        s["memory scan " + NewDiskName].push_back(f.peakMib);
                    }});
    jobs.push_back({"find one", [&](Series& s) {
                        s["find one"].push_back(processMs(
                            {"/usr/bin/find", setup.one->disk().string(), "-mindepth", "1", "-maxdepth", "2"}));
                    }});
    jobs.push_back({"tree one", [&](Series& s) {
                        s["tree one"].push_back(processMs({"/usr/bin/tree", "-d", "-L", "2", setup.one->disk().string()}));
                    }});
    for (const std::string printout : Printouts) {
        jobs.push_back({"print " + printout, [&, printout](Series& s) {
                            const PrintFigures f = printOut(context, *setup.printDisk, setup.places[printout]);
                            s["print first " + printout].push_back(f.firstMs);
                            s["print next " + printout].push_back(f.nextMs);
                        }});
        jobs.push_back({"print " + printout + " page", [&, printout](Series& s) {
                            const fs::path runs = setup.folder.path() / "runs" / (printout + ".runs");
                            const PrintFigures f = barePage(context, MILTENA_BARE_PAGE, runs, setup.folder.path() / "page.pdf");
                            s["page first " + printout].push_back(f.firstMs);
                            s["page next " + printout].push_back(f.nextMs);
                        }});
    }
    addCommandLineJobs(jobs, setup.commandLine);
    return jobs;
}

std::vector<double> minus(const std::vector<double>& values, const std::vector<double>& start)
{
    std::vector<double> net;
    for (size_t i = 0; i < values.size(); ++i)
        net.push_back(i < start.size() && values[i] > 0 && start[i] > 0 ? std::max(values[i] - start[i], 0.001) : 0);
    return net;
}

// Microseconds per line between the smallest tree and the goal's.
std::vector<double> growth(const std::vector<double>& small, const std::vector<double>& large, int lines)
{
    std::vector<double> perLine;
    for (size_t i = 0; i < small.size() && i < large.size(); ++i)
        perLine.push_back(small[i] > 0 && large[i] > 0 ? (large[i] - small[i]) * 1000.0 / lines : 0);
    return perLine;
}

Table tableOf(Series& s, const Setup& setup)
{
    Table table;
    table.heading("start-up: exec to the main window mapped and first drawn");
    table.add({"start-up vs bare window", "ms", s["start ours"], s["start bare"], {1.10, 0}});
    table.heading("F7: list filled, every cell drawn, program answering; floor: directory reads");
    for (const bool withFiles : {false, true}) {
        for (const Size& size : Sizes) {
            const std::string name = diskName(size.lines, withFiles);
            const Table::Goal goal = size.lines == GoalLines ? Table::Goal{1.5, 20} : Table::Goal{};
            // A small disk's F7 costs its reads and one paint of the cells.
            const Table::Goal next = size.lines == SmallLines ? Table::Goal{1.0, 2} : goal;
            table.add({"scan " + name + ", first F7", "ms", s["scan first " + name], s["reads " + name], goal});
            table.add({"scan " + name + ", next F7", "ms", s["scan next " + name], s["reads " + name], next});
        }
        // The first F7 pays nothing the next does not: what Qt makes at the first key is made before.
        // The same disk read again repaints only what changed, so that pair weighs a new list
        // against almost no painting; another disk's next F7 paints every cell anew.
        for (const int lines : AnotherDiskLines) {
            const std::string name = diskName(lines, withFiles);
            const std::string another = name + AnotherDisk;
            const Table::Goal goal = lines == GoalLines ? Table::Goal{1.5, 20} : Table::Goal{};
            const Table::Goal next = lines == SmallLines ? Table::Goal{1.0, 2} : goal;
            table.add({"scan " + name + ", first F7 vs same disk again", "ms", s["scan first " + name],
                       s["scan next " + name], {1.2, 0}});
            table.add({"scan " + another + ", first F7", "ms", s["scan first " + another], s["reads " + name], goal});
            table.add({"scan " + another + ", next F7", "ms", s["scan next " + another], s["reads " + name], next});
            table.add({"scan " + name + ", first F7 vs another disk's next", "ms", s["scan first " + another],
                       s["scan next " + another], {1.2, 0}});
        }
        if (!withFiles) {
            const std::string name = NewDiskName;
            const std::string reads = "reads " + diskName(GoalLines, false);
            table.add({"scan " + name + ", first F7", "ms", s["scan first " + name], s[reads], {1.5, 20}});
            table.add({"scan " + name + ", next F7", "ms", s["scan next " + name], s[reads], {1.5, 20}});
        }
        const std::string small = diskName(Sizes[0].lines, withFiles);
        const std::string large = diskName(GoalLines, withFiles);
        const int lines = GoalLines - Sizes[0].lines;
        table.add({"growth per line " + std::string(withFiles ? "with files" : "folders") + ", next F7", "us",
                   growth(s["scan next " + small], s["scan next " + large], lines),
                   growth(s["reads " + small], s["reads " + large], lines), {}});
    }
    table.heading("tools a user knows, whole process less a one-entry tree; floor: directory reads");
    for (const bool withFiles : {false, true}) {
        for (const Size& size : Sizes) {
            const std::string name = diskName(size.lines, withFiles);
            table.add({"find -maxdepth 2, " + name, "ms", minus(s["find " + name], s["find one"]), s["reads " + name], {}});
            table.add({std::string(withFiles ? "tree -L 2, " : "tree -d -L 2, ") + name, "ms",
                       minus(s["tree " + name], s["tree one"]), s["reads " + name], {}});
        }
    }
    table.heading("click to the PDF in place; floor: a bare QPdfWriter page of the same runs");
    const std::map<std::string, std::string> captions{{"label", "label"}, {"mo", "MO insert"}, {"cd", "CD insert, 174 lines"}};
    for (const std::string printout : Printouts) {
        for (const std::string when : {"first", "next"})
            table.add({captions.at(printout) + ", " + when, "ms", s["print " + when + " " + printout],
                       s["page " + when + " " + printout], {1.2, 0}});
    }
    table.heading("peak resident memory; floor: the bare window after its start");
    table.add({"after start", "MiB", s["memory start ours"], s["memory bare"], {}});
    table.add({"after a 30,000-line scan", "MiB", s["memory scan " + diskName(GoalLines, false)], s["memory bare"], {1.2, 0}});
    table.add({"after a 30,000-line scan, new disk", "MiB", s["memory scan " + NewDiskName], s["memory bare"], {1.2, 0}});
    addCommandLineRows(table, s, setup.commandLine);
    return table;
}

std::vector<std::string> filterParts(const std::string& filter)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (std::string::size_type bar; (bar = filter.find('|', from)) != std::string::npos; from = bar + 1)
        parts.push_back(filter.substr(from, bar - from));
    parts.push_back(filter.substr(from));
    return parts;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRepetitions;
    const std::string only = argc > 2 ? argv[2] : "";
    const fs::path program = argc > 3 ? fs::path(argv[3]) : fs::path(MILTENA_PROGRAM);
    endChildrenOnSignals();
    watchPromptly();
    try {
        XServer server;
        XSession x(server.display());
        Setup setup;
        std::fprintf(stderr, "laying out the trees in %s\n", setup.folder.path().c_str());
        makeSetup(setup, ProgramFiles{program, MILTENA_DATA_FOLDER});
        JobContext context{x,
                           {"DISPLAY=" + server.display(), "QT_QPA_PLATFORM=xcb",
                            // No print server answers here, so printouts go to PDF files.
                            "CUPS_SERVER=" + (setup.folder.path() / "no-cups.sock").string()}};
        std::vector<Job> jobs = jobsOf(setup, context);
        const std::vector<std::string> parts = filterParts(only);
        std::erase_if(jobs, [&](const Job& job) {
            return std::none_of(parts.begin(), parts.end(),
                                [&](const std::string& part) { return job.name.find(part) != std::string::npos; });
        });
        // One round first, to warm the caches; it also shows each job's figures as they come.
        Series warmUp;
        for (Job& job : jobs) {
            job.run(warmUp);
            std::fprintf(stderr, "warm-up %s:", job.name.c_str());
            for (const auto& [name, values] : warmUp)
                std::fprintf(stderr, " %s=%.1f", name.c_str(), values.back());
            std::fprintf(stderr, "\n");
            warmUp.clear();
        }
        Series series;
        std::mt19937 shuffle(17);
        for (int repetition = 1; repetition <= repetitions; ++repetition) {
            std::fprintf(stderr, "repetition %d of %d\n", repetition, repetitions);
            std::shuffle(jobs.begin(), jobs.end(), shuffle);
            for (Job& job : jobs)
                job.run(series);
        }
        std::printf("%d repetitions, each figure paired with its floor of the same repetition\n",
                    repetitions);
        tableOf(series, setup).print(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "miltena-xbench: %s\n", error.what());
        return 1;
    }
    return 0;
}
