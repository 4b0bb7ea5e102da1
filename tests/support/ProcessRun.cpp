#include "ProcessRun.h"

#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <sys/wait.h>

namespace {

// How often a wait looks again at what the program wrote on the channel it is not reading.
constexpr int LookAgainMs = 20;

}  // namespace

ProcessResult runProcess(const ProcessCall& call)
{
    return StartedProcess(call).finish();
}

StartedProcess::StartedProcess(const ProcessCall& call) : timeLimitMs_(call.timeLimitMs)
{
    process_.setProcessEnvironment(call.environment);
    if (!call.workingFolder.isEmpty())
        process_.setWorkingDirectory(call.workingFolder);
    process_.start(call.program, call.arguments);
    started_ = process_.waitForStarted(timeLimitMs_);
    // The tests give no input, so a program that reads some finds its end at once.
    process_.closeWriteChannel();
}

StartedProcess::~StartedProcess()
{
    if (!running())
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
    process_.waitForFinished(5000);
}

bool StartedProcess::waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        collect();
        if (done())
            return true;
        if (!running() || waited.elapsed() > timeLimitMs_)
            return false;
        // A wait returns early only for the channel being read; what arrives on the other
        // is kept meanwhile, and collected on the next turn.
        process_.waitForReadyRead(LookAgainMs);
    }
}

const QByteArray& StartedProcess::out()
{
    collect();
    return out_;
}

const QByteArray& StartedProcess::err()
{
    collect();
    return err_;
}

ProcessResult StartedProcess::finish()
{
    if (!started_ || process_.waitForFinished(timeLimitMs_))
        return result(false);
    process_.kill();
    process_.waitForFinished(5000);
    return result(true);
}

ProcessResult StartedProcess::kill()
{
    process_.kill();
    process_.waitForFinished(5000);
    return result(false);
}

void StartedProcess::collect()
{
    out_ += process_.readAllStandardOutput();
    err_ += process_.readAllStandardError();
}

ProcessResult StartedProcess::result(bool timedOut)
{
    collect();
    ProcessResult result;
    if (!timedOut && process_.exitStatus() == QProcess::NormalExit && started_ && !running())
        result.exitCode = process_.exitCode();
    result.timedOut = timedOut;
    result.out = out_;
    result.err = err_;
    return result;
}

void endChild(pid_t pid, int signal)
{
    if (pid <= 0)
        return;
    ::kill(pid, signal);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        QThread::msleep(50);
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}
