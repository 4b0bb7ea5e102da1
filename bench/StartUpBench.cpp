// Start-up: from building the program context to the main window shown and painted,
// against a plain window of the same size with as many line edits, shown and painted alike.

#include "FigureTable.h"
#include "Figures.h"
#include "MinimalWindow.h"
#include "ProgramStart.h"
#include "ShownWindow.h"
#include "TimesReporter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double Goal = 1.3;
constexpr int Repetitions = 5;

// Taking a window down is not part of starting one; it runs with the clock stopped.
template <class Window>
void tearDown(benchmark::State& state, std::unique_ptr<Window>& window)
{
    state.PauseTiming();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
}

void startUpOurs(benchmark::State& state)
{
    const BenchProgramFolder folder;
    for (auto _ : state) {
        auto start = std::make_unique<ProgramStart>(folder.path());
        if (!start->started()) {
            state.SkipWithError("start-up ended, showed a message or painted nothing");
            break;
        }
        tearDown(state, start);
    }
}

void startUpReference(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<MinimalWindow>();
        if (!showAndPaint(window->widget())) {
            state.SkipWithError("the window was not painted");
            break;
        }
        tearDown(state, window);
    }
}

}  // namespace

void registerStartUpBenchmarks()
{
    benchmark::RegisterBenchmark("StartUp/ours", startUpOurs)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions);
    benchmark::RegisterBenchmark("StartUp/reference", startUpReference)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions);
}

void addStartUpFigure(FigureTable& table, const TimesReporter& times)
{
    table.add({"start-up (to Form1 painted)", times.realTime("StartUp/ours"),
               times.realTime("StartUp/reference"), "ms", Goal});
}
