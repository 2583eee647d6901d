/*
 * Starts Xvfb as a child process and learns its display number through a pipe, whose write end the
 * child inherits. An empty name_ means failure, with the cause in error. Even then pid_ keeps a
 * child that was forked, so the destructor still ends it.
 */
#include "tests/support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

bool XvfbDisplay::Available() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

XvfbDisplay::XvfbDisplay(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    // Built before the fork, since allocating in the child of a threaded program could deadlock;
    // fd and screen must outlive these pointers.
    std::vector<const char*> argv{"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                  screen.c_str(), "-nolisten",  "tcp",      nullptr};
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Only calls that are safe between fork and exec in a threaded program.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that died before prctl took effect would send no signal, so the changed parent
        // id is checked.
        if (getppid() != parent) _exit(127);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        execvp(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    // With the parent's write end closed, read returns 0 once Xvfb exits, instead of the wait
    // lasting until the deadline.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error = "Xvfb could not be started";
        return;
    }
    // The number comes once the server accepts connections, followed by a new line.
    std::string number;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        // Measured against one fixed deadline, so interruptions and single bytes cannot extend the
        // wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            error = "Xvfb named no display within 30 s";
            break;
        }
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "Xvfb ended before naming a display";
            break;
        }
        if (c == '\n') {
            if (!number.empty()) name_ = ":" + number;
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (name_.empty() && error.empty()) error = "Xvfb named no display";
}

XvfbDisplay::~XvfbDisplay() {
    // kill with -1 would signal every process it may reach, so a failed start must stop here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::string XvfbDisplay::Env() const { return "env -u WAYLAND_DISPLAY DISPLAY=" + name_ + " "; }
