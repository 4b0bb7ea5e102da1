/*
 * Starts programs with posix_spawn, collects their output and exit status, and reads their memory
 * and processor time from /proc. The constructor enters each pid in a fixed table and wait() takes
 * it out again; the signal handler goes through that table to end what still runs. Memory and
 * idleness have to be asked for before wait(), because the /proc entry goes once the process has
 * been reaped.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// An added entry takes the place of an inherited one with the same name. The key keeps its "=", so
// adding "PATH=x" leaves "PATHX=y" alone.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        const std::string key = line.substr(0, line.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : extra)
            replaced = replaced || added.compare(0, key.size(), key) == 0;
        if (!replaced)
            merged.push_back(line);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

// The pointers lead into the given strings, which must outlive the result and stay unchanged. The
// closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& text : strings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

constexpr int MostChildren = 16;
// The handler can interrupt the code that changes this table, hence volatile sig_atomic_t. 0 marks
// a free slot.
volatile sig_atomic_t children[MostChildren] = {};

// Only calls allowed in a signal handler are made here. _exit skips destructors and exit handlers;
// the status follows the shell's custom, so SIGINT (2) gives 130.
void endChildren(int signalNumber)
{
    for (const sig_atomic_t pid : children) {
        // kill with pid 0 would signal our own process group, so free slots are skipped.
        if (pid > 0)
            kill(pid, SIGTERM);
    }
    _exit(128 + signalNumber);
}

}  // namespace

void registerChild(int pid)
{
    for (volatile sig_atomic_t& slot : children) {
        if (slot == 0) {
            slot = pid;
            return;
        }
    }
}

void unregisterChild(int pid)
{
    for (volatile sig_atomic_t& slot : children) {
        if (slot == pid)
            slot = 0;
    }
}

// Death by a signal runs no destructors, so without the handler the children would live on.
void endChildrenOnSignals()
{
    struct sigaction action {};
    action.sa_handler = endChildren;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, bool keepOutput)
{
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environmentCopy = mergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (keepOutput) {
        // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes
        // on its standard output stays open.
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe for a child's output");
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int error = posix_spawn(&pid_, argumentCopy[0].c_str(), &actions, nullptr,
                                  pointers(argumentCopy).data(), pointers(environmentCopy).data());
    posix_spawn_file_actions_destroy(&actions);
    if (keepOutput) {
        // While we held the writing end ourselves, the read in wait() would never see the end of
        // the output.
        close(pipeFds[1]);
        outputFd_ = pipeFds[0];
    }
    // posix_spawn returns its error number instead of setting errno.
    if (error != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    registerChild(pid_);
}

ChildProcess::~ChildProcess()
{
    // Once reaped, the pid may belong to another process, so it is signalled only before that.
    // wait() then blocks until the child has really ended.
    if (!ended_) {
        kill(pid_, SIGTERM);
        wait();
    }
    if (outputFd_ >= 0)
        close(outputFd_);
}

int ChildProcess::wait()
{
    // Output is read to its end before waiting: a child facing a full pipe would block in its
    // write and never exit.
    if (outputFd_ >= 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(outputFd_, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                output_.append(buffer, size_t(got));
    }
    if (!ended_) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        unregisterChild(pid_);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return status_;
}

long ChildProcess::peakResidentKib() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number follows the six characters of the label; stol skips the blanks before it and
        // stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

namespace {

// User and system time of all the process's threads, in clock ticks; -1 when unreadable.
long long processorTicks(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the name, which is in parentheses and may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string field;
    long long user = -1;
    long long system = -1;
    // The text after the name starts with field 3; 14 is user time and 15 system time. An
    // unreadable file leaves no fields, so both stay -1.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            user = std::stoll(field);
        else if (number == 15)
            system = std::stoll(field);
    }
    return user < 0 || system < 0 ? -1 : user + system;
}

}  // namespace

void ChildProcess::waitUntilIdle() const
{
    using namespace std::chrono_literals;
    // A tick is 10 ms: a tenth of a second without one means no thread is working.
    constexpr auto Quiet = 100ms;
    constexpr auto Patience = 5s;
    const auto giveUp = std::chrono::steady_clock::now() + Patience;
    long long ticks = processorTicks(pid_);
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(10ms);
        const long long now = processorTicks(pid_);
        // Any change restarts the quiet period. A process that is gone reads -1 each time, which
        // counts as quiet.
        if (now != ticks) {
            ticks = now;
            quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince >= Quiet) {
            return;
        }
    }
}

int runToEnd(const std::vector<std::string>& arguments)
{
    ChildProcess child(arguments, {});
    return child.wait();
}
