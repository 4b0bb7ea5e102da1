#pragma once

#include <QStringList>
#include <functional>
#include <optional>

// A job a test runs in a fresh child of its own test program, so that what is measured
// there, the peak resident memory, is the job's alone: in the test's own process an
// earlier test may have raised that high-water mark already, and a growth measured
// against it would pass without measuring anything.
class ChildJob {
public:
    using Work = std::function<bool(const QStringList& arguments)>;
    // Registers the job under its name; a test file makes one at namespace scope.
    ChildJob(const QString& name, Work work);
};

// In a child that peakMemoryOfChildJob started: runs the job its arguments name, prints
// the child's peak resident memory in KiB and returns the exit status. Otherwise -1.
int runChildJobIfAsked(int argc, char* argv[]);

// The peak resident memory in KiB of a child that ran the named job; nothing when the
// child could not run or the job failed.
std::optional<long> peakMemoryOfChildJob(const QString& name, const QStringList& arguments);
