#include "print/JobTrouble.h"

namespace {

constexpr int Processing = 5;
constexpr int Stopped = 6;
constexpr int Canceled = 7;
constexpr int Aborted = 8;
constexpr int PrinterStopped = 5;

// A reason the printer reports as a fault: one of the print system's warnings or errors,
// or the printer being offline. "paused" is a queue its administrator stopped, which keeps
// its jobs until it starts again.
bool isFault(const QString& reason)
{
    return reason.endsWith(QLatin1String("-error")) || reason.endsWith(QLatin1String("-warning"))
           || reason.startsWith(QLatin1String("offline"));
}

QStringList faults(const QStringList& reasons)
{
    QStringList found;
    for (const QString& reason : reasons) {
        if (isFault(reason))
            found.append(reason);
    }
    return found;
}

// The printer's message first, then the job's, then the reasons' keywords.
QString wordsOf(const JobStatus& status, const QStringList& reasons)
{
    if (!status.printerMessage.isEmpty())
        return status.printerMessage;
    if (!status.jobMessage.isEmpty())
        return status.jobMessage;
    return reasons.join(QStringLiteral(", "));
}

// A queue its administrator stopped says no more than that it is paused.
bool stoppedByFault(const JobStatus& status)
{
    if (status.printerState != PrinterStopped)
        return false;
    const bool saysPaused = status.printerMessage.isEmpty()
                            || status.printerMessage.compare(QLatin1String("Paused"), Qt::CaseInsensitive) == 0;
    return !faults(status.printerReasons).isEmpty() || !saysPaused;
}

}  // namespace

bool jobSettled(const JobStatus& status)
{
    return status.jobState >= Canceled;
}

std::optional<QString> jobTrouble(const JobStatus& status, bool lastLook)
{
    if (status.jobState == Canceled || status.jobState > Aborted)
        return std::nullopt;
    const QStringList printerFaults = faults(status.printerReasons);
    const QStringList jobFaults = faults(status.jobReasons);
    if (status.jobState == Stopped || status.jobState == Aborted)
        return wordsOf(status, printerFaults + jobFaults);
    if (!printerFaults.isEmpty() || !jobFaults.isEmpty() || stoppedByFault(status))
        return wordsOf(status, printerFaults + jobFaults);
    if (lastLook && status.jobState == Processing && !status.printerMessage.isEmpty())
        return status.printerMessage;
    return std::nullopt;
}

QString jobTroubleMessage(const QString& queue, const QString& words)
{
    const QString said = words.isEmpty() ? QString() : QLatin1Char('\n') + words;
    return QStringLiteral("印刷が止まっています。\n") + queue + said;
}
