#pragma once
// The desktop front end's entry point, defined only when the build has SDL (JX_HAVE_DESKTOP).
//
// The runner hands over its command line and hooks; RunDesktop registers the synthesised sound
// clips (so scenes loaded by boot find them by name), then calls boot, then runs the frame loop
// in a window, or off-screen with --screenshot FILE [--frames F] [--size WxH]. Options it does not
// know (--level, --mode, --train, --autopilot, --script ...) are the runner's and are left alone.
//
// Exit codes: 0 done; 1 failure (boot failed, screenshot not written); 2 no display could be
// opened, so the caller may fall back to a headless run.
#include <functional>
#include <string>
#include <vector>

struct DesktopRun {
    std::vector<std::string> args;      // the command line without the program name
    std::function<bool()> boot;         // loads the first scene; false ends the run with 1
    std::function<void()> beforeFrame;  // feeds input scripts or the autopilot, before each Step
    std::function<void()> afterFrame;   // after each Step (timelines)
    std::function<bool()> finished;     // true ends the run after the current frame
    std::function<void()> shutdown;     // at the end instead of Engine::Shutdown (flushes, closes)
    std::function<void(int frame, double renderMs)> rendered;  // after each picture is presented
};

int RunDesktop(const DesktopRun& run);
int RunDesktop(const std::vector<std::string>& args);
