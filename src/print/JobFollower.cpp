#include "print/JobFollower.h"

JobFollower::JobFollower(QObject* parent, Ask ask, Told told)
    : QObject(parent), ask_(std::move(ask)), told_(std::move(told))
{
    timer_.setInterval(kLookEveryMs);
    connect(&timer_, &QTimer::timeout, this, &JobFollower::look);
    timer_.start();
}

void JobFollower::look()
{
    ++looks_;
    const bool last = looks_ >= kLooks;
    const std::optional<JobStatus> status = ask_();
    // A server gone quiet says nothing more of the job.
    const std::optional<QString> trouble = status ? jobTrouble(*status, last) : std::nullopt;
    if (trouble || !status || jobSettled(*status) || last) {
        timer_.stop();
        deleteLater();
    }
    if (trouble)
        told_(*trouble);
}
