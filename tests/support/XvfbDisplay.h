#pragma once
// A virtual X server of the test's own. Xvfb picks a free display number itself (the first whose
// socket it can bind) and reports it (-displayfd), so window tests started at the same moment by a
// parallel ctest never share or fight over one. The server ends with the object, and with the test program
// should that die first.
#include <sys/types.h>

#include <string>

class XvfbDisplay {
public:
    // Whether Xvfb is installed (tests that need a display skip without it).
    static bool Available();

    // Starts Xvfb with one screen of `screen` (width x height x depth) and waits, a bounded time,
    // for it to name its display.
    explicit XvfbDisplay(const std::string& screen = "1280x720x24");
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    // ":N", or empty when the server did not start; then error says why.
    const std::string& name() const { return name_; }
    std::string error;
    // The start of a shell command run on this display only: "env -u WAYLAND_DISPLAY DISPLAY=:N ".
    std::string Env() const;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
