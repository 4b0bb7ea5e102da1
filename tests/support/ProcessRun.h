#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

// A program a test starts: what runs, with which variables, in which folder, for how long.
struct ProcessCall {
    QString program{};
    QStringList arguments{};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString workingFolder{};  // none: the test's own
    int timeLimitMs = 30'000;
};

// What one run did, its output whole up to the moment it ended.
struct ProcessResult {
    // -1 when it did not end by itself: it never started, crashed, or was killed.
    int exitCode = -1;
    bool timedOut = false;
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Runs the program to its end; one still running at the time limit is killed and the run
// reported as timed out.
ProcessResult runProcess(const ProcessCall& call);

// A program that runs while the test talks to it, watches its output or kills it. One still
// running when the object goes is asked to end, and killed if it has not within 5 s, so a
// server can remove its sockets and locks.
class StartedProcess {
public:
    explicit StartedProcess(const ProcessCall& call);
    ~StartedProcess();
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;

    bool started() const { return started_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Waits while the program runs until `done` holds, asked again as its output comes, at
    // most the time limit; false when it ended or the time ran out first.
    bool waitUntil(const std::function<bool()>& done);
    // Everything it has written so far.
    const QByteArray& out();
    const QByteArray& err();
    // Waits for its end; one still running at the time limit is killed and told as timed out.
    ProcessResult finish();
    // Kills it now.
    ProcessResult kill();

private:
    QProcess process_;
    int timeLimitMs_;
    bool started_ = false;
    QByteArray out_;
    QByteArray err_;

    void collect();
    ProcessResult result(bool timedOut);
};

// Ends a child process the test forked itself: the signal first, SIGKILL when it has not
// ended within 5 s; it is reaped either way.
void endChild(pid_t pid, int signal);
