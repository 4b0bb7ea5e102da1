// The in-process benchmarks of `make bench`, each against its reference in the same run, in
// one table. What a user waits for (start-up, F7, a printout, memory) is measured from
// outside the program by bench/outside.

#include "FigureTable.h"
#include "HostileDiskBench.h"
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

    // Repetitions run in a shuffled order, so a spell of load on a shared machine falls on
    // ours and the references alike.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    const HostileDiskBenchmarks hostileDisks;
    TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);

    FigureTable table;
    hostileDisks.addFigures(table, times);
    table.print(stdout);
    benchmark::Shutdown();
    return 0;
}
