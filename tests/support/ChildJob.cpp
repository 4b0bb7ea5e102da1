#include "ChildJob.h"
#include "ProcessRun.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <map>

namespace {

constexpr char ChildJobFlag[] = "--child-job";

std::map<QString, ChildJob::Work>& registeredJobs()
{
    // Created on first use, so ChildJob objects at namespace scope can register in whatever order
    // their files are initialised.
    static std::map<QString, ChildJob::Work> jobs;
    return jobs;
}

// The VmHWM line of /proc/self/status: the most memory this process (not the one it was
// forked from) has held resident.
long ownPeakResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmHWM:   5120 kB" gives 5120: the six-character label is cut, the rest trimmed and
        // split at the space.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

}  // namespace

ChildJob::ChildJob(const QString& name, Work work)
{
    registeredJobs()[name] = std::move(work);
}

int runChildJobIfAsked(int argc, char* argv[])
{
    if (argc < 3 || qstrcmp(argv[1], ChildJobFlag) != 0)
        return -1;
    const auto job = registeredJobs().find(QString::fromLocal8Bit(argv[2]));
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (job == registeredJobs().end() || !job->second(arguments))
        return 1;
    // The leading newline gives the number its own line even when the job left one unfinished.
    std::printf("\n%ld\n", ownPeakResidentKib());
    return 0;
}

std::optional<long> peakMemoryOfChildJob(const QString& name, const QStringList& arguments)
{
    const ProcessResult child =
        runProcess({.program = QCoreApplication::applicationFilePath(),
                    .arguments = QStringList{QString::fromLatin1(ChildJobFlag), name} + arguments,
                    .timeLimitMs = 120'000});
    // What the job said on its way goes to the test's own output, where a failure is read.
    std::fwrite(child.err.constData(), 1, size_t(child.err.size()), stderr);
    if (child.exitCode != 0)
        return std::nullopt;
    bool isNumber = false;
    const long peak = child.out.trimmed().split('\n').last().toLong(&isNumber);
    if (!isNumber || peak <= 0)
        return std::nullopt;
    return peak;
}
