/*
 * Runs an Xvfb process for as long as the object lives. The server picks its own display number
 * and reports it through a pipe, so the constructor returns only once that number is known, and
 * display_ can be handed to clients.
 */
#include "XServer.h"

#include "ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

XServer::XServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The screen of the window tests, so the dialogs stand where those tests see them.
    char* arguments[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"),
                         const_cast<char*>("3"), const_cast<char*>("-screen"),
                         const_cast<char*>("0"), const_cast<char*>("1024x768x24"),
                         const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                         const_cast<char*>("-noreset"), nullptr};
    const int error = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the write end closed, the read below meets end of file if Xvfb exits early.
    close(fds[1]);
    if (error == 0)
        registerChild(pid_);
    if (error != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // The number ends with a newline: "99" and a newline become ":99". The 30 seconds limit the
    // wait for each byte, not the whole.
    while (poll(&wait, 1, 30000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb gave no display number");
    display_ = ":" + number;
}

XServer::~XServer()
{
    // Waiting after the signal reaps the process, so no zombie remains.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    unregisterChild(pid_);
}
