/*
 * Measures peak memory by running this same executable again as a child for each sample.
 * addMemoryFigure builds the tree and asks medianPeakMib for each side; that starts the children
 * one after another with ChildFlag. In the child, runPeakMemoryChild does the job and prints one
 * number, which childPeakKib reads back from its standard output.
 */
#include "PeakMemory.h"

#include "BenchTree.h"
#include "FigureTable.h"
#include "MinimalWindow.h"
#include "ProgramStart.h"
#include "ShownWindow.h"
#include "mainwin/Form1.h"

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

// A tree of 30,000 entries: 100 root folders of 299 entries each.
constexpr int ScanRoots = 100;
constexpr int ScanChildrenPerRoot = 299;

// Start-up, then a scan of the tree's pinned drive F: listing every entry, files too.
bool runOurs(const QString& programFolder)
{
    copySuppliedFiles(programFolder);
    ProgramStart start(programFolder);
    if (!start.started())
        return false;
    App& app = start.app();
    app.form1().Drive1().setDrive(QStringLiteral("f:"));
    app.form1().Check2().setValue(1);
    app.ScanDisk();
    // The count must reach 100 * 300 = 30,000, so a scan that left out the plain files does not
    // pass as a smaller peak.
    return start.messages().empty() && app.list.LineCount >= ScanRoots * (1 + ScanChildrenPerRoot);
}

bool runReference()
{
    MinimalWindow window;
    return showAndPaint(window.widget());
}

// A child's peak in KiB, 0 when it failed.
long childPeakKib(const QStringList& job)
{
    QProcess child;
    // Errors go through to the parent's own error output, leaving standard output for the number.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(ChildFlag)} + job);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return 0;
    return child.readAllStandardOutput().trimmed().toLong();
}

// The median of a few children, against a stray page-in.
double medianPeakMib(const QStringList& job)
{
    std::vector<long> peaks;
    for (int run = 0; run < Runs; ++run)
        peaks.push_back(childPeakKib(job));
    std::sort(peaks.begin(), peaks.end());
    // With three runs the middle one is index 1. One failed child sorts first as 0 and leaves the
    // lower of the two good peaks; two failures make the result 0, which the table shows as not
    // measured.
    return peaks[peaks.size() / 2] / 1024.0;
}

}  // namespace

int runPeakMemoryChild(int argc, char* argv[])
{
    if (argc < 3 || qstrcmp(argv[1], ChildFlag) != 0)
        return -1;
    const QByteArray side = argv[2];
    // The ours side also needs the program folder, in argv[3]; an unknown side runs nothing and
    // ends with status 1.
    const bool done = side == "ours" ? argc == 4 && runOurs(QString::fromLocal8Bit(argv[3]))
                                     : side == "reference" && runReference();
    if (!done)
        return 1;
    // The peak is a high-water mark, so it still covers memory the job has already given back.
    std::printf("%ld\n", peakResidentKib());
    return 0;
}

void addMemoryFigure(FigureTable& table)
{
    const BenchTree tree(ScanRoots, ScanChildrenPerRoot);
    table.add({"memory (start-up + scan)", medianPeakMib({"ours", tree.programPath()}),
               medianPeakMib({"reference"}), "MiB", Goal});
}
