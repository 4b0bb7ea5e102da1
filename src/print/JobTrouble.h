#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the print system says of a job it took and of the printer it went to.
struct JobStatus {
    // The job's state as the print system numbers it: 3 pending, 4 held, 5 processing,
    // 6 stopped, 7 canceled, 8 aborted, 9 completed.
    int jobState = 3;
    QStringList jobReasons;
    QString jobMessage;
    // 3 idle, 4 processing, 5 stopped.
    int printerState = 3;
    QStringList printerReasons;
    QString printerMessage;
};

// True when the job is over, printed or not: nothing more comes of following it.
bool jobSettled(const JobStatus& status);

// The printer's own words on why the job does not print (empty when it gives none), or
// nothing while nothing is wrong.
// At the last look a job still being sent with a word from its printer is taken as stuck:
// a sound printer takes a one-page job within the few seconds it is followed.
std::optional<QString> jobTrouble(const JobStatus& status, bool lastLook);

// The message that tells of the trouble of a job on the queue, in the printer's words.
QString jobTroubleMessage(const QString& queue, const QString& words);
