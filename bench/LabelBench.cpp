// The label printout: PrnLabel to a PDF file through the Qt surface (no printer, so the
// PDF fallback), against one PDF page of the same 28 lines drawn straight with QPainter.

#include "FigureTable.h"
#include "Figures.h"
#include "TimesReporter.h"
#include "print/LabelLayout.h"
#include "print/LayoutContext.h"
#include "print/ListCells.h"
#include "print/QtPrintSurface.h"
#include "startup/Clock.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr double Goal = 1.5;
constexpr int Repetitions = 5;
constexpr int ListLines = 26;

const QString Title = QStringLiteral("営業資料ディスク (残 1234MB 26.12.20)");
const QString PrintFont = QStringLiteral("ＭＳ Ｐゴシック");

// A list as a scan leaves it: root folders, each with a few sub-folders.
QString listLine(int index)
{
    const QStringList folders{"写真", "書類", "音楽", "Projects", "Backup", "ダウンロード"};
    if (index % 4 == 1)
        return folders[(index / 4) % folders.size()];
    return QStringLiteral("   %1年%2").arg(2000 + index / 4).arg(index % 4);
}

class LabelCells : public ListCells {
public:
    QString cellText(int index) const override
    {
        if (index == 0)
            return Title;
        return index <= ListLines ? listLine(index) : QString();
    }
    QString usageText() const override { return QStringLiteral("残 1234MB"); }
};

// Each printout takes a new file name; the folder is emptied between them, with the clock
// stopped, so the names never pile up.
void removePrintouts(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({"*.pdf"}, QDir::Files))
        dir.remove(name);
}

void labelOurs(benchmark::State& state)
{
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        state.SkipWithError("a printer is installed; the label would go to it");
        return;
    }
    const QTemporaryDir folder;
    SystemClock clock;
    QtPrintSurface surface(folder.path(), clock, [](const QString&, bool) {});
    const LabelCells cells;
    const LayoutContext context{.surface = surface,
                                .cells = cells,
                                .PrnFont = PrintFont,
                                .mntPara = MntPara{11, 18, 55, 86, 2, 0, 2, 5},
                                .now = clock.now(),
                                .showMessage = [](const QString&) {},
                                .closePaperDialog = [] {}};
    for (auto _ : state) {
        PrnLabel(context);
        state.PauseTiming();
        removePrintouts(folder.path());
        state.ResumeTiming();
    }
}

// The same texts at the label's places and sizes, in the face the print font stands for.
void drawLabelLines(QPainter& painter, const QPdfWriter& writer)
{
    const double dotsPerMm = writer.resolution() / 25.4;
    const auto drawLine = [&](const QString& text, int points, double xMm, double yMm) {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPointSize(points);
        painter.setFont(font);
        painter.drawText(QPointF(xMm * dotsPerMm, yMm * dotsPerMm), text);
    };
    drawLine(Title, 12, 17, 9);
    for (int row = 0; row < 13; ++row) {
        const double y = 15 + row * 9 * 25.4 / 72;
        drawLine(listLine(row + 1), 9, 17, y);
        drawLine(listLine(row + 14), 9, 52, y);
    }
    drawLine(Title, 8, 17, 61.5);
}

void labelReference(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("reference.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        drawLabelLines(painter, writer);
        painter.end();
    }
}

}  // namespace

void registerLabelBenchmarks()
{
    benchmark::RegisterBenchmark("Label/ours", labelOurs)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions);
    benchmark::RegisterBenchmark("Label/reference", labelReference)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions);
}

void addLabelFigure(FigureTable& table, const TimesReporter& times)
{
    table.add({"label (PrnLabel to PDF)", times.realTime("Label/ours"),
               times.realTime("Label/reference"), "ms", Goal});
}
