// The template chooser's search: one query over the whole library, and one keystroke's
// worth of the chooser (search, list refilled, window painted). Both must stay within one
// frame of a 60 Hz screen; the "frames" column gives the share of a frame each one takes.

#include "files/RealFileSystem.h"
#include "mainwin/tk/TextBox.h"
#include "sheets/frmTemplate.h"
#include "startup/App.h"
#include "startup/Clock.h"
#include "templates/TemplateLibrary.h"
#include "templates/TemplateSearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr double kFramesPerSecond = 60;
constexpr int kGeneratedTemplates = 1756;

const QStringList kQueries{"ELM006", "86x55", "hisago", "a4", "avery l71", "business cards", ""};

// The installed library, or as many made-up products as it holds when it is not installed.
const std::vector<LabelTemplate>& templates()
{
    static const std::vector<LabelTemplate> library = [] {
        TemplateLibrary installed = readTemplateLibrary(standardTemplateFolders());
        if (installed.found())
            return installed.templates;
        std::vector<LabelTemplate> made(kGeneratedTemplates);
        for (int i = 0; i < kGeneratedTemplates; ++i) {
            made[size_t(i)].brand = QStringLiteral("Brand%1").arg(i % 69);
            made[size_t(i)].part = QStringLiteral("P%1").arg(i);
            made[size_t(i)].description = QStringLiteral("Rectangular labels");
            made[size_t(i)].labelWidthMm = 20 + i % 80;
            made[size_t(i)].labelHeightMm = 10 + i % 50;
        }
        return made;
    }();
    return library;
}

// The share of one frame that an iteration took, from the time of the whole loop.
void framesCounter(benchmark::State& state, const QElapsedTimer& loop)
{
    const double seconds = double(loop.nsecsElapsed()) * 1e-9;
    state.counters["frames"] = seconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * kFramesPerSecond;
    state.counters["templates"] = double(templates().size());
}

void templateSearch(benchmark::State& state)
{
    const TemplateSearch search(templates());
    qsizetype query = 0;
    QElapsedTimer loop;
    loop.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.find(kQueries.at(query)));
        query = (query + 1) % kQueries.size();
    }
    framesCounter(state, loop);
}

void chooserKeystroke(benchmark::State& state)
{
    const QTemporaryDir folder;
    RealFileSystem files;
    SystemClock clock;
    AppServices services;
    services.programFolder = folder.path();
    services.files = &files;
    services.clock = &clock;
    App app(services);
    frmTemplate chooser(app);
    chooser.Show();
    QCoreApplication::processEvents();
    qsizetype query = 0;
    QElapsedTimer loop;
    loop.start();
    for (auto _ : state) {
        chooser.txtSearch().setText(kQueries.at(query));
        chooser.window()->repaint();
        query = (query + 1) % kQueries.size();
    }
    framesCounter(state, loop);
    chooser.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

BENCHMARK(templateSearch)->Name("Templates/search")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(chooserKeystroke)->Name("Templates/chooser keystroke")->Unit(benchmark::kMillisecond)->UseRealTime();
