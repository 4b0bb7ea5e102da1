// Every figure of `make bench`, each against its reference in the same run, in one table.

#include "FigureTable.h"
#include "HostileDiskBench.h"
#include "Figures.h"
#include "PeakMemory.h"
#include "ScanBench.h"
#include "TimesReporter.h"

#include <QApplication>
#include <QFont>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The font the program's entry sets, so the windows measure as they do in a run.
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    if (const int childStatus = runPeakMemoryChild(argc, argv); childStatus >= 0)
        return childStatus;

    // Repetitions run in a shuffled order, so a spell of load on a shared machine falls on
    // ours and the references alike.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    registerStartUpBenchmarks();
    registerLabelBenchmarks();
    const ScanBenchmarks scans;
    const HostileDiskBenchmarks hostileDisks;
    TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);

    FigureTable table;
    addStartUpFigure(table, times);
    addLabelFigure(table, times);
    scans.addFigures(table, times);
    hostileDisks.addFigures(table, times);
    addMemoryFigure(table);
    table.print(stdout);
    benchmark::Shutdown();
    return 0;
}
