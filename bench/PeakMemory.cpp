#include "PeakMemory.h"

#include "FigureTable.h"
#include "MinimalWindow.h"
#include "ProgramStart.h"
#include "ShownWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double Goal = 1.3;
constexpr int Runs = 3;
const char* const ChildFlag = "--peak-memory-of";

// VmHWM: the most resident memory this process has held so far.
long peakResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression peak(QStringLiteral("^VmHWM:\\s*(\\d+) kB"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : 0;
}

bool runOurs()
{
    const BenchProgramFolder folder;
    const ProgramStart start(folder.path());
    return start.started();
}

bool runReference()
{
    MinimalWindow window;
    return showAndPaint(window.widget());
}

// A child's peak in KiB, 0 when it failed.
long childPeakKib(const QString& side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildFlag), side});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return 0;
    return child.readAllStandardOutput().trimmed().toLong();
}

// The median of a few children, against a stray page-in.
double medianPeakMib(const QString& side)
{
    std::vector<long> peaks;
    for (int run = 0; run < Runs; ++run)
        peaks.push_back(childPeakKib(side));
    std::sort(peaks.begin(), peaks.end());
    return peaks[peaks.size() / 2] / 1024.0;
}

}  // namespace

int runPeakMemoryChild(int argc, char* argv[])
{
    if (argc != 3 || qstrcmp(argv[1], ChildFlag) != 0)
        return -1;
    const QByteArray side = argv[2];
    const bool done = side == "ours" ? runOurs() : side == "reference" && runReference();
    if (!done)
        return 1;
    std::printf("%ld\n", peakResidentKib());
    return 0;
}

void addMemoryFigure(FigureTable& table)
{
    table.add({"memory (peak resident)", medianPeakMib(QStringLiteral("ours")),
               medianPeakMib(QStringLiteral("reference")), "MiB", Goal});
}
