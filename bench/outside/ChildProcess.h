#pragma once

#include <string>
#include <vector>

// A program the benchmark starts, as a shell would: its own environment on top of ours,
// its output thrown away unless asked for. Ended (SIGTERM) when it goes out of scope.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment, bool keepOutput = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int pid() const { return pid_; }
    // Waits for the end and gives the exit status (-1 when it did not exit normally).
    int wait();
    // What it wrote to its standard output, once it has ended (keepOutput only).
    const std::string& output() const { return output_; }
    // VmHWM, the most resident memory the process has held, in KiB; 0 when unreadable.
    long peakResidentKib() const;
    // Waits until the process has used no processor time for a while (at most a few
    // seconds), so that work it does on its own threads after answering is done.
    void waitUntilIdle() const;

private:
    int pid_ = -1;
    int outputFd_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::string output_;
};

// Ends every child still running when the benchmark itself is interrupted or ended, then
// the benchmark; the Xvfb registers here too.
void endChildrenOnSignals();
void registerChild(int pid);
void unregisterChild(int pid);

// Runs a program to its end and gives its exit status.
int runToEnd(const std::vector<std::string>& arguments);
