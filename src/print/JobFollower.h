#pragma once

#include "print/JobTrouble.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

// Follows one job for a few seconds after it was handed to its queue, from the window's
// event loop, so the window stays live and a program that closes does not wait for it.
// When the printer stops the job or reports a fault, told hears the printer's words, once;
// a job that prints, or waits its turn, is left alone. The follower deletes itself when done.
class JobFollower : public QObject {
public:
    using Ask = std::function<std::optional<JobStatus>()>;
    using Told = std::function<void(const QString& words)>;

    static constexpr int kLookEveryMs = 500;
    static constexpr int kLooks = 16;

    JobFollower(QObject* parent, Ask ask, Told told);

private:
    void look();

    Ask ask_;
    Told told_;
    QTimer timer_;
    int looks_ = 0;
};
